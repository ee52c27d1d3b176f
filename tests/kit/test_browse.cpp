/*
 * Feeds one scripted key or click at a time into BrowseTickets and checks where the ticket cursor
 * lands, what beeps or sounds, and what appears on screen. Each test first sets up a rig, through
 * TicketsScreen or the BrowseCheckScreen fixture, then queues input and calls Browse, which reads
 * the event and passes on the store's cursor and count. The two screens share the browsing rules
 * but differ in the callback that shows a ticket and in where the scroll box stands. The box has
 * to be drawn before a click can hit a button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/CheckTickets.h"
#include "kit/Browse.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "support/Rig.h"
#include "tickets/TicketPanel.h"

namespace {

// Extended keys arrive as the negated PC scan code, so they cannot be mistaken for characters such
// as 13 or 27.
constexpr int kUp = -72, kDown = -80, kPgUp = -73, kPgDn = -81, kHome = -71, kEnd = -79;

// The tickets screen with a view of n Pick 6 tickets; ticket t holds
// t % 40 + 1 to t % 40 + 6.
void TicketsScreen(Rig& r, int n) {
    // Browse chooses its way of showing a ticket by this value, so it has to be set before any key
    // is handled.
    r.p.screenContext = ScreenContext::Tickets;
    ClearBlock(r.p.kit, 1, 1, 25, 80, r.p.kit.scheme.screenAttr);
    TicketStore& s = r.p.store;
    // The remainder keeps every number between 1 and 45: ticket 17 holds 18 to 23, and ticket 40
    // starts over with 1 to 6.
    for (int t = 1; t <= n; ++t)
        for (int i = 1; i <= 6; ++i)
            s.At(t, i) = static_cast<std::int16_t>(t % 40 + i);
    s.loggedCount = n;
    s.viewCount = n;
    // The cursor starts on the last ticket, or at 0 when there are none. Tests that need another
    // start overwrite it after this call.
    s.viewCursor = n;
    if (n >= 2) DrawScrollButtons(r.p.kit, 3, 67);
}

// One key or click as the screens hand it over: read it, then browse with the
// screen's own way of showing a ticket.
void Browse(Rig& r) {
    // BrowseTickets is given no key as an argument, so the event must already be in the kit when
    // it is called.
    GetKeyEvent(r.p.kit);
    // The winnings screen passes a fourth argument. While it is false, browsing is refused: keys
    // beep and clicks do nothing.
    if (r.p.screenContext == ScreenContext::Winnings)
        BrowseTickets(
            r.p.kit, {r.p.store.viewCursor, r.p.store.viewCount}, [&r] { ShowJudgedTicket(r.p); },
            r.p.win.winningNumbersComplete);
    else
        BrowseTickets(r.p.kit, {r.p.store.viewCursor, r.p.store.viewCount},
                      [&r] { ShowCurrentTicket(r.p); });
}

}  // namespace

// The box is five rows by ten columns, so its far corners are at offsets 4 and 9. The numbers are
// code page 437 line characters, and two positions are tried to show that nothing is tied to one
// screen.
TEST(ScrollButtons, BoxStandsWhereTheScreenHasIt) {
    struct Case {
        int top, left;
    };
    for (const Case c : {Case{3, 67}, Case{12, 61}}) {
        SCOPED_TRACE(c.top);
        Rig r;
        DrawScrollButtons(r.p.kit, c.top, c.left);
        EXPECT_TRUE(r.p.kit.scroll.shown);
        EXPECT_EQ(r.p.kit.scroll.top, c.top);
        EXPECT_EQ(r.p.kit.scroll.left, c.left);
        const Screen& s = r.p.kit.screen;
        EXPECT_EQ(s.CharAt(c.top, c.left), 218);
        EXPECT_EQ(s.CharAt(c.top, c.left + 9), 191);
        EXPECT_EQ(s.CharAt(c.top + 4, c.left), 192);
        EXPECT_EQ(s.CharAt(c.top + 4, c.left + 9), 217);
        EXPECT_EQ(r.Row(c.top + 2, c.left, 10), "\xC6" + std::string(8, '\xCD') + "\xB5");
        EXPECT_EQ(r.Fg(c.top + 2, c.left), r.p.kit.scheme.textFg);
        // A text cell keeps only three bits of background here, so the scheme's colour is masked
        // before comparing.
        EXPECT_EQ(r.Bg(c.top + 2, c.left), r.p.kit.scheme.screenBg & 7);
        EXPECT_TRUE(r.TextAt(c.top + 1, c.left + 1, "  Up \x18  "));
        EXPECT_TRUE(r.TextAt(c.top + 3, c.left + 1, "  Dn \x19  "));
        EXPECT_EQ(r.Bg(c.top + 1, c.left + 3), r.p.kit.scheme.windowBg);
        // The arrow is the sixth character of the label, which begins one column inside the box: 1
        // + 5 gives offset 6.
        EXPECT_EQ(r.Fg(c.top + 1, c.left + 6), r.p.kit.scheme.hotKeyFg);
        EXPECT_EQ(r.Bg(c.top + 1, c.left + 6), r.p.kit.scheme.arrowBg);
        EXPECT_EQ(r.Fg(c.top + 3, c.left + 6), r.p.kit.scheme.hotKeyFg);
    }
}

// Up raises the ticket number and Down lowers it. Page keys move by ten, and a page that would
// pass an end lands exactly on the opposite end: 95 + 10 gives 1, not 5, and 5 - 10 gives 100.
// Reaching the end exactly, as in 90 + 10, does not wrap.
TEST(BrowseTickets, KeysStepThroughAHundredTicketsAndWrap) {
    struct Case {
        int from;
        int key;
        int to;
    };
    const std::vector<Case> cases = {
        {100, kUp, 1},   {50, kUp, 51},   {50, kDown, 49},  {1, kDown, 100},  {50, kHome, 1},
        {50, kEnd, 100}, {95, kPgUp, 1},  {90, kPgUp, 100}, {50, kPgUp, 60},  {5, kPgDn, 100},
        {11, kPgDn, 1},  {50, kPgDn, 40}, {1, kHome, 1},    {100, kEnd, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " key " + std::to_string(c.key));
        Rig r;
        TicketsScreen(r, 100);
        r.p.store.viewCursor = c.from;
        r.input.Key(c.key);
        Browse(r);
        EXPECT_EQ(r.p.store.viewCursor, c.to);
        EXPECT_EQ(r.Beeps(), 0);
    }
}

TEST(BrowseTickets, OtherKeysBeepAndStay) {
    for (int k : {int{'x'}, 13, 27, -77, -75}) {
        Rig r;
        TicketsScreen(r, 100);
        r.p.store.viewCursor = 40;
        r.input.Key(k);
        Browse(r);
        EXPECT_EQ(r.p.store.viewCursor, 40);
        EXPECT_EQ(r.Beeps(), 1);
    }
}

// Starting from 40, a result of 41 means Up was hit, 39 means Dn, and 40 means the click missed.
// The misses cover the side borders, the dividing row and the top and bottom edges; unlike a wrong
// key, a miss is silent.
TEST(BrowseTickets, ClicksOnTheUpAndDnButtons) {
    struct Case {
        int row, col;
        int to;
    };
    // The box is at rows 3-7, columns 67-76; its buttons are rows 4 and 6,
    // columns 68-75.
    const std::vector<Case> cases = {
        {4, 68, 41}, {4, 75, 41}, {6, 68, 39}, {6, 75, 39}, {4, 67, 40},
        {4, 76, 40}, {5, 70, 40}, {3, 70, 40}, {7, 70, 40}, {12, 20, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        Rig r;
        TicketsScreen(r, 100);
        r.p.store.viewCursor = 40;
        r.input.Click(c.row, c.col);
        Browse(r);
        EXPECT_EQ(r.p.store.viewCursor, c.to);
        EXPECT_EQ(r.Beeps(), 0);
    }
}

TEST(BrowseTickets, HeldUpButtonStepsEveryTwoTicks) {
    Rig r;
    TicketsScreen(r, 100);
    r.p.store.viewCursor = 98;
    const auto ticks = r.clock.ticks;
    r.input.Click(4, 70, 4);  // seen held by the read of the click and three more
    Browse(r);
    EXPECT_EQ(r.p.store.viewCursor, 2) << "99, 100, then round to 1 and 2";
    // Four steps at two ticks each make eight ticks.
    EXPECT_EQ(r.clock.ticks - ticks, 8u);
    EXPECT_FALSE(r.console.pointerVisible);
}

// With fewer than two tickets there is nowhere to go. The four keys give four beeps, and the
// clicks must leave that count alone even when the button is held. With no tickets the cursor has
// to stay at 0 instead of wrapping to 1.
TEST(BrowseTickets, SingleTicketRefusesKeysAndIgnoresClicks) {
    for (int n : {1, 0}) {
        SCOPED_TRACE(std::to_string(n) + " tickets");
        Rig r;
        TicketsScreen(r, n);
        for (int k : {kUp, kDown, kPgUp, kHome}) {
            r.input.Key(k);
            Browse(r);
        }
        EXPECT_EQ(r.Beeps(), 4);
        r.input.Click(4, 70);
        Browse(r);
        r.input.Click(6, 70, 3);
        Browse(r);
        EXPECT_EQ(r.Beeps(), 4);
        EXPECT_EQ(r.p.store.viewCursor, n);
    }
}

// Page Up takes 7 to 17, whose numbers are 17 + 1 to 17 + 6. Checking the drawn text proves that
// the callback ran after the cursor had moved.
TEST(BrowseTickets, TicketsScreenShowsTheTicketSteppedTo) {
    Rig r;
    TicketsScreen(r, 100);
    r.p.store.viewCursor = 7;
    r.input.Key(kPgUp);
    Browse(r);
    ASSERT_EQ(r.p.store.viewCursor, 17);
    EXPECT_EQ(r.p.store.cursorTicket, 17);
    EXPECT_TRUE(r.TextAt(6, 41, "18  19  20  21  22  23")) << r.Dump();
}

// The winnings screen with three tickets and the draw 1 2 3 4 5 6; ticket 2
// matches three numbers and wins.
struct BrowseCheckScreen : ::testing::Test {
    Rig r;
    void SetUp() override {
        r.p.screenContext = ScreenContext::Winnings;
        TicketStore& s = r.p.store;
        const std::vector<std::vector<int>> tickets = {
            {30, 31, 32, 33, 34, 35}, {1, 2, 3, 20, 21, 22}, {40, 41, 42, 43, 44, 45}};
        // The store counts tickets and numbers from 1 while the table counts from 0, hence the two
        // subtractions.
        for (int t = 1; t <= 3; ++t)
            for (int i = 1; i <= 6; ++i)
                s.At(t, i) = static_cast<std::int16_t>(
                    tickets[static_cast<size_t>(t - 1)][static_cast<size_t>(i - 1)]);
        s.loggedCount = s.viewCount = 3;
        s.viewCursor = 1;
        for (int k = 1; k <= 6; ++k)
            r.p.win.winningNumbers[k] = k;
        r.p.win.bonusCount = 0;
        // Ticket 2 holds 1, 2 and 3, so it just reaches this limit; the other two tickets match
        // nothing.
        r.p.win.winMatches = 3;
        DrawScrollButtons(r.p.kit, 12, 61);
    }
};

// The click is on the Up button, so only the incomplete numbers can be what stops it. The beep
// count stays at the one from the key.
TEST_F(BrowseCheckScreen, WhileTheNumbersAreIncompleteKeysBeepAndClicksDoNothing) {
    r.p.win.winningNumbersComplete = false;
    r.input.Key(kUp);
    Browse(r);
    EXPECT_EQ(r.Beeps(), 1);
    r.input.Click(13, 64);
    Browse(r);
    EXPECT_EQ(r.Beeps(), 1);
    EXPECT_EQ(r.p.store.viewCursor, 1);
}

TEST_F(BrowseCheckScreen, SteppingToAWinnerPlaysItsMatchRun) {
    r.p.win.winningNumbersComplete = true;
    r.input.Click(13, 64);  // "Up" of the box at 12, 61
    Browse(r);
    EXPECT_EQ(r.p.store.viewCursor, 2);
    EXPECT_TRUE(r.p.win.isWinner);
    // One tone for each of the three matches, rising by 200 each time.
    const std::vector<ScriptedSound::Played> run = {{200, 2}, {400, 2}, {600, 2}};
    EXPECT_EQ(r.sound.tones, run);

    r.input.Key(kUp);
    Browse(r);
    EXPECT_EQ(r.p.store.viewCursor, 3);
    EXPECT_FALSE(r.p.win.isWinner);
    EXPECT_EQ(r.sound.tones, run) << "a ticket that does not win is silent";

    // End keeps the cursor on ticket 3, which is silent. Dn then returns to ticket 2 and plays its
    // three tones again, making six in all.
    r.input.Key(kEnd);
    Browse(r);
    r.input.Click(15, 64);  // "Dn"
    Browse(r);
    EXPECT_EQ(r.p.store.viewCursor, 2);
    EXPECT_EQ(r.sound.tones.size(), 6u);
}

// Row 4, column 70 is the Up button on the tickets screen, but here the box starts at row 12, so
// the click must miss.
TEST_F(BrowseCheckScreen, TicketsScreenBoxPositionIsNotAButtonHere) {
    r.p.win.winningNumbersComplete = true;
    r.input.Click(4, 70);
    Browse(r);
    EXPECT_EQ(r.p.store.viewCursor, 1);
}
