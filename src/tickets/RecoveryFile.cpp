#include "tickets/RecoveryFile.h"

#include "core/Program.h"
#include "tickets/LogFile.h"

std::string WriteRecoveryFile(Program& p) {
    const TicketStore& s = p.store;
    if (s.ticketsChanged != ChangeMark::Changed || s.loggedCount <= 0) return "";
    const std::string stem = LogFileName(p, "");
    for (int n = 1; n <= kMaxRecoveryFiles; ++n) {
        const std::string name = stem + ".R" + (n < 10 ? "0" : "") + std::to_string(n);
        // Find ignores case, so 6-tix.r01 also keeps its name taken. In a
        // folder that cannot be listed the name as built is free: the write
        // leaves a file under another case alone.
        bool taken = false;
        try {
            taken = !p.os.files.Find(name).empty();
        } catch (const Failure&) {
        }
        if (taken) continue;
        try {
            p.os.files.WriteFile(name, EncodeTicketText(s, p.game().pickSize));
            return name;
        } catch (const Failure&) {
            return "";
        }
    }
    return "";
}
