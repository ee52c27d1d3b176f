// The "MAKE A FILTER" dialog, the number-marking grid and FilterTickets,
// driven with scripted keys and clicks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kit/Screen.h"
#include "operations/Filter.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"
#include "tickets/TicketFixtures.h"
#include "tickets/TicketPanel.h"
#include "tickets/TicketsScreen.h"

namespace {

constexpr char kCheck = static_cast<char>(251);

using fixture::AddTenTicketsThreeWith7And13;
using fixture::AddTicket;
using fixture::UseGame;

// Sets the rule and the marks directly, without going through the grid. The list is one-based, so
// {7, 13} ends as marked[1] = 7, marked[2] = 13 and markedCount = 2. The active flag is left as it
// was; tests that need the filter on set it themselves before calling FilterTickets.
void Mark(Program& p, int mode, const std::vector<int>& marks) {
    p.filter.mode = mode;
    p.filter.markedCount = 0;
    for (int n : marks)
        p.filter.marked[++p.filter.markedCount] = static_cast<std::int16_t>(n);
}

// Reads slots 1 to markedCount in stored order, so a comparison with the result checks the order
// of the marks as well as their values. Slots above the count are not looked at.
std::vector<int> Marked(const Program& p) {
    std::vector<int> out;
    for (int k = 1; k <= p.filter.markedCount; ++k)
        out.push_back(p.filter.marked[k]);
    return out;
}

std::vector<int> Filtered(const Program& p) {
    std::vector<int> out;
    for (int k = 1; k <= p.filtered.length; ++k)
        out.push_back(p.filtered.entries[k]);
    return out;
}

// The ten filter tickets on the scripted platform.
struct TenTicketsRig : Rig {
    TenTicketsRig() { AddTenTicketsThreeWith7And13(p); }
    // Puts the ticket at this place of the view on display.
    void Show(int position) {
        // The cursor is a position in the current view, not a ticket number. With the 7 and 13
        // filter on, Show(2) displays ticket 7, the second entry of 3, 7, 9.
        p.store.viewCursor = position;
        ShowCurrentTicket(p);
    }
    // Switches on an Every Number In filter of 7 and 13: tickets 3, 7 and 9 pass.
    void FilterBy7And13() {
        Mark(p, filtermode::kEveryIn, {7, 13});
        p.filter.active = true;
        FilterTickets(p, FilterScope::All);
    }
};

// Reads the colour of a cell in the last frame sent to the console, which still shows a dialog
// after it has closed. Rows and columns are one-based and cells lie row by row; the character is
// in the low byte and the colour above it, hence the shift by 8.
int ShownAttr(const Rig& r, int row, int col) {
    return r.console.lastPresented[(row - 1) * kScreenCols + (col - 1)] >> 8;
}

// The grid's rows per column and top row, as the screen is laid out.
struct Geometry {
    int rows;
    int top;
};

// Works out the layout independently of the code under test. The rows are the largest number
// divided by 7, rounded up: 49 gives 7, 50 gives 8, 99 gives 15. The table is indexed by box
// height, so 49 has height 13 and top row 6, and 99 has height 21, the last slot, and top row 2. A
// largest number above 105 would index past the table.
Geometry ExpectedGeometry(int largest) {
    const int rows = (largest + 6) / 7;
    // Box top row by box height R + 6 (a half goes to the even neighbour).
    static const int kTopByHeight[22] = {0, 0, 0, 0, 0, 0, 0, 0, 9, 8, 8,
                                         8, 7, 6, 6, 6, 5, 4, 4, 4, 3, 2};
    return {rows, kTopByHeight[rows + 6]};
}

// Numbers run down a column before moving to the next. In a 1 to 49 game 20 lies 19 steps after
// the smallest; 19 % 7 = 5 puts it in row 6 + 3 + 5 = 14.
int CellRow(const Geometry& g, int smallest, int n) {
    return g.top + 3 + (n - smallest) % g.rows;
}
// The whole part of the same division picks the column: 20 gives 19 / 7 = 2 and so screen column 9
// + 18 = 27. Cells are eight wide with one blank between them, hence the step of 9.
int CellCol(const Geometry& g, int smallest, int n) {
    return 9 + 9 * ((n - smallest) / g.rows);
}

TEST(MarkNumbersGrid, EveryGameShowsEveryNumberInItsCellInsideTheBox) {
    for (int largest = 9; largest <= 99; ++largest) {
        SCOPED_TRACE("largest number " + std::to_string(largest));
        Rig r;
        UseGame(r.p, 6, largest);
        // Keys are queued before the call because MarkNumbers reads them until it is left. Esc
        // ends it at once and gives false; the grid stays in the screen buffer for the checks
        // below.
        r.input.Key(27);
        EXPECT_FALSE(MarkNumbers(r.p));
        const Geometry g = ExpectedGeometry(largest);
        const int height = g.rows + 6;
        const int bottom = g.top + height - 1;
        ASSERT_GE(g.top, 2);
        ASSERT_LE(bottom, 22);
        EXPECT_EQ(r.p.kit.screen.CharAt(g.top, 6), 201);
        EXPECT_EQ(r.p.kit.screen.CharAt(g.top, 74), 187);
        EXPECT_EQ(r.p.kit.screen.CharAt(bottom, 6), 200);
        EXPECT_EQ(r.p.kit.screen.CharAt(bottom, 74), 188);
        EXPECT_TRUE(r.TextAt(g.top + 1, 31, "EVERY NUMBER FILTER")) << r.Dump();
        EXPECT_TRUE(r.TextAt(g.top + 1, 58, "Total Marked 0"));
        EXPECT_TRUE(r.TextAt(g.top + 1, 9, " Select All "));
        EXPECT_TRUE(r.TextAt(g.top + g.rows + 4, 20, "Use the SpaceBar or Mouse to Mark Numbers"));
        // A game up to 9 also uses 0, giving ten numbers in five columns of two; the other sizes
        // start at 1.
        const int smallest = largest == 9 ? 0 : 1;
        for (int n = smallest; n <= largest; ++n) {
            const int row = CellRow(g, smallest, n);
            const int col = CellCol(g, smallest, n);
            ASSERT_LT(row, bottom);
            ASSERT_LE(col + 7, 73);
            EXPECT_TRUE(r.TextAt(row, col, "[" + NumText(n))) << n << "\n" << r.Dump();
            EXPECT_TRUE(r.TextAt(row, col + 5, "  ]")) << n;
        }
        EXPECT_TRUE(r.TextAt(24, 25, " In Filter  "));
        EXPECT_TRUE(r.TextAt(24, 45, " Out Filter "));
    }
}

// Both modes used here are Out modes: the title tells Any from Every but says nothing of In or
// Out. The start column shifts from 31 to 32 because the shorter title is centred.
TEST(MarkNumbersGrid, TitleNamesTheRule) {
    Rig r;
    Mark(r.p, filtermode::kAnyOut, {});
    r.input.Key(27);
    MarkNumbers(r.p);
    EXPECT_TRUE(r.TextAt(7, 32, "ANY NUMBER FILTER")) << r.Dump();
    Rig e;
    Mark(e.p, filtermode::kEveryOut, {});
    e.input.Key(27);
    MarkNumbers(e.p);
    EXPECT_TRUE(e.TextAt(7, 31, "EVERY NUMBER FILTER")) << e.Dump();
}

TEST(MarkNumbersGrid, SelectAllForZeroToNineMarksTenNumbersAndAgainUnmarksThem) {
    Rig r;
    UseGame(r.p, 3, 9);
    r.input.Key('S');
    r.input.Key(27);
    EXPECT_FALSE(MarkNumbers(r.p));
    EXPECT_EQ(Marked(r.p), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const Geometry g = ExpectedGeometry(9);
    for (int n = 0; n <= 9; ++n)
        EXPECT_EQ(r.p.kit.screen.CharAt(CellRow(g, 0, n), CellCol(g, 0, n) + 5), 251) << n;
    EXPECT_TRUE(r.TextAt(g.top + 1, 70, " 10"));

    // The marks of the first visit are still in the filter, so the grid opens with all ten set and
    // the same command now takes them away.
    r.input.Key('s');
    r.input.Key(27);
    MarkNumbers(r.p);
    EXPECT_EQ(r.p.filter.markedCount, 0);
    for (int n = 0; n <= 9; ++n)
        EXPECT_EQ(r.p.kit.screen.CharAt(CellRow(g, 0, n), CellCol(g, 0, n) + 5), ' ') << n;
    // The trailing blank matters: the count was two digits wide, and without it a leftover 0 from
    // 10 could go unnoticed.
    EXPECT_TRUE(r.TextAt(g.top + 1, 70, " 0 "));
}

TEST(MarkNumbersGrid, SelectAllMarksEverythingWhenOnlySomeAreMarked) {
    Rig r;
    Mark(r.p, filtermode::kEveryIn, {3, 40});
    r.input.Click(7, 12);  // the Select All button at row T + 1
    r.input.Key(27);
    MarkNumbers(r.p);
    // 49 and not 51: numbers 3 and 40 were marked already and are not entered a second time.
    EXPECT_EQ(r.p.filter.markedCount, 49);
    EXPECT_TRUE(r.TextAt(7, 70, " 49"));
}

struct CursorCase {
    int largest;
    std::vector<int> keys;
    int marked;  // the number that Space marks at the end
};

void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << "largest " << c.largest << ", keys";
    for (int k : c.keys)
        *os << " " << k;
}

class MarkNumbersCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(MarkNumbersCursor, SpaceMarksTheNumberTheKeysReach) {
    const CursorCase& c = GetParam();
    Rig r;
    UseGame(r.p, 6, c.largest);
    for (int k : c.keys)
        r.input.Key(k);
    r.input.Key(' ');
    r.input.Key(27);
    MarkNumbers(r.p);
    EXPECT_EQ(Marked(r.p), std::vector<int>{c.marked});
}

// Keys without a character arrive as negative numbers; these are the arrows, Home and End. In the
// walks 13 steps forward and 8 steps back: 13, 13, 8 from 1 goes to 2, 3 and back to 2.
constexpr int R = -77, L = -75, U = -72, D = -80, HOME = -71, END = -79;
// Left and Right move by one column and wrap within their row; Up and Down move by one and wrap
// between the first and last number. With 49 numbers Right from 43 gives 1 and Right from 49 gives
// 7. In a 1 to 50 game the last column holds just 49 and 50, so Left from 8 lands on 48, the last
// number that row has.
INSTANTIATE_TEST_SUITE_P(
    WrapRules, MarkNumbersCursor,
    ::testing::Values(
        CursorCase{49, {}, 1}, CursorCase{49, {R}, 8},
        CursorCase{49, {R, R, R, R, R, R, R}, 1},  // 50 wraps to 1
        CursorCase{49, {D, D, D, D, D, D, R, R, R, R, R, R}, 49},
        CursorCase{49, {D, D, D, D, D, D, R, R, R, R, R, R, R}, 7}, CursorCase{49, {L}, 43},
        CursorCase{49, {END, L}, 42}, CursorCase{49, {END, R}, 7}, CursorCase{49, {U}, 49},
        CursorCase{49, {END, D}, 1}, CursorCase{49, {13, 13, 8}, 2}, CursorCase{49, {END, HOME}, 1},
        // Zero to nine: two numbers per column, five columns.
        CursorCase{9, {}, 0}, CursorCase{9, {R, R, R, R}, 8}, CursorCase{9, {R, R, R, R, R}, 0},
        CursorCase{9, {L}, 8}, CursorCase{9, {D, L}, 9}, CursorCase{9, {END, R}, 1},
        CursorCase{9, {U}, 9}, CursorCase{9, {END, D}, 0},
        // A partly filled last column (1 to 50, eight to a column).
        CursorCase{50, {END, L}, 42}, CursorCase{50, {D, D, D, D, D, D, D, L}, 48},
        CursorCase{50, {D, D, D, D, D, D, D, R, R, R, R, R, R}, 8}, CursorCase{10, {L}, 9},
        CursorCase{10, {END, R}, 2}));

TEST(MarkNumbersGrid, ClickOnACellTogglesItAndMovesTheCursor) {
    Rig r;  // Pick 6 of 49: top row 6, seven numbers to a column
    const int row20 = 6 + 3 + (20 - 1) % 7, col20 = 9 + 9 * ((20 - 1) / 7);
    r.input.Click(row20, col20 + 3);
    r.input.Key(-80);  // the cursor is on 20 now: Down goes to 21
    r.input.Key(' ');
    r.input.Click(row20, col20 + 8);  // the gap after the cell belongs to no number
    r.input.Click(row20, col20);      // the bracket is part of the cell: 20 is unmarked again
    r.input.Key(27);
    MarkNumbers(r.p);
    // 20 was marked first and then removed, so the list has closed up and 21 stands in slot 1.
    EXPECT_EQ(Marked(r.p), std::vector<int>{21});
    EXPECT_TRUE(r.TextAt(7, 70, " 1"));
}

TEST(MarkNumbersGrid, MarksAreCheckMarksAndTheCursorCellIsInTheEditingColours) {
    Rig r;
    r.input.Key(' ');
    r.input.Key(-80);
    r.input.Key(27);
    MarkNumbers(r.p);
    // While it waited for Esc: 1 marked, the cursor on 2.
    EXPECT_TRUE(RowsAre(r.console.lastPresented, 6, 6, R"(
        |╔═══════════════════════════════════════════════════════════════════╗|
        |║   Select All ▄         EVERY NUMBER FILTER        Total Marked 1  ║|
        |║   ▀▀▀▀▀▀▀▀▀▀▀▀                                                    ║|
        |║  [ 1  √ ] [ 8    ] [ 15   ] [ 22   ] [ 29   ] [ 36   ] [ 43   ]   ║|
        |║  [ 2    ] [ 9    ] [ 16   ] [ 23   ] [ 30   ] [ 37   ] [ 44   ]   ║|
        |║  [ 3    ] [ 10   ] [ 17   ] [ 24   ] [ 31   ] [ 38   ] [ 45   ]   ║|
        |║  [ 4    ] [ 11   ] [ 18   ] [ 25   ] [ 32   ] [ 39   ] [ 46   ]   ║|
        |║  [ 5    ] [ 12   ] [ 19   ] [ 26   ] [ 33   ] [ 40   ] [ 47   ]   ║|
        |║  [ 6    ] [ 13   ] [ 20   ] [ 27   ] [ 34   ] [ 41   ] [ 48   ]   ║|
        |║  [ 7    ] [ 14   ] [ 21   ] [ 28   ] [ 35   ] [ 42   ] [ 49   ]   ║|
        |║                                                                   ║|
        |║             Use the SpaceBar or Mouse to Mark Numbers             ║|
        |╚═══════════════════════════════════════════════════════════════════╝|
    )"));
    // The mark sits five columns into a cell: 9 + 5 = 14 for the numbers in the first column. Row
    // 9 holds 1, marked but no longer under the cursor; row 10 holds 2, which has the editing
    // colours though it is unmarked.
    EXPECT_EQ(ShownAttr(r, 9, 14), MakeAttr(r.p.kit.scheme.titleFg, r.p.kit.scheme.windowBg));
    EXPECT_EQ(ShownAttr(r, 10, 14), MakeAttr(r.p.kit.scheme.inputFg, 0));
    EXPECT_EQ(ShownAttr(r, 9, 9), MakeAttr(r.p.kit.scheme.textFg, r.p.kit.scheme.windowBg));
    EXPECT_FALSE(r.p.kit.screen.cursorVisible);
}

// In and Out change the direction and keep the rule: Every stays Every and Any stays Any. Both
// letters and clicks are covered, and the result is true, where Esc gives false. The marks must
// come through untouched.
TEST(MarkNumbersGrid, InAndOutSetTheModesSignAndLeave) {
    struct Case {
        bool click;
        int keyOrCol;
        int modeBefore;
        int modeAfter;
    };
    const Case cases[] = {{false, 'I', filtermode::kEveryOut, filtermode::kEveryIn},
                          {false, 'o', filtermode::kAnyIn, filtermode::kAnyOut},
                          {true, 30, filtermode::kAnyOut, filtermode::kAnyIn},
                          {true, 50, filtermode::kEveryIn, filtermode::kEveryOut}};
    for (const Case& c : cases) {
        Rig r;
        Mark(r.p, c.modeBefore, {5});
        if (c.click)
            r.input.Click(24, c.keyOrCol);
        else
            r.input.Key(c.keyOrCol);
        EXPECT_TRUE(MarkNumbers(r.p));
        EXPECT_EQ(r.p.filter.mode, c.modeAfter);
        EXPECT_EQ(Marked(r.p), std::vector<int>{5});
    }
}

TEST(MarkNumbersGrid, UnknownKeysBeep) {
    Rig r;
    r.input.Key('x');
    r.input.Key(27);
    const int before = r.Beeps();
    MarkNumbers(r.p);
    EXPECT_EQ(r.Beeps(), before + 1);
}

// MAKE A FILTER

TEST(MakeFilter, ANewEveryNumberFilterShowsTheFilteredTickets) {
    TenTicketsRig r;
    r.Show(1);
    r.input.Key('E');
    r.input.Key(-80);  // 2
    r.input.Key(-77);  // 9
    r.input.Key(-80);  // 10
    r.input.Key(-80);  // 11
    r.input.Key(-80);  // 12
    r.input.Key(-80);  // 13
    r.input.Key(' ');
    for (int i = 0; i < 6; ++i)
        r.input.Key(-72);  // back to 7
    r.input.Key(' ');
    r.input.Key('I');
    MakeFilter(r.p);
    EXPECT_TRUE(r.p.filter.active);
    EXPECT_EQ(r.p.filter.mode, filtermode::kEveryIn);
    // 13 was marked before 7, yet the list comes back ascending, so marks are kept in number order
    // and not in the order of marking.
    EXPECT_EQ(Marked(r.p), (std::vector<int>{7, 13}));
    EXPECT_EQ(Filtered(r.p), (std::vector<int>{3, 7, 9}));
    // The view now has just the passing tickets and stands on the last of them: position 3 is
    // ticket 9, although ticket 1 was shown before.
    EXPECT_EQ(r.p.store.viewCount, 3);
    EXPECT_EQ(r.p.store.viewCursor, 3);
    EXPECT_EQ(r.p.store.cursorTicket, 9);
    EXPECT_TRUE(r.TextAt(2, 31, " 3 FILTERED TICKETS ")) << r.Dump();
    // A text-mode colour byte has three background bits, so the scheme's value is masked with 7
    // before comparing.
    EXPECT_EQ(r.Bg(2, 31), r.p.kit.scheme.alertBg & 7);
    EXPECT_EQ(r.Fg(2, 31), r.p.kit.scheme.textFg);
    EXPECT_FALSE(r.OnScreen("MAKE A FILTER"));
    EXPECT_FALSE(r.OnScreen("Total Marked"));
}

TEST(MakeFilter, TheRuleQuestionComesFirstWithoutMarks) {
    Rig r;
    r.input.Key(27);
    MakeFilter(r.p);
    EXPECT_TRUE(RowsAre(r.console.lastPresented, 10, 17, R"(
        |╔════════════════════════════════════════════╗|
        |║                MAKE A FILTER               ║|
        |║                                            ║|
        |║   Specify the Filtered Tickets to contain  ║|
        |║                                            ║|
        |║      Every Number ▄ or   Any  Number  ▄    ║|
        |║      ▀▀▀▀▀▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀▀▀▀▀▀    ║|
        |╚════════════════════════════════════════════╝|
    )"));
    EXPECT_FALSE(r.p.filter.active);
}

TEST(MakeFilter, AnyNumberByClickAndAClickedInButton) {
    TenTicketsRig r;
    r.Show(1);
    r.input.Click(15, 50);  // Any Number
    r.input.Key(-79);       // 49
    r.input.Key(-72);       // 48
    r.input.Key(-72);       // 47
    r.input.Key(-72);       // 46
    r.input.Key(-72);       // 45
    r.input.Key(' ');
    r.input.Click(24, 26);  // In Filter
    MakeFilter(r.p);
    EXPECT_EQ(r.p.filter.mode, filtermode::kAnyIn);
    EXPECT_EQ(Filtered(r.p), (std::vector<int>{3, 7, 9}));
}

TEST(MakeFilter, EscInTheGridKeepsTheMarksAndTheNextVisitOffersModify) {
    TenTicketsRig r;
    r.Show(1);
    r.input.Key('e');
    r.input.Key(' ');
    r.input.Key(-77);
    r.input.Key(' ');
    r.input.Key(27);
    MakeFilter(r.p);
    // Leaving the grid by Esc keeps the two marks but neither switches the filter on nor builds a
    // list, so the view still has all ten tickets and the banner's place stays blank.
    EXPECT_FALSE(r.p.filter.active);
    EXPECT_EQ(Marked(r.p), (std::vector<int>{1, 8}));
    EXPECT_EQ(r.p.filtered.length, 0);
    EXPECT_EQ(r.p.store.viewCount, 10);
    EXPECT_TRUE(r.TextAt(2, 26, std::string(30, ' ')));

    r.input.Key(27);
    MakeFilter(r.p);
    EXPECT_TRUE(RowsAre(r.console.lastPresented, 10, 17, R"(
        |╔════════════════════════════════════════════╗|
        |║                MAKE A FILTER               ║|
        |║                                            ║|
        |║     Modify Filter ▄      New Filter    ▄   ║|
        |║     ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ║|
        |║                Clear Filter  ▄             ║|
        |║                ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀             ║|
        |╚════════════════════════════════════════════╝|
    )"));
    EXPECT_EQ(Marked(r.p), (std::vector<int>{1, 8}));
    EXPECT_FALSE(r.p.filter.active);
}

TEST(MakeFilter, ModifyOpensTheGridWithTheMarksAndMode) {
    TenTicketsRig r;
    Mark(r.p, filtermode::kAnyOut, {7, 13});
    r.input.Key('M');
    r.input.Key(27);
    MakeFilter(r.p);
    // The grid as it waited: the marks of 7 and 13 and the Any title.
    EXPECT_EQ(r.Shown(6 + 3 + 6, 14, 1), std::string(1, kCheck));
    EXPECT_EQ(r.Shown(6 + 3 + 5, 23, 1), std::string(1, kCheck));
    EXPECT_EQ(r.Shown(7, 32, 17), "ANY NUMBER FILTER");

    r.input.Click(13, 30);  // Modify Filter
    r.input.Key('I');
    MakeFilter(r.p);
    EXPECT_EQ(r.p.filter.mode, filtermode::kAnyIn);
    EXPECT_TRUE(r.p.filter.active);
    EXPECT_EQ(Filtered(r.p), (std::vector<int>{3, 7, 9}));
}

TEST(MakeFilter, NewFilterStartsWithoutMarks) {
    Rig r;
    Mark(r.p, filtermode::kEveryIn, {7, 13});
    r.input.Key('n');
    r.input.Key('A');
    r.input.Key(27);
    MakeFilter(r.p);
    EXPECT_EQ(r.p.filter.markedCount, 0);
    // The mode was Every In; the answer A to the rule question has replaced it even though the
    // grid was then left by Esc.
    EXPECT_EQ(r.p.filter.mode, filtermode::kAnyIn);
}

TEST(MakeFilter, LeavingWithoutMarksLeavesTheFilterOff) {
    TenTicketsRig r;
    r.input.Key('E');
    // In is accepted here, but with no number marked the filter is not switched on and no list is
    // built.
    r.input.Key('I');
    MakeFilter(r.p);
    EXPECT_FALSE(r.p.filter.active);
    EXPECT_EQ(r.p.filtered.length, 0);
}

TEST(MakeFilter, ClearSwitchesTheFilterOffAndShowsAllTickets) {
    TenTicketsRig r;
    r.FilterBy7And13();
    r.Show(2);  // ticket 7
    ASSERT_EQ(r.p.store.cursorTicket, 7);
    r.input.Key('C');
    MakeFilter(r.p);
    EXPECT_FALSE(r.p.filter.active);
    EXPECT_EQ(r.p.filtered.length, 0);
    EXPECT_EQ(r.p.store.viewCount, 10);
    // Clearing changes what a position means: ticket 7 was second in the filtered view and is
    // seventh among all tickets. The cursor is moved so that the same ticket stays on display.
    EXPECT_EQ(r.p.store.viewCursor, 7);
    EXPECT_EQ(r.p.store.cursorTicket, 7);
    EXPECT_EQ(Marked(r.p), (std::vector<int>{7, 13}));
    EXPECT_FALSE(r.OnScreen("FILTERED"));
}

TEST(MakeFilter, EscBeforeTheGridKeepsAnActiveFilter) {
    TenTicketsRig r;
    r.FilterBy7And13();
    r.input.Key(27);
    MakeFilter(r.p);
    EXPECT_TRUE(r.p.filter.active);
    EXPECT_EQ(Filtered(r.p), (std::vector<int>{3, 7, 9}));
    EXPECT_TRUE(r.TextAt(2, 31, " 3 FILTERED TICKETS "));
}

TEST(MakeFilter, AFilterNoTicketPassesShowsZeroAndKeepsAllTickets) {
    TenTicketsRig r;
    r.Show(4);
    r.input.Key('E');
    r.input.Key(-80);  // 2
    r.input.Key(' ');
    r.input.Key(-80);  // 3
    r.input.Key(' ');
    r.input.Key('I');
    MakeFilter(r.p);
    EXPECT_TRUE(r.p.filter.active);
    // No ticket holds both 2 and 3. The filter stays on and the banner says 0, but an empty list
    // is not used as a view: it falls back to all ten tickets at the unchanged position.
    EXPECT_EQ(r.p.filtered.length, 0);
    EXPECT_TRUE(r.TextAt(2, 31, " 0 FILTERED TICKETS ")) << r.Dump();
    EXPECT_EQ(r.p.store.viewCount, 10);
    EXPECT_EQ(r.p.store.viewCursor, 4);
    EXPECT_EQ(r.p.store.cursorTicket, 4);
}

// FilterTickets

TEST(FilterTickets, AllTicketsRebuildsTheListBehindAProgressBox) {
    TenTicketsRig r;
    Mark(r.p, filtermode::kEveryIn, {7, 13});
    r.p.filter.active = true;
    // Tickets 1 and 2 are planted as an old list. They do not pass, so a rebuild that appended to
    // the list would give 1, 2, 3, 7, 9.
    r.p.filtered.length = 2;
    r.p.filtered.entries[1] = 1;
    r.p.filtered.entries[2] = 2;
    // Row 12 lies inside the progress box, rows 10 to 16, so comparing it later shows that the
    // covered screen was put back.
    const std::string before = r.Row(12);
    EXPECT_TRUE(FilterTickets(r.p, FilterScope::All));
    EXPECT_EQ(Filtered(r.p), (std::vector<int>{3, 7, 9}));
    EXPECT_EQ(r.p.filtered.entries[4], 0);
    EXPECT_EQ(r.p.store.viewCount, 3);
    // The box was on the screen while it worked, and is gone now.
    EXPECT_TRUE(RowsAre(r.console.lastPresented, 10, 17, R"(
        |╔════════════════════════════════════════════╗|
        |║                                            ║|
        |║              Filtering Tickets             ║|
        |║                                            ║|
        |║             One Moment Please...           ║|
        |║                                            ║|
        |╚════════════════════════════════════════════╝|
    )"));
    EXPECT_EQ(r.Row(12), before);
    EXPECT_TRUE(r.TextAt(2, 31, " 3 FILTERED TICKETS "));
}

TEST(FilterTickets, OneFilteredTicketIsSingular) {
    TenTicketsRig r;
    Mark(r.p, filtermode::kAnyIn, {22});
    r.p.filter.active = true;
    FilterTickets(r.p, FilterScope::All);
    EXPECT_EQ(Filtered(r.p), std::vector<int>{2});
    EXPECT_TRUE(r.TextAt(2, 31, " 1 FILTERED TICKET ")) << r.Dump();
    EXPECT_EQ(r.p.store.viewCount, 1);
}

TEST(FilterTickets, ANewTicketAloneIsAppendedWhenItPasses) {
    TenTicketsRig r;
    r.FilterBy7And13();

    AddTicket(r.p, {1, 7, 13, 14, 15, 16});
    for (int i = 1; i <= 6; ++i)
        r.p.workTicket[i] = r.p.store.At(11, i);
    EXPECT_TRUE(FilterTickets(r.p, FilterScope::Ticket, 11));
    EXPECT_EQ(Filtered(r.p), (std::vector<int>{3, 7, 9, 11}));
    EXPECT_EQ(r.p.store.viewCount, 4);
    EXPECT_TRUE(r.TextAt(2, 31, " 4 FILTERED TICKETS "));

    AddTicket(r.p, {1, 7, 12, 14, 15, 16});
    for (int i = 1; i <= 6; ++i)
        r.p.workTicket[i] = r.p.store.At(12, i);
    EXPECT_FALSE(FilterTickets(r.p, FilterScope::Ticket, 12));
    EXPECT_EQ(Filtered(r.p), (std::vector<int>{3, 7, 9, 11}));
    EXPECT_EQ(r.p.store.viewCount, 4);
}

TEST(FilterTickets, TheWorkTicketAloneChangesNothingButTheExtraSlot) {
    TenTicketsRig r;
    r.FilterBy7And13();
    const std::string banner = r.Row(2);
    r.p.workTicket = {0, 7, 13, 20, 21, 22, 23, 0};
    EXPECT_TRUE(FilterTickets(r.p, FilterScope::WorkTicket));
    EXPECT_TRUE(r.p.filtered.workTicketPasses);
    r.p.workTicket[2] = 14;
    EXPECT_FALSE(FilterTickets(r.p, FilterScope::WorkTicket));
    EXPECT_FALSE(r.p.filtered.workTicketPasses);
    // A work ticket need not be in the store, so its verdict goes to workTicketPasses; the list
    // and the banner must be as they were.
    EXPECT_EQ(Filtered(r.p), (std::vector<int>{3, 7, 9}));
    EXPECT_EQ(r.Row(2), banner);
}

}  // namespace
