// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "operations/Filter.h"

bool TicketPasses(const TicketFilter&, const std::int16_t*, int, bool) { return false; }
void MakeFilter(Program& p) { PlaySound(p, 1); }
void MarkNumbers(Program& p) { PlaySound(p, 1); }
bool FilterTickets(Program&, int) { return false; }
