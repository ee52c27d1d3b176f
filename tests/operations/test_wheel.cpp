// Wheeling: the COMPLETE orders and totals, and the Wheel Numbers dialog
// driven with scripted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "operations/Wheel.h"
#include "operations/WheelFiles.h"
#include "operations/WheelFixtures.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"
#include "tickets/TicketFixtures.h"

namespace {

using Numbers = std::vector<int>;
using wheelfixture::PrepareWheeling;
using wheelfixture::PutWheels;
using wheelfixture::UseGame;

// Every k of 1..n, in lexicographic order, built by recursion.
void Combinations(int n, int k, int from, Numbers& now, std::vector<Numbers>& out) {
    // The finished combination is copied out. Each level removes what it added, so `now` comes
    // back to the caller as it was handed in.
    if (static_cast<int>(now.size()) == k) {
        out.push_back(now);
        return;
    }
    // The next level starts at i + 1, which keeps the numbers rising and distinct. When too few
    // numbers are left, the loop simply ends and nothing is added.
    for (int i = from; i <= n; ++i) {
        now.push_back(i);
        Combinations(n, k, i + 1, now, out);
        now.pop_back();
    }
}

// The order and the ticket are carried from call to call, as each ticket follows from the one
// before. NextCompleteTicket is called exactly as often as the total says, so a total of 0 gives
// an empty list without a call.
std::vector<Numbers> Enumerate(int n, int pick, bool unsorted) {
    CompleteWheelOrder order = StartCompleteWheel(n, pick, unsorted);
    const std::uint64_t total = CompleteTicketTotal(n, pick, unsorted);
    std::vector<Numbers> out;
    std::array<int, 8> at{};
    for (std::uint64_t w = 0; w < total; ++w) {
        NextCompleteTicket(order, at);
        // Positions count from 1: slot 0 is passed over, and the eight slots hold a pick of up to
        // 7.
        out.push_back(Numbers(at.begin() + 1, at.begin() + 1 + pick));
    }
    return out;
}

Numbers Ticket(const Program& p, int t) {
    Numbers out;
    for (int k = 1; k <= p.game().pickSize; ++k)
        out.push_back(p.store.At(t, k));
    return out;
}

// Tickets come in the order they were logged. With `from` beyond the last ticket the result is
// empty.
std::vector<Numbers> Logged(const Program& p, int from = 1) {
    std::vector<Numbers> out;
    for (int t = from; t <= p.store.loggedCount; ++t)
        out.push_back(Ticket(p, t));
    return out;
}

// Types the numbers into the wheel's fields, one Enter after each but the last.
void TypeNumbers(Rig& r, const Numbers& numbers) {
    // The last number is left without its Enter, so the caller decides what follows; in these
    // tests that is the Esc that closes the entry.
    for (size_t i = 0; i < numbers.size(); ++i) {
        r.input.Type(std::to_string(numbers[i]));
        if (i + 1 < numbers.size()) r.input.Key(key::kEnter);
    }
}

// Runs the dialog to its end; false when it was still waiting for keys.
bool RunToEnd(Rig& r) {
    // Only the end of the script is caught. Any other exception passes through and fails the test,
    // so false always means that the dialog wanted another key.
    try {
        WheelNumbers(r.p);
        return true;
    } catch (const ScriptExhausted&) {
        return false;
    }
}

// COMPLETE of these numbers, confirmed.
void ScriptComplete(Rig& r, const Numbers& numbers) {
    r.input.Key(key::kEnter);  // COMPLETE
    // The quantity is taken from the list itself, so the dialog opens as many fields as there are
    // numbers to type. The "\r" confirms it.
    r.input.Type(std::to_string(numbers.size()) + "\r");
    TypeNumbers(r, numbers);
    r.input.Key(key::kEsc);
    r.input.Key('y');
}

TEST(CompleteWheel, TotalsAreExact) {
    struct Case {
        int n, pick;
        bool unsorted;
        std::uint64_t total;
    };
    // Sorted games count the combinations, unsorted ones n to the power of the pick, since a
    // number may repeat: 10 to the 4th is 10000. Too few numbers for a sorted ticket, as 2 for a
    // pick of 3, give 0.
    const std::vector<Case> cases{
        {7, 6, false, 7},         {10, 6, false, 210},  {49, 6, false, 13983816},
        {50, 7, false, 99884400}, {2, 3, false, 0},     {3, 3, true, 27},
        {15, 7, true, 170859375}, {10, 4, true, 10000}, {5, 5, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " of pick " + std::to_string(c.pick));
        EXPECT_EQ(CompleteTicketTotal(c.n, c.pick, c.unsorted), c.total);
    }
}

TEST(CompleteWheel, SortedGamesGoThroughEveryCombinationInLexicographicOrder) {
    // The recursive list above serves as the reference, compared ticket by ticket, so order counts
    // as well as content. The pair {6, 6} covers the wheel of a single ticket.
    for (auto [n, pick] : {std::pair{7, 6}, {10, 6}, {12, 3}, {9, 7}, {8, 5}, {6, 6}}) {
        SCOPED_TRACE(std::to_string(n) + " choose " + std::to_string(pick));
        std::vector<Numbers> expected;
        Numbers now;
        Combinations(n, pick, 1, now, expected);
        EXPECT_EQ(Enumerate(n, pick, false), expected);
    }
}

TEST(CompleteWheel, UnsortedGamesTurnLikeAnOdometerFirstPositionFastest) {
    const std::vector<Numbers> got = Enumerate(3, 3, true);
    ASSERT_EQ(got.size(), 27u);
    EXPECT_EQ(got[0], (Numbers{1, 1, 1}));
    EXPECT_EQ(got[1], (Numbers{2, 1, 1}));
    // Ticket 3 is the first carry: the first position has gone through 1, 2 and 3, falls back to 1
    // and moves the second to 2.
    EXPECT_EQ(got[3], (Numbers{1, 2, 1}));
    // Every ticket, counted in base 3 with the first position lowest.
    for (int w = 0; w < 27; ++w)
        EXPECT_EQ(got[static_cast<size_t>(w)], (Numbers{w % 3 + 1, w / 3 % 3 + 1, w / 9 + 1}));
}

TEST(WheelNumbers, CompleteOfSevenLogsTheSevenWaysOfLeavingOneOut) {
    Rig r;
    PrepareWheeling(r.p);
    // Typed out of order: each ticket is sorted.
    ScriptComplete(r, {40, 3, 11, 17, 25, 32, 44});
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    const std::vector<Numbers> expected{{3, 11, 17, 25, 32, 40}, {3, 11, 17, 25, 40, 44},
                                        {3, 11, 17, 32, 40, 44}, {3, 11, 25, 32, 40, 44},
                                        {3, 17, 25, 32, 40, 44}, {11, 17, 25, 32, 40, 44},
                                        {3, 11, 17, 25, 32, 44}};
    std::vector<Numbers> got = Logged(r.p);
    // The wheel steps through the typed places, while each ticket is stored sorted, so the log as
    // a whole is not in lexicographic order. Leaving out the 40, typed first, gives {3, 11, 17,
    // 25, 32, 44}: the last ticket logged, but second after sorting. Both lists are therefore
    // sorted before they are compared.
    std::vector<Numbers> sortedGot = got, sortedExpected = expected;
    std::sort(sortedGot.begin(), sortedGot.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedGot, sortedExpected);
    // The first ticket takes the first six numbers typed.
    EXPECT_EQ(got.front(), (Numbers{3, 11, 17, 25, 32, 40}));
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Changed);
    EXPECT_EQ(r.p.store.viewCursor, 7);
    // The panels show the last ticket; the dialog's rows are cleared.
    EXPECT_TRUE(r.TextAt(21, 4, "Wheel"));
    EXPECT_TRUE(r.TextAt(4, 49, " 7 "));
    EXPECT_EQ(r.Row(24, 2, 78), std::string(78, ' '));
}

