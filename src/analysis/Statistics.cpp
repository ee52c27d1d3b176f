// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "analysis/Statistics.h"

void ShowStatistics(Program& p) { PlaySound(p, 1); }
