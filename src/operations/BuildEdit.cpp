// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "operations/BuildEdit.h"

void LayOutNumberBoxes(Program&, int, int, int, int) {}
void BuildOrEditTicket(Program& p) { PlaySound(p, 1); }
