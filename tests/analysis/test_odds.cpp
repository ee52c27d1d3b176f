/*
 * Checks the odds against numbers worked out beforehand, first as plain figures and then as the
 * window that shows them. The figures come from OddsColumn and pass through ShownOdds, which turns
 * them into the whole numbers on screen. The window tests put ticket counts into the rig's store
 * and keys into its input before they call ShowOdds, which draws and then waits. When the scripted
 * keys run out, ScriptExhausted leaves ShowOdds with the window still on the screen, and that is
 * how its rows can be read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analysis/Odds.h"
#include "kit/Screen.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"

namespace {

// The column runs from matching all numbers downwards. Fractions are dropped and nothing below 1
// is shown: 5 of 6 from 49 is 13983816 / 258 = 54200.8, shown as 54200, and 3 of 6 with 100
// tickets is about 0.57, shown as 1.
std::vector<long long> Shown(int pick, int largest, double tickets) {
    GameDefinition g{pick, largest <= 9 ? 0 : 1, largest};
    std::vector<long long> out;
    for (double v : OddsColumn(g, tickets))
        out.push_back(ShownOdds(v));
    return out;
}

// The expected figures start at a full match and end at 2 numbers, so Pick 6 has five of them. A
// digit game has just one, the full match.
struct OddsCase {
    int pick, largest;
    double tickets;
    std::vector<long long> expected;
};

}  // namespace

TEST(Odds, ColumnsForPublishedAndEdgeGames) {
    const OddsCase cases[] = {
        {6, 49, 1, {13983816, 54200, 1032, 56, 7}},
        {6, 49, 100, {139838, 542, 10, 1, 1}},
        {3, 9, 1, {1000}},
        {3, 9, 3, {333}},
        {4, 9, 1, {10000}},
        {5, 39, 1, {575757, 3386, 102, 9}},
        {3, 36, 1, {7140, 72}},
        // Matching 3 of 7 from 12 is shown as 1: it would be harder than matching 4.
        {7, 12, 1, {792, 22, 3, 2, 1, 1}},
        // Only 3 other numbers exist: a ticket cannot miss 4 or 5 of its numbers.
        {7, 10, 1, {120, 5, 1, 1, 1, 1}},
        {7, 99, 1, {14887031544LL, 23116508, 169351, 3387, 152, 14}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.pick, c.largest, c.tickets), c.expected)
            << "Pick " << c.pick << " of " << c.largest << " with " << c.tickets << " tickets";
}

TEST(Odds, WindowShowsBothColumnsAndWaitsAgainAfterHelp) {
    Rig r;
    r.p.store.loggedCount = r.p.store.viewCount = 100;
    r.p.helpTopic = HelpTopic::OddsAndStatistics;  // as the ticket menu sets it
    // F1 opens the help and the next key closes it. That key must not close the odds window as
    // well: the window has to ask again, and finding no key left it throws.
    r.input.Key(key::kF1);
    r.input.Key('x');  // closes the help page
    EXPECT_THROW(ShowOdds(r.p), ScriptExhausted);
    EXPECT_TRUE(RowsAre(r.p, 7, 6, R"(
        |╔═══════════════════════════════════════════════════════════════════╗|
        |║   Actual Lottery Odds:                Odds with 100 tickets:      ║|
        |║                                                                   ║|
        |║   To match    Odds are 1 in           To match    Odds are 1 in   ║|
        |║   ─────────   ─────────────           ─────────   ─────────────   ║|
        |║   6 Numbers      13,983,816           6 Numbers         139,838   ║|
        |║   5 Numbers          54,200           5 Numbers             542   ║|
        |║   4 Numbers           1,032           4 Numbers              10   ║|
        |║   3 Numbers              56           3 Numbers               1   ║|
        |║   2 Numbers               7           2 Numbers               1   ║|
        |║                                                                   ║|
        |║                                                                   ║|
        |║                     Strike any key to continue                    ║|
        |╚═══════════════════════════════════════════════════════════════════╝|
    )"));
    // The cell at row 19, column 28 is the first letter of the line that asks for a key.
    EXPECT_EQ(r.Fg(19, 28), r.p.kit.scheme.titleFg);
}

TEST(Odds, AnyKeyClosesTheWindowAndRestoresTheScreen) {
    Rig r;
    r.p.store.loggedCount = r.p.store.viewCount = 1;
    // A colour pair and a text are put where the window will lie, so that restoring only the
    // characters, or only the colours, would be noticed.
    SetColor(r.p.kit, 4, 2);
    PrintAt(r.p.kit, 12, 20, "underneath");
    CellBuffer before(r.p.kit.screen.cells.begin(), r.p.kit.screen.cells.end());
    r.input.Key(' ');
    ShowOdds(r.p);
    EXPECT_EQ(CellBuffer(r.p.kit.screen.cells.begin(), r.p.kit.screen.cells.end()), before);
}

TEST(Odds, NoTicketsShowsOnlyTheActualOdds) {
    Rig r;
    // The rig's store is left without tickets and no key is scripted, so the wait throws at once
    // and leaves the window to be read.
    EXPECT_THROW(ShowOdds(r.p), ScriptExhausted);
    EXPECT_TRUE(r.TextAt(8, 10, "Actual Lottery Odds:"));
    EXPECT_FALSE(r.OnScreen("Odds with"));
    // Column 46 is where the heading of the second column stands when there are tickets.
    EXPECT_FALSE(r.TextAt(10, 46, "To match"));
}
