#pragma once
#include <vector>

struct Program;
struct GameDefinition;

// Odds lines for a ticket count: line k is for matching pickSize - k numbers.
std::vector<double> OddsColumn(const GameDefinition& game, double tickets);
void ShowOdds(Program& p);
