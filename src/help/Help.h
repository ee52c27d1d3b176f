#pragma once

struct Program;

// Opens the help viewer at a topic (0 the index).
void ShowHelp(Program& p, int topic);
