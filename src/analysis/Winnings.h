#pragma once

struct Program;

void RunCheckWinnings(Program& p);
void DefineWin(Program& p);
