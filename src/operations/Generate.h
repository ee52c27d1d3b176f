#pragma once
#include <string>

struct Program;

// Fills WorkTicket positions so that the first n hold a draw, steered by an
// active filter with at least minimumMarked marked numbers.
void DrawRandomNumbers(Program& p, int n, int minimumMarked);
void SortWorkTicket(Program& p);
// Adds the WorkTicket to the work-ticket panel with the label.
void ShowWorkTicket(Program& p, const std::string& label);
// Stores the WorkTicket: appended, or over the shown ticket when editing.
void LogWorkTicket(Program& p);
void GenerateTickets(Program& p);
// The tickets screen's quick pick (Space, V).
void QuickPick(Program& p);
