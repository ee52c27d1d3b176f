#pragma once
#include <string>
#include <vector>

struct Program;

// Lists the files that match the pattern in p.fileNameText in a box at (top,
// left); the choice goes to p.pickIndex (0 = cancelled), p.keyEvent (13 or 27)
// and p.fileNameText. In wheel mode the entries and their two description
// lines come from p.pickEntries / p.pickDescriptions.
void PickFromList(Program& p, int top, int left);
