#pragma once
// The utility screen: colours, sound and printer for this run, deleting a
// LOG file and reading tickets from any text file.

struct Program;

// Where the main menu goes on after the utility screen.
enum class UtilityExit {
    MainMenu,       // back into the menu loop; screenContext is the item to highlight
    TicketsScreen,  // tickets were read from a text file: open the tickets screen on them
    Title,          // a failure the screen cannot go on after: the title and main menu
};

// Main menu item 4. Returns without having drawn the main menu's box again.
UtilityExit UtilityScreen(Program& p);