TEST(WheelNumbers, TheDialogsShowTheirTexts) {
    Rig r;
    // Set before the dialog runs, so that screens it has already replaced can still be searched
    // afterwards.
    r.console.keepFrames = true;
    PrepareWheeling(r.p);
    ScriptComplete(r, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(RunToEnd(r));
    // The lower bound of 7 is the pick size plus one. Six of ten numbers make 210 tickets, so the
    // last progress text must reach 210.
    for (const char* text :
         {"COMPLETE WHEEL", "Enter the quantity of numbers to wheel", "( 7 to 49 )",
          "Enter Numbers for Wheel: COMPLETE", "VARNEK Number", "Wheel COMPLETE / 210 Tickets",
          "Proceed with Wheel?", "Wheeling Ticket 210"}) {
        EXPECT_GT(r.ScreensShowing(text), 0) << text;
    }
    EXPECT_EQ(r.p.store.loggedCount, 210);
}

TEST(WheelNumbers, TheQuantityMustLieInItsRange) {
    Rig r;
    PrepareWheeling(r.p);
    r.input.Key(key::kEnter);
    r.input.Type("6\r");   // below pick size + 1
    r.input.Type("50\r");  // above 49
    r.input.Key(key::kEsc);
    ASSERT_TRUE(RunToEnd(r));
    // One beep for each refused quantity. The question stays open after both, until Esc leaves it.
    EXPECT_EQ(r.Beeps(), 2);
    EXPECT_EQ(r.p.store.loggedCount, 0);
}

TEST(WheelNumbers, AListedWheelLogsItsPattern) {
    Rig r;
    PutWheels(r);
    PrepareWheeling(r.p);
    r.input.Key(key::kDown);
    r.input.Key(key::kEnter);  // W8
    TypeNumbers(r, {5, 10, 15, 20, 25, 30, 35, 40});
    r.input.Key(key::kEsc);
    r.input.Key('y');
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    // The pattern holds places, not numbers: place 1 is the first number typed, here 5, and place
    // 8 is 40. The third ticket, places 1 2 3 6 7 8, becomes 5 10 15 30 35 40.
    EXPECT_EQ(Logged(r.p),
              (std::vector<Numbers>{
                  {5, 10, 15, 20, 25, 30}, {15, 20, 25, 30, 35, 40}, {5, 10, 15, 30, 35, 40}}));
}

TEST(WheelNumbers, ADamagedPatternTellsSoLogsNothingAndGoesBackToTheList) {
    struct Case {
        const char* why;
        std::string pattern;
    };
    // W8 has three tickets of six places, so a whole pattern needs 18. The first case stops after
    // 12; the second has all 18, but its last place, 80, lies beyond the eight numbers.
    const std::vector<Case> cases{
        {"cut short", "1 2 3 4 5 6 3 4 5 6 7 8"},
        {"a position out of range", "1 2 3 4 5 6 3 4 5 6 7 8 1 2 3 6 7 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Rig r;
        r.console.keepFrames = true;
        PutWheels(r);
        // This comes after PutWheels so that the damaged pattern takes the place of the good one.
        r.files.Put("W8.6WL", c.pattern);
        PrepareWheeling(r.p);
        r.input.Key(key::kDown);
        r.input.Key(key::kEnter);  // W8
        r.input.Key('x');          // the message
        // Two presses reach W9 because the list opens on COMPLETE again after the message, not on
        // the wheel that was refused.
        r.input.Key(key::kDown);
        r.input.Key(key::kDown);
        r.input.Key(key::kEnter);  // W9 goes on as usual
        TypeNumbers(r, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        r.input.Key(key::kEsc);
        r.input.Key('y');
        ASSERT_TRUE(RunToEnd(r)) << r.Dump();
        EXPECT_EQ(r.ScreensShowing("INVALID WHEEL FILE"), 1);
        // Just the two tickets of W9 are here. The tickets of W8 that could still be read before
        // the damage must not have been logged.
        EXPECT_EQ(Logged(r.p), (std::vector<Numbers>{{1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}}));
        EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
    }
}

TEST(WheelNumbers, APatternTicketThatNamesAPositionTwice) {
    // A sorted game's ticket holds distinct numbers, so such a pattern is a
    // damaged file; an unsorted game's ticket may repeat a number.
    struct Case {
        const char* why;
        int pick, largest;
        std::string pattern;          // W8's three tickets
        Numbers numbers;              // typed into W8's eight fields
        std::vector<Numbers> logged;  // empty: INVALID WHEEL FILE
    };
    // Eight numbers, one for each field of W8; place n stands for 5 times n.
    const Numbers five = {5, 10, 15, 20, 25, 30, 35, 40};
    // The digits start at 0, so place n stands for n - 1. In the last case the pattern 2 1 1 3 4 5
    // becomes 1 0 0 2 3 4, neither sorted nor stripped of its repeat.
    const Numbers digits = {0, 1, 2, 3, 4, 5, 6, 7};
    // clang-format off
    const std::vector<Case> cases{
        {"sorted game, first ticket",      6, 49, "1 1 2 3 4 5 3 4 5 6 7 8 1 2 3 6 7 8", five, {}},
        {"sorted game, last ticket",       6, 49, "1 2 3 4 5 6 3 4 5 6 7 8 1 2 3 6 8 8", five, {}},
        {"sorted game, far apart",         6, 49, "1 2 3 4 5 6 8 4 5 6 7 8 1 2 3 6 7 8", five, {}},
        {"sorted game, across tickets",    6, 49, "1 2 3 4 5 6 1 2 3 4 5 6 1 2 3 6 7 8", five,
         {{5, 10, 15, 20, 25, 30}, {5, 10, 15, 20, 25, 30}, {5, 10, 15, 30, 35, 40}}},
        {"unsorted game of 15",            6, 15, "1 1 2 3 4 5 3 4 5 6 7 8 8 8 8 8 8 8",
         Numbers{1, 2, 3, 4, 5, 6, 7, 8},
         {{1, 1, 2, 3, 4, 5}, {3, 4, 5, 6, 7, 8}, {8, 8, 8, 8, 8, 8}}},
        {"digit game, kept in its order",  6, 9,  "2 1 1 3 4 5 3 4 5 6 7 8 8 8 8 8 8 1", digits,
         {{1, 0, 0, 2, 3, 4}, {2, 3, 4, 5, 6, 7}, {7, 7, 7, 7, 7, 0}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Rig r;
        r.console.keepFrames = true;
        // The largest number decides here how the pattern is judged: with a pick of 6, the game up
        // to 49 is treated as sorted, those up to 15 and 9 as unsorted.
        UseGame(r.p, c.pick, c.largest);
        PutWheels(r);
        r.files.Put("W8.6WL", c.pattern);
        PrepareWheeling(r.p);
        r.input.Key(key::kDown);
        r.input.Key(key::kEnter);  // W8
        // A refused pattern never gets as far as the number fields. One key closes the message and
        // Esc leaves the list, so typing numbers here would send them to the wrong screen.
        if (c.logged.empty()) {
            r.input.Key('x');  // the message
            r.input.Key(key::kEsc);
        } else {
            TypeNumbers(r, c.numbers);
            r.input.Key(key::kEsc);
            r.input.Key('y');
        }
        ASSERT_TRUE(RunToEnd(r)) << r.Dump();
        EXPECT_EQ(r.ScreensShowing("INVALID WHEEL FILE"), c.logged.empty() ? 1 : 0);
        // The same ticket twice is allowed in a sorted game; only a repeat within one ticket makes
        // the pattern invalid.
        EXPECT_EQ(Logged(r.p), c.logged);
    }
}

TEST(WheelNumbers, AWheelOfMoreNumbersThanTheGameIsRefusedWhenChosen) {
    // Two different limits refuse the same wheel. A game up to 49 does not have 60 numbers, while
    // one up to 99 has enough but meets the limit of 50, and only then does the box add its second
    // line.
    struct Case {
        int largest;
        const char* second;  // the box's row under the refusal
    };
    // clang-format off
    const Case cases[] = {
        {49, "|║                                            ║|"},
        {99, "|║      At most 50 numbers can be wheeled     ║|"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        Rig r;
        r.console.keepFrames = true;
        UseGame(r.p, 6, c.largest);
        r.files.Put("WHEELS-6.DAT", "3\nW8,8,3,one,two\nW60,60,3,Sixty,numbers\nW9,9,2,a,b\n");
        // The pattern is sound: 18 places for three tickets, none above 60. The refusal can
        // therefore come only from how many numbers the wheel asks for.
        r.files.Put("W60.6WL", "1 2 3 4 5 60 7 8 9 10 11 12 13 14 15 16 17 18");
        PrepareWheeling(r.p);
        // Two presses reach W60, 'x' closes the message and Esc leaves the list that comes back.
        // The braces around 'x' turn it into an int, as the list needs one type throughout.
        for (int k : {key::kDown, key::kDown, key::kEnter, int{'x'}, key::kEsc})
            r.input.Key(k);
        ASSERT_TRUE(RunToEnd(r)) << r.Dump();
        const int box = r.FrameShowing("Wheel 'W60' requires 60 numbers.");
        ASSERT_NE(box, -1);
        EXPECT_TRUE(RowsAre(r.console.frames[static_cast<std::size_t>(box)], 10, 17, std::string(R"(
            |╔════════════════════════════════════════════╗|
            |║                                            ║|
            |║       Wheel 'W60' requires 60 numbers.     ║|
        )") + c.second + R"(
            |║          Strike any key to continue        ║|
            |║                                            ║|
            |║                                            ║|
            |╚════════════════════════════════════════════╝|
        )"));
        EXPECT_GE(r.Beeps(), 1);
        EXPECT_GE(r.ScreensShowing("SELECT A WHEEL"), 2);
        EXPECT_EQ(r.p.store.loggedCount, 0);
    }
}

TEST(WheelNumbers, AnUnusableListedWheelShowsItsMessageAndTheListAgain) {
    Rig r;
    r.console.keepFrames = true;
    PutWheels(r);
    PrepareWheeling(r.p);
    // End goes to the last wheel, W12, which the directory lists but whose pattern file is not
    // there.
    for (int k : {key::kEnd, key::kEnter, int{'x'}, key::kEsc})
        r.input.Key(k);
    ASSERT_TRUE(RunToEnd(r));
    EXPECT_EQ(r.ScreensShowing("Cannot find Wheel File: W12.6WL"), 1);
    EXPECT_GE(r.Beeps(), 1);
    // After the message the list was shown again, and Esc left it.
    EXPECT_GE(r.ScreensShowing("SELECT A WHEEL"), 2);
}

// COMPLETE of 1 to 10 with 900 tickets logged: 210 tickets do not fit, and
// the answer to the printer offer decides.
void ScriptOverflowingComplete(Rig& r, int answer) {
    // The log takes 1000 tickets, and 900 + 210 = 1110. The store is filled before the dialog is
    // prepared.
    fixture::FillStore(r.p, 900);
    PrepareWheeling(r.p);
    r.input.Key(key::kEnter);
    r.input.Type("10\r");
    r.input.Key(answer);
    // Any other answer opens no number fields. The test that gave it must queue the keys for what
    // comes next.
    if (answer != 'y') return;
    TypeNumbers(r, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    r.input.Key(key::kEsc);
    r.input.Key('y');
}

// The printed lines of wheel tickets, in order, without the report around them.
std::vector<std::string> PrintedWheelLines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < out.size()) {
        std::size_t end = out.find("\r\n", at);
        // A last row without a line end is taken up to the end of the text. The step of two then
        // lands past the end and stops the loop.
        if (end == std::string::npos) end = out.size();
        const std::string row = out.substr(at, end - at);
        at = end + 2;
        // A row holds one or two tickets: " 1)  1  2 ..." and the next from column 42.
        for (const std::string& half : {row.substr(0, std::min<std::size_t>(41, row.size())),
                                        row.size() > 41 ? row.substr(41) : std::string()}) {
            // A ticket has both a ") " after its number and a "[" before its sum. Headings, totals
            // and an empty right half lack one or the other and are dropped.
            const std::size_t close = half.find(") ");
            if (close == std::string::npos || half.find('[') == std::string::npos) continue;
            std::string text = half;
            // The padding between the columns and a form feed at the end of a page are cut off, so
            // that lines compare the same wherever they were printed.
            while (!text.empty() && (text.back() == ' ' || text.back() == '\f'))
                text.pop_back();
            lines.push_back(text);
        }
    }
    return lines;
}

TEST(WheelNumbers, NoToThePrinterOfferGoesBackToTheListAndPrintsNothing) {
    Rig r;
    r.console.keepFrames = true;
    ScriptOverflowingComplete(r, 'n');
    // The 'n' closes only the offer, so the list needs an Esc of its own before the dialog ends.
    r.input.Key(key::kEsc);  // back at the list
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    EXPECT_EQ(r.ScreensShowing("This Wheel will create 210 Tickets"), 1);
    EXPECT_EQ(r.ScreensShowing("Log Tickets will exceed 1000"), 1);
    EXPECT_EQ(r.ScreensShowing("Send the Tickets to a Printer?"), 1);
    EXPECT_EQ(r.p.store.loggedCount, 900);
    EXPECT_TRUE(r.printer.output.empty());
    EXPECT_GE(r.ScreensShowing("SELECT A WHEEL"), 2);
}

TEST(WheelNumbers, YesToThePrinterOfferPrintsEveryTicketAndLogsNothing) {
    Rig r;
    ScriptOverflowingComplete(r, 'y');
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    EXPECT_EQ(r.p.store.loggedCount, 900);
    // Printing leaves the log alone, so there is nothing new to save.
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
    const std::vector<std::string> lines = PrintedWheelLines(r.printer.output);
    ASSERT_EQ(lines.size(), 210u);
    // The brackets hold the sum of the ticket: 1 to 6 add up to 21, and 5 to 10, the last ticket,
    // to 45.
    EXPECT_EQ(lines.front(), " 1)  1  2  3  4  5  6 [ 21]");
    EXPECT_EQ(lines[1], " 2)  1  2  3  4  5  7 [ 22]");
    EXPECT_EQ(lines.back(), " 210)  5  6  7  8  9 10 [ 45]");
    EXPECT_NE(r.printer.output.find(" Total Tickets Printed: 210 "), std::string::npos);
    // The report ends with its form feed.
    EXPECT_EQ(r.printer.output.substr(r.printer.output.size() - 3), "\f\r\n");
}

TEST(WheelNumbers, PrintingWithAFilterPrintsAndCountsOnlyThePassingTickets) {
    Rig r;
    ScriptOverflowingComplete(r, 'y');
    // The helper has only queued keys so far. The filter set here is in place before the dialog
    // starts to run.
    r.p.filter.active = true;
    r.p.filter.mode = filtermode::kEveryIn;
    r.p.filter.markedCount = 1;
    r.p.filter.marked[1] = 7;
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    // Of the 210 tickets of 1 to 10, C(9, 5) = 126 hold the 7; they keep
    // their wheel numbers.
    const std::vector<std::string> lines = PrintedWheelLines(r.printer.output);
    ASSERT_EQ(lines.size(), 126u);
    // Ticket 1 is 1 to 6 and lacks the 7, so the first line printed carries number 2.
    EXPECT_EQ(lines.front(), " 2)  1  2  3  4  5  7 [ 22]");
    for (const std::string& line : lines)
        EXPECT_NE(line.find("  7 "), std::string::npos) << line;
    EXPECT_NE(r.printer.output.find(" Total Tickets Printed: 126 "), std::string::npos);
    EXPECT_EQ(r.p.filtered.length, 0) << "the filtered list is not touched";
}

TEST(WheelNumbers, EscWhilePrintingStopsWithoutTheTotalLine) {
    Rig r;
    ScriptOverflowingComplete(r, 'y');
    // This Esc becomes pending only after the scripted keys are used up, so it is met during the
    // printing and not by one of the questions. The first ticket is already out by then, hence the
    // single line expected below.
    r.input.ThenPending({key::kEsc});
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    const std::vector<std::string> lines = PrintedWheelLines(r.printer.output);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(r.printer.output.find("Total Tickets Printed"), std::string::npos);
    EXPECT_EQ(r.p.store.loggedCount, 900);
}

TEST(WheelNumbers, APrinterThatFailsWhilePrintingEndsTheWheelWithItsMessage) {
    Rig r;
    r.console.keepFrames = true;
    ScriptOverflowingComplete(r, 'y');
    r.printer.FailNext(27);
    // Queued last, since keys are taken in order: it must be left over for the message after the
    // whole dialog has been answered.
    r.input.Key('x');  // the message
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    EXPECT_EQ(r.ScreensShowing("PRINTER NOT RESPONDING"), 1);
    // The dialog is left, not the wheel list shown again.
    EXPECT_EQ(r.ScreensShowing("SELECT A WHEEL"), 1);
    EXPECT_EQ(r.p.store.loggedCount, 900);
}

TEST(WheelNumbers, ThePrintModeQuestionSaysTheWheelGoesToThePrinterAndItsSize) {
    Rig r;
    r.console.keepFrames = true;
    ScriptOverflowingComplete(r, 'y');
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    // The question is long gone from the screen when the run ends, so its frame is looked up among
    // those kept. A result of -1 means that it was never shown and must not be used as an index.
    const int box = r.FrameShowing("Proceed with Wheel?");
    ASSERT_NE(box, -1);
    EXPECT_TRUE(RowsAre(r.console.frames[static_cast<std::size_t>(box)], 10, 17, R"(
        |╔════════════════════════════════════════════╗|
        |║                                            ║|
        |║         Wheel COMPLETE / 210 Tickets       ║|
        |║      Sent to the Printer: about 7.6 KB     ║|
        |║        Proceed with Wheel?  Yes/ No ▄      ║|
        |║                             ▀▀▀▀▀▀▀▀▀      ║|
        |║                                            ║|
        |╚════════════════════════════════════════════╝|
    )"));
    // The size is what the printer got, less the heading and the wheel numbers.
    const std::string& out = r.printer.output;
    // The report's heading comes before the first ticket and is not part of the estimate, so
    // measuring starts here.
    const std::size_t body = out.find(" 1)  1  2");
    ASSERT_NE(body, std::string::npos);
    EXPECT_NEAR(static_cast<double>(WheelPrintBytes(6, 210)),
                static_cast<double>(out.size() - body), 2.0);
}

TEST(WheelNumbers, LoggingAsksWithoutThePrinterLine) {
    Rig r;
    r.console.keepFrames = true;
    PrepareWheeling(r.p);
    ScriptComplete(r, {1, 2, 3, 4, 5, 6, 7});
    ASSERT_TRUE(RunToEnd(r));
    EXPECT_GT(r.ScreensShowing("Proceed with Wheel?"), 0);
    EXPECT_EQ(r.ScreensShowing("Sent to the Printer"), 0);
}

TEST(WheelNumbers, AFilteredPrintSaysUpToItsSize) {
    Rig r;
    r.console.keepFrames = true;
    ScriptOverflowingComplete(r, 'y');
    r.p.filter.active = true;
    r.p.filter.mode = filtermode::kEveryIn;
    r.p.filter.markedCount = 1;
    r.p.filter.marked[1] = 7;
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    // The size is the same 7.6 KB as for all 210 tickets. With a filter that is only the upper
    // limit, as tickets that do not pass are not printed.
    EXPECT_GT(r.ScreensShowing("Sent to the Printer: up to 7.6 KB"), 0);
}

TEST(WheelPrintBytes, FollowsTheStreamOverPagesAndNumberLengths) {
    // Printed through the wheel report, wheels of every pick size whose
    // ticket numbers reach 4 and 5 digits and run over many pages.
    struct Case {
        // The pick and how many numbers are wheeled. The totals are 18424, 4845, 3003 and 6435
        // tickets, which gives the four and five digit ticket numbers.
        int pick, n;
    };
    for (const Case& c : {Case{3, 49}, Case{4, 20}, Case{6, 14}, Case{7, 15}}) {
        SCOPED_TRACE(c.pick * 100 + c.n);
        Rig r;
        UseGame(r.p, c.pick, 49);
        // A single logged ticket is enough here: each total alone is above the 1000 the log can
        // take, so the printer is offered every time.
        fixture::FillStore(r.p, 1);
        PrepareWheeling(r.p);
        r.input.Key(key::kEnter);
        r.input.Type(std::to_string(c.n) + "\r");
        // This 'y' accepts the printer; the one after the numbers agrees to the wheel.
        r.input.Key('y');
        Numbers numbers;
        for (int k = 1; k <= c.n; ++k)
            numbers.push_back(k);
        TypeNumbers(r, numbers);
        r.input.Key(key::kEsc);
        r.input.Key('y');
        ASSERT_TRUE(RunToEnd(r)) << r.Dump();
        const std::uint64_t total = CompleteTicketTotal(c.n, c.pick, false);
        const std::string& out = r.printer.output;
        const std::size_t body = out.find(" 1) ");
        ASSERT_NE(body, std::string::npos);
        const double printed = static_cast<double>(out.size() - body);
        // The estimate may be off by one byte in a thousand, so the allowance grows with the
        // length of the print.
        EXPECT_NEAR(static_cast<double>(WheelPrintBytes(c.pick, total)), printed, printed / 1000);
    }
}

// Units go by thousands, with one decimal below 10 and none from there on. Rounding can move a
// size up a unit: 999'600 bytes would read 1000 KB and becomes 1.0 MB, while 999'400 stays at 999
// KB.
TEST(ByteSizeText, RoundsAsAPlayerReadsIt) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    // clang-format off
    const std::vector<Case> cases{
        {8'200,          "8.2 KB"},
        {400,            "0.4 KB"},
        {12'345,         "12 KB"},
        {999'400,        "999 KB"},
        {999'600,        "1.0 MB"},
        {22'171'094,     "22 MB"},
        {3'845'000'000,  "3.8 GB"},
        {45'000'000'000, "45 GB"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ByteSizeText(c.bytes), c.text) << c.bytes;
    // COMPLETE of 30 in Pick 6.
    EXPECT_EQ(ByteSizeText(WheelPrintBytes(6, 593'775)), "22 MB");
}

TEST(WheelNumbers, TheTotalShowsWithThousandsSeparators) {
    Rig r;
    r.console.keepFrames = true;
    PrepareWheeling(r.p);
    r.input.Key(key::kEnter);
    r.input.Type("49\r");
    // A single Esc ends the run here, whereas 'n' to the printer offer brings the list back and
    // needs another key.
    r.input.Key(key::kEsc);
    ASSERT_TRUE(RunToEnd(r));
    EXPECT_EQ(r.ScreensShowing("This Wheel will create 13,983,816 Tickets"), 1);
}

TEST(WheelNumbers, PickThreeOfThirtySixWithTwoNumbersWheelsNothing) {
    Rig r;
    r.console.keepFrames = true;
    UseGame(r.p, 3, 36);
    PrepareWheeling(r.p);
    // Two numbers cannot fill a ticket of three, yet this game accepts the quantity. The total is
    // 0, the question is still asked, and the 'y' must end the dialog normally with nothing
    // logged.
    ScriptComplete(r, {4, 9});
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    EXPECT_EQ(r.ScreensShowing("Wheel COMPLETE / 0 Tickets"), 1);
    EXPECT_EQ(r.p.store.loggedCount, 0);
}

TEST(WheelNumbers, UnsortedGamesKeepTheOdometerOrder) {
    Rig r;
    UseGame(r.p, 3, 9);
    PrepareWheeling(r.p);
    r.input.Key(key::kEnter);
    // Three numbers for a pick of three are accepted, where the Pick 6 game up to 49 asks for at
    // least one more than its pick. As numbers may repeat, they still make 3 x 3 x 3 = 27 tickets.
    r.input.Type("3\r");
    TypeNumbers(r, {1, 2, 3});
    r.input.Key(key::kEsc);
    r.input.Key('y');
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    const std::vector<Numbers> got = Logged(r.p);
    ASSERT_EQ(got.size(), 27u);
    EXPECT_EQ(got[0], (Numbers{1, 1, 1}));
    EXPECT_EQ(got[1], (Numbers{2, 1, 1}));
    EXPECT_EQ(got[3], (Numbers{1, 2, 1}));
}

TEST(WheelNumbers, NumbersNotAllEnteredAskToContinueAndKeepWhatWasTyped) {
    Rig r;
    r.console.keepFrames = true;
    PrepareWheeling(r.p);
    r.input.Key(key::kEnter);
    r.input.Type("7\r");
    TypeNumbers(r, {1, 2, 3, 4, 5, 6});
    r.input.Key(key::kEsc);
    r.input.Key('y');  // want to continue
    // After 'y' the entry goes on. End moves to the seventh field, the only empty one, so the 7
    // does not overwrite a number typed before.
    r.input.Key(key::kEnd);
    r.input.Type("7");
    r.input.Key(key::kEsc);
    r.input.Key('y');
    ASSERT_TRUE(RunToEnd(r)) << r.Dump();
    EXPECT_EQ(r.ScreensShowing("WHEEL NUMBERS ARE NOT ALL ENTERED"), 1);
    EXPECT_GT(r.ScreensShowing("Want to Continue?"), 0);
    // All seven tickets are made only if the first six numbers survived the question.
    EXPECT_EQ(r.p.store.loggedCount, 7);
}

TEST(WheelNumbers, ARepeatedNumberIsRefusedAtEntry) {
    Rig r;
    PrepareWheeling(r.p);
    r.input.Key(key::kEnter);
    r.input.Type("7\r");
    // The second 3 goes into field 4 and, being the last, has no Enter. It is the Esc that leaves
    // the field and brings out the refusal.
    TypeNumbers(r, {1, 2, 3, 3});
    r.input.Key(key::kEsc);
    r.input.Key('n');
    ASSERT_TRUE(RunToEnd(r));
    EXPECT_EQ(r.Beeps(), 2);  // the repeat, and the numbers not all entered
    // Fields count from 1. The repeat is wiped from its field, not kept for correction.
    EXPECT_EQ(r.p.kit.form.fieldText[4], "");
    EXPECT_EQ(r.p.store.loggedCount, 0);
}

TEST(WheelNumbers, EscWhileWheelingStopsAndKeepsWhatWasLogged) {
    Rig r;
    PrepareWheeling(r.p);
    ScriptComplete(r, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // It waits behind the scripted keys, so the wheel has already begun when it is seen. The
    // ticket logged by then stays in the log.
    r.input.ThenPending({key::kEsc});
    ASSERT_TRUE(RunToEnd(r));
    EXPECT_EQ(r.p.store.loggedCount, 1);
    EXPECT_EQ(Ticket(r.p, 1), (Numbers{1, 2, 3, 4, 5, 6}));
}

TEST(WheelNumbers, AnActiveFilterIsRebuiltAfterWheeling) {
    Rig r;
    PrepareWheeling(r.p);
    r.p.filter.active = true;
    r.p.filter.mode = filtermode::kEveryIn;
    r.p.filter.markedCount = 1;
    r.p.filter.marked[1] = 7;
    ScriptComplete(r, {1, 2, 3, 4, 5, 6, 7});
    ASSERT_TRUE(RunToEnd(r));
    // Of the seven tickets six hold the 7: the last of them is shown.
    EXPECT_EQ(r.p.filtered.length, 6);
    // The view cursor counts within the filtered list and cursorTicket within the log. Only ticket
    // 1, the numbers 1 to 6, lacks the 7, so the sixth ticket that passes is ticket 7 of the log.
    EXPECT_EQ(r.p.store.viewCursor, 6);
    EXPECT_EQ(r.p.store.cursorTicket, 7);
}

TEST(WheelNumbers, TheVarnekNumberKeyFillsTheFieldFromTheFilterOnlyWhenItMarksEnough) {
    // The wheel has seven fields: seven marks are just enough to fill them, six are one short.
    for (int marked : {7, 6}) {
        SCOPED_TRACE(marked);
        Rig r;
        PrepareWheeling(r.p);
        r.p.filter.active = true;
        r.p.filter.mode = filtermode::kEveryIn;
        r.p.filter.markedCount = marked;
        // The marks are 41 to 47, which lets the check below tell them from lower numbers by a
        // simple comparison with 40.
        for (int i = 1; i <= marked; ++i)
            r.p.filter.marked[i] = static_cast<std::int16_t>(40 + i);
        r.input.Key(key::kEnter);
        r.input.Type("7\r");
        // Each press fills the current field and goes on to the next, so seven presses fill the
        // form without any Enter.
        for (int i = 0; i < 7; ++i)
            r.input.Key('v');
        r.input.Key(key::kEsc);
        // Declining the wheel leaves the form as it was filled, and its fields can be read after
        // the dialog has ended.
        r.input.Key('n');
        ASSERT_TRUE(RunToEnd(r));
        int fromFilter = 0;
        for (int i = 1; i <= 7; ++i) {
            // This has to stop the test, as stoi throws on an empty field.
            ASSERT_FALSE(r.p.kit.form.fieldText[i].empty()) << i;
            fromFilter += std::stoi(r.p.kit.form.fieldText[i]) > 40;
        }
        if (marked == 7)
            EXPECT_EQ(fromFilter, 7);
        else
            EXPECT_LT(fromFilter, 7);
    }
}

}  // namespace
