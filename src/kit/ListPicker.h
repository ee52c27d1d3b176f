#pragma once
#include <string>
#include <vector>

struct Program;

// Opens the list box with its top-left cell at (top, left), runs it and puts
// the screen back exactly (box and shadow), with the caller's colour and text
// cursor.
// File mode: the entries are the files that match the pattern in
// p.fileNameText, in the directory's order; p.pickCount becomes their count
// (with none, it returns cancelled at once without drawing).
// Wheel mode (p.wheelPickMode): entries p.pickEntries[1..p.pickCount], each
// with the two lines p.pickDescriptions[i] shown centred on rows 23-24 while
// it is highlighted; the box is four columns narrower.
// Result: chosen (Enter, or a click on an entry after a 4-tick highlight):
// p.keyEvent 13, p.pickIndex the entry's number, p.fileNameText the entry
// without trailing blanks. Cancelled (Esc, F2, a click outside the box):
// p.keyEvent 27, p.pickIndex 0, p.fileNameText unchanged.
// F1 or a click on row 1 opens help at p.helpTopic and goes on with the list.
void PickFromList(Program& p, int top, int left);
