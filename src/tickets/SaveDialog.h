#pragma once
#include "core/Modes.h"

struct Program;

// The save question, from Save Tickets (with the Backup, Text and Log formats)
// or from Quit; returns the last key (Esc when the user stays).
int SaveTicketsDialog(Program& p, TicketAction from);
