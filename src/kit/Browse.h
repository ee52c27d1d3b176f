#pragma once

struct Program;

// Draws the "Up"/"Dn" box of the current screen and records where it is.
void DrawScrollButtons(Program& p);
// Acts on p.keyEvent once: steps the shown ticket through the view.
void BrowseTickets(Program& p);
