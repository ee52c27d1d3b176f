#pragma once
#include <span>

#include "core/Modes.h"
#include "kit/Screen.h"

struct Program;
struct Button;

// Rows 7-25, columns 16-78: what the save dialog keeps of the screen in the
// shared save buffer while it is open.
inline constexpr Block kSaveDialogArea{7, 16, 25, 78};

// The save question, from Save Tickets (with the Backup, Text and Log formats)
// or from Quit; returns the last key (Esc when the user stays).
int SaveTicketsDialog(Program& p, TicketAction from);
// The save dialog's buttons: Yes and No, and the formats of Save Tickets.
std::span<const Button> SaveDialogButtons();
