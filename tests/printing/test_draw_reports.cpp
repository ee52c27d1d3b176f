// The draw history's reports: every draw checked, in the winners report's
// style, and the drawn numbers in the occurrences report's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/DrawHistory.h"
#include "printing/DrawReports.h"
#include "printing/PrintFixtures.h"
#include "printing/ReportPrinter.h"
#include "support/Rig.h"
#include "tickets/TicketFixtures.h"

namespace {

// Parses each line as a draw of six numbers from 1 to 49. A line that fails to parse fails the
// test with its text but still adds an entry, so the result keeps the order and count of the
// lines.
std::vector<Draw> Draws(const std::vector<std::string>& lines) {
    std::vector<Draw> draws;
    for (const std::string& line : lines) {
        Draw d;
        EXPECT_TRUE(ParseDrawLine({6, 1, 49}, line, d)) << line;
        draws.push_back(d);
    }
    return draws;
}

// The tickets and draws worked out by hand in test_draw_history.
EveryDrawSummary HandWorked() {
    TicketStore s;
    const std::vector<std::vector<int>> tickets{
        {1, 2, 3, 4, 5, 6}, {1, 2, 3, 10, 11, 12}, {20, 21, 22, 23, 24, 25}, {7, 8, 9, 10, 11, 12}};
    // Tickets and their positions count from 1 in the store but from 0 in the nested vectors:
    // s.At(4, 1) takes tickets[3][0], which is 7.
    for (int t = 1; t <= 4; ++t)
        for (int i = 1; i <= 6; ++i)
            s.At(t, i) = static_cast<std::int16_t>(tickets[t - 1][i - 1]);
    static const std::vector<Draw> draws =
        Draws({"2026-12-19,1,2,3,4,40,41,+12", "2026-12-16,10,11,12,20,21,30,+22",
               "2026-12-12,7,8,9,10,11,13,+12", "2026-12-09,20,21,22,30,31,32,+23",
               "2026-12-05,40,41,42,43,44,45,+46"});
    return CheckEveryDraw({6, 1, 49}, {4, 1, 3, 3}, s, 4, draws);
}

TEST(EveryDrawReport, ListsTheDrawsWithAWinnerAsTheWinnersReportDoes) {
    for (int type : {1, 2}) {
        Rig r;
        fixture::UseGame(r.p, 6, 49);
        r.p.settings.printerType = type;
        // Only the difference is checked, so ticks from setting up the rig do not count.
        const std::uint32_t before = r.clock.ticks;
        PrintEveryDrawReport(r.p, HandWorked(), "6-TIX.LOG", 1);
        EXPECT_TRUE(SameStream(r.printer.output, fixture::PrintedStream("every-draw-bonus.prn")));
        // Its closing form feed pauses a LASER printer, as the winners' does.
        EXPECT_EQ(r.clock.ticks - before, type == 2 ? 90u : 0u);
    }
}

TEST(EveryDrawReport, BreaksPagesAfterLine59AndShowsNoBonusWithoutOne) {
    EveryDrawSummary s;
    // The dates run 28 to a month: k = 27 gives 2026-01-28 and k = 28 gives 2026-02-01. With
    // winners set to k + 1, each row also shows its place in the list.
    for (int k = 0; k < 60; ++k) {
        DrawOutcome d;
        d.date = {2026, 1 + k / 28, 1 + k % 28};
        d.winners = k + 1;
        d.best = {3, 0};
        s.perDraw.push_back(d);
    }
    s.drawsChecked = s.drawsWithWinner = 60;
    Rig r;
    fixture::UseGame(r.p, 6, 49);
    PrintEveryDrawReport(r.p, s, "6-TIX.LOG", 0);
    const std::vector<std::string> lines = fixture::PrintedLines(r.printer.output);
    // Heading and title to line 11; the body from line 12 to 59 on the first
    // page, whose last line the form feed follows directly.
    ASSERT_GT(lines.size(), 61u);
    // The title is centred in 80 columns: it has 44 characters, so (80 - 44) / 2 = 18 blanks go
    // before it.
    EXPECT_EQ(lines[7], "                  60 Winning Draw(s) of 60 for File: 6-TIX.LOG");
    EXPECT_EQ(lines[11], " 2026-01-01           1    [ 3 ]");
    EXPECT_EQ(lines[58], " 2026-02-20          48    [ 3 ]\f");
    EXPECT_EQ(lines[59], " 2026-02-21          49    [ 3 ]");
    EXPECT_EQ(std::count(r.printer.output.begin(), r.printer.output.end(), '\f'), 2);
}

TEST(DrawnNumbersReport, HasTheOccurrencesLayoutWithItsOwnTitle) {
    const std::vector<Draw> draws =
        Draws({"2026-12-19,1,2,3,4,40,41,+12", "2026-12-16,10,11,12,20,21,30,+22",
               "2026-12-12,7,8,9,10,11,13,+12", "2026-12-09,20,21,22,30,31,32,+23",
               "2026-12-05,40,41,42,43,44,45,+46"});
    // With 0 all five draws count; with 2 only the newest two, which stand first in the list.
    for (int last : {0, 2}) {
        const DrawnNumberCounts counts = CountDrawnNumbers(draws, last);
        Rig drawn, occurrences;
        for (Rig* r : {&drawn, &occurrences})
            fixture::UseGame(r->p, 6, 49);
        PrintDrawnNumbers(drawn.p, counts, 5);
        // Both reports get the same counts, so they may differ only in their titles.
        occurrences.p.numberOccurrences = counts.drawn;
        PrintOccurrences(occurrences.p);

        std::vector<std::string> got = fixture::PrintedLines(drawn.printer.output);
        std::vector<std::string> want = fixture::PrintedLines(occurrences.printer.output);
        ASSERT_EQ(got.size(), want.size());
        // A half blank in the centring goes to the even number: 17 characters leave 31.5 and get
        // 32, 27 characters leave 26.5 and get 26.
        EXPECT_EQ(got[7], last == 0 ? std::string(32, ' ') + "5 Draws for 6 /49"
                                    : std::string(26, ' ') + "Last 2 of 5 Draws for 6 /49");
        EXPECT_EQ(got[9], " [Times Each Lottery Number Was Drawn]");
        // The two title lines have been checked, so they are replaced to let one comparison cover
        // all the other lines.
        got[7] = want[7];
        got[9] = want[9];
        EXPECT_EQ(got, want);
        // 40 was drawn on the 19th and the 5th.
        EXPECT_EQ(got[17].substr(26, 11), " 40. [   " + std::string(last == 0 ? "2" : "1") + "]");
    }
}

}  // namespace
