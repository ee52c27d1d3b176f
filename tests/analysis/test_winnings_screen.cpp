// The winnings screen driven by keys and clicks: the file choice, the winning
// numbers, the menu, DEFINE A WIN and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/CheckTickets.h"
#include "analysis/Winnings.h"
#include "core/Failures.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"
#include "tickets/TicketFixtures.h"

namespace {

using Tickets = std::vector<std::vector<std::int16_t>>;

// Tickets of a 6 of 49 game: those listed as winners hold 3 of 1-6, the
// others one of them at most.
Tickets SixTickets(int count, const std::vector<int>& winners) {
    // Winners match 3 of the numbers 1 to 6. Of the others, odd tickets match one (the 1) and even
    // tickets match none, so a test can work out the expected tallies from the ticket numbers
    // alone.
    Tickets out;
    for (int t = 1; t <= count; ++t) {
        bool wins = std::find(winners.begin(), winners.end(), t) != winners.end();
        std::vector<std::int16_t> n = {static_cast<std::int16_t>(t % 2), 20, 30, 40, 41, 42};
        // An even ticket would start with 0, which a game from 1 to 49 does not have; 10 keeps the
        // ticket in ascending order and outside 1 to 6.
        if (n[0] == 0) n[0] = 10;
        if (wins) n = {1, 2, 3, 40, 41, 42};
        out.push_back(n);
    }
    return out;
}

// A rig set up as if the winnings screen had just been chosen. Its helpers queue input or prepare
// state, and nothing reacts until Run, so a test must write out the whole visit first. Checks made
// after Run then see the state in which the screen stopped.
struct WinRig : Rig {
    explicit WinRig(int pick = 6, int largest = 49) {
        fixture::UseGame(p, pick, largest);
        p.screenContext = ScreenContext::Winnings;
    }
    // The file name takes its pick prefix from the settings, for example 6-TIX.LOG, so the game
    // must already be set; the constructor does that.
    void PutLog(const std::string& base, const Tickets& tickets) {
        files.Put(p.settings.pickText + "-" + base + ".LOG",
                  fixture::LogBytes(tickets, p.game().pickSize));
    }
    // Each number into its field, then Esc ends the entry.
    void TypeNumbers(const std::vector<int>& numbers) {
        // Typing starts at the field that is current when the entry reads these keys. After a
        // queued End, a list of one number therefore goes into the last field, and a list shorter
        // than the field count leaves the rest untouched.
        for (int n : numbers) {
            input.Type(std::to_string(n));
            input.Key(key::kEnter);
        }
        input.Key(key::kEsc);
    }
    // Winning numbers are stored from index 1. Marking them complete makes the screen skip the
    // entry, whatever the list's length, so the caller must supply as many as the rule in force
    // needs.
    void SetComplete(const std::vector<int>& numbers) {
        for (size_t i = 0; i < numbers.size(); ++i)
            p.win.winningNumbers[i + 1] = numbers[i];
        p.win.winningNumbersComplete = true;
    }
    // Chooses 6-TIX.LOG of these tickets with the winning numbers 1 to 6 kept
    // from an earlier visit, so the screen goes straight to ticket 1 and the menu.
    void OpenWithNumbers(const Tickets& tickets) {
        PutLog("TIX", tickets);
        SetComplete({1, 2, 3, 4, 5, 6});
        input.Key(key::kEnter);
    }
    // Runs the screen; true when it returned, false when the script ran out.
    bool Run() {
        // Running out of script is the normal way to stop on a waiting screen, so it becomes a
        // plain false. Other exceptions pass through, which is why the test of a failure that ends
        // the screen calls RunCheckWinnings directly.
        try {
            RunCheckWinnings(p);
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    }
    std::string Centred(int row) const {
        std::string s = Trimmed(row);
        size_t first = s.find_first_not_of(' ');
        // A blank row has no first character; passing npos to substr would throw, so it yields an
        // empty string.
        return first == std::string::npos ? std::string() : s.substr(first);
    }
};

TEST(WinningsScreen, ChecksAllTicketsOfTheChosenFile) {
    WinRig r;
    r.PutLog("TIX", SixTickets(10, {3, 4, 8}));
    r.input.Key(key::kEnter);  // the current base name, TIX
    r.TypeNumbers({1, 2, 3, 4, 5, 6});
    // C opens the Check All question and N answers it; the tally then stays on screen because the
    // script ends there.
    r.input.Key('c');
    r.input.Key('n');
    EXPECT_FALSE(r.Run());
    EXPECT_EQ(r.Centred(23), "3 Total Winning Tickets") << r.Dump();
    int sum = 0;
    // The tally has one cell for each possible match count from 0 to 6, 9 columns apart. Every
    // ticket falls into exactly one of them, so the cells must add up to the 10 tickets.
    for (int d = 0; d <= 6; ++d)
        sum += std::stoi(r.Row(19, 11 + 9 * d, 4));
    EXPECT_EQ(sum, 10);
    // Winners 3, 4 and 8 give the three tickets with 3 matches. Tickets 1, 5, 7 and 9 are odd and
    // match one number, and 2, 6 and 10 match none.
    EXPECT_EQ(std::stoi(r.Row(19, 11 + 9 * 3, 4)), 3);
    EXPECT_EQ(std::stoi(r.Row(19, 11 + 9 * 1, 4)), 4);
    EXPECT_EQ(std::stoi(r.Row(19, 11, 4)), 3);
}

TEST(WinningsScreen, ShowsTheTitleTheFileAndTheEntry) {
    WinRig r;
    r.PutLog("TIX", SixTickets(3, {}));
    r.input.Key(key::kEnter);
    // No numbers are kept from before, so the screen stops in the entry with empty fields, and the
    // menu shows just its Quit button.
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(RowsAre(r.p, 1, 1, R"(
        |»                         C H E C K    W I N N I N G S                F1 Help  «|
        |                                                                                |
        |                       ┌────────────────────────────────┐                       |
        |                       │   File : 6-TIX.LOG             │                       |
        |                       │   Dated: December 5, 1993      │                       |
        |                       └────────────────────────────────┘                       |
        |                                                                                |
        |                                                                                |
        |                       ┌──┐  ┌──┐  ┌──┐  ┌──┐  ┌──┐  ┌──┐                       |
        |                       │  │  │  │  │  │  │  │  │  │  │  │                       |
        |                       └──┘  └──┘  └──┘  └──┘  └──┘  └──┘                       |
        |                                                                                |
        |                    Please enter the Winning Pick 6 numbers                     |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |                                                              Quit          ▄   |
        |                                                              ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   |
        |                                                                                |
    )"));
    EXPECT_EQ(r.Fg(1, 71), r.p.kit.scheme.hotKeyFg);
    EXPECT_FALSE(r.OnScreen("Bonus"));
    EXPECT_EQ(r.p.store.viewCount, 3);
    EXPECT_EQ(r.p.store.loggedCount, 3) << "the current LOG file is the store's now";
    EXPECT_EQ(r.p.helpTopic, HelpTopic::Winnings);
}

TEST(WinningsScreen, AcceptsNinetyNineAndGivesTheLargestNumberBackOnLeaving) {
    WinRig r;
    r.PutLog("TIX", SixTickets(2, {}));
    r.input.Key(key::kEnter);
    // End jumps to the last field, so 99 is typed there with fields 1 to 5 still empty.
    r.input.Key(key::kEnd);  // field 6
    r.TypeNumbers({99});
    EXPECT_FALSE(r.Run());
    EXPECT_EQ(r.p.kit.form.fieldText[6], "99");
    // The entry takes a number above the game's 49, but the game must have its own limit back
    // afterwards. Here the screen is left by an exception, so code placed after the normal end of
    // the screen would not be enough to restore it.
    EXPECT_EQ(r.p.game().largestNumber, 49) << "an unwinding screen restores it too";

    WinRig s;
    s.PutLog("TIX", SixTickets(2, {}));
    s.input.Key(key::kEnter);
    s.TypeNumbers({1, 2, 3, 4, 5, 99});
    // The second rig leaves the ordinary way: Esc has ended the entry, and Q quits from the menu.
    // Both ways out must give the same 49.
    s.input.Key('q');
    EXPECT_TRUE(s.Run());
    EXPECT_TRUE(s.p.win.winningNumbersComplete);
    EXPECT_EQ(s.p.win.winningNumbers[6], 99);
    EXPECT_EQ(s.p.game().largestNumber, 49);
    EXPECT_EQ(s.p.screenContext, ScreenContext::Tickets);
}

TEST(WinningsScreen, PickingTheFileFromTheListKeepsTheGamesLargestNumber) {
    WinRig r;
    r.PutLog("TIX", SixTickets(2, {}));
    // F2 replaces typing a name with choosing from the list of files. This route must leave the
    // game and the setting texts as they were, just like the typed one.
    r.input.Key(key::kF2);
    r.input.Key(key::kEnter);  // 6-TIX.LOG from the list
    r.input.Key('q');          // entry ended, numbers incomplete
    r.input.Key('q');          // leave the screen
    EXPECT_TRUE(r.Run());
    EXPECT_EQ(r.p.game().largestNumber, 49);
    EXPECT_EQ(r.p.settings.largestText, "49") << "the main menu's item 1 reads TIX  6 /49";
    EXPECT_EQ(r.p.settings.pickText, "6");
}

TEST(WinningsScreen, ADigitGameTakesRepeatedWinningNumbersRightAligned) {
    WinRig r(3, 9);
    // Ticket 1 repeats the 7 and so do the winning numbers. Each 7 must pair with one of the
    // ticket's, giving 3 matches in all.
    r.PutLog("TIX", {{0, 7, 7}, {1, 2, 3}});
    r.input.Key(key::kEnter);
    r.TypeNumbers({0, 7, 7});
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(r.p.win.winningNumbersComplete);
    EXPECT_TRUE(r.TextAt(10, 34, " 0")) << r.Dump();
    EXPECT_TRUE(r.TextAt(10, 40, " 7"));
    EXPECT_TRUE(r.TextAt(10, 46, " 7"));
    // 218 is the code page 437 corner ┌. Three boxes start at column 33 instead of the 24 used for
    // six, which keeps the row centred, and each number sits one column to the right of its box
    // edge.
    EXPECT_EQ(r.p.kit.screen.CharAt(9, 33), 218);
    EXPECT_EQ(r.p.win.matchCount, 3) << "ticket 1 is 0, 7, 7";
    EXPECT_EQ(r.p.game().largestNumber, 9);
}

TEST(WinningsScreen, BonusNumbersGetTheirOwnFieldsAndLabel) {
    struct BonusCase {
        const char* rule;
        const char* label;
        std::vector<int> boxes;
    };
    // The second digit of the rule is the number of bonus fields. The singular label is compared
    // with a trailing blank, which proves that no "s" follows it.
    const BonusCase cases[] = {{"3133", "Bonus Number ", {61}},
                               {"3233", "Bonus Numbers", {61, 67}}};
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.rule);
        WinRig r;
        r.p.settings.winRules[6] = c.rule;
        // The ticket holds both 7 and 8, the numbers typed into the bonus fields. One bonus field
        // therefore gives one bonus match and two give two, while 1, 2 and 3 match as ordinary
        // numbers.
        r.PutLog("TIX", {{1, 2, 3, 7, 8, 20}});
        r.input.Key(key::kEnter);
        std::vector<int> numbers = {1, 2, 3, 4, 5, 6, 7, 8};
        // Cuts the list to 7 or 8 numbers, one for each field the rule provides.
        numbers.resize(6 + c.boxes.size());
        r.TypeNumbers(numbers);
        EXPECT_FALSE(r.Run());
        EXPECT_TRUE(r.TextAt(8, 60, c.label)) << r.Dump();
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(r.p.kit.screen.CharAt(9, c.boxes[i]), 218);
            EXPECT_TRUE(r.TextAt(10, c.boxes[i] + 1, " " + std::to_string(7 + i)));
            // Bonus fields continue the form's numbering at 7, and their text starts one column
            // inside the box.
            EXPECT_EQ(r.p.kit.form.fieldCol[7 + i], c.boxes[i] + 1);
        }
        EXPECT_EQ(r.p.kit.form.fieldCount, static_cast<int>(6 + c.boxes.size()));
        EXPECT_TRUE(r.TextAt(15, 11, "Bonus"));
        EXPECT_EQ(r.p.win.bonusMatchCount, static_cast<int>(c.boxes.size()));
        EXPECT_TRUE(r.TextAt(15, 8, " " + std::to_string(c.boxes.size())));
    }
}

