// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "tickets/TicketsScreen.h"

void OpenTicketsScreen(Program& p) { PlaySound(p, 1); }
void TicketsScreenLoop(Program&) {}
void DrawTicketMenu(Program&) {}
void ShowCurrentTicket(Program&) {}
