#pragma once

struct Program;

void ShowStatistics(Program& p);
