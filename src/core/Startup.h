#pragma once

struct Program;

// The whole run: start-up, the title and main menu loop, and the end of the run.
// Returns the process exit status.
int RunProgram(Program& p);
