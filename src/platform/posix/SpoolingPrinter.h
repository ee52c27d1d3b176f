#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

// A printer that writes to another one (VARNEK.PRN) and also hands every
// finished report to the system's print spooler as one job. The spooler is
// started directly with a fixed argument list: no shell, and nothing the
// user typed ever reaches its command line.
class SpoolingPrinter final : public Printer {
public:
    // A report of more pages than this is not spooled.
    static constexpr int kMaxSpooledPages = 1000;

    // command[0] is the spooler's path, the rest its arguments.
    SpoolingPrinter(Printer& file, std::vector<std::string> command);

    void Write(std::string_view bytes) override;
    void BeginReport() override;
    ReportOutcome EndReport() override;

private:
    void Spool();

    Printer& file_;
    std::vector<std::string> command_;
    std::string job_;
    int formFeeds_ = 0;
    bool pageOpen_ = false;  // something other than a line end follows the last form feed
    bool tooLarge_ = false;
};

// The spooler's command for the PATH given: "lp" or else "lpr" from the first
// folder that holds it, with their fixed arguments for a raw, quiet job.
// Empty when neither is found.
std::vector<std::string> FindSpooler(const std::string& path);
