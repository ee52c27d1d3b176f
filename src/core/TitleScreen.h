#pragma once
// The title screen behind the main menu, and the sixteen redefined characters.
#include <string>

struct Program;

// The version line centred under the title.
inline constexpr const char* kVersionLine = "Lottery Ticket Manager - Version 1.0";

// VARNEK in block letters on rows 2-7, the rule on row 9 and the version line on row 10.
void DrawTitleScreen(Program& p);
// Switches the console to the custom shapes when the display kind (4-7) and the
// console allow it; otherwise displayType becomes 0.
void LoadCustomGlyphs(Program& p);
// Back to the console's standard characters at the end of the run.
void RestoreStandardGlyphs(Program& p);
