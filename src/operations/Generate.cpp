// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "operations/Generate.h"
#include <string>

void DrawRandomNumbers(Program& p, int n, int) {
    for (int i = 1; i <= n; ++i) p.workTicket[i] = static_cast<std::int16_t>(p.game().smallestNumber);
}
void SortWorkTicket(Program&) {}
void ShowWorkTicket(Program&, const std::string&) {}
void LogWorkTicket(Program& p) { PlaySound(p, 1); }
void GenerateTickets(Program& p) { PlaySound(p, 1); }
void QuickPick(Program& p) { PlaySound(p, 1); }
