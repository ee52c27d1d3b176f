#pragma once
#include <span>

struct Program;
struct Button;

void RunCheckWinnings(Program& p);
void DefineWin(Program& p);
// The working win rule of the current pick size into the four values of p.win.
void LoadWinRule(Program& p);
// The winnings screen's buttons.
std::span<const Button> WinningsButtons();
