// Random tickets, the work-ticket panel, logging and the Generate dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/Browse.h"
#include "kit/Screen.h"
#include "operations/Generate.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"
#include "tickets/TicketFilter.h"
#include "tickets/TicketFixtures.h"
#include "tickets/TicketPanel.h"

namespace {

using Numbers = std::vector<int>;

using fixture::UseGame;

// Puts the filter in place without building the filtered list; tests that need the list call
// FilterTickets afterwards. The marks move from index 0 in the vector to slot 1 in the filter.
void SetFilter(Program& p, int mode, const Numbers& marks, bool active = true) {
    p.filter.active = active;
    p.filter.mode = mode;
    p.filter.markedCount = static_cast<int>(marks.size());
    for (size_t i = 0; i < marks.size(); ++i)
        p.filter.marked[i + 1] = static_cast<std::int16_t>(marks[i]);
}

Numbers WorkNumbers(const Program& p) {
    Numbers out;
    for (int i = 1; i <= p.game().pickSize; ++i)
        out.push_back(p.workTicket[i]);
    return out;
}

Numbers StoredTicket(const Program& p, int t) {
    Numbers out;
    for (int i = 1; i <= p.game().pickSize; ++i)
        out.push_back(p.store.At(t, i));
    return out;
}

// A ticket as generation makes it: drawn, then sorted.
Numbers DrawTicket(Program& p) {
    // The last argument is the number of marks an In filter needs before it steers the draw. With
    // 1 a single mark is enough, as for whole tickets. Sorting comes after the draw and leaves
    // games up to 15 as drawn.
    DrawRandomNumbers(p, p.game().pickSize, 1);
    SortWorkTicket(p);
    return WorkNumbers(p);
}

// Looks for a neighbour pair where the left number is equal or greater; finding none means
// strictly ascending. Equal neighbours count as a failure, so 3 3 5 is rejected and the check also
// rules out repeats.
bool StrictlyAscending(const Numbers& t) {
    return std::adjacent_find(t.begin(), t.end(), std::greater_equal<int>()) == t.end();
}

bool InRange(const Program& p, const Numbers& t) {
    return std::all_of(t.begin(), t.end(), [&](int n) {
        return n >= p.game().smallestNumber && n <= p.game().largestNumber;
    });
}

bool Holds(const Numbers& t, int n) {
    return std::find(t.begin(), t.end(), n) != t.end();
}

std::string GameName(int pick, int largest) {
    return "Pick " + std::to_string(pick) + " of " + std::to_string(largest);
}

// What the panel shows for a ticket: "##" cells at the panel's columns.
std::string PanelNumbers(const Rig& r, int row, int pick) {
    // Seven numbers are packed three columns apart from column 12; smaller picks stand four apart
    // from column 11. The last cells start close together: 12 + 6 * 3 = 30 and, for six numbers,
    // 11 + 5 * 4 = 31.
    const int first = pick == 7 ? 12 : 11;
    const int step = pick == 7 ? 3 : 4;
    std::string out;
    for (int i = 0; i < pick; ++i)
        out += r.Row(row, first + i * step, 2) + "|";
    return out;
}

// Builds the text PanelNumbers should return: numbers below 10 get a leading blank, so 7 and 13
// become " 7|13|".
std::string AsPanel(const Numbers& t) {
    std::string out;
    for (int n : t)
        out += (n < 10 ? " " : "") + std::to_string(n) + "|";
    return out;
}

}  // namespace

// --- Drawing ---------------------------------------------------------------

TEST(DrawRandomNumbers, SortedGamesGiveDistinctAscendingNumbersOverTheWholeRange) {
    // 16 is the smallest game that is sorted. Seven distinct numbers out of 16 leave little room,
    // so repeats that slip through would soon show.
    const struct { int pick, largest; } games[] = {{3, 16}, {5, 35}, {6, 49}, {7, 16}, {7, 99}};
    for (const auto& g : games) {
        SCOPED_TRACE(GameName(g.pick, g.largest));
        Rig r;
        UseGame(r.p, g.pick, g.largest);
        std::set<int> seen;
        // The count makes a chance failure negligible. If numbers are drawn evenly, one of 99 is
        // missing from a 7-number ticket 92 times in 99, and 3000 such misses in a row are
        // practically impossible.
        for (int k = 0; k < 3000; ++k) {
            Numbers t = DrawTicket(r.p);
            ASSERT_TRUE(StrictlyAscending(t)) << ::testing::PrintToString(t);
            ASSERT_TRUE(InRange(r.p, t)) << ::testing::PrintToString(t);
            seen.insert(t.begin(), t.end());
        }
        // Every number of the game turns up, the smallest and largest included.
        EXPECT_EQ(static_cast<int>(seen.size()), g.largest);
    }
}

TEST(DrawRandomNumbers, UnsortedGamesKeepDrawingOrderAndAllowRepeats) {
    const struct { int pick, largest; } games[] = {{3, 9}, {4, 15}, {5, 12}, {7, 10}};
    for (const auto& g : games) {
        SCOPED_TRACE(GameName(g.pick, g.largest));
        Rig r;
        UseGame(r.p, g.pick, g.largest);
        // Counts the numbers including the smallest, which matters for 0 to 9: 9 - 0 + 1 = 10.
        const int size = g.largest - r.p.game().smallestNumber + 1;
        std::set<int> seen;
        int withRepeats = 0;
        int outOfOrder = 0;
        for (int k = 0; k < 2000; ++k) {
            DrawRandomNumbers(r.p, g.pick, 1);
            const Numbers drawn = WorkNumbers(r.p);
            SortWorkTicket(r.p);
            const Numbers t = WorkNumbers(r.p);
            ASSERT_EQ(t, drawn) << "the drawing order must stay";
            ASSERT_TRUE(InRange(r.p, t)) << ::testing::PrintToString(t);
            // A set drops repeats, so it is smaller than the ticket when a number occurs twice.
            // For three evenly drawn digits that happens in 28 of 100 tickets on average, so 2000
            // tickets without one would mean repeats are being prevented.
            if (std::set<int>(t.begin(), t.end()).size() < t.size()) ++withRepeats;
            if (!std::is_sorted(t.begin(), t.end())) ++outOfOrder;
            seen.insert(t.begin(), t.end());
        }
        EXPECT_GT(withRepeats, 0);
        EXPECT_GT(outOfOrder, 0);
        EXPECT_EQ(static_cast<int>(seen.size()), size);
    }
}

