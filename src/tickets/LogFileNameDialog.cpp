// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "tickets/LogFileNameDialog.h"

std::string EnterLogFileName(Program& p, int, int) {
    PlaySound(p, 1);
    return p.settings.logBaseName;
}
