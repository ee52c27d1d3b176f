#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

// A printer that writes to another one (VARNEK.PRN) and also hands every
// finished report to the system's print spooler as one job. The spooler is
// started directly with a fixed argument list: no shell, and nothing the
// user typed ever reaches its command line.
//
// The wait for the spooler is bounded: one that takes nothing of the job
// and does not finish within the time limit is a printer that does not
// respond (Failure 24), and so is a wait the caller stops. The spooler runs
// in a process group of its own, which is stopped whenever the wait ends
// without it.
class SpoolingPrinter final : public Printer {
public:
    // A report of more pages than this is not spooled.
    static constexpr int kMaxSpooledPages = 1000;
    static constexpr std::chrono::milliseconds kTimeLimit{30000};

    // Asked every few hundredths of a second while the spooler is fed and
    // waited for: true
    // stops the wait. It may throw to end the run; the spooler is stopped
    // before the exception goes on.
    using WaitCheck = std::function<bool()>;

    // command[0] is the spooler's path, the rest its arguments. The time
    // limit counts from the last bytes the spooler took.
    SpoolingPrinter(Printer& file, std::vector<std::string> command, WaitCheck check = {},
                    std::chrono::milliseconds timeLimit = kTimeLimit);

    void Write(std::string_view bytes) override;
    void BeginReport() override;
    ReportOutcome EndReport() override;

private:
    void Spool();

    Printer& file_;
    std::vector<std::string> command_;
    WaitCheck check_;
    std::chrono::milliseconds timeLimit_;
    std::string job_;
    int formFeeds_ = 0;
    bool pageOpen_ = false;  // something other than a line end follows the last form feed
    bool tooLarge_ = false;
};

// The spooler's command for the PATH given: "lp" or else "lpr" from the first
// folder that holds it, with their fixed arguments for a raw, quiet job.
// Empty when neither is found.
std::vector<std::string> FindSpooler(const std::string& path);
