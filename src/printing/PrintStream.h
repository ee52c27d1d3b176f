#pragma once
// The printed stream of one report: its bytes gathered into large blocks for
// the printer, and the page counting that every report shares.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/Platform.h"

struct Program;

// A page holds lines 1 to 59; the form feed follows line 59 directly.
inline constexpr int kLastPageLine = 59;

class PrintStream {
public:
    // Starts a report on the printer.
    explicit PrintStream(Program& p);
    PrintStream(const PrintStream&) = delete;
    PrintStream& operator=(const PrintStream&) = delete;

    void Put(std::string_view text) {
        if (kSize - used_ < text.size()) {
            PutLarge(text);
            return;
        }
        std::memcpy(buf_.get() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void PutBlanks(int count);
    // Room for n bytes (a line's worth) at the end of the block; Commit says
    // how many were used.
    char* Reserve(std::size_t n) {
        if (kSize - used_ < n) Flush();
        return buf_.get() + used_;
    }
    void Commit(std::size_t n) { used_ += n; }

    void EndLine() { Put("\r\n"); }
    void Line(std::string_view text) {
        Put(text);
        EndLine();
    }
    // Blanks to centre the text on the 80 columns of the paper, then the text.
    void Centred(std::string_view text);
    // The empty line that opens every report, the four banner lines, an empty
    // line and today's long date, centred.
    void Heading();

    // The body line rule: the line ends unless it is the page's last, and
    // pageLine moves on. A full page is broken by BreakPage before more lines
    // follow, or by the report's closing form feed.
    void EndBodyLine();
    bool PageFull() const { return pageLine > kLastPageLine; }
    // A form feed; on a LASER printer a pause to change the paper when pause.
    void NewPage(bool pause);

    // Hands what is gathered to the printer.
    void Flush();
    // Flushes and closes the report on the printer (a spooler sends it now).
    ReportOutcome Finish();

    int pageLine = 1;

private:
    static constexpr std::size_t kSize = 1 << 16;
    void PutLarge(std::string_view text);

    Program& p_;
    std::unique_ptr<char[]> buf_;
    std::size_t used_ = 0;
};

// Up to three digits, right-aligned in width columns (blanks in front), as
// the masks "##" and "###" print them; returns the columns written.
inline std::size_t PutRightAligned(char* out, int value, int width) {
    char digits[12];
    int n = 0;
    unsigned v = static_cast<unsigned>(value < 0 ? -value : value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0) digits[n++] = '-';
    int pad = width - n;
    int k = 0;
    for (; k < pad; ++k)
        out[k] = ' ';
    while (n > 0)
        out[k++] = digits[--n];
    return static_cast<std::size_t>(k);
}
