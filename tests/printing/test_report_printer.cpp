/*
 * Runs each report into a captured printer and compares the bytes with the streams kept as
 * fixtures. The same reports run as line printer and as LASER, where the bytes stay the same and
 * only the pauses and the number of writes change; pauses are measured as ticks of the scripted
 * clock. The ticket list, occurrences and winners reports print in one call, while a wheel report
 * is fed in steps: Begin, its lines, then End, or Stop when it is broken off. The remaining tests
 * cover Esc, the spooler's limit and a failing printer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyCodes.h"
#include "printing/PrintFixtures.h"
#include "printing/ReportPrinter.h"
#include "printing/WheelReport.h"
#include "support/Rig.h"
#include "tickets/TicketFixtures.h"

namespace {

constexpr int kLine = 1, kLaser = 2;
// The length of one LASER pause in clock ticks; the tests multiply it by the pauses they expect.
constexpr int kPauseTicks = 90;

// Pick 6 of 1 to 49 with count logged tickets.
struct ReportRig : Rig {
    // The game is set before the store is filled. A test that changes the game afterwards fills
    // the store again.
    explicit ReportRig(int count = 0, int printerType = kLine) {
        fixture::UseGame(p, 6, 49);
        fixture::FillStore(p, count);
        p.settings.printerType = printerType;
    }
    // Puts the given tickets into the filtered view. Positions count from 1, so {9, 10} fills
    // entries[1] and entries[2]; the filter's length and the store's view count are set to the
    // same number.
    void ShowFiltered(const std::vector<int>& entries) {
        for (size_t k = 0; k < entries.size(); ++k)
            p.filtered.entries[k + 1] = static_cast<std::int16_t>(entries[k]);
        p.filtered.length = static_cast<int>(entries.size());
        p.store.viewCount = p.filtered.length;
    }
    // Ticks the clock went on while the report printed (the LASER pauses).
    template <class Print>
    std::uint32_t TicksWhile(Print print) {
        const std::uint32_t before = clock.ticks;
        print(p);
        return clock.ticks - before;
    }
};

// A clock that notes how much the printer holds whenever the program waits.
struct WatchingClock : InstantClock {
    // Keeps a reference to the printer, so the printer must be declared before the clock and
    // outlive it.
    explicit WatchingClock(const CapturedPrinter& printer) : printer(printer) {}
    void WaitNextTick() override {
        // The size is noted before the tick passes, so the first entry tells what the printer held
        // when the first pause began. There is one entry for each tick waited.
        held.push_back(printer.output.size());
        InstantClock::WaitNextTick();
    }
    const CapturedPrinter& printer;
    std::vector<std::size_t> held;
};

}  // namespace

TEST(TicketList, ListsOfSevenEightyOneAndAHundredEightyMatchTheirPrintedStreams) {
    struct Case {
        int count;
        const char* fixture;
        int pageBreaks;  // the LASER pauses: page breaks, never the closing form feed
    } cases[] = {{7, "list-7.prn", 0}, {81, "list-81.prn", 1}, {180, "list-180.prn", 1}};
    for (const Case& c : cases) {
        // Both printer types are held to the same fixture, since the type may change the timing
        // and the writes but not the bytes.
        for (int type : {kLine, kLaser}) {
            ReportRig r(c.count, type);
            const std::uint32_t ticks = r.TicksWhile(PrintTicketList);
            EXPECT_TRUE(SameStream(r.printer.output, fixture::PrintedStream(c.fixture)))
                << c.fixture;
            // With 81 tickets a LASER pauses once, 90 ticks; with 7 tickets the list fits on one
            // page and the clock stands still.
            EXPECT_EQ(ticks, type == kLaser ? c.pageBreaks * kPauseTicks : 0u) << c.fixture;
            // One report, handed over in one block, not line by line (and
            // a page more on a LASER printer before each pause).
            EXPECT_EQ(r.printer.reportsBegun, 1);
            EXPECT_EQ(r.printer.reportsEnded, 1);
            EXPECT_EQ(r.printer.writes, 1 + (type == kLaser ? c.pageBreaks : 0)) << c.fixture;
        }
    }
}

TEST(TicketList, AFilteredListCarriesTheRealTicketNumbers) {
    ReportRig r(999);
    // The numbers have one, two and three digits, so the stream also shows how the columns hold
    // with labels of different width.
    r.ShowFiltered({9, 10, 99, 100, 101, 150, 200, 300, 400, 500, 777, 999});
    PrintTicketList(r.p);
    EXPECT_TRUE(SameStream(r.printer.output, fixture::PrintedStream("list-filtered-12.prn")));
}

TEST(TicketList, TheRightEntryStartsAtColumn42WhateverTheLeftTicketNumber) {
    for (int pick = 3; pick <= 7; ++pick) {
        // These label widths, with one, two and three digits, would shift the right entry if the
        // left one were not padded to a fixed width.
        for (int left : {9, 10, 99, 100, 999}) {
            ReportRig r(999);
            fixture::UseGame(r.p, pick, 49);
            fixture::FillStore(r.p, 999);
            // Positions 1 and 6: left and its right neighbour on one line.
            r.ShowFiltered({left, 1, 2, 3, 4, 5});
            PrintTicketList(r.p);
            // The closing bracket is part of the search, so \" (9)\" does not match the line of
            // ticket 99.
            const std::string want = " (" + std::to_string(left) + ")";
            std::string line;
            for (const std::string& l : fixture::PrintedLines(r.printer.output))
                if (l.rfind(want, 0) == 0) line = l;
            // The length is asserted first, because substr throws when its start lies past the end
            // of the line. Column 42 is index 41.
            ASSERT_GE(line.size(), 44u) << "pick " << pick << " ticket " << left;
            EXPECT_EQ(line.substr(41, 4), " (5)") << "pick " << pick << " ticket " << left;
        }
    }
}

TEST(TicketList, EscStopsAfterTheCurrentLineWithoutAClosingFormFeed) {
    ReportRig r(30);
    // Other keys are read and ignored; Esc comes after the third line.
    r.input.TypeAheadNow('x');
    // One waiting key is taken after each ticket line: an x after the first and the second, Esc
    // after the third.
    r.input.TypeAheadNow('x');
    r.input.TypeAheadNow(key::kEsc);
    PrintTicketList(r.p);
    const std::string& got = r.printer.output;
    const auto lines = fixture::PrintedLines(got);
    // The heading's 11 lines, then three ticket lines; the third ended whole.
    ASSERT_EQ(lines.size(), 14u);
    // The number in brackets is the ticket's sum: 4 + 8 + 15 + 22 + 29 + 36 = 114.
    EXPECT_EQ(lines[13].substr(0, 36), " (3)   4   8  15  22  29  36  [114] ");
    // PrintedLines returns the same 14 lines whether or not the last one is ended, so the line end
    // is checked on the raw bytes.
    EXPECT_EQ(got.substr(got.size() - 2), "\r\n");
    EXPECT_EQ(got.find('\f'), std::string::npos);
    // What was printed is sent as it stands.
    EXPECT_EQ(r.printer.reportsEnded, 1);
}

TEST(TicketList, ALaserPauseWaitsForThePageToBeOnPaper) {
    // The program is put together by hand because Rig brings its own clock. The order counts: the
    // clock refers to the printer and the sound to the clock, so each is declared after the one it
    // needs.
    ScriptedConsole console;
    ScriptedInput input;
    CapturedPrinter printer;
    WatchingClock clock(printer);
    ScriptedSound sound(clock);
    MemoryFileSystem files;
    Program p{Platform{console, input, sound, clock, files, printer}};
    fixture::UseGame(p, 6, 49);
    fixture::FillStore(p, 81);
    p.settings.printerType = kLaser;
    PrintTicketList(p);
    const std::string want = fixture::PrintedStream("list-81.prn");
    // The list of 81 tickets has one page break, so the clock is asked to wait 90 times.
    ASSERT_EQ(clock.held.size(), static_cast<size_t>(kPauseTicks));
    // Everything up to the first page's form feed was written before the pause.
    EXPECT_EQ(clock.held.front(), want.find('\f') + 3);
}

TEST(Occurrences, EveryGameFromOneOrZeroPrintsEachNumberOnce) {
    struct Case {
        int smallest, largest;
        const char* fixture;
    } cases[] = {{1, 49, "occurrences-1-49.prn"},
                 {0, 49, "occurrences-0-49.prn"},
                 {0, 99, "occurrences-0-99.prn"}};
    for (const Case& c : cases) {
        ReportRig r(25, kLaser);
        // The rig was set up for 1 to 49, so the game is replaced here and its texts are brought
        // up to date before the report prints.
        r.p.settings.game = {6, c.smallest, c.largest};
        UpdateGameTexts(r.p.settings);
        // Gives each number a different count, from one digit to four: 0 gets 0, 1 gets 37, 32
        // gets 1184, and 33 wraps round to 1221 - 1201 = 20. A count printed beside the wrong
        // number would therefore show.
        for (int n = 0; n <= 99; ++n)
            r.p.numberOccurrences[n] = (n * 37) % 1201;
        const std::uint32_t ticks = r.TicksWhile(PrintOccurrences);
        EXPECT_TRUE(SameStream(r.printer.output, fixture::PrintedStream(c.fixture))) << c.fixture;
        EXPECT_EQ(ticks, 0u) << "its closing form feed does not pause";
    }
}

TEST(Winners, ReportsWithAndWithoutBonusNumbersMatchTheirPrintedStreams) {
    struct Case {
        int bonusCount;
        std::vector<int> draw;
        std::vector<std::pair<int, int>> records;
        const char* fixture;
        // clang-format off
    } cases[] = {
        {1, {3, 11, 17, 25, 32, 40, 7}, {{2, 31}, {9, 40}, {12, 31}, {15, 60}, {120, 41}}, "winners-bonus.prn"},
        {0, {3, 11, 17, 25, 32, 40}, {{4, 30}, {10, 40}}, "winners-plain.prn"},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (int type : {kLine, kLaser}) {
            ReportRig r(130, type);
            // PrintReport is given nothing but the program, so the screen context and the fields
            // of win must be in place before the call.
            r.p.screenContext = ScreenContext::Winnings;
            r.p.win.logFileName = "6-TIX.LOG";
            r.p.win.bonusCount = c.bonusCount;
            // Winning numbers count from 1. In the first case the draw has seven entries, so the
            // bonus number 7 lands in winningNumbers[7], after the six main ones.
            for (size_t k = 0; k < c.draw.size(); ++k)
                r.p.win.winningNumbers[k + 1] = c.draw[k];
            // Records are stored under the ticket's number, not packed together, so winnerCount is
            // set apart from them below.
            for (auto [t, record] : c.records)
                r.p.win.winnerRecords[t] = record;
            r.p.win.winnerCount = static_cast<int>(c.records.size());
            const std::uint32_t ticks = r.TicksWhile(PrintReport);
            EXPECT_TRUE(SameStream(r.printer.output, fixture::PrintedStream(c.fixture)))
                << c.fixture;
            // The winners' closing form feed pauses a LASER printer once.
            EXPECT_EQ(ticks, type == kLaser ? kPauseTicks : 0u) << c.fixture;
        }
    }
}

namespace {

// The numbers 1 to 25, built once by a function called on the spot so that the vector can be
// const.
const std::vector<int> kWheelNumbers = [] {
    std::vector<int> n;
    for (int k = 1; k <= 25; ++k)
        n.push_back(k);
    return n;
}();

// Feeds tickets from to to, both included, into a report that has already begun. The sorted
// numbers count from 0 and the work ticket from 1, so slot 0 stays zero.
void WheelLines(Program& p, WheelReport& report, int from, int to) {
    for (int w = from; w <= to; ++w) {
        auto n = fixture::SortedTicket(w);
        WorkTicket ticket{};
        for (int k = 1; k <= 6; ++k)
            ticket[k] = n[k - 1];
        report.Line(w, ticket);
    }
    (void)p;
}

}  // namespace

TEST(WheelReport, LinesTwoToARowBreakPagesAfterLine59) {
    for (int type : {kLine, kLaser}) {
        ReportRig r(0, type);
        const std::uint32_t before = r.clock.ticks;
        WheelReport report(r.p);
        report.Begin({"W25-6", 210, kWheelNumbers});
        // At two to a row, 210 tickets make 105 rows, enough for the two page breaks expected
        // below.
        WheelLines(r.p, report, 1, 210);
        report.End(210);
        EXPECT_TRUE(SameStream(r.printer.output, fixture::PrintedStream("wheel-210.prn")));
        // Two page breaks between rows; none for the closing form feed.
        EXPECT_EQ(r.clock.ticks - before, type == kLaser ? 2u * kPauseTicks : 0u);
        EXPECT_EQ(r.printer.reportsEnded, 1);
    }
}

TEST(WheelReport, AFilteredWheelSaysFilteredForItsTotal) {
    ReportRig r;
    r.p.filter.active = true;
    WheelReport report(r.p);
    report.Begin({"COMPLETE", 13983816, std::vector<int>{4, 8, 15, 16, 23, 42, 45}});
    report.End(0);
    auto lines = fixture::PrintedLines(r.printer.output);
    ASSERT_GE(lines.size(), 14u);
    // The title is centred in 80 columns with a half going to the even number: 41 characters leave
    // 19.5 and get 20 blanks, while the 43 characters of the unfiltered title below leave 18.5 and
    // get 18.
    EXPECT_EQ(lines[7], std::string(20, ' ') + "Pick 6 Wheel: COMPLETE / Filtered Tickets");
    EXPECT_EQ(lines[9], " 7 Wheel Numbers: 4 8 15 16 23 42 45");
    // The total is padded to 41 columns, the width of a left half row: 25 characters and 16
    // blanks.
    EXPECT_EQ(lines[12], " Total Tickets Printed: 0" + std::string(16, ' '));
    EXPECT_EQ(lines[13], "\f");

    ReportRig all;
    WheelReport full(all.p);
    full.Begin({"COMPLETE", 13983816, std::vector<int>{4, 8, 15, 16, 23, 42, 45}});
    // The heading is already complete after Begin, so the report can be stopped without a single
    // line.
    full.Stop();
    EXPECT_EQ(fixture::PrintedLines(all.printer.output)[7],
              std::string(18, ' ') + "Pick 6 Wheel: COMPLETE / 13,983,816 Tickets");
}

TEST(WheelReport, EscLeavesTheRunAsPrintedWithoutTotalOrFormFeed) {
    ReportRig r;
    WheelReport report(r.p);
    report.Begin({"W25-6", 210, kWheelNumbers});
    WheelLines(r.p, report, 1, 3);
    report.Stop();
    const std::string& got = r.printer.output;
    EXPECT_EQ(got.find('\f'), std::string::npos);
    EXPECT_EQ(got.find("Total"), std::string::npos);
    // The third line is a left half still waiting for its right one.
    const std::string third = " 3)  4  8 15 22 29 36 [114]";
    // The half row is 27 characters padded to 41. The stream ends with it, without CR LF, because
    // the line end comes only after a right half.
    EXPECT_EQ(got.substr(got.size() - 41), third + std::string(41 - third.size(), ' '));
    EXPECT_EQ(r.printer.reportsEnded, 1);
}

TEST(WheelReport, LinesReachThePrinterOnceAClockTickWhileTheRunGoesOn) {
    ReportRig r;
    WheelReport report(r.p);
    report.Begin({"W25-6", 5000, kWheelNumbers});
    WheelLines(r.p, report, 1, 1500);
    // The same tick: everything waits in the block.
    EXPECT_TRUE(r.printer.output.empty());
    // The scripted clock is moved on by hand, so that the lines added next run on a new tick.
    r.clock.ticks += 1;
    WheelLines(r.p, report, 1501, 2100);
    EXPECT_NE(r.printer.output.find(" 2048) "), std::string::npos);
    EXPECT_EQ(r.printer.output.find(" 2049) "), std::string::npos);
    report.Flush();
    EXPECT_NE(r.printer.output.find(" 2100) "), std::string::npos);
}

TEST(WheelReport, ATooLargeReportForTheSpoolerIsToldToThePlayer) {
    ReportRig r;
    r.printer.outcome = ReportOutcome::TooLargeToSpool;
    // Queued ahead for the message box that End brings up. Done below proves that the box really
    // took the key.
    r.input.Key(key::kEnter);
    WheelReport report(r.p);
    report.Begin({"W25-6", 2, kWheelNumbers});
    WheelLines(r.p, report, 1, 2);
    report.End(2);
    EXPECT_TRUE(r.input.Done());
    // The box has been answered by now, so its text is read from the frame presented last instead
    // of the current screen.
    EXPECT_NE(r.Shown(12, 1, 80).find("TOO MANY PAGES FOR THE PRINT SPOOLER"), std::string::npos);
    EXPECT_NE(r.Shown(14, 1, 80).find("The wheel is kept in VARNEK.PRN"), std::string::npos);
}

TEST(ReportPrinter, APrinterThatFailsIsThrownToTheScreenWithWhatItTookKept) {
    ReportRig r(7);
    r.printer.FailNext(failure::kDeviceFault);
    try {
        PrintTicketList(r.p);
        // Reached only when nothing was thrown, which would otherwise let the test pass.
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number, failure::kDeviceFault);
    }
    // The failure leaves the report without its end, so the printer counts none as finished.
    EXPECT_EQ(r.printer.reportsEnded, 0);
    // The next report starts afresh.
    PrintTicketList(r.p);
    // The whole output is compared, so anything of the failed run left in front of the list would
    // show here.
    EXPECT_TRUE(SameStream(r.printer.output, fixture::PrintedStream("list-7.prn")));
}
