#pragma once
// Random tickets, and the work ticket that every way of making a ticket fills,
// shows in the work-ticket panel and logs.
#include <string>

struct Program;

// Fills WorkTicket positions so that the first n hold a draw, steered by an
// active filter with at least minimumMarked marked numbers. n is the pick size
// for a whole ticket, or 1 for a single number of an entry field.
void DrawRandomNumbers(Program& p, int n, int minimumMarked);
// Sorts the WorkTicket ascending, except in an unsorted game.
void SortWorkTicket(Program& p);
// Adds the WorkTicket to the work-ticket panel with the label.
void ShowWorkTicket(Program& p, const std::string& label);
// Stores the WorkTicket: appended, or over the shown ticket when editing
// (ticketAction 6); refreshes the filtered list, the view and the panel mark.
void LogWorkTicket(Program& p);
// The Generate dialog and loop, over the tickets screen.
void GenerateTickets(Program& p);
// The tickets screen's quick pick (Space, V): a ticket shown that Log can store.
void QuickPick(Program& p);
