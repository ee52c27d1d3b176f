#pragma once
// The tickets screen's panels that every ticket operation draws into: the
// logged-ticket panel with the current ticket, the work-ticket panel, the Log
// button of a quick pick and the "Up"/"Dn" box; and logging the work ticket.
#include <string>

#include "core/Modes.h"
#include "kit/Button.h"
#include "kit/Screen.h"
#include "tickets/TicketsViewState.h"

struct Program;

// Shows the ticket at viewCursor in the logged-ticket panel.
void ShowCurrentTicket(Program& p);
// Sorts the WorkTicket ascending, except in an unsorted game.
void SortWorkTicket(Program& p);
// Adds the WorkTicket to the work-ticket panel with the label.
void ShowWorkTicket(Program& p, const std::string& label);
// Stores the WorkTicket: appended, or over the shown ticket when the action is
// Edit; refreshes the filtered list (not while Generate or Wheel log many
// tickets), the view and the panel mark.
void LogWorkTicket(Program& p, TicketAction action);
// The "Log as Ticket Number" button of a pending quick pick; its caption also
// carries the next ticket number.
// The area right of the ticket panels where the tickets menu stands; an
// operation takes it over and leaves it blank for the menu to be drawn again.
inline constexpr Block kTicketMenuArea{9, 36, 25, 78};
// The same area above the row of the Quit button, which stays while the
// number grids of Build and Edit and the statistics show.
inline constexpr Block kTicketMenuAreaAboveQuit{9, 36, 22, 78};
inline constexpr Button kLogButton{21, 38, 39, "Log as Ticket Number", "Ll"};
void DrawLogButton(Program& p);
// The tickets screen's Quit button; the dialogs over the screen close on it too.
inline constexpr Button kTicketsQuitButton{24, 59, 18, "Quit", "\x1bQq"};
// The "Up"/"Dn" box shows while the view holds two tickets or more.
void ShowOrHideScrollButtons(Program& p);
// BrowseTickets on the tickets screen: the ticket stepped to shows in the panel.
void BrowseLoggedTickets(Program& p);
