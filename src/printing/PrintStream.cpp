#include "printing/PrintStream.h"

#include <cmath>
#include <string>

#include "core/Program.h"
#include "kit/DateClock.h"
#include "kit/Sounds.h"

namespace {

// VARNEK in block letters, each drawn with the letter itself, four wide.
constexpr std::string_view kBlockLetters[4][6] = {
    {"V  V", " AA ", "RRR ", "N  N", "EEEE", "K  K"},
    {"V  V", "A  A", "R  R", "NN N", "E   ", "K K "},
    {"V  V", "AAAA", "RRR ", "N NN", "EEE ", "KKK "},
    {" VV ", "A  A", "R  R", "N  N", "EEEE", "K  K"},
};
constexpr std::string_view kStars = "* * * * * * *";
constexpr int kPausePrinterTicks = 90;

}  // namespace

PrintStream::PrintStream(Program& p) : p_(p), buf_(new char[kSize]) {
    p_.os.printer.BeginReport();
}

void PrintStream::PutBlanks(int count) {
    for (; count > 0; --count)
        Put(" ");
}

void PrintStream::Centred(std::string_view text) {
    // Halves go to the even neighbour: 31 characters get 24 blanks.
    const double blanks = std::nearbyint(40.0 - static_cast<double>(text.size()) / 2.0);
    PutBlanks(static_cast<int>(blanks));
    Line(text);
}

void PrintStream::Heading() {
    EndLine();
    for (const auto& row : kBlockLetters) {
        PutBlanks(7);
        Put(kStars);
        PutBlanks(3);
        for (int k = 0; k < 6; ++k) {
            if (k > 0) PutBlanks(2);
            Put(row[k]);
        }
        PutBlanks(3);
        Line(kStars);
    }
    EndLine();
    FormatLongDate(p_.kit, SystemDateText(p_.kit));
    Centred(p_.kit.longDate);
}

void PrintStream::EndBodyLine() {
    if (pageLine < kLastPageLine) EndLine();
    ++pageLine;
}

void PrintStream::NewPage(bool pause) {
    Put("\f\r\n");
    if (pause && p_.settings.printerType == 2) {
        // The page is on paper before the wait.
        Flush();
        Delay(p_.kit, kPausePrinterTicks);
    }
    pageLine = 1;
}

void PrintStream::Flush() {
    if (used_ == 0) return;
    // A printer that fails keeps what it took; the rest is not sent again.
    const std::size_t n = used_;
    used_ = 0;
    p_.os.printer.Write(std::string_view(buf_.get(), n));
}

ReportOutcome PrintStream::Finish() {
    Flush();
    return p_.os.printer.EndReport();
}

void PrintStream::PutLarge(std::string_view text) {
    Flush();
    if (text.size() >= kSize) {
        p_.os.printer.Write(text);
        return;
    }
    std::memcpy(buf_.get(), text.data(), text.size());
    used_ = text.size();
}
