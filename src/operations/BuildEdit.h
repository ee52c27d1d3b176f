#pragma once

struct Program;

// Registers fields 1..count as number boxes laid out from (firstRow, firstCol),
// step columns apart, wrapping past column 74; draws the boxes.
void LayOutNumberBoxes(Program& p, int count, int firstRow, int firstCol, int step);
void BuildOrEditTicket(Program& p);
