#pragma once
// The title screen with the main menu in front of it.

struct Program;

// How the main menu ended.
enum class MenuExit {
    Title,  // a screen came back through the title: draw it and the menu again
    Quit,   // QUIT or Esc: the run ends
};

// Draws the title screen and runs the main menu with its box drawn afresh.
MenuExit ShowTitleAndMainMenu(Program& p);
// The selection loop: draws the menu box over the title and highlights item
// screenContext. Returns when a screen wants the title redrawn or the user
// quits; the setup, utility and help screens come back into the loop, where
// the box stays and only the highlight moves.
MenuExit MainMenu(Program& p);
