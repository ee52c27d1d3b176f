#pragma once
// The DRAW HISTORY screen, opened from the winnings screen: the stored draws
// of the game, and what can be done with them and the chosen LOG file.

#include <span>

struct Program;
struct Button;

// What the winnings screen does when the history screen closes.
enum class HistoryExit {
    Back,        // the winnings screen as it was
    UseNumbers,  // a stored draw became the winning numbers: show them and the tickets
};

// Runs the screen over the winnings screen and puts that screen back as it was.
HistoryExit RunDrawHistory(Program& p);

// The screen's buttons.
std::span<const Button> DrawHistoryButtons();
