// Not built yet: each operation is refused with the usual beep.
#include "core/Program.h"
#include "kit/Sounds.h"
#include "tickets/LogFile.h"

std::string LogFileName(const Program& p, const std::string& ext) {
    return p.settings.pickText + "-" + p.settings.logBaseName + ext;
}
std::string EncodeLogFile(TicketStore&, int) { return {}; }
int DecodeLogFile(const std::string&, const std::string&, TicketStore&) { return 0; }
void LoadLogFile(Program&, const std::string&) {}
void WriteLogFile(Program&, const std::string&) {}
void WriteTicketText(Program&, const std::string&) {}
