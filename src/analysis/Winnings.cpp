// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "analysis/Winnings.h"

void RunCheckWinnings(Program& p) { PlaySound(p, 1); }
void DefineWin(Program& p) { PlaySound(p, 1); }
