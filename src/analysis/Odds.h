#pragma once
#include <vector>

struct Program;
struct GameDefinition;

// The odds column for a ticket count: entry k is the odds of matching
// pickSize - k numbers, as kept for comparing with the next line (1 where
// a line cannot be worse than the one above).
std::vector<double> OddsColumn(const GameDefinition& game, double tickets);
// The whole number shown for an odds value: rounded down, at least 1.
long long ShownOdds(double odds);
void ShowOdds(Program& p);
