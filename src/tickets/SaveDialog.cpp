// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "tickets/SaveDialog.h"

void SaveTicketsDialog(Program& p) { PlaySound(p, 1); }
