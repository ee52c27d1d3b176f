#pragma once
#include <span>

struct Program;
struct Button;

// Registers fields 1..count of p.kit.form as number boxes laid out from
// (firstRow, firstCol), step columns apart, wrapping to the next box row past
// column 74; draws the 4x3 single-line boxes in the current colour.
void LayOutNumberBoxes(Program& p, int count, int firstRow, int firstCol, int step);
// Build (the Build action) appends the typed tickets; Edit writes them over
// the ticket on display.
void BuildOrEditTicket(Program& p);
// The dialog's buttons (Quit is the tickets screen's).
std::span<const Button> BuildEditButtons();