TEST(SortWorkTicket, SortsOnlyGamesAboveFifteen) {
    // All six numbers fit both games, so the result can differ just by the limit: 16 is sorted, 15
    // keeps the drawing order.
    const Numbers drawn = {9, 5, 15, 2, 7, 1};
    const struct {
        int largest;
        Numbers expected;
    } cases[] = {{16, {1, 2, 5, 7, 9, 15}}, {15, drawn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        Rig r;
        UseGame(r.p, 6, c.largest);
        for (int i = 0; i < 6; ++i)
            r.p.workTicket[i + 1] = static_cast<std::int16_t>(drawn[i]);
        SortWorkTicket(r.p);
        EXPECT_EQ(WorkNumbers(r.p), c.expected);
    }
}

// Generation under each filter mode only makes tickets of that mode's guarantee.
TEST(DrawRandomNumbers, EachFilterModeKeepsItsGuarantee) {
    using filtermode::kAnyIn;
    using filtermode::kEveryIn;
    const Numbers tenMarks = {2, 5, 11, 17, 23, 29, 31, 37, 41, 47};
    const Numbers sixMarks = {3, 11, 19, 28, 36, 44};
    // Each guarantee receives the ticket and the marks. How many marks there are against the pick
    // size decides what can be promised: two marks for six places leave four free, six allow one
    // ticket, ten limit the choice. In the tight range the two free numbers can easily hit one of
    // the five marks, which must not end up as a repeat.
    const struct {
        const char* name;
        int pick, largest, mode;
        Numbers marks;
        std::function<bool(const Numbers&, const Numbers&)> guarantee;
        // clang-format off
    } cases[] = {
        {"every in, 2 marks: both plus four others", 6, 49, kEveryIn, {7, 13}, [](const Numbers& t, const Numbers&) { return Holds(t, 7) && Holds(t, 13); }},
        {"every in, 6 marks: the marked set", 6, 49, kEveryIn, sixMarks, [](const Numbers& t, const Numbers& m) { return t == m; }},
        {"every in, 10 marks: six of the ten", 6, 49, kEveryIn, tenMarks, [](const Numbers& t, const Numbers& m) {return std::all_of(t.begin(), t.end(), [&](int n) { return Holds(m, n); });}},
        {"any in: at least one marked", 6, 49, kAnyIn, {5, 20, 33}, [](const Numbers& t, const Numbers& m) {return std::any_of(m.begin(), m.end(), [&](int n) { return Holds(t, n); });}},
        {"every in, tight range", 7, 16, kEveryIn, {1, 2, 3, 4, 5}, [](const Numbers& t, const Numbers& m) {return std::all_of(m.begin(), m.end(), [&](int n) { return Holds(t, n); });}},
        {"unsorted every in above the pick size: only marked digits", 3, 9, kEveryIn, {1, 2, 3, 4}, [](const Numbers& t, const Numbers& m) {return std::all_of(t.begin(), t.end(), [&](int n) { return Holds(m, n); });}},
        {"unsorted every in below the pick size: marks first, in order", 4, 15, kEveryIn, {3, 9}, [](const Numbers& t, const Numbers&) { return t[0] == 3 && t[1] == 9; }},
        {"unsorted any in", 4, 15, kAnyIn, {2}, [](const Numbers& t, const Numbers&) { return Holds(t, 2); }},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        UseGame(r.p, c.pick, c.largest);
        SetFilter(r.p, c.mode, c.marks);
        for (int k = 0; k < 2000; ++k) {
            Numbers t = DrawTicket(r.p);
            ASSERT_TRUE(c.guarantee(t, c.marks)) << ::testing::PrintToString(t);
            ASSERT_TRUE(InRange(r.p, t)) << ::testing::PrintToString(t);
            if (c.largest > 15) {
                ASSERT_TRUE(StrictlyAscending(t)) << ::testing::PrintToString(t);
            }
        }
    }
}

TEST(DrawRandomNumbers, EveryInStillVariesWhatTheMarksLeaveOpen) {
    Rig r;
    UseGame(r.p, 6, 49);
    // Below the pick size the other four come from the whole range.
    SetFilter(r.p, filtermode::kEveryIn, {7, 13});
    // 7 and 13 are on each ticket, so the other 47 numbers can reach this set through the four
    // free places alone.
    std::set<int> seen;
    for (int k = 0; k < 2000; ++k) {
        Numbers t = DrawTicket(r.p);
        seen.insert(t.begin(), t.end());
    }
    EXPECT_EQ(seen.size(), 49u);
    // Above it every marked number gets its turn.
    const Numbers tenMarks = {2, 5, 11, 17, 23, 29, 31, 37, 41, 47};
    SetFilter(r.p, filtermode::kEveryIn, tenMarks);
    seen.clear();
    for (int k = 0; k < 500; ++k) {
        Numbers t = DrawTicket(r.p);
        seen.insert(t.begin(), t.end());
    }
    // Equality works both ways: an unmarked number on a ticket and a mark that never turns up
    // would both fail.
    EXPECT_EQ(seen, std::set<int>(tenMarks.begin(), tenMarks.end()));
}

TEST(DrawRandomNumbers, OutAndInactiveFiltersDoNotSteer) {
    const Numbers marks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const struct {
        const char* name;
        int mode;
        bool active;
    } cases[] = {{"every out", filtermode::kEveryOut, true},
                 {"any out", filtermode::kAnyOut, true},
                 {"every in, switched off", filtermode::kEveryIn, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        UseGame(r.p, 6, 49);
        SetFilter(r.p, c.mode, marks, c.active);
        std::set<int> seen;
        int holdingMarks = 0;
        for (int k = 0; k < 2000; ++k) {
            Numbers t = DrawTicket(r.p);
            ASSERT_TRUE(StrictlyAscending(t));
            if (std::any_of(marks.begin(), marks.end(), [&](int n) { return Holds(t, n); }))
                ++holdingMarks;
            seen.insert(t.begin(), t.end());
        }
        EXPECT_EQ(seen.size(), 49u);
        // Ten marks out of 49 are all missing from a ticket about 23 times in 100, so an unsteered
        // run gives a mixture. A count of 0 would mean the marks are avoided and 2000 that they
        // are forced.
        EXPECT_GT(holdingMarks, 0);
        EXPECT_LT(holdingMarks, 2000);
    }
}

// A single number for an entry field is steered only when the filter has at
// least as many marks as the form has fields.
TEST(DrawRandomNumbers, SingleNumbersFollowTheFilterOnlyWithEnoughMarks) {
    const Numbers tenMarks = {2, 5, 11, 17, 23, 29, 31, 37, 41, 47};
    // With ten marks the limit is tested on both sides: a minimum of 10 still steers, 11 does not.
    // The Out case has enough marks and is still drawn from the whole range.
    const struct {
        int mode, minimumMarked;
        bool onlyMarked;
    } cases[] = {{filtermode::kEveryIn, 6, true},
                 {filtermode::kEveryIn, 10, true},
                 {filtermode::kEveryIn, 11, false},
                 {filtermode::kAnyIn, 6, true},
                 {filtermode::kAnyOut, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " minimum " << c.minimumMarked);
        Rig r;
        UseGame(r.p, 6, 49);
        SetFilter(r.p, c.mode, tenMarks);
        std::set<int> seen;
        for (int k = 0; k < 1000; ++k) {
            // One number is drawn into slot 1. Over 1000 even draws from 49, a given number is
            // missed with a chance of about one in a billion, so the full set can be expected.
            DrawRandomNumbers(r.p, 1, c.minimumMarked);
            seen.insert(r.p.workTicket[1]);
        }
        if (c.onlyMarked)
            EXPECT_EQ(seen, std::set<int>(tenMarks.begin(), tenMarks.end()));
        else
            EXPECT_EQ(seen.size(), 49u);
    }
}

// --- The work-ticket panel -------------------------------------------------

TEST(ShowWorkTicket, PrintsTheLabelAndNumbersOnTheNewestRow) {
    // The columns are written out instead of computed as in PanelNumbers, so the drawing is
    // checked against fixed places rather than a formula.
    const struct {
        int pick, largest;
        Numbers numbers;
        std::vector<int> columns;
    } cases[] = {{6, 49, {3, 15, 22, 31, 40, 44}, {11, 15, 19, 23, 27, 31}},
                 {7, 99, {1, 9, 10, 45, 77, 98, 99}, {12, 15, 18, 21, 24, 27, 30}},
                 {3, 9, {0, 0, 7}, {11, 15, 19}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(GameName(c.pick, c.largest));
        Rig r;
        UseGame(r.p, c.pick, c.largest);
        ClearBlock(r.p.kit, 1, 1, 25, 80, r.p.kit.scheme.screenAttr);
        for (int i = 0; i < c.pick; ++i)
            r.p.workTicket[i + 1] = static_cast<std::int16_t>(c.numbers[i]);
        ShowWorkTicket(r.p, "Gen");
        EXPECT_TRUE(r.TextAt(21, 4, "Gen")) << r.Dump();
        EXPECT_EQ(r.Fg(21, 4), r.p.kit.scheme.titleFg);
        EXPECT_EQ(r.Bg(21, 4), r.p.kit.scheme.screenBg & 7);
        for (int i = 0; i < c.pick; ++i) {
            const std::string cell = (c.numbers[i] < 10 ? " " : "") + std::to_string(c.numbers[i]);
            EXPECT_TRUE(r.TextAt(21, c.columns[i], cell)) << "number " << i + 1 << "\n" << r.Dump();
            EXPECT_EQ(r.Fg(21, c.columns[i] + 1), r.p.kit.scheme.textFg);
            EXPECT_EQ(r.Bg(21, c.columns[i] + 1), r.p.kit.scheme.screenBg & 7);
        }
        // Showing a ticket plays exactly one tone. Later tests count these tones to learn how many
        // tickets were shown.
        EXPECT_EQ(r.sound.tones, (std::vector<ScriptedSound::Played>{{1000, 1}}));
    }
}

TEST(ShowWorkTicket, ScrollsThePanelUpByTwoRows) {
    Rig r;
    UseGame(r.p, 6, 49);
    ClearBlock(r.p.kit, 1, 1, 25, 80, r.p.kit.scheme.screenAttr);
    // A letter per row, across and just outside the panel.
    for (int row = 4; row <= 22; ++row) {
        SetColor(r.p.kit, row == 20 ? 12 : 14, row == 20 ? 4 : 1);
        PrintAt(r.p.kit, row, 3, std::string(33, static_cast<char>('a' + row - 4)));
    }
    const int row20Attr = r.p.kit.screen.AttrAt(20, 10);
    const int row19Attr = r.p.kit.screen.AttrAt(19, 10);
    for (int i = 1; i <= 6; ++i)
        r.p.workTicket[i] = static_cast<std::int16_t>(10 * i);

    ShowWorkTicket(r.p, "Build");

    // Row 5 now has d, the letter of row 7: the text moved up two rows and the old rows 5 and 6
    // are gone.
    EXPECT_EQ(r.Row(5, 4, 31), std::string(31, 'd'));   // row 7's text
    EXPECT_EQ(r.Row(19, 4, 31), std::string(31, 'r'));  // row 21's text
    EXPECT_EQ(r.Row(18, 4, 31), std::string(31, 'q'));  // row 20's text and colours
    EXPECT_EQ(r.p.kit.screen.AttrAt(18, 10), row20Attr);
    EXPECT_EQ(r.Row(20, 4, 31), std::string(31, ' '));  // blanked, colours kept
    EXPECT_EQ(r.p.kit.screen.AttrAt(20, 10), row20Attr);
    EXPECT_NE(r.p.kit.screen.AttrAt(19, 10), row20Attr);
    EXPECT_EQ(r.p.kit.screen.AttrAt(19, 10), row19Attr);
    EXPECT_TRUE(r.TextAt(21, 4, "Build"));
    // Outside the panel nothing moved.
    EXPECT_EQ(r.Row(4, 3, 33), std::string(33, 'a'));
    // The letters in rows 4 and 22 and in columns 3 and 35 border the panel, which is rows 5 to 21
    // and columns 4 to 34.
    EXPECT_EQ(r.Row(22, 3, 33), std::string(33, 's'));
    EXPECT_EQ(r.Row(5, 3, 1), "b");
    EXPECT_EQ(r.Row(5, 35, 1), "b");
}

// --- Logging ---------------------------------------------------------------

namespace {

struct LoggedStoreRig {
    Rig r;
    // Declared after r because members are initialised in this order, so the reference binds to a
    // finished Rig.
    Program& p = r.p;

    // Tickets 1..count of a Pick 6 of 49 game, each distinct and ascending.
    explicit LoggedStoreRig(int count, int pick = 6, int largest = 49) {
        UseGame(p, pick, largest);
        // Numbers go up in steps of 7 with a shift by ticket: ticket 1 is 2, 9, 16, 23, 30, 37 and
        // ticket 6 is 1, 8, 15, 22, 29, 36. The shift repeats, so ticket 7 has the numbers of
        // ticket 1. The highest is 41, or 48 with seven numbers.
        for (int t = 1; t <= count; ++t)
            for (int i = 1; i <= pick; ++i)
                p.store.At(t, i) = static_cast<std::int16_t>(i * 7 - 6 + t % 6);
        p.store.loggedCount = p.store.viewCount = p.store.viewCursor = count;
        p.screenContext = ScreenContext::Tickets;
        ClearBlock(p.kit, 1, 1, 25, 80, p.kit.scheme.screenAttr);
        if (count > 1) DrawScrollButtons(p.kit, 3, 67);
    }

    // Replaces a ticket's numbers without touching counts or view, so a test has to build the
    // filtered list afterwards.
    void Put(int t, const Numbers& numbers) {
        for (size_t i = 0; i < numbers.size(); ++i)
            p.store.At(t, static_cast<int>(i) + 1) = static_cast<std::int16_t>(numbers[i]);
    }
    void SetWork(const Numbers& numbers) {
        for (size_t i = 0; i < numbers.size(); ++i)
            p.workTicket[i + 1] = static_cast<std::int16_t>(numbers[i]);
    }
    int Tickets1000Hz() const { return r.sound.Count(1000); }
};

}  // namespace

TEST(LogWorkTicket, AppendsANewTicketAndMarksThePanel) {
    // Buttons appear with the second ticket: 0 tickets grow to 1 and need none, 1 grows to 2 and
    // gets them. 998 grows to 999, close to the full store of 1000.
    const struct {
        int before;
        bool buttonsAfter;
    } cases[] = {{0, false}, {1, true}, {998, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        LoggedStoreRig t(c.before);
        t.p.ticketAction = TicketAction::Build;
        t.SetWork({4, 8, 15, 16, 23, 42});
        LogWorkTicket(t.p, t.p.ticketAction);
        EXPECT_EQ(t.p.store.loggedCount, c.before + 1);
        EXPECT_EQ(t.p.store.viewCount, c.before + 1);
        EXPECT_EQ(t.p.store.viewCursor, c.before + 1);
        EXPECT_EQ(t.p.store.ticketsChanged, ChangeMark::Changed);
        EXPECT_EQ(StoredTicket(t.p, c.before + 1), (Numbers{4, 8, 15, 16, 23, 42}));
        // The star stands in column 34, the last of the panel, so it moves up with its ticket when
        // the panel scrolls.
        EXPECT_TRUE(t.r.TextAt(21, 34, "*"));
        EXPECT_EQ(t.r.Fg(21, 34), t.p.kit.scheme.titleFg);
        EXPECT_EQ(t.r.Bg(21, 34), t.p.kit.scheme.screenBg & 7);
        EXPECT_EQ(t.p.kit.scroll.shown, c.buttonsAfter);
        EXPECT_EQ(t.r.OnScreen("Up"), c.buttonsAfter) << t.r.Dump();
    }
}

TEST(LogWorkTicket, EditOverwritesTheShownTicket) {
    LoggedStoreRig t(5);
    const Numbers ticket2 = StoredTicket(t.p, 2);
    const Numbers ticket4 = StoredTicket(t.p, 4);
    // An edit goes to the ticket under the cursor, which is moved off the last ticket to show that
    // 3 is written and its neighbours are not.
    t.p.store.viewCursor = 3;
    t.p.ticketAction = TicketAction::Edit;
    t.SetWork({1, 2, 3, 4, 5, 6});
    LogWorkTicket(t.p, t.p.ticketAction);
    EXPECT_EQ(StoredTicket(t.p, 3), (Numbers{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(StoredTicket(t.p, 2), ticket2);
    EXPECT_EQ(StoredTicket(t.p, 4), ticket4);
    EXPECT_EQ(t.p.store.loggedCount, 5);
    EXPECT_EQ(t.p.store.viewCount, 5);
    EXPECT_EQ(t.p.store.viewCursor, 3);
    EXPECT_EQ(t.p.store.ticketsChanged, ChangeMark::Changed);
}

TEST(LogWorkTicket, ClearsAPendingQuickPick) {
    // Both actions drop the pending state, but wiping the line from column 36 happens for Log and
    // not for Build.
    const struct {
        TicketAction action;
        bool buttonCleared;
    } cases[] = {{TicketAction::Log, true}, {TicketAction::Build, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        LoggedStoreRig t(3);
        t.p.ticketsView.quickPickPending = true;
        t.p.ticketsView.quickPickFiltered = true;
        SetColor(t.p.kit, 0, 7);
        PrintAt(t.p.kit, 21, 36, "\x1b Log as Ticket Number 4 (Filtered)");
        t.p.ticketAction = c.action;
        t.SetWork({4, 8, 15, 16, 23, 42});
        LogWorkTicket(t.p, t.p.ticketAction);
        EXPECT_FALSE(t.p.ticketsView.quickPickPending);
        EXPECT_FALSE(t.p.ticketsView.quickPickFiltered);
        EXPECT_EQ(t.r.OnScreen("Log as Ticket Number"), !c.buttonCleared);
        if (c.buttonCleared) {
            EXPECT_EQ(t.r.Row(21, 36, 43), std::string(43, ' '));
            EXPECT_EQ(t.p.kit.screen.AttrAt(21, 40), t.p.kit.scheme.screenAttr);
        }
        EXPECT_EQ(t.p.store.loggedCount, 4);
    }
}

// With a filter on, a built ticket is tested alone; an edit refilters all.
TEST(LogWorkTicket, KeepsTheFilteredViewUpToDate) {
    LoggedStoreRig t(4);
    t.Put(1, {7, 13, 20, 30, 40, 45});
    t.Put(2, {1, 2, 3, 4, 5, 6});
    t.Put(3, {7, 8, 13, 21, 33, 44});
    t.Put(4, {9, 10, 11, 12, 14, 15});
    SetFilter(t.p, filtermode::kEveryIn, {7, 13});
    FilterTickets(t.p, FilterScope::All);
    ASSERT_EQ(t.p.filtered.length, 2);  // tickets 1 and 3
    t.p.store.viewCursor = 1;

    // A built ticket that passes joins the list and becomes the shown one.
    t.p.ticketAction = TicketAction::Build;
    // 7 and 13 are both there, so ticket 5 becomes entry 3 of the list after 1 and 3, and the
    // cursor moves to it.
    t.SetWork({3, 7, 13, 18, 26, 49});
    LogWorkTicket(t.p, t.p.ticketAction);
    EXPECT_EQ(t.p.store.loggedCount, 5);
    EXPECT_EQ(t.p.filtered.length, 3);
    EXPECT_EQ(t.p.filtered.entries[3], 5);
    EXPECT_EQ(t.p.store.viewCount, 3);
    EXPECT_EQ(t.p.store.viewCursor, 3);

    // One that fails stays out of the view; the shown ticket stays.
    t.p.store.viewCursor = 2;
    // 13 is missing, so ticket 6 is stored without entering the list. The cursor stays at position
    // 2, which is ticket 3; the edit below depends on that.
    t.SetWork({1, 2, 3, 4, 5, 7});
    LogWorkTicket(t.p, t.p.ticketAction);
    EXPECT_EQ(t.p.store.loggedCount, 6);
    EXPECT_EQ(t.p.filtered.length, 3);
    EXPECT_EQ(t.p.store.viewCount, 3);
    EXPECT_EQ(t.p.store.viewCursor, 2);

    // Editing the second filtered ticket (ticket 3) so that it no longer passes.
    t.p.ticketAction = TicketAction::Edit;
    t.SetWork({2, 4, 6, 8, 10, 12});
    LogWorkTicket(t.p, t.p.ticketAction);
    EXPECT_EQ(StoredTicket(t.p, 3), (Numbers{2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(t.p.store.loggedCount, 6);
    EXPECT_EQ(t.p.filtered.length, 2);  // tickets 1 and 5
    EXPECT_EQ(t.p.store.viewCount, 2);
    // The list is now 1, 5, so position 2 means ticket 5, where before it meant ticket 3.
    EXPECT_EQ(t.p.store.viewCursor, 2);

    // Editing ticket 1 out of the list leaves ticket 5 alone in it.
    t.p.store.viewCursor = 1;
    // The work ticket still holds 2, 4, 6, 8, 10, 12 from the last edit. Logging it again
    // overwrites ticket 1, the one at position 1, with numbers that fail the filter.
    LogWorkTicket(t.p, t.p.ticketAction);
    EXPECT_EQ(t.p.filtered.length, 1);
    EXPECT_EQ(t.p.filtered.entries[1], 5);
    EXPECT_EQ(t.p.store.viewCursor, 1);

    // When nothing passes any more the view is all tickets, at the edited one.
    LogWorkTicket(t.p, t.p.ticketAction);
    // Ticket 5 was the one entry left, so this edit hit it. With the list empty, positions count
    // all six tickets and the cursor goes from 1 to 5 to stay on the same ticket.
    EXPECT_EQ(StoredTicket(t.p, 5), (Numbers{2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(t.p.filtered.length, 0);
    EXPECT_EQ(t.p.store.viewCount, 6);
    EXPECT_EQ(t.p.store.viewCursor, 5);
}

TEST(LogWorkTicket, GenerationLeavesTheFilteringToTheEnd) {
    LoggedStoreRig t(2);
    SetFilter(t.p, filtermode::kEveryIn, {7, 13});
    t.p.ticketAction = TicketAction::Generate;
    t.SetWork({7, 13, 20, 30, 40, 45});
    LogWorkTicket(t.p, t.p.ticketAction);
    // The ticket holds both marks, yet it is not listed; under Generate the view counts the stored
    // tickets until the dialog refilters at its end.
    EXPECT_EQ(t.p.filtered.length, 0);
    EXPECT_EQ(t.p.store.viewCount, 3);
    EXPECT_EQ(t.p.store.viewCursor, 3);
}

// --- The Generate dialog ---------------------------------------------------

namespace {

// The tickets screen as it calls Generate.
struct GenerateRig : LoggedStoreRig {
    explicit GenerateRig(int count, int pick = 6, int largest = 49)
        : LoggedStoreRig(count, pick, largest) {
        p.ticketAction = TicketAction::Generate;
        p.ticketsView.operationLabel = "Gen";
        p.helpTopic = HelpTopic::PickingTickets;
    }
};

// Takes the characters of a row in the last presented frame and drops the colour byte. Screen
// column c ends at index c - 1 of the string.
std::string PresentedRow(const Rig& r, int row) {
    std::string out;
    for (int c = 1; c <= kScreenCols; ++c)
        out += static_cast<char>(r.console.lastPresented[(row - 1) * kScreenCols + c - 1] & 0xFF);
    return out;
}

}  // namespace

TEST(GenerateTickets, OffersTheFreePlacesAndRefusesMore) {
    GenerateRig g(994);
    g.r.input.Type("7");
    g.r.input.Key(key::kEnter);
    // The field takes no count above the free places, 1000 - 994 = 6. After refusing 7 it waits
    // for more input, and the empty script then throws. The exception leaves the dialog open,
    // which is why it can be read from the screen below.
    EXPECT_THROW(GenerateTickets(g.p), ScriptExhausted);  // still waiting in the field

    // The refused 7 is gone from the field at row 13, column 52.
    EXPECT_TRUE(RowsAre(g.p, 10, 17, R"(
        |╔═════════════════════════════════════════════╗|
        |║               GENERATE TICKETS              ║|
        |║                                             ║|
        |║       Enter Total Tickets to LOG            ║|
        |║                                             ║|
        |║                  ( Max 6 )                  ║|
        |╚═════════════════════════════════════════════╝|
    )"));
    EXPECT_EQ(g.r.Fg(11, 33), g.p.kit.scheme.titleFg);
    EXPECT_EQ(g.r.Fg(15, 36), g.p.kit.scheme.textFg);
    EXPECT_EQ(g.r.Bg(15, 36), g.p.kit.scheme.windowBg);
    EXPECT_EQ(g.r.Beeps(), 1);
    EXPECT_EQ(g.p.kit.form.fieldText[1], "");
    EXPECT_EQ(g.p.store.loggedCount, 994);
}

TEST(GenerateTickets, RefusesSilentlyAfterAClick) {
    GenerateRig g(994);
    g.r.input.Type("7");
    // A click outside the dialog hands in the count like Enter does, but a refusal makes no beep
    // here.
    g.r.input.Click(20, 10);
    EXPECT_THROW(GenerateTickets(g.p), ScriptExhausted);
    EXPECT_EQ(g.r.Beeps(), 0);
    EXPECT_EQ(g.p.kit.form.fieldText[1], "");
    EXPECT_EQ(g.p.store.loggedCount, 994);
}

TEST(GenerateTickets, FillsTheStoreToExactlyAThousand) {
    GenerateRig g(994);
    g.r.input.Type("7");
    g.r.input.Key(key::kEnter);
    // The same dialog call takes the second count after the refusal; 6 is exactly the room left
    // and must be accepted.
    g.r.input.Type("6");
    g.r.input.Key(key::kEnter);
    GenerateTickets(g.p);
    EXPECT_EQ(g.r.Beeps(), 1);
    EXPECT_EQ(g.p.store.loggedCount, 1000);
    EXPECT_EQ(g.p.store.viewCount, 1000);
    EXPECT_EQ(g.p.store.viewCursor, 1000);
    EXPECT_EQ(g.p.store.ticketsChanged, ChangeMark::Changed);
    for (int t = 995; t <= 1000; ++t) {
        Numbers n = StoredTicket(g.p, t);
        EXPECT_TRUE(StrictlyAscending(n) && InRange(g.p, n)) << ::testing::PrintToString(n);
    }
}

TEST(GenerateTickets, GeneratesAndShowsEveryTicketInThePanel) {
    GenerateRig g(0);
    SetColor(g.p.kit, 15, 4);
    PrintCentered(g.p.kit, 2, " 0 FILTERED TICKETS ");  // an old banner
    g.r.input.Type("12");
    g.r.input.Key(key::kEnter);
    GenerateTickets(g.p);

    EXPECT_EQ(g.r.Row(2, 26, 30), std::string(30, ' '));
    ASSERT_EQ(g.p.store.loggedCount, 12);
    EXPECT_EQ(g.p.store.viewCount, 12);
    EXPECT_EQ(g.p.store.viewCursor, 12);
    EXPECT_EQ(g.p.store.ticketsChanged, ChangeMark::Changed);
    EXPECT_EQ(g.Tickets1000Hz(), 12);
    for (int t = 1; t <= 12; ++t) {
        Numbers n = StoredTicket(g.p, t);
        EXPECT_TRUE(StrictlyAscending(n) && InRange(g.p, n)) << ::testing::PrintToString(n);
    }
    // The newest ticket on row 21, each older one two rows higher; nine fit.
    for (int k = 0; k < 9; ++k) {
        // k = 0 is ticket 12 on row 21 and k = 8 is ticket 4 on row 5, the top of the panel.
        // Tickets 1 to 3 have scrolled out.
        const int row = 21 - 2 * k;
        SCOPED_TRACE(row);
        EXPECT_TRUE(g.r.TextAt(row, 4, "Gen")) << g.r.Dump();
        EXPECT_EQ(PanelNumbers(g.r, row, 6), AsPanel(StoredTicket(g.p, 12 - k)));
        EXPECT_TRUE(g.r.TextAt(row, 34, "*"));
        EXPECT_EQ(g.r.Row(row - 1, 4, 31), std::string(31, ' '));
    }
    EXPECT_TRUE(g.p.kit.scroll.shown);
    // While it ran the line on row 24 said what was going on; at the end it is gone.
    EXPECT_TRUE(
        RowsAre(g.r.console.lastPresented, 24, 21, "|Generating and Logging 12 VARNEK Tickets|"));
    EXPECT_EQ(g.r.Row(24, 2, 78), std::string(78, ' '));
    EXPECT_EQ(g.r.Row(23, 2, 78), std::string(78, ' '));
}

TEST(GenerateTickets, PickSevenPanelColumns) {
    GenerateRig g(0, 7, 99);
    g.r.input.Type("2");
    g.r.input.Key(key::kEnter);
    GenerateTickets(g.p);
    ASSERT_EQ(g.p.store.loggedCount, 2);
    EXPECT_EQ(PanelNumbers(g.r, 21, 7), AsPanel(StoredTicket(g.p, 2)));
    EXPECT_EQ(PanelNumbers(g.r, 19, 7), AsPanel(StoredTicket(g.p, 1)));
}

TEST(GenerateTickets, EmptyZeroAndEscCancel) {
    const struct {
        const char* name;
        std::string typed;
        int key;
    } cases[] = {{"empty", "", key::kEnter},
                 {"zero", "0", key::kEnter},
                 {"Esc", "", key::kEsc},
                 {"Esc after a count", "12", key::kEsc},
                 {"Q after a count", "5", 'q'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GenerateRig g(10);
        // Something in the ticket panel under the dialog's left part.
        SetColor(g.p.kit, 14, 1);
        for (int row = 10; row <= 18; ++row)
            PrintAt(g.p.kit, row, 17, std::string(19, 'x'));
        // The copy is taken before the menu text is printed, because the two are treated
        // differently: the ticket panel comes back as it was, while the menu's place stays empty.
        const CellBuffer before(g.p.kit.screen.cells.begin(), g.p.kit.screen.cells.end());
        PrintAt(g.p.kit, 19, 40, "Print Tickets");  // the ticket menu makes way
        g.r.input.Type(c.typed);
        g.r.input.Key(c.key);
        GenerateTickets(g.p);
        EXPECT_EQ(g.p.store.loggedCount, 10);
        EXPECT_EQ(g.p.store.ticketsChanged, ChangeMark::Saved);
        EXPECT_EQ(g.Tickets1000Hz(), 0);
        for (int row = 10; row <= 18; ++row)
            EXPECT_EQ(g.r.Row(row, 17, 19), std::string(19, 'x')) << g.r.Dump();
        // Row 12, column 20 is index 11 * 80 + 19. Comparing the whole cell covers the colour as
        // well as the x.
        EXPECT_EQ(g.p.kit.screen.At(12, 20), before[11 * 80 + 19]);
        EXPECT_FALSE(g.r.OnScreen("GENERATE"));
        EXPECT_FALSE(g.r.OnScreen("Print Tickets"));
        EXPECT_EQ(g.r.Row(24, 2, 78), std::string(78, ' '));
    }
}

TEST(GenerateTickets, ClicksOnTheUpDnButtonsBrowse) {
    // A click on a button browses and leaves the dialog waiting; one elsewhere hands in the typed
    // 3. With one ticket there are no buttons, so a click where Up would be counts as elsewhere.
    const struct {
        const char* name;
        int tickets, row, col;
        bool generates;
    } cases[] = {{"Up", 10, 4, 70, false},
                 {"Dn", 10, 6, 68, false},
                 {"Dn, last column", 10, 6, 75, false},
                 {"beside Up", 10, 4, 67, true},
                 {"below the box", 10, 8, 70, true},
                 {"one ticket, no buttons", 1, 4, 70, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GenerateRig g(c.tickets);
        g.p.store.viewCursor = c.tickets == 1 ? 1 : 5;
        g.r.input.Type("3");
        g.r.input.Click(c.row, c.col);
        // Needed to leave the dialog in the browsing cases. Where the click already starts
        // generation it stays in the queue, which the Done check uses.
        g.r.input.Key(key::kEsc);
        GenerateTickets(g.p);
        if (c.generates) {
            EXPECT_EQ(g.p.store.loggedCount, c.tickets + 3);
            EXPECT_FALSE(g.r.input.Done());  // the Esc was never needed
        } else {
            EXPECT_EQ(g.p.store.loggedCount, c.tickets);
            EXPECT_EQ(g.p.store.viewCursor, c.row == 4 ? 6 : 4);
        }
    }
}

TEST(GenerateTickets, ArrowKeysBrowseWhileTheDialogIsOpen) {
    GenerateRig g(10);
    g.p.store.viewCursor = 1;
    g.r.input.Key(key::kDown);  // wraps to the last ticket
    g.r.input.Key(key::kDown);
    g.r.input.Key(key::kUp);
    g.r.input.Key(key::kDown);
    g.r.input.Key(key::kEsc);
    GenerateTickets(g.p);
    // Down lowers the number and Up raises it; the walk is 1, 10, 9, 10, 9.
    EXPECT_EQ(g.p.store.viewCursor, 9);
    EXPECT_EQ(g.p.store.loggedCount, 10);
}

TEST(GenerateTickets, EscDuringGenerationStopsAndKeepsTheLoggedTickets) {
    const struct {
        const char* name;
        std::vector<int> pending;
        int logged;
    } cases[] = {{"Esc at once", {key::kEsc}, 0},
                 {"other keys are ignored", {'x', key::kDown, key::kEsc}, 2},
                 {"no Esc", {'x', 'y'}, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GenerateRig g(3);
        g.r.input.Type("20");
        g.r.input.Key(key::kEnter);
        // These keys are waiting while the run is under way, and one is read before each ticket.
        // Esc in first place leaves 0 tickets; x, Down, Esc lets two through; when the keys are
        // used up the run goes on to 20.
        g.r.input.ThenPending(c.pending);
        GenerateTickets(g.p);
        EXPECT_EQ(g.p.store.loggedCount, 3 + c.logged);
        EXPECT_EQ(g.Tickets1000Hz(), c.logged);
        EXPECT_EQ(g.p.store.viewCursor, 3 + c.logged);
        for (int t = 4; t <= 3 + c.logged; ++t)
            EXPECT_TRUE(StrictlyAscending(StoredTicket(g.p, t)));
        EXPECT_EQ(g.r.Row(24, 2, 78), std::string(78, ' '));
    }
}

TEST(GenerateTickets, ClearsAPendingQuickPick) {
    // The second case stops before the first ticket and still clears both flags, so clearing does
    // not depend on a ticket being logged.
    const struct {
        std::vector<int> pending;
        int logged;
    } cases[] = {{{}, 2}, {{key::kEsc}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        GenerateRig g(3);
        g.p.ticketsView.quickPickPending = true;
        g.p.ticketsView.quickPickFiltered = true;
        g.r.input.Type("2");
        g.r.input.Key(key::kEnter);
        g.r.input.ThenPending(c.pending);
        GenerateTickets(g.p);
        EXPECT_FALSE(g.p.ticketsView.quickPickPending);
        EXPECT_FALSE(g.p.ticketsView.quickPickFiltered);
        EXPECT_EQ(g.p.store.loggedCount, 3 + c.logged);
    }
}

TEST(GenerateTickets, TitleNamesAnInFilter) {
    const struct {
        int mode;
        bool active;
        const char* titleRow;  // row 11 of the dialog, the title centred on the screen
    } cases[] = {
        {filtermode::kEveryIn, true, "|║          GENERATE FILTERED TICKETS          ║|"},
        {filtermode::kAnyIn, true, "|║          GENERATE FILTERED TICKETS          ║|"},
        {filtermode::kEveryOut, true, "|║               GENERATE TICKETS              ║|"},
        {filtermode::kAnyOut, true, "|║               GENERATE TICKETS              ║|"},
        {filtermode::kEveryIn, false, "|║               GENERATE TICKETS              ║|"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        GenerateRig g(3);
        SetFilter(g.p, c.mode, {7, 13}, c.active);
        // With no input queued the call throws as soon as it waits, and the dialog stays readable.
        // Out filters get the plain title, in keeping with their not steering the draw.
        EXPECT_THROW(GenerateTickets(g.p), ScriptExhausted);
        EXPECT_TRUE(RowsAre(g.p, 11, 17, c.titleRow));
    }
}

TEST(GenerateTickets, RefiltersAtTheEnd) {
    GenerateRig g(3);
    g.Put(1, {7, 13, 20, 30, 40, 45});
    g.Put(2, {1, 2, 3, 4, 5, 6});
    g.Put(3, {1, 2, 3, 4, 5, 8});
    SetFilter(g.p, filtermode::kEveryIn, {7, 13});
    FilterTickets(g.p, FilterScope::All);
    ASSERT_EQ(g.p.filtered.length, 1);
    g.p.store.viewCursor = 1;

    g.r.input.Type("10");
    g.r.input.Key(key::kEnter);
    GenerateTickets(g.p);

    EXPECT_EQ(g.p.store.loggedCount, 13);
    // While they were made, each new ticket was the current one as it was
    // logged: the last screen shown during the run showed ticket 12 or 13.
    const std::string row4 = PresentedRow(g.r, 4);
    // Index 48 is screen column 49, where the number of the current ticket is shown; atoi skips
    // leading blanks. The numbers in row 6 start at column 41 and stand four apart.
    const int current = std::atoi(row4.substr(48, 3).c_str());
    ASSERT_TRUE(current == 12 || current == 13) << row4;
    const std::string row6 = PresentedRow(g.r, 6);
    std::string shown;
    for (int i = 0; i < 6; ++i)
        shown += row6.substr(40 + 4 * i, 2) + "|";
    EXPECT_EQ(shown, AsPanel(StoredTicket(g.p, current))) << row6;
    ASSERT_EQ(g.p.filtered.length, 11);  // ticket 1 and all ten new ones
    EXPECT_EQ(g.p.filtered.entries[1], 1);
    // Tickets 2 and 3 fail, so the new tickets 4 to 13 follow ticket 1 directly: entry 2 is ticket
    // 4 and entry 11 is ticket 13.
    for (int k = 2; k <= 11; ++k)
        EXPECT_EQ(g.p.filtered.entries[k], k + 2);
    EXPECT_EQ(g.p.store.viewCount, 11);
    EXPECT_EQ(g.p.store.viewCursor, 11);
    // A two-digit count makes the banner a character longer, so centred it starts in column 30
    // rather than 31.
    EXPECT_TRUE(g.r.TextAt(2, 30, " 11 FILTERED TICKETS ")) << g.r.Dump();
}

TEST(GenerateTickets, EscWithAFilterStillRebuildsTheList) {
    GenerateRig g(3);
    g.Put(1, {7, 13, 20, 30, 40, 45});
    g.Put(3, {7, 13, 21, 30, 40, 45});
    SetFilter(g.p, filtermode::kEveryIn, {7, 13});
    FilterTickets(g.p, FilterScope::All);
    ASSERT_EQ(g.p.filtered.length, 2);
    g.r.input.Type("10");
    g.r.input.Key(key::kEnter);
    // The x lets one ticket through and Esc stops the run. The new ticket holds both marks because
    // the filter steers the draw, so the list becomes 1, 3, 4.
    g.r.input.ThenPending({'x', key::kEsc});
    GenerateTickets(g.p);
    EXPECT_EQ(g.p.store.loggedCount, 4);
    EXPECT_EQ(g.p.filtered.length, 3);
    EXPECT_EQ(g.p.store.viewCursor, 3);
}

// --- Quick pick ------------------------------------------------------------

TEST(QuickPick, ShowsATicketThatCanBeLoggedWhileThereIsRoom) {
    // At 1000 tickets the quick pick is still drawn and shown, but there is no place left to log
    // it, so it is not pending.
    const struct { int tickets, pending; } cases[] = {{0, 1}, {999, 1}, {1000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tickets);
        LoggedStoreRig t(c.tickets);
        QuickPick(t.p);
        EXPECT_TRUE(t.r.TextAt(21, 4, "VARNEK"));
        EXPECT_EQ(PanelNumbers(t.r, 21, 6), AsPanel(WorkNumbers(t.p)));
        EXPECT_TRUE(StrictlyAscending(WorkNumbers(t.p)));
        EXPECT_EQ(t.p.ticketsView.quickPickPending, c.pending);
        EXPECT_EQ(t.p.store.loggedCount, c.tickets);  // shown, not logged
        EXPECT_EQ(t.Tickets1000Hz(), 1);
    }
}

TEST(QuickPick, TellsWhenAnInFilterSteeredIt) {
    const Numbers sixMarks = {3, 11, 19, 28, 36, 44};
    const struct {
        const char* name;
        int mode;
        bool active, filtered;
    } cases[] = {{"every in", filtermode::kEveryIn, true, true},
                 {"any in", filtermode::kAnyIn, true, true},
                 {"every out", filtermode::kEveryOut, true, false},
                 {"switched off", filtermode::kEveryIn, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedStoreRig t(5);
        SetFilter(t.p, c.mode, sixMarks, c.active);
        QuickPick(t.p);
        EXPECT_EQ(t.p.ticketsView.quickPickFiltered, c.filtered);
        // Six marks in a Pick 6 game leave a single possible ticket, so the numbers can be
        // compared exactly. Any In promises just one mark and cannot be checked this way.
        if (c.mode == filtermode::kEveryIn && c.active) {
            EXPECT_EQ(WorkNumbers(t.p), sixMarks);
        }
    }
}
