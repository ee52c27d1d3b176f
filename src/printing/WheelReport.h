#pragma once
// The wheel report: the wheel screen's print mode sends its tickets here one
// line at a time, two lines to a printed row.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "printing/PrintStream.h"
#include "tickets/WorkTicket.h"

struct Program;

struct WheelHeader {
    std::string_view name;         // the wheel's name, "COMPLETE" or a listed wheel
    long long ticketTotal = 0;     // T, the tickets the wheel makes
    std::span<const int> numbers;  // the chosen wheel numbers, in field order
};

class WheelReport {
public:
    explicit WheelReport(Program& p);

    // Starts the report: banner, date, the wheel's title (Filtered while the
    // filter is on) and its numbers.
    void Begin(const WheelHeader& header);
    // The line of wheel ticket w, " 1)  3 11 17 25 32 40 [128]", from the
    // ticket's pickSize numbers; formatted without allocating.
    void Line(long long w, const WorkTicket& ticket);
    // The run went to its end: the total line, then the closing form feed.
    void End(long long printedCount);
    // Esc stopped the run: what is printed is sent as it stands.
    void Stop();
    // Hands the lines gathered so far to the printer; Line does this itself
    // at least once a clock tick while lines come.
    void Flush();

private:
    // Ends a half formatted at start..end in the printer's block: pads a left
    // half to column 42, ends the row after a right half.
    void EndHalf(char* start, char* end);
    void Half(std::string_view text);
    void Finish();

    Program& p_;
    std::optional<PrintStream> out_;
    int pickSize_ = 0;
    bool leftOpen_ = false;  // a left half waits for its right one
    int linesSinceClock_ = 0;
    std::uint32_t flushTick_ = 0;
};
