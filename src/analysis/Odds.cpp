// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "analysis/Odds.h"

std::vector<double> OddsColumn(const GameDefinition&, double) { return {}; }
void ShowOdds(Program& p) { PlaySound(p, 1); }
