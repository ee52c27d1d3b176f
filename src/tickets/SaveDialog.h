#pragma once
#include <span>

#include "core/Modes.h"

struct Program;
struct Button;

// The save question, from Save Tickets (with the Backup, Text and Log formats)
// or from Quit; returns the last key (Esc when the user stays).
int SaveTicketsDialog(Program& p, TicketAction from);
// The save dialog's buttons: Yes and No, and the formats of Save Tickets.
std::span<const Button> SaveDialogButtons();