TEST(WinningsScreen, AFileThatDoesNotExistIsSaidSoAndAskedAgain) {
    WinRig r;
    r.PutLog("TIX", SixTickets(2, {}));
    // Typing replaces the offered name TIX, so the screen looks for 6-NOPE.LOG.
    r.input.Type("NOPE");
    r.input.Key(key::kEnter);
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(RowsAre(r.p, 3, 26, R"(
        |╔════════════════════════════╗|
        |║                            ║|
        |║     File : 6-NOPE.LOG      ║|
        |║       Does Not Exist       ║|
        |║                            ║|
        |║ Strike any key to continue ║|
        |║                            ║|
        |╚════════════════════════════╝|
    )"));
    EXPECT_EQ(r.Beeps(), 1);

    WinRig s;
    s.PutLog("TIX", SixTickets(2, {}));
    // Numbers kept from before must outlive a visit in which no file was opened; the check of
    // winningNumbersComplete below depends on this.
    s.SetComplete({1, 2, 3, 4, 5, 6});
    s.input.Type("NOPE");
    s.input.Key(key::kEnter);
    // Any key closes the message, and the name is asked for again. Esc at that point leaves the
    // whole screen, not just the dialog.
    s.input.Key('x');
    s.input.Key(key::kEsc);  // in the file-name dialog again
    EXPECT_TRUE(s.Run());
    EXPECT_EQ(s.p.store.viewCount, 0) << "nothing was read";
    EXPECT_TRUE(s.p.win.winningNumbersComplete);
    EXPECT_EQ(s.p.screenContext, ScreenContext::Tickets);
    EXPECT_EQ(s.p.game().largestNumber, 49);
}

TEST(WinningsScreen, KeepsTheStoreWhenItHoldsTheCurrentLogFile) {
    WinRig r;
    r.PutLog("TIX", SixTickets(5, {}));
    // The store and the file differ on purpose, 3 tickets against 5, so the count on screen tells
    // which of them was used. Choosing the current name must not overwrite tickets held in memory.
    fixture::FillStore(r.p, 3);  // tickets in memory differ from the file
    r.SetComplete({1, 2, 3, 4, 5, 6});
    r.input.Key(key::kEnter);
    EXPECT_FALSE(r.Run());
    EXPECT_EQ(r.p.store.viewCount, 3);
    EXPECT_TRUE(r.TextAt(13, 49, "   3"));
    auto first = fixture::SortedTicket(1);
    // Numbers are shown two wide and right aligned, so one below 10 needs a leading blank in the
    // expected text.
    EXPECT_TRUE(r.TextAt(14, 25, (first[0] < 10 ? " " : "") + std::to_string(first[0])));
}

// A failure that sends the tickets screen to the main menu leaves its filtered
// view behind; the kept log is still checked whole, ticket number by number.
TEST(WinningsScreen, AKeptLogIsCheckedWholeEvenWithAFilteredViewLeftBehind) {
    WinRig r;
    r.PutLog("TIX", SixTickets(10, {}));
    fixture::FillStore(r.p, 10);
    // Leaves a view of tickets 2 and 7 over a log of 10. If it survived, Check All would tally 2
    // tickets instead of 10 and the last one shown would not be number 10.
    r.p.filtered.entries[1] = 2;
    r.p.filtered.entries[2] = 7;
    r.p.filtered.length = 2;
    r.p.store.viewCount = 2;
    r.SetComplete({1, 2, 3, 4, 5, 6});
    r.input.Key(key::kEnter);
    r.input.Key('c');
    r.input.Key('n');
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(r.TextAt(13, 28, " Ticket Number 10  of  10 ")) << r.Dump();
    int sum = 0;
    for (int d = 0; d <= 6; ++d)
        sum += std::stoi(r.Row(19, 11 + 9 * d, 4));
    EXPECT_EQ(sum, 10);
}

// Tickets discarded on leaving the tickets screen keep their changed mark
// until the tickets screen opens again; once the winnings screen has read the
// current LOG file, the store holds that file unchanged and the tickets screen
// opens on it like on any saved file, without asking to save it.
TEST(WinningsScreen, ReadingTheCurrentLogFileLeavesNoChangedTickets) {
    WinRig r;
    r.files.Put(kSettingsFileName, fixture::kSettingsFile);
    r.PutLog("TIX", SixTickets(5, {}));
    r.p.store.ticketsChanged = ChangeMark::Changed;  // answered No on the way out
    // With no logged tickets the store does not count as holding the current LOG file, so the
    // winnings screen has to read it. A nonzero count would make it keep the store and the changed
    // mark would not be tested.
    r.p.store.loggedCount = 0;
    // Going through the main menu, two steps down from its first item, exercises the hand-over
    // between the two screens and not just the winnings screen.
    for (int k : {key::kDown, key::kDown, key::kEnter})
        r.input.Key(k);        // WINNINGS
    r.input.Key(key::kEnter);  // TIX
    r.input.Key(key::kEsc);    // ends the entry
    r.input.Key(key::kEsc);    // leaves the screen
    // One Enter is enough, because leaving the winnings screen puts the highlight back on the
    // tickets item.
    r.input.Key(key::kEnter);  // the tickets screen
    EXPECT_THROW(RunProgram(r.p), ScriptExhausted);
    // The count of 5 comes from the file, and the tickets screen gets this far without a question
    // about saving.
    EXPECT_TRUE(r.TextAt(10, 26, "There are 5 logged tickets in:")) << r.Dump();
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
}

TEST(WinningsScreen, AnotherFileReplacesTheStore) {
    WinRig r;
    r.PutLog("ABC", SixTickets(5, {}));
    fixture::FillStore(r.p, 3);
    // The kept numbers skip the entry, so the script ends in the menu with the new file loaded.
    r.SetComplete({1, 2, 3, 4, 5, 6});
    r.input.Type("ABC");
    r.input.Key(key::kEnter);
    EXPECT_FALSE(r.Run());
    EXPECT_EQ(r.p.store.viewCount, 5);
    // The view holds the 5 tickets of ABC while the logged count drops to 0. The two counts differ
    // because these tickets must not pass for the current log.
    EXPECT_EQ(r.p.store.loggedCount, 0) << "the store no longer holds the current LOG file";
    EXPECT_TRUE(r.TextAt(4, 28, "File : 6-ABC.LOG"));
}

TEST(WinningsScreen, ANextVisitShowsTheTicketsAgainstTheKeptNumbers) {
    WinRig r;
    r.OpenWithNumbers(SixTickets(4, {1}));
    EXPECT_FALSE(r.Run());
    EXPECT_FALSE(r.OnScreen("Please enter"));
    // Ticket 1 against the numbers, and the whole menu.
    EXPECT_TRUE(RowsAre(r.p, 3, 1, R"(
        |                       ┌────────────────────────────────┐                       |
        |     New File      ▄   │   File : 6-TIX.LOG             │                       |
        |     ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   │   Dated: December 5, 1993      │                       |
        |                       └────────────────────────────────┘                       |
        |     History       ▄                                                            |
        |     ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                                                            |
        |                       ┌──┐  ┌──┐  ┌──┐  ┌──┐  ┌──┐  ┌──┐                       |
        |     Winning Numbers ▄ │ 1│  │ 2│  │ 3│  │ 4│  │ 5│  │ 6│                       |
        |     ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ └──┘  └──┘  └──┘  └──┘  └──┘  └──┘                       |
        |                                                            ┌────────┐          |
        |      ┌── Match ───┐  ┌──── Ticket Number 1   of   4 ────┐  │  Up ↑  │          |
        |      │ 3 out of 6 │→ │  1     2     3    40    41    42 │  ╞════════╡          |
        |      └────────────┘  └──────────────────────────────────┘  │  Dn ↓  │          |
        |                                                            └────────┘          |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |                                                                                |
        |     Define A Win  ▄    Speed Search  ▄    Check All     ▄    Quit          ▄   |
        |     ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   |
    )"));
    // The kept numbers also go back into the form's text fields, which a later correction through
    // Winning Numbers starts from.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(r.p.kit.form.fieldText[k], std::to_string(k));
    // A winner sounds several tones, starting at 200 Hz. The first recorded tone being 200 shows
    // that ticket 1 was judged as soon as it appeared.
    EXPECT_EQ(r.sound.tones.front().hz, 200) << "ticket 1 wins";
}

TEST(WinningsScreen, AnIncompleteEntryWithholdsTheChecks) {
    WinRig r;
    r.PutLog("TIX", SixTickets(4, {1}));
    r.input.Key(key::kEnter);
    r.TypeNumbers({1, 2, 3, 4, 5});  // field 6 stays empty
    // S, C and Space all need a complete set of numbers, so each is refused with a beep: 3, plus
    // the one that comes with the message, makes 4.
    r.input.Key('s');
    r.input.Key('c');
    r.input.Key(' ');
    EXPECT_FALSE(r.Run());
    EXPECT_FALSE(r.p.win.winningNumbersComplete);
    EXPECT_EQ(r.Centred(13), "THE WINNING NUMBERS ARE NOT COMPLETE");
    EXPECT_FALSE(r.OnScreen("Speed Search"));
    EXPECT_FALSE(r.OnScreen("Check All"));
    EXPECT_EQ(r.Beeps(), 4) << "the menu's own beep and one per refused key";
}

TEST(WinningsScreen, WinningNumbersKeepsTheNumbersForCorrection) {
    WinRig r;
    r.PutLog("TIX", SixTickets(4, {2}));
    r.input.Key(key::kEnter);
    r.TypeNumbers({1, 2, 3, 4, 5});
    // W reopens the entry with 1 to 5 still in their fields. End goes to the empty sixth, so
    // typing a single 6 completes the set.
    r.input.Key('w');
    r.input.Key(key::kEnd);
    r.TypeNumbers({6});
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(r.p.win.winningNumbersComplete) << r.Dump();
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(r.p.win.winningNumbers[k], k);
    EXPECT_TRUE(r.TextAt(23, 25, "Speed Search"));
}

TEST(WinningsScreen, NewFileKeepsTheNumbersAndDiscardsTheResults) {
    WinRig r;
    r.PutLog("TIX", SixTickets(4, {2}));
    r.PutLog("ABC", SixTickets(7, {1, 2}));
    r.input.Key(key::kEnter);
    r.TypeNumbers({1, 2, 3, 4, 5, 6});
    // The two N keys differ in meaning: this C and the N after it run Check All, X closes its
    // result, and the next N is New File.
    r.input.Key('c');
    r.input.Key('n');
    r.input.Key('x');
    r.input.Key('n');
    r.input.Type("ABC");
    r.input.Key(key::kEnter);
    EXPECT_FALSE(r.Run());
    // The new file has two winners, but none are counted until Check All runs again. A count left
    // over from the old file would describe tickets that are no longer loaded.
    EXPECT_EQ(r.p.win.winnerCount, 0);
    EXPECT_FALSE(r.OnScreen("All Ticket Matches"));
    EXPECT_TRUE(r.TextAt(4, 28, "File : 6-ABC.LOG"));
    EXPECT_TRUE(r.TextAt(13, 28, " Ticket Number 1   of   7 "));
    EXPECT_FALSE(r.OnScreen("Please enter"));
}

TEST(WinningsScreen, QuitWhileTypingEndsOnlyTheEntry) {
    WinRig r;
    r.PutLog("TIX", SixTickets(4, {}));
    r.input.Key(key::kEnter);
    r.input.Type("1");
    r.input.Click(20, 40);  // off the fields and off Quit: the entry goes on
    // Moves to the next field without Enter, so "1" and "2" land in separate fields even though a
    // stray click came between.
    r.input.Key(key::kRight);
    r.input.Type("2");
    r.input.Click(23, 65);  // Quit
    // A false result shows that the click on Quit did not leave the screen: the menu is up and
    // waits for more input.
    EXPECT_FALSE(r.Run());
    EXPECT_EQ(r.p.kit.form.fieldText[1], "1");
    EXPECT_EQ(r.p.kit.form.fieldText[2], "2");
    EXPECT_EQ(r.Centred(13), "THE WINNING NUMBERS ARE NOT COMPLETE");
}

TEST(WinningsScreen, BrowsingJudgesEachTicketShown) {
    WinRig r;
    r.OpenWithNumbers(SixTickets(4, {2}));
    // Up moves to the next higher ticket number, from 1 to 2.
    r.input.Key(key::kUp);
    EXPECT_FALSE(r.Run());
    EXPECT_EQ(r.p.store.viewCursor, 2);
    EXPECT_TRUE(r.TextAt(13, 42, " 2"));
    EXPECT_TRUE(r.TextAt(14, 8, " 3"));
    ASSERT_FALSE(r.sound.tones.empty());
    // Ticket 1 does not win, so the tones belong to ticket 2, and the sequence of a winner ends at
    // 600 Hz.
    EXPECT_EQ(r.sound.tones.back().hz, 600) << "the winner's third tone";
}

TEST(WinningsScreen, SpeedSearchFromTheOnlyWinnerGoesRoundToIt) {
    WinRig r;
    r.PutLog("TIX", SixTickets(5, {1}));
    r.input.Key(key::kEnter);
    r.TypeNumbers({1, 2, 3, 4, 5, 6});
    // The search starts after the current ticket, passes 2 to 5 and wraps round to ticket 1.
    // Stopping short of the starting ticket would wrongly report that there are no winners.
    r.input.Key('s');
    EXPECT_FALSE(r.Run());
    EXPECT_EQ(r.p.store.viewCursor, 1);
    EXPECT_FALSE(r.OnScreen("Sorry"));
    EXPECT_EQ(r.sound.Count(200), 2) << "ticket 1 shown, then found again";
}

TEST(WinningsScreen, DefineAWinOf4044LeavesForSetup) {
    WinRig r;
    r.OpenWithNumbers(SixTickets(3, {}));
    // Each answer is a single digit without Enter: 0 bonus numbers, then 4 needed to win. With no
    // bonus the 4 fills places 1, 3 and 4, giving 4044.
    r.input.Key('d');
    r.input.Key('0');
    r.input.Key('4');
    r.input.Key('x');  // the note
    r.input.Key('q');
    EXPECT_TRUE(r.Run());
    EXPECT_EQ(r.p.settings.winRules[6], "4044");
    EXPECT_EQ(r.p.settings.savedWinRules[6], "3033");
    // The new rule differs from the saved 3033, so leaving leads towards Setup, where it can be
    // saved. An unchanged rule leads to the tickets item instead.
    EXPECT_EQ(r.p.screenContext, ScreenContext::Setup);
    EXPECT_EQ(r.p.game().largestNumber, 49);
}

TEST(WinningsScreen, DefineAWinBackToTheSavedRuleShowsNoNote) {
    WinRig r;
    // Starts from a rule that differs from the saved 3033, so that the dialog can bring it back: 0
    // bonus numbers and 3 needed give 3033 again.
    r.p.settings.winRules[6] = "4044";
    r.OpenWithNumbers(SixTickets(3, {}));
    r.input.Key('d');
    r.input.Key(key::kEnter);  // keeps 0 bonus numbers
    r.input.Key('3');
    r.input.Key(key::kEsc);  // no note waits: this leaves the screen
    EXPECT_TRUE(r.Run());
    EXPECT_EQ(r.p.settings.winRules[6], "3033");
    EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
}

TEST(WinningsScreen, DefineAWinNoteReadsAsWritten) {
    WinRig r;
    r.OpenWithNumbers(SixTickets(3, {}));
    r.input.Key('d');
    r.input.Key('1');
    r.input.Key('4');
    r.input.Key('3');
    EXPECT_FALSE(r.Run());
    // With one bonus number there are three questions: 4 goes to place 1, the bonus count 1 to
    // place 2 and 3 to place 3. Place 4 keeps its old 3.
    EXPECT_EQ(r.p.settings.winRules[6], "4133");
    EXPECT_TRUE(RowsAre(r.p, 10, 17, R"(
        |╔═════════════════════════════════════════════╗|
        |║                                             ║|
        |║ Note: To permantely save the WIN definition ║|
        |║ you must use SETUP and answer "Yes to Save" ║|
        |║                                             ║|
        |║          Strike any key to continue         ║|
        |║                                             ║|
        |╚═════════════════════════════════════════════╝|
    )"));
}

TEST(WinningsScreen, DefineAWinAsksItsQuestions) {
    WinRig r;
    r.OpenWithNumbers(SixTickets(3, {}));
    r.input.Key('d');
    // The script stops at the first question, which shows the current bonus count, 0, as the
    // answer that Enter would keep.
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(RowsAre(r.p, 10, 17, R"(
        |╔═════════════════════════════════════════════╗|
        |║                 DEFINE A WIN                ║|
        |║                                             ║|
        |║          How many bonus numbers are         ║|
        |║         used in the Pick 6 lottery? 0       ║|
        |║                                             ║|
        |║                 ( 0, 1, 2 )                 ║|
        |╚═════════════════════════════════════════════╝|
    )"));
    EXPECT_EQ(r.Fg(14, 55), r.p.kit.scheme.inputFg);
    // The menu is taken down while the dialog is open.
    EXPECT_FALSE(r.OnScreen("New File"));

    WinRig q;
    q.OpenWithNumbers(SixTickets(3, {}));
    q.input.Key('d');
    // A digit moves on at once. The second question offers 1 to 6 because the pick size is 6, and
    // starts from the 3 in the current rule.
    q.input.Key('2');
    EXPECT_FALSE(q.Run());
    EXPECT_TRUE(RowsAre(q.p, 10, 17, R"(
        |╔═════════════════════════════════════════════╗|
        |║                 DEFINE A WIN                ║|
        |║    How many winning numbers must a ticket   ║|
        |║      contain to win the smallest prize? 3   ║|
        |║                                             ║|
        |║             ( 1, 2, 3, 4, 5, 6 )            ║|
        |║        ( Not counting bonus numbers )       ║|
        |╚═════════════════════════════════════════════╝|
    )"));
}

// Runs whole dialogs and compares the resulting rule. For two bonus numbers the answers 2, 5, 4, 2
// give 5242: the bonus count goes to place 2, and the other three answers fill places 1, 3 and 4
// in order.
TEST(WinningsScreen, DefineAWinByBonusCount) {
    struct Case {
        const char* what;
        const char* before;
        std::vector<int> keys;
        const char* after;
    };
    const Case cases[] = {
        {"no bonus: two questions, one digit in places 1, 3 and 4", "3033", {'0', '4'}, "4044"},
        {"one bonus: three questions, place 4 kept", "3035", {'1', '4', '2'}, "4125"},
        {"two bonus: four questions", "3033", {'2', '5', '4', '2'}, "5242"},
        {"Enter keeps every value", "3133", {key::kEnter, key::kEnter, key::kEnter}, "3133"},
        {"Esc at question 1 keeps the rule", "3133", {key::kEsc}, "3133"},
        {"Esc at question 2 keeps the new bonus count", "3033", {'1', key::kEsc}, "3133"},
        {"a digit above the pick size is refused", "3033", {'0', '7', '5'}, "5055"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WinRig r;
        r.p.settings.winRules[6] = c.before;
        // The saved rule starts equal to the current one, so whether the note appears depends on
        // what the dialog changed.
        r.p.settings.savedWinRules[6] = c.before;
        r.PutLog("TIX", SixTickets(3, {}));
        // Eight numbers cover the bonus fields 7 and 8 as well, since the cases end with rules of
        // zero, one or two bonus numbers.
        r.SetComplete({1, 2, 3, 4, 5, 6, 7, 8});
        r.input.Key(key::kEnter);
        r.input.Key('d');
        for (int k : c.keys)
            r.input.Key(k);
        // One key serves both outcomes, so the same two closing keys fit every case: X is used up
        // either way, and Q then leaves from the menu.
        r.input.Key('x');  // the note, or refused in the menu when there is none
        r.input.Key('q');
        EXPECT_TRUE(r.Run());
        EXPECT_EQ(r.p.settings.winRules[6], c.after);
    }
}

TEST(WinningsScreen, TwoBonusQuestionFourRewritesTheLine) {
    WinRig r;
    r.OpenWithNumbers(SixTickets(3, {}));
    r.input.Key('d');
    r.input.Key('2');
    r.input.Key('4');
    // The third answer brings up the fourth question, which is asked when there are two bonus
    // numbers, and the script stops there.
    r.input.Key('3');
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(r.TextAt(12, 22, "If you match 2 bonus numbers, how many"));
    EXPECT_TRUE(r.TextAt(13, 23, "other numbers must match for a win?"));
}

TEST(WinningsScreen, DefineAWinRejudgesTheTicketsByTheNewRule) {
    WinRig r;
    // Ticket 1 has 3 matches, a win under the 3033 rule in force at the start. After 4044 it needs
    // 4, so the verdict from the first showing must not be left standing.
    r.OpenWithNumbers(SixTickets(3, {1}));
    r.input.Key('d');
    r.input.Key('0');
    r.input.Key('4');
    r.input.Key('x');
    EXPECT_FALSE(r.Run());
    EXPECT_EQ(r.p.store.viewCursor, 1);
    EXPECT_FALSE(r.p.win.isWinner) << "3 matches no longer win";
    EXPECT_TRUE(r.TextAt(4, 6, "New File"));
    // The winning numbers and the menu are drawn again once the dialog and its note are gone.
    EXPECT_TRUE(r.TextAt(10, 25, " 1"));
}

TEST(WinningsScreen, ALogFileThatCannotBeReadHereIsChosenAgain) {
    WinRig r;
    r.PutLog("TIX", SixTickets(3, {}));
    // The failure hits the next file operation, and the screen answers with a message instead of
    // ending. Its wording speaks of write protection although the file was being read.
    r.files.FailNext(failure::kPermissionDenied);
    r.input.Key(key::kEnter);
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(r.TextAt(13, 27, "THE DISK IS WRITE PROTECTED")) << r.Dump();

    WinRig s;
    s.PutLog("TIX", SixTickets(3, {}));
    s.files.FailNext(failure::kPermissionDenied);
    s.input.Key(key::kEnter);
    s.input.Key('x');          // the message
    // The second attempt succeeds because the failure was set for one operation, and the visit
    // goes on to the entry as if nothing had happened.
    s.input.Key(key::kEnter);  // the file-name dialog again
    EXPECT_FALSE(s.Run());
    EXPECT_EQ(s.p.store.viewCount, 3);
    EXPECT_EQ(s.Centred(13), "Please enter the Winning Pick 6 numbers");
}

TEST(WinningsScreen, AFailureThatEndsTheScreenGivesTheLargestNumberBack) {
    WinRig r;
    // A file whose content is not a log ends the screen, unlike a refused read: after the message
    // is closed, the failure goes up to the main menu as BackToMainMenu.
    r.files.Put("6-TIX.LOG", "not a LOG file");
    r.input.Key(key::kEnter);
    r.input.Key('x');
    EXPECT_THROW(RunCheckWinnings(r.p), BackToMainMenu);
    EXPECT_EQ(r.p.game().largestNumber, 49);
}

TEST(WinningsScreen, AChangedWinRuleHighlightsSetupInTheMainMenu) {
    struct Case {
        const char* what;
        std::vector<int> defineKeys;
        int highlighted;
    };
    const Case cases[] = {{"4044 is not the saved rule", {'0', '4', 'x'}, 2},
                          {"3033 is the saved rule", {key::kEnter, '3'}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WinRig r;
        r.files.Put(kSettingsFileName, fixture::kSettingsFile);
        r.PutLog("TIX", SixTickets(3, {}));
        r.SetComplete({1, 2, 3, 4, 5, 6});
        // Two steps down and Enter open WINNINGS, the second Enter accepts TIX, and D starts the
        // dialog. The kept numbers make this possible, as the entry would otherwise take the D.
        for (int k : {key::kDown, key::kDown, key::kEnter, key::kEnter, static_cast<int>('d')})
            r.input.Key(k);
        for (int k : c.defineKeys)
            r.input.Key(k);
        r.input.Key('q');
        EXPECT_THROW(RunProgram(r.p), ScriptExhausted);
        for (int item = 1; item <= 6; ++item) {
            // Menu items 1 to 6 stand on rows 17 to 22. The highlight is recognised by its two
            // colours together, and checking all six items also proves that no second one is lit.
            bool lit = r.Fg(16 + item, 33) == r.p.kit.scheme.inputFg && r.Bg(16 + item, 33) == 0;
            EXPECT_EQ(lit, item == c.highlighted) << item << "\n" << r.Dump();
        }
        EXPECT_TRUE(r.TextAt(15, 37, "M E N U"));
        EXPECT_EQ(r.p.game().largestNumber, 49);
    }
}

TEST(WinningsScreen, EveryMenuKeyAndClickDoesItsAction) {
    // One row for each way to trigger a menu action. The outcome is read from what the screen
    // waits on next, or from its having returned.
    struct Action {
        const char* what;
        int key;  // 0 for a click at row, col
        int row, col;
        const char* shown;  // what the screen shows while it waits next; empty when it left
        int shownRow, shownCol;
    };
    // The clicks land on the first or last column of a button. Define A Win, for instance, ends at
    // column 19, next to its shadow at column 20, so a hit area one column too narrow would fail
    // here.
    const Action actions[] = {
        {"D", 'D', 0, 0, "DEFINE A WIN", 11, 35},
        {"click on Define A Win", 0, 23, 19, "DEFINE A WIN", 11, 35},
        {"Space", ' ', 0, 0, "Sorry - No Winning Tickets", 23, 28},
        {"S", 'S', 0, 0, "Sorry - No Winning Tickets", 23, 28},
        {"click on Speed Search", 0, 23, 24, "Sorry - No Winning Tickets", 23, 28},
        {"C", 'C', 0, 0, "CHECK ALL TICKETS", 11, 32},
        {"click on Check All", 0, 23, 57, "CHECK ALL TICKETS", 11, 32},
        {"N", 'N', 0, 0, "Enter File Name", 6, 30},
        {"click on New File", 0, 4, 5, "Enter File Name", 6, 30},
        {"W", 'W', 0, 0, "Please enter the Winning Pick 6 numbers", 13, 21},
        {"click on Winning Numbers", 0, 10, 21, "Please enter the Winning Pick 6 numbers", 13, 21},
        {"Q", 'Q', 0, 0, "", 0, 0},
        {"Esc", key::kEsc, 0, 0, "", 0, 0},
        {"click on Quit", 0, 23, 76, "", 0, 0},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        WinRig r;
        r.OpenWithNumbers(SixTickets(3, {}));  // no winners: Speed Search says Sorry and waits
        if (a.key != 0)
            r.input.Key(a.key);
        else
            r.input.Click(a.row, a.col);
        bool left = r.Run();
        EXPECT_EQ(left, std::string(a.shown).empty());
        if (!left) {
            EXPECT_TRUE(r.TextAt(a.shownRow, a.shownCol, a.shown)) << r.Dump();
        }
        // Each of these inputs has a meaning in the menu, so none may beep, not even the search
        // that finds no winner.
        EXPECT_EQ(r.Beeps(), 0);
    }
}

TEST(WinningsScreen, KeysAndClicksThatMeanNothingInTheMenu) {
    WinRig r;
    r.OpenWithNumbers(SixTickets(3, {}));
    r.input.Key('z');
    r.input.Key('5');
    r.input.Click(20, 40);  // goes to browsing, which ignores it
    // Define A Win ends at column 19, its shadow is at column 20 and Speed Search starts at column
    // 24, so column 23 belongs to neither.
    r.input.Click(23, 23);  // between two buttons
    EXPECT_FALSE(r.Run());
    // Only the two keys beep; clicks that hit nothing are passed over silently.
    EXPECT_EQ(r.Beeps(), 2);
    EXPECT_EQ(r.p.store.viewCursor, 1);
    EXPECT_TRUE(r.TextAt(23, 25, "Speed Search"));
}

}  // namespace
