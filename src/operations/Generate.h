#pragma once
// Random tickets: the draw of numbers, the Generate dialog and the quick pick.

struct Program;

// Fills WorkTicket positions so that the first n hold a draw, steered by an
// active filter with at least minimumMarked marked numbers. n is the pick size
// for a whole ticket, or 1 for a single number of an entry field.
void DrawRandomNumbers(Program& p, int n, int minimumMarked);
// "VARNEK Number" in a form of fieldCount number fields: one number of the
// game, steered by the filter when it marks a number for every field.
int VarnekNumber(Program& p, int fieldCount);
// The Generate dialog and loop, over the tickets screen.
void GenerateTickets(Program& p);
// The tickets screen's quick pick (Space, V): a ticket shown that Log can store.
void QuickPick(Program& p);
