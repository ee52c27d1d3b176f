#pragma once
#include "core/Modes.h"

struct Program;
struct Button;

// Main menu item 1: draws the tickets screen, opens the LOG file and runs the key loop.
void OpenTicketsScreen(Program& p);
void TicketsScreenLoop(Program& p);
// The thirteen buttons of the ticket menu; those that cannot be chosen now
// show their letter greyed.
void DrawTicketMenu(Program& p);
// The button of an action in the ticket menu's one table.
const Button& TicketMenuButton(TicketAction action);
