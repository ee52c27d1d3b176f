/*
 * Prints a wheel run of any length, two tickets to a row, without holding the tickets. Begin opens
 * the stream, Line is called for each ticket, and End or Stop closes it; Line, End and Stop need
 * an open stream, while Flush does nothing without one. Line and the total both pass through
 * EndHalf, where leftOpen_ decides whether a half is padded or ends the row.
 */
#include "printing/WheelReport.h"

#include <charconv>
#include <cstring>
#include <string>

#include "core/Program.h"
#include "kit/FormatUsing.h"
#include "kit/Menu.h"
#include "kit/Screen.h"

namespace {

// The right half of a row starts at column 42.
constexpr std::size_t kHalfWidth = 41;
// Lines between looks at the clock; a look costs more than a line.
constexpr int kLinesPerClockLook = 1024;
constexpr std::size_t kLongestLine = 64;  // 9 digits, 7 numbers, the sum and the line end

std::string WithSeparators(long long value) {
    std::string text = FormatUsing(NumberText(value), "##########,");
    // If the text is all blanks the search returns npos, and the limit turns that into an empty
    // result where substr would throw.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace

WheelReport::WheelReport(Program& p) : p_(p) {}

// The header's views are read only during this call. The row state is reset because a stopped run
// can leave a left half open.
void WheelReport::Begin(const WheelHeader& header) {
    out_.emplace(p_);
    PrintStream& out = *out_;
    pickSize_ = p_.game().pickSize;
    leftOpen_ = false;
    linesSinceClock_ = 0;
    flushTick_ = p_.os.clock.Ticks();

    out.Heading();
    const std::string total = p_.filter.active ? "Filtered" : WithSeparators(header.ticketTotal);
    out.Centred("Pick " + p_.settings.pickText + " Wheel: " + std::string(header.name) + " / " +
                total + " Tickets");
    out.EndLine();
    int numberLines = 0;
    std::string text = NumText(static_cast<long long>(header.numbers.size())) + " Wheel Numbers:";
    for (int n : header.numbers) {
        text += NumText(n);
        // Tested after a number is added, so no number is split between lines; the lines are
        // counted because they push the body down.
        if (text.size() > 75) {
            out.Line(text);
            ++numberLines;
            text.clear();
        }
    }
    if (!text.empty()) {
        out.Line(text);
        ++numberLines;
    }
    out.EndLine();
    out.EndLine();
    out.pageLine = 13 + numberLines;
}

// Any page break must come before Reserve, since NewPage writes to the same block and would make
// the reserved pointer stale.
void WheelReport::Line(long long w, const WorkTicket& ticket) {
    PrintStream& out = *out_;
    // A full page breaks before the next row, so the last one gets only the
    // closing form feed.
    if (!leftOpen_ && out.PageFull()) out.NewPage(true);
    // Formatted straight into the printer's block.
    char* const start = out.Reserve(kLongestLine + kHalfWidth);
    char* q = start;
    *q++ = ' ';
    q = std::to_chars(q, q + 20, w).ptr;
    *q++ = ')';
    *q++ = ' ';
    int sum = 0;
    for (int k = 1; k <= pickSize_; ++k) {
        const int n = ticket[k];
        sum += n;
        // Writes two columns by hand, which suits numbers from 0 to 99.
        q[0] = n >= 10 ? static_cast<char>('0' + n / 10) : ' ';
        q[1] = static_cast<char>('0' + n % 10);
        q[2] = ' ';
        q += 3;
    }
    *q++ = '[';
    q += PutRightAligned(q, sum, 3);
    *q++ = ']';
    EndHalf(start, q);

    if (++linesSinceClock_ == kLinesPerClockLook) {
        linesSinceClock_ = 0;
        // The lines already printed are on disk while the player looks.
        const std::uint32_t now = p_.os.clock.Ticks();
        // Skipped while the tick is still that of the last flush, so fast runs keep gathering
        // large blocks.
        if (now != flushTick_) Flush();
    }
}

// Ticket 1 of a pick 6 game takes 27 characters and gets 14 blanks as a left half. Nothing counts
// as written until Commit, so the stream must not be used in between.
void WheelReport::EndHalf(char* start, char* end) {
    PrintStream& out = *out_;
    if (!leftOpen_) {
        char* const right = start + kHalfWidth;
        while (end < right)
            *end++ = ' ';
        leftOpen_ = true;
    } else {
        if (out.pageLine < kLastPageLine) {
            end[0] = '\r';
            end[1] = '\n';
            end += 2;
        }
        ++out.pageLine;
        leftOpen_ = false;
    }
    out.Commit(static_cast<std::size_t>(end - start));
}

void WheelReport::Half(std::string_view text) {
    PrintStream& out = *out_;
    if (!leftOpen_ && out.PageFull()) out.NewPage(true);
    // Leaves room for whichever EndHalf adds, the padding or the two bytes of a line end.
    char* const start = out.Reserve(text.size() + kHalfWidth + 2);
    std::memcpy(start, text.data(), text.size());
    EndHalf(start, start + text.size());
}

void WheelReport::End(long long printedCount) {
    const std::string total = " Total Tickets Printed: " + WithSeparators(printedCount);
    // The total takes the next free half: on the right after an odd number of tickets, on the left
    // after an even one.
    Half(total);
    PrintStream& out = *out_;
    // A left half alone completes the last row.
    if (leftOpen_) out.EndBodyLine();
    leftOpen_ = false;
    out.NewPage(false);
    Finish();
}

void WheelReport::Stop() {
    Finish();
}

void WheelReport::Flush() {
    if (!out_) return;
    flushTick_ = p_.os.clock.Ticks();
    out_->Flush();
}

void WheelReport::Finish() {
    // The outcome is kept and the stream dropped before the notice, so the report is already
    // closed while the box shows.
    const ReportOutcome outcome = out_->Finish();
    out_.reset();
    if (outcome == ReportOutcome::TooLargeToSpool)
        ShowNoticeBox(p_.kit, "TOO MANY PAGES FOR THE PRINT SPOOLER",
                      "The wheel is kept in VARNEK.PRN");
}
