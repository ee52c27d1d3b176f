#pragma once
#include <span>

struct Program;
struct Button;

void RunCheckWinnings(Program& p);
void DefineWin(Program& p);
// The winnings screen's buttons.
std::span<const Button> WinningsButtons();
