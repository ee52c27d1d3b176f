// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "operations/Remove.h"

void RemoveTicket(Program&, int&) {}
void RemoveTickets(Program& p) { PlaySound(p, 1); }
void SearchDuplicates(Program& p) { PlaySound(p, 1); }
