#pragma once
// The MAKE A FILTER dialog and the number-marking grid.
#include <span>

#include "tickets/TicketFilter.h"

struct Program;
struct Button;

void MakeFilter(Program& p);
// The number-marking grid; true when it was left with In or Out (the mode's
// sign then tells which), false after Esc. The marks change either way.
bool MarkNumbers(Program& p);
// The buttons of the MAKE A FILTER dialog, and those of the marking grid.
std::span<const Button> FilterButtons();
std::span<const Button> MarkingGridButtons();
