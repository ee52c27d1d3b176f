/*
 * Checks the window that counts how often each number occurs in the tickets, from the geometry of
 * its box through the table on screen to the printed report. The tests put tickets straight into a
 * rig's store, queue keys and clicks, and then call ShowStatistics, which consumes that queue.
 * Everything must be queued before the call. A queue that ends in a leaving input lets the call
 * return, while one that runs dry throws ScriptExhausted with the window still drawn, so that its
 * cells can be compared. Text that is gone by then is looked for in the recorded frames.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "analysis/Statistics.h"
#include "kit/Screen.h"
#include "platform/KeyCodes.h"
#include "printing/PrintFixtures.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"

namespace {

// Appends one ticket, with tickets and positions both counted from 1, and widens the view to the
// whole log. A test that wants a filtered view must therefore set viewCount after its last Log
// call.
void Log(Rig& r, std::initializer_list<int> numbers) {
    int t = ++r.p.store.loggedCount;
    int pos = 1;
    for (int n : numbers)
        r.p.store.At(t, pos++) = static_cast<std::int16_t>(n);
    r.p.store.viewCount = r.p.store.loggedCount;
}

}  // namespace

TEST(Statistics, LayoutForEveryGameKeepsTheNumbersInsideTheBox) {
    struct Case {
        int smallest, largest, rows, top;
    } cases[] = {{1, 49, 7, 7}, {1, 99, 15, 3}, {0, 9, 2, 10},
                 {1, 39, 6, 8}, {0, 49, 8, 6},  {0, 14, 3, 9}};
    for (const auto& c : cases) {
        // Seven columns share the numbers, rounded up. For 1 to 99 that is 99 / 7, so 15 rows, and
        // the frame, title and blank lines add 5: a box of 20 rows, from row 3 to row 22.
        StatisticsLayout l = StatisticsLayoutFor(c.smallest, c.largest);
        EXPECT_EQ(l.rowsPerColumn, c.rows) << c.smallest << " to " << c.largest;
        EXPECT_EQ(l.boxTop, c.top) << c.smallest << " to " << c.largest;
        EXPECT_EQ(l.boxHeight, c.rows + 5);
        EXPECT_LE(c.largest - c.smallest + 1, 7 * l.rowsPerColumn);
    }
    // The widest range here is 0 to 99: its 100 numbers still fit, as 15 rows of 7 hold 105, and
    // the box must stay within rows 2 to 23.
    for (int largest = 9; largest <= 99; ++largest)
        for (int smallest : {0, 1}) {
            StatisticsLayout l = StatisticsLayoutFor(smallest, largest);
            EXPECT_GE(l.boxTop, 2);
            EXPECT_LE(l.boxTop + l.boxHeight - 1, 23);
            EXPECT_LE(largest - smallest + 1, 7 * l.rowsPerColumn);
        }
}

TEST(Statistics, TenPickSixTicketsFillASevenBySevenTable) {
    Rig r;
    // The numbers 1 to 30 come up once each and 31, 41 and 49 ten times each, which gives the
    // total of 60.
    for (int i = 0; i < 10; ++i)
        Log(r, {1 + i, 11 + i, 21 + i, 31, 41, 49});
    r.input.Key(key::kEsc);
    ShowStatistics(r.p);
    int sum = std::accumulate(r.p.numberOccurrences.begin(), r.p.numberOccurrences.end(), 0);
    EXPECT_EQ(sum, 60);
    EXPECT_EQ(r.p.numberOccurrences[31], 10);

    // The same tickets without the Esc: returning takes the window off the screen, so the picture
    // is compared while the window still waits for a key.
    Rig s;
    for (int i = 0; i < 10; ++i)
        Log(s, {1 + i, 11 + i, 21 + i, 31, 41, 49});
    EXPECT_THROW(ShowStatistics(s.p), ScriptExhausted);
    // Box rows 7 to 18, seven rows per column from the box top + 3.
    EXPECT_TRUE(RowsAre(s.p, 7, 6, R"(
        |╔═══════════════════════════════════════════════════════════════════╗|
        |║                 OCCURRENCES OF ALL TICKET NUMBERS                 ║|
        |║                                                                   ║|
        |║    1.   1   8.   1  15.   1  22.   1  29.   1  36.   0  43.   0   ║|
        |║    2.   1   9.   1  16.   1  23.   1  30.   1  37.   0  44.   0   ║|
        |║    3.   1  10.   1  17.   1  24.   1  31.  10  38.   0  45.   0   ║|
        |║    4.   1  11.   1  18.   1  25.   1  32.   0  39.   0  46.   0   ║|
        |║    5.   1  12.   1  19.   1  26.   1  33.   0  40.   0  47.   0   ║|
        |║    6.   1  13.   1  20.   1  27.   1  34.   0  41.  10  48.   0   ║|
        |║    7.   1  14.   1  21.   1  28.   1  35.   0  42.   0  49.  10   ║|
        |║                                                                   ║|
        |╚═══════════════════════════════════════════════════════════════════╝|
    )"));
    // Number columns start at column 10 and lie 9 apart, so 31 begins at column 46 and the first
    // digit of its count of 10 falls on column 51.
    EXPECT_EQ(s.Fg(12, 51), s.p.kit.scheme.countFg);
    EXPECT_EQ(s.Fg(11, 61), 0);  // a number no ticket holds shows its 0 in black
}

TEST(Statistics, OneToNinetyNineFillsRowsThreeToTwentyTwo) {
    Rig r;
    r.p.game() = {6, 1, 99};
    Log(r, {1, 15, 16, 90, 98, 99});
    EXPECT_THROW(ShowStatistics(r.p), ScriptExhausted);
    // 201 and 200 are the code page 437 corners ╔ and ╚.
    EXPECT_EQ(r.p.kit.screen.CharAt(3, 6), 201);
    EXPECT_EQ(r.p.kit.screen.CharAt(22, 6), 200);
    EXPECT_TRUE(r.TextAt(6, 10, " 1.   1"));
    EXPECT_TRUE(r.TextAt(20, 10, "15.   1"));
    EXPECT_TRUE(r.TextAt(6, 19, "16.   1"));
    EXPECT_TRUE(r.TextAt(14, 64, "99.   1"));  // the last column holds 91 to 99
}

TEST(Statistics, DigitGameCountsRepeatsAndFilteredViewCountsOnlyItsTickets) {
    Rig r;
    r.p.game() = {3, 0, 9};
    Log(r, {3, 3, 7});
    Log(r, {0, 1, 2});
    Log(r, {9, 9, 9});
    // Entries count from 1 and hold ticket numbers, so the view is tickets 1 and 3, and the 0, 1
    // and 2 of ticket 2 must stay uncounted.
    r.p.filtered.entries[1] = 1;
    r.p.filtered.entries[2] = 3;
    r.p.filtered.length = 2;
    r.p.store.viewCount = 2;
    EXPECT_THROW(ShowStatistics(r.p), ScriptExhausted);
    EXPECT_EQ(r.p.numberOccurrences[3], 2);
    EXPECT_EQ(r.p.numberOccurrences[9], 3);
    EXPECT_EQ(r.p.numberOccurrences[0], 0);
    // Box at row 10, 2 rows per column.
    EXPECT_TRUE(RowsAre(r.p, 10, 6, R"(
        |╔═══════════════════════════════════════════════════════════════════╗|
        |║              OCCURRENCES OF FILTERED TICKET NUMBERS               ║|
        |║                                                                   ║|
        |║    0.   0   2.   0   4.   0   6.   0   8.   0                     ║|
        |║    1.   0   3.   2   5.   0   7.   1   9.   3                     ║|
        |║                                                                   ║|
        |╚═══════════════════════════════════════════════════════════════════╝|
    )"));
}

TEST(Statistics, KeysOfTheWindow) {
    Rig r;
    Log(r, {1, 2, 3, 4, 5, 6});
    SetColor(r.p.kit, 4, 2);
    // Row 12 lies inside box rows 7 to 18, so the window covers this text and has to bring it
    // back.
    PrintAt(r.p.kit, 12, 20, "underneath");
    r.input.Key('x');       // refused
    r.input.Click(5, 5);    // ignored
    r.input.Click(24, 60);  // the Quit button leaves
    ShowStatistics(r.p);
    EXPECT_EQ(r.Beeps(), 1);
    // The screen under the window is back (the ticket menu is redrawn on rows the window never
    // covered).
    EXPECT_TRUE(r.TextAt(12, 20, "underneath"));
}

TEST(Statistics, PrintSendsTheOccurrencesReportAndTheWindowStays) {
    // A press of 0 stands for the click on the Print button.
    for (int press : {int{'P'}, int{'p'}, 0}) {
        Rig r;
        r.console.keepFrames = true;
        r.p.ticketAction = TicketAction::Statistics;
        Log(r, {1, 2, 3, 4, 5, 6});
        Log(r, {1, 2, 3, 4, 5, 49});
        if (press != 0)
            r.input.Key(press);
        else
            r.input.Click(24, 40);
        r.input.Key(key::kEsc);
        ShowStatistics(r.p);
        const auto lines = fixture::PrintedLines(r.printer.output);
        ASSERT_EQ(lines.size(), 11u + 33u + 1u) << press;
        EXPECT_EQ(lines[7].substr(lines[7].find_first_not_of(' ')),
                  "2 Logged Tickets for TIX 6 /49");
        EXPECT_EQ(lines[11], "  1. [   2]                34. [   0]");
        EXPECT_EQ(lines[26], " 16. [   0]                49. [   1]");
        EXPECT_EQ(lines.back(), "\f");
        EXPECT_EQ(r.Beeps(), 0);
        // "... Printing ... " blinks below the table while the report prints.
        bool shown = false;
        // The message is gone once the call returns, so the recorded frames are searched. A cell
        // keeps its character in the low byte, and row 17 lies just under number rows 10 to 16.
        for (const auto& frame : r.console.frames) {
            std::string row;
            for (int c = 1; c <= kScreenCols; ++c)
                row += static_cast<char>(frame[(17 - 1) * kScreenCols + c - 1] & 0xFF);
            shown = shown || row.find("... Printing ... ") != std::string::npos;
        }
        EXPECT_TRUE(shown);
    }
}

TEST(Statistics, APrinterFailureShowsItsMessageAndTheWindowGoesOn) {
    Rig r;
    r.console.keepFrames = true;
    r.p.ticketAction = TicketAction::Statistics;
    Log(r, {1, 2, 3, 4, 5, 6});
    r.printer.FailNext(failure::kOutOfPaper);
    r.input.Key('P');
    // This key is used up by the message box, so the window itself finds the queue empty and
    // throws, which shows that the failure did not close it.
    r.input.Key(key::kEnter);  // the message box
    EXPECT_THROW(ShowStatistics(r.p), ScriptExhausted);
    bool message = false;
    for (const auto& frame : r.console.frames) {
        std::string row;
        for (int c = 1; c <= kScreenCols; ++c)
            row += static_cast<char>(frame[(13 - 1) * kScreenCols + c - 1] & 0xFF);
        message = message || row.find("PRINTER NOT RESPONDING") != std::string::npos;
    }
    EXPECT_TRUE(message);
    // Still in the window, waiting; the line below the table is blank again.
    EXPECT_TRUE(r.OnScreen("OCCURRENCES OF ALL TICKET NUMBERS"));
    EXPECT_FALSE(r.OnScreen("... Printing ..."));
    EXPECT_TRUE(r.OnScreen("Print"));
}
