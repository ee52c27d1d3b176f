// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "analysis/CheckTickets.h"

void MatchTicket(Program&) {}
void ShowTickets(Program&) {}
void SpeedSearch(Program& p) { PlaySound(p, 1); }
void CheckAllTickets(Program& p) { PlaySound(p, 1); }
