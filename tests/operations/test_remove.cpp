// Remove A Ticket and Duplicate Search, driven with scripted keys and clicks.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/Screen.h"
#include "operations/Filter.h"
#include "operations/Remove.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"
#include "tickets/TicketFixtures.h"
#include "tickets/TicketPanel.h"
#include "tickets/TicketsScreen.h"

namespace {

// Remove and Duplicate Search as the tickets screen calls them, with every
// frame kept, so that notices that are up only while they work can be seen.
struct RemoveRig : Rig {
    RemoveRig() {
        console.keepFrames = true;
        p.ticketsView.operationLabel = "Remove";
        p.helpTopic = HelpTopic::ManagingTickets;
    }
};

using fixture::AddTicket;
using fixture::UseGame;

using Numbers = std::vector<int>;

// Ticket t of ten distinct Pick 6 tickets.
Numbers TicketNumbers(int t) {
    return {t, 10 + t, 20 + t, 30 + t, 41, 42};
}

void AddTenTickets(Program& p) {
    for (int t = 1; t <= 10; ++t)
        AddTicket(p, TicketNumbers(t));
    p.store.ticketsChanged = ChangeMark::Changed;
}

Numbers Ticket(const Program& p, int t) {
    Numbers out;
    for (int pos = 1; pos <= p.game().pickSize; ++pos)
        out.push_back(p.store.At(t, pos));
    return out;
}

void Show(Program& p, int position) {
    p.store.viewCursor = position;
    ShowCurrentTicket(p);
}

void FilterWithAnyOf(Program& p, const Numbers& marks) {
    p.filter.mode = filtermode::kAnyIn;
    p.filter.markedCount = 0;
    for (int n : marks)
        p.filter.marked[++p.filter.markedCount] = static_cast<std::int16_t>(n);
    p.filter.active = true;
    FilterTickets(p, FilterScope::All);
}

// Ten tickets where only 3, 7 and 9 hold 48, with an Any Number In filter
// of 48 switched on.
void FilterTenTicketsBy48(Program& p) {
    for (int t = 1; t <= 10; ++t) {
        Numbers n = TicketNumbers(t);
        if (t == 3 || t == 7 || t == 9) n[5] = 48;
        AddTicket(p, n);
    }
    FilterWithAnyOf(p, {48});
}

// REMOVE A TICKET

TEST(RemoveTickets, AsksAboutTheShownTicketAndTheLoggedTickets) {
    RemoveRig r;
    AddTenTickets(r.p);
    Show(r.p, 5);
    r.input.Key('n');
    RemoveTickets(r.p);
    EXPECT_TRUE(RowsAre(r.console.lastPresented, 10, 17, R"(
        |╔════════════════════════════════════════════╗|
        |║                                            ║|
        |║           REMOVE Ticket Number 5 ?         ║|
        |║                                            ║|
        |║                   Yes/ No ▄                ║|
        |║                   ▀▀▀▀▀▀▀▀▀                ║|
        |║        REMOVE  All ▄Logged Tickets         ║|
        |║                ▀▀▀▀▀                       ║|
        |╚════════════════════════════════════════════╝|
    )"));
    EXPECT_EQ(r.p.store.loggedCount, 10);
}

TEST(RemoveTickets, CancelLeavesEveryTicket) {
    const std::vector<std::pair<int, int>> cancels = {{'N', 0}, {27, 0}, {0, 42}};
    for (auto [k, clickCol] : cancels) {
        RemoveRig r;
        AddTenTickets(r.p);
        Show(r.p, 5);
        if (k)
            r.input.Key(k);
        else
            r.input.Click(14, clickCol);
        RemoveTickets(r.p);
        EXPECT_EQ(r.p.store.loggedCount, 10);
        EXPECT_EQ(Ticket(r.p, 5), TicketNumbers(5));
        EXPECT_EQ(r.p.kit.screen.Text(12, 1, kScreenCols).find("REMOVE"), std::string::npos);
    }
}

TEST(RemoveTickets, RemovingTicketFiveOfTenRenumbersTheRest) {
    for (bool click : {false, true}) {
        RemoveRig r;
        AddTenTickets(r.p);
        r.p.store.ticketsChanged = ChangeMark::Saved;
        r.p.ticketsView.quickPickPending = true;
        Show(r.p, 5);
        if (click)
            r.input.Click(14, 38);
        else
            r.input.Key('y');
        RemoveTickets(r.p);
        EXPECT_EQ(r.p.store.loggedCount, 9);
        EXPECT_EQ(r.p.store.viewCount, 9);
        for (int t = 1; t <= 4; ++t)
            EXPECT_EQ(Ticket(r.p, t), TicketNumbers(t));
        for (int t = 5; t <= 9; ++t)
            EXPECT_EQ(Ticket(r.p, t), TicketNumbers(t + 1));
        EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Changed);
        EXPECT_FALSE(r.p.ticketsView.quickPickPending);
        EXPECT_NE(r.FrameShowing("Shuffling Tickets", 13, 32), -1);
        EXPECT_FALSE(r.p.kit.screen.Text(13, 1, kScreenCols).find("Shuffling") !=
                     std::string::npos);
        // The removed ticket in the work-ticket panel, without the logged mark.
        EXPECT_TRUE(r.TextAt(21, 4, "Remove")) << r.p.kit.screen.Text(21);
        EXPECT_TRUE(r.TextAt(21, 11, " 5  15  25  35  41  42")) << r.p.kit.screen.Text(21);
        EXPECT_NE(r.p.kit.screen.CharAt(21, 34), '*');
        // The shown ticket is now the former ticket 6.
        EXPECT_EQ(r.p.store.viewCursor, 5);
        EXPECT_EQ(r.p.store.cursorTicket, 5);
    }
}

TEST(RemoveTickets, RemovingTheLastTicketShufflesNothing) {
    RemoveRig r;
    AddTenTickets(r.p);
    Show(r.p, 10);
    r.input.Key('Y');
    RemoveTickets(r.p);
    EXPECT_EQ(r.p.store.loggedCount, 9);
    for (int t = 1; t <= 9; ++t)
        EXPECT_EQ(Ticket(r.p, t), TicketNumbers(t));
    EXPECT_EQ(r.FrameShowing("Shuffling Tickets"), -1);
    EXPECT_EQ(r.p.store.viewCursor, 9);
    EXPECT_EQ(r.p.store.cursorTicket, 9);
}

TEST(RemoveTickets, AllFilteredRemovesExactlyTheFilteredTickets) {
    RemoveRig r;
    FilterTenTicketsBy48(r.p);
    Show(r.p, 2);
    r.input.Key('a');
    RemoveTickets(r.p);
    EXPECT_NE(r.FrameShowing("Filtered Tickets", 16, 39), -1);
    EXPECT_NE(r.FrameShowing("Removing 3 Filtered Tickets", 24, 27), -1);
    EXPECT_EQ(r.p.store.loggedCount, 7);
    const int kept[] = {1, 2, 4, 5, 6, 8, 10};
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(Ticket(r.p, t), TicketNumbers(kept[t - 1])) << t;
    // The filter is still on and no ticket passes it now.
    EXPECT_TRUE(r.p.filter.active);
    EXPECT_EQ(r.p.filtered.length, 0);
    EXPECT_EQ(r.p.store.viewCount, 7);
    EXPECT_TRUE(r.TextAt(2, 31, " 0 FILTERED TICKETS "));
    EXPECT_TRUE(r.TextAt(24, 16, std::string(50, ' ')));
    EXPECT_GE(r.p.store.viewCursor, 1);
    EXPECT_LE(r.p.store.viewCursor, 7);
}

TEST(RemoveTickets, EscStopsBetweenFilteredRemovals) {
    RemoveRig r;
    FilterTenTicketsBy48(r.p);
    Show(r.p, 1);
    r.input.Key('A');
    r.input.ThenPending({'x', 27});  // a stray key is ignored, Esc stops
    RemoveTickets(r.p);
    EXPECT_EQ(r.p.store.loggedCount, 9);
    EXPECT_EQ(Ticket(r.p, 3), TicketNumbers(4));
    // What is left of the filtered tickets is filtered again.
    ASSERT_EQ(r.p.filtered.length, 2);
    EXPECT_EQ(r.p.filtered.entries[1], 6);
    EXPECT_EQ(r.p.filtered.entries[2], 8);
    EXPECT_TRUE(r.TextAt(2, 31, " 2 FILTERED TICKETS "));
}

TEST(RemoveTickets, AllWithoutAFilterEmptiesTheStoreAndMarksItUnchanged) {
    for (bool click : {false, true}) {
        RemoveRig r;
        AddTenTickets(r.p);
        Show(r.p, 4);
        if (click)
            r.input.Click(16, 35);
        else
            r.input.Key('A');
        RemoveTickets(r.p);
        EXPECT_EQ(r.p.store.loggedCount, 0);
        EXPECT_EQ(r.p.store.viewCount, 0);
        EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
        EXPECT_TRUE(r.TextAt(6, 40, std::string(25, ' ')));
        EXPECT_TRUE(r.TextAt(4, 50, std::string(5, ' ')));
        EXPECT_TRUE(r.TextAt(4, 58, std::string(7, ' ')));
    }
}

TEST(RemoveTickets, RemovingTheShownFilteredTicketRemovesThatTicket) {
    RemoveRig r;
    FilterTenTicketsBy48(r.p);
    Show(r.p, 2);  // ticket 7
    r.input.Key('y');
    RemoveTickets(r.p);
    EXPECT_EQ(r.p.store.loggedCount, 9);
    EXPECT_EQ(Ticket(r.p, 7), TicketNumbers(8));
    ASSERT_EQ(r.p.filtered.length, 2);
    EXPECT_EQ(r.p.filtered.entries[1], 3);
    EXPECT_EQ(r.p.filtered.entries[2], 8);
    EXPECT_EQ(r.p.store.viewCount, 2);
    EXPECT_EQ(r.p.store.viewCursor, 2);
}

TEST(RemoveTickets, OtherKeysBeep) {
    RemoveRig r;
    AddTenTickets(r.p);
    Show(r.p, 1);
    r.input.Key('x');
    r.input.Key('n');
    const int before = r.Beeps();
    RemoveTickets(r.p);
    EXPECT_EQ(r.Beeps(), before + 1);
    EXPECT_EQ(r.p.store.loggedCount, 10);
}

// DUPLICATE SEARCH

void AddTicketsWithDuplicates(Program& p) {
    for (int t = 1; t <= 10; ++t)
        AddTicket(p, t == 1 || t == 4 || t == 9 ? Numbers{1, 2, 3, 4, 5, 6} : TicketNumbers(t));
}

TEST(SearchDuplicates, ReportsEachDuplicateAndRemovesItOnYes) {
    RemoveRig r;
    AddTicketsWithDuplicates(r.p);
    Show(r.p, 1);
    r.input.Key('y');
    r.input.Key('Y');
    r.input.Key(' ');
    SearchDuplicates(r.p);

    const int first = r.FrameShowing("Ticket 4 is a Duplicate of Ticket 1", 16, 23);
    ASSERT_NE(first, -1);
    EXPECT_TRUE(RowsAre(r.console.frames[first], 10, 17, R"(
        |╔════════════════════════════════════════════╗|
        |║                                            ║|
        |║              Remove Ticket 4 ?             ║|
        |║                                            ║|
        |║                   Yes/ No ▄                ║|
        |║                   ▀▀▀▀▀▀▀▀▀                ║|
        |║     Ticket 4 is a Duplicate of Ticket 1    ║|
        |╚════════════════════════════════════════════╝|
    )"));
    // The former ticket 9 is ticket 8 now and comes next.
    const int second = r.FrameShowing("Ticket 8 is a Duplicate of Ticket 1", 16, 23);
    ASSERT_NE(second, -1);
    EXPECT_LT(first, second);
    EXPECT_NE(r.FrameShowing("Remove Ticket 8 ?", 12, 32, first), -1);

    EXPECT_TRUE(RowsAre(r.console.lastPresented, 10, 17, R"(
        |╔════════════════════════════════════════════╗|
        |║                                            ║|
        |║              10 Tickets Checked            ║|
        |║              2 Duplicates Found            ║|
        |║                  2 Removed                 ║|
        |║                                            ║|
        |║          Strike any key to continue        ║|
        |╚════════════════════════════════════════════╝|
    )"));
    EXPECT_EQ(r.sound.Count(600), 1);  // the end of the search

    EXPECT_EQ(r.p.store.loggedCount, 8);
    const int kept[] = {1, 2, 3, 5, 6, 7, 8, 10};
    EXPECT_EQ(Ticket(r.p, 1), (Numbers{1, 2, 3, 4, 5, 6}));
    for (int t = 2; t <= 8; ++t)
        EXPECT_EQ(Ticket(r.p, t), TicketNumbers(kept[t - 1])) << t;
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Changed);
}

TEST(SearchDuplicates, NoKeepsBothAndEveryPairIsReported) {
    RemoveRig r;
    AddTicketsWithDuplicates(r.p);
    Show(r.p, 1);
    r.input.Key('n');
    r.input.Click(14, 43);  // No
    r.input.Key('N');       // 9 is a duplicate of 4 too
    r.input.Key(' ');
    SearchDuplicates(r.p);
    EXPECT_NE(r.FrameShowing("Ticket 9 is a Duplicate of Ticket 4", 16, 23), -1);
    EXPECT_EQ(r.Shown(12, 32, 18), "10 Tickets Checked");
    EXPECT_EQ(r.Shown(13, 32, 18), "3 Duplicates Found");
    EXPECT_EQ(r.Shown(14, 36, 9), "0 Removed");
    EXPECT_EQ(r.p.store.loggedCount, 10);
}

TEST(SearchDuplicates, OneDuplicateIsSingular) {
    RemoveRig r;
    for (int t = 1; t <= 5; ++t)
        AddTicket(r.p, t == 5 ? TicketNumbers(2) : TicketNumbers(t));
    Show(r.p, 1);
    r.input.Click(14, 37);  // Yes
    r.input.Key(' ');
    SearchDuplicates(r.p);
    EXPECT_EQ(r.Shown(12, 32, 17), "5 Tickets Checked");
    EXPECT_EQ(r.Shown(13, 32, 17), "1 Duplicate Found");
    EXPECT_EQ(r.Shown(14, 36, 9), "1 Removed");
    EXPECT_EQ(r.p.store.loggedCount, 4);
}

TEST(SearchDuplicates, OneTicketIsCheckedAndNothingFound) {
    RemoveRig r;
    AddTicket(r.p, {1, 2, 3, 4, 5, 6});
    Show(r.p, 1);
    r.input.Key(' ');
    SearchDuplicates(r.p);
    EXPECT_EQ(r.Shown(12, 33, 16), "1 Ticket Checked");
    EXPECT_EQ(r.Shown(13, 32, 18), "0 Duplicates Found");
    EXPECT_EQ(r.Shown(14, 36, 9), "0 Removed");
    EXPECT_EQ(r.p.store.loggedCount, 1);
    // The dialog is gone once a key was struck.
    EXPECT_FALSE(r.p.kit.screen.Text(12, 1, kScreenCols).find("Checked") != std::string::npos);
}

TEST(SearchDuplicates, InAnUnsortedGameTheOrderCounts) {
    RemoveRig r;
    UseGame(r.p, 3, 9);
    AddTicket(r.p, {1, 2, 3});
    AddTicket(r.p, {3, 2, 1});
    Show(r.p, 1);
    r.input.Key(' ');
    SearchDuplicates(r.p);
    EXPECT_EQ(r.Shown(12, 32, 17), "2 Tickets Checked");
    EXPECT_EQ(r.Shown(13, 32, 18), "0 Duplicates Found");
    EXPECT_EQ(r.p.store.loggedCount, 2);
}

TEST(SearchDuplicates, EscEndsTheSearchAtTheTicketBeingChecked) {
    RemoveRig r;
    AddTicketsWithDuplicates(r.p);
    Show(r.p, 1);
    r.input.Key(27);  // at the first duplicate
    r.input.Key(' ');
    SearchDuplicates(r.p);
    EXPECT_EQ(r.Shown(12, 33, 16), "1 Ticket Checked");
    EXPECT_EQ(r.Shown(13, 32, 17), "1 Duplicate Found");
    EXPECT_EQ(r.Shown(14, 36, 9), "0 Removed");
    EXPECT_EQ(r.p.store.loggedCount, 10);
}

// The search as a walk over every pair would make it: each ticket against
// every later one, a removed ticket's place taken by the next. Gives the
// prompts (duplicate, original) in order and leaves the tickets as the
// answers leave them; answer(k) is the reply to the k-th prompt.
struct PairWalk {
    std::vector<std::pair<int, int>> prompts;
    std::vector<Numbers> tickets;
    int checked = 0;
    int removed = 0;
};
PairWalk WalkEveryPair(std::vector<Numbers> tickets, const std::function<char(int)>& answer) {
    PairWalk w;
    const int start = static_cast<int>(tickets.size());
    int i = 1;
    bool stopped = false;
    while (!stopped && i < static_cast<int>(tickets.size())) {
        for (int j = i + 1; !stopped && j <= static_cast<int>(tickets.size()); ++j) {
            if (tickets[static_cast<std::size_t>(i - 1)] !=
                tickets[static_cast<std::size_t>(j - 1)])
                continue;
            w.prompts.emplace_back(j, i);
            const char reply = answer(static_cast<int>(w.prompts.size()));
            if (reply == 'y') {
                tickets.erase(tickets.begin() + (j - 1));
                --j;
                ++w.removed;
            } else if (reply == 27) {
                stopped = true;
            }
        }
        if (!stopped) ++i;
    }
    w.checked = stopped ? i : start;
    w.tickets = std::move(tickets);
    return w;
}

TEST(SearchDuplicates, FindsWhatAWalkOverEveryPairFindsInTheSameOrder) {
    // Several groups, near and far apart, some at the end of the store.
    std::vector<Numbers> tickets;
    for (int t = 1; t <= 60; ++t)
        tickets.push_back({1 + t % 10, 11 + t / 10, 21, 31, 41, 49});
    for (int t : {1, 4, 9, 10, 30})
        tickets[static_cast<std::size_t>(t - 1)] = {1, 2, 3, 4, 5, 6};
    for (int t : {2, 3})
        tickets[static_cast<std::size_t>(t - 1)] = {7, 8, 9, 10, 11, 12};
    for (int t : {5, 20, 21, 59, 60})
        tickets[static_cast<std::size_t>(t - 1)] = {2, 4, 6, 8, 10, 12};
    for (int t : {7, 8, 58})
        tickets[static_cast<std::size_t>(t - 1)] = {3, 13, 23, 33, 43, 48};
    // The same numbers in another order are another ticket, as stored.
    tickets[39] = {12, 10, 8, 6, 4, 2};

    struct Case {
        const char* why;
        std::function<char(int)> answer;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"every duplicate kept",        [](int) { return 'n'; }},
        {"every duplicate removed",     [](int) { return 'y'; }},
        {"every other one removed",     [](int k) { return k % 2 ? 'y' : 'n'; }},
        {"removed after the first two", [](int k) { return k > 2 ? 'y' : 'n'; }},
        {"Esc at the fifth",            [](int k) { return k == 5 ? char{27} : k % 3 ? 'n' : 'y'; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const PairWalk want = WalkEveryPair(tickets, c.answer);
        ASSERT_GT(want.prompts.size(), 4u);

        RemoveRig r;
        for (const Numbers& t : tickets)
            AddTicket(r.p, t);
        Show(r.p, 1);
        std::vector<std::pair<int, int>> prompts;
        r.input.feed = [&]() -> std::optional<ScriptedInput::Event> {
            int dup = 0, of = 0;
            const std::string row = r.p.kit.screen.Text(16, 1, kScreenCols);
            const std::size_t at = row.find("Ticket");
            if (at != std::string::npos &&
                std::sscanf(row.c_str() + at, "Ticket %d is a Duplicate of Ticket %d", &dup, &of) ==
                    2) {
                prompts.emplace_back(dup, of);
                return ScriptedInput::Event{
                    c.answer(static_cast<int>(prompts.size())), 0, 0, 1, {}};
            }
            if (r.OnScreen("Checked")) return ScriptedInput::Event{' ', 0, 0, 1, {}};
            return std::nullopt;
        };
        SearchDuplicates(r.p);
        EXPECT_EQ(prompts, want.prompts);
        std::vector<Numbers> left;
        for (int t = 1; t <= r.p.store.loggedCount; ++t)
            left.push_back(Ticket(r.p, t));
        EXPECT_EQ(left, want.tickets);
        const std::string checked = Digits(want.checked) + " Tickets Checked";
        EXPECT_NE(r.Shown(12, 1, kScreenCols).find(checked), std::string::npos) << checked;
        const std::string removed = Digits(want.removed) + " Removed";
        EXPECT_NE(r.Shown(14, 1, kScreenCols).find(removed), std::string::npos) << removed;
    }
}

TEST(SearchDuplicates, AnActiveFilterIsAppliedAgainAtTheEnd) {
    RemoveRig r;
    AddTicketsWithDuplicates(r.p);
    FilterWithAnyOf(r.p, {4});  // tickets 1, 4 and 9
    Show(r.p, 1);
    r.input.Key('Y');
    r.input.Key('Y');
    r.input.Key(' ');
    SearchDuplicates(r.p);
    // Searching looks at all tickets, not only the filtered ones.
    EXPECT_NE(r.FrameShowing("10 Tickets Checked", 12, 32), -1);
    ASSERT_EQ(r.p.filtered.length, 1);
    EXPECT_EQ(r.p.filtered.entries[1], 1);
    EXPECT_EQ(r.p.store.viewCount, 1);
    EXPECT_EQ(r.p.store.viewCursor, 1);
    EXPECT_TRUE(r.TextAt(2, 31, " 1 FILTERED TICKET "));
}

}  // namespace
