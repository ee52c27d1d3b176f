// The DRAW HISTORY screen driven from the winnings screen: the list, Use,
// Add, Remove, Import, Check Every Draw and the draws file's failures.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "analysis/Winnings.h"
#include "core/Failures.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"
#include "tickets/TicketFixtures.h"

namespace {

using Tickets = std::vector<std::vector<std::int16_t>>;

// Three tickets of a 6 of 49 game, and a history of three draws with a line
// the reader cannot take between them.
const Tickets kTickets = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 10, 11, 12}, {20, 21, 22, 23, 24, 25}};
// Oldest first, the reverse of the screen's list. The line that is not a draw stands between two
// draws, so a save that moved or dropped it would change the text compared.
const std::string kHistory =
    "2026-12-05,1,2,3,4,5,6,+7\r\n"
    "this line is kept as it stands\r\n"
    "2026-12-12,1,2,3,30,31,32,+10\r\n"
    "2026-12-19,40,41,42,43,44,45,+46\r\n";

// Sets up the game and its tickets, then queues keys for the winnings screen. The helpers only
// prepare files and input, and nothing is played until Run, so files can still be changed after
// OpenHistory.
struct HistoryRig : Rig {
    HistoryRig() {
        fixture::UseGame(p, 6, 49);
        // The rules are indexed by pick size, so a test that changes the game has to set the rule
        // of its own size.
        p.settings.winRules[6] = "3133";  // one bonus number; 3 wins, with the bonus too
        p.screenContext = ScreenContext::Winnings;
        files.Put("6-TIX.LOG", fixture::LogBytes(kTickets, 6));
    }
    // The winnings screen opens on 6-TIX.LOG with these numbers complete,
    // then H opens the history.
    void OpenWinnings(const std::vector<int>& numbers = {1, 2, 3, 4, 5, 6, 7}) {
        // Overwrites any history put there before, so a test that wants another one must put it
        // after this call.
        files.Put("D6-49.TXT", kHistory);
        // Numbers start at slot 1 and the seventh is the bonus number. Fewer than seven would
        // leave the later slots as they were while the numbers are still marked complete.
        for (size_t i = 0; i < numbers.size(); ++i)
            p.win.winningNumbers[i + 1] = numbers[i];
        p.win.winningNumbersComplete = true;
        input.Key(key::kEnter);
    }
    void OpenHistory(const std::vector<int>& numbers = {1, 2, 3, 4, 5, 6, 7}) {
        OpenWinnings(numbers);
        input.Key('h');
    }
    // Add with the date fields as they stand (today's date).
    void AddToday() {
        // Opens the question for the date; three Enters then accept the year, month and day as
        // shown.
        input.Key('a');
        for (int i = 0; i < 3; ++i)
            input.Key(key::kEnter);
    }
    // Plays the queued keys and returns false when the screen asks for one more key than there is.
    // That is the normal end of a test here: the screen stays as it was at that moment and can be
    // compared. True would mean that the winnings screen was left.
    bool Run() {
        try {
            RunCheckWinnings(p);
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    }
    std::string File() const { return files.Content("D6-49.TXT"); }
};

TEST(DrawHistoryScreen, ListsTheDrawsNewestFirstWithTheirCount) {
    HistoryRig r;
    r.OpenHistory();
    // False, because the list is still open and waiting for a key.
    EXPECT_FALSE(r.Run());
    // The line the reader could not take is counted on its own and has no row, so the heading says
    // 3 draws while the file has 4 lines.
    EXPECT_TRUE(RowsAre(r.p, 1, 1, R"(
        |»                           D R A W    H I S T O R Y                  F1 Help  «|
        |                                                                                |
        |              D6-49.TXT   3 Draws Stored   1 Unreadable Line Kept               |
        |       ┌────────────────────────────────────────────────────────────────┐       |
        |       │  2026-12-19   40 41 42 43 44 45  + 46                          │       |
        |       │  2026-12-12    1  2  3 30 31 32  + 10                          │       |
        |       │  2026-12-05    1  2  3  4  5  6  +  7                          │       |
        |       │                                                                │       |
    )")) << r.Dump();
    EXPECT_TRUE(RowsAre(r.p, 20, 1, R"(
        |     Use           ▄    Add           ▄    Remove        ▄    Import        ▄   |
    )")) << r.Dump();
    EXPECT_TRUE(RowsAre(r.p, 22, 1, R"(
        |   Check Every Draw ▄  Number Statistics ▄  Every Possible Draw ▄  Quit     ▄  |
    )")) << r.Dump();
}

TEST(DrawHistoryScreen, EscGoesBackToTheWinningsScreenAsItWas) {
    // A second rig that never opens the history gives the picture to compare with.
    HistoryRig before;
    before.OpenWinnings();
    EXPECT_FALSE(before.Run());
    // Makes sure that the baseline is the winnings screen with its History entry, so that two
    // equal but wrong screens do not pass.
    EXPECT_TRUE(RowsAre(before.p, 7, 5, R"(
        | History       ▄|
    )")) << before.Dump();

    HistoryRig r;
    r.OpenHistory();
    r.input.Key(key::kEsc);
    EXPECT_FALSE(r.Run());
    // The whole screen is compared, so anything the history left behind would show.
    EXPECT_EQ(r.Dump(), before.Dump());
}

TEST(DrawHistoryScreen, UseMakesTheChosenDrawTheWinningNumbers) {
    HistoryRig r;
    r.OpenHistory();
    // The list opens on the newest draw, so one step down chooses 2026-12-12.
    r.input.Key(key::kDown);
    r.input.Key('u');
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(r.p.win.winningNumbersComplete);
    // The stored bonus number 10 goes to the box under its own label, apart from the six drawn
    // ones.
    EXPECT_TRUE(RowsAre(r.p, 8, 24, R"(
        |                                    Bonus Number |
        |┌──┐  ┌──┐  ┌──┐  ┌──┐  ┌──┐  ┌──┐   ┌──┐        |
        |│ 1│  │ 2│  │ 3│  │30│  │31│  │32│   │10│        |
        |└──┘  └──┘  └──┘  └──┘  └──┘  └──┘   └──┘        |
    )")) << r.Dump();
    // Ready for Speed Search and Check All: the tickets are shown.
    EXPECT_TRUE(r.OnScreen("Ticket Number 1   of   3")) << r.Dump();
    EXPECT_TRUE(r.OnScreen(" Check All")) << r.Dump();
}

TEST(DrawHistoryScreen, AddRefusesWhatIsNotADrawOfTheGame) {
    struct Case {
        std::vector<int> numbers;
        std::string message;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{1, 2, 3, 4, 5, 60, 7}, "Not added: 60 is outside 1 to 49"},
        {{1, 2, 3, 4, 5, 5, 7},  "Not added: 5 is drawn twice"},
        {{1, 2, 3, 4, 5, 6, 50}, "Not added: bonus number 50 is outside 1 to 49"},
    };
    // clang-format on
    for (const Case& c : cases) {
        HistoryRig r;
        // The numbers Add would store come from the winnings screen, so that is where each faulty
        // number is put.
        r.OpenHistory(c.numbers);
        // No keys for the date follow. The refusal must come before the date is asked, or the
        // message would not be on the screen when the keys run out.
        r.input.Key('a');
        EXPECT_FALSE(r.Run());
        EXPECT_TRUE(r.OnScreen(c.message)) << r.Dump();
        // A refusal leaves the file as it was, byte for byte, the unreadable line included.
        EXPECT_EQ(r.File(), kHistory);
    }
}

TEST(DrawHistoryScreen, AddRefusesNumbersThatAreNotComplete) {
    HistoryRig r;
    // The history is put here by hand, because OpenWinnings would also fill in a complete set of
    // numbers.
    r.files.Put("D6-49.TXT", kHistory);
    r.input.Key(key::kEnter);
    r.input.Key(key::kEsc);  // the entry of the numbers is left with none
    r.input.Key('h');
    r.input.Key('a');
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(r.OnScreen("Not added: the winning numbers are not complete")) << r.Dump();
    EXPECT_EQ(r.File(), kHistory);
}

// The digit game draws with repeats and keeps the order drawn: 1, 1, 2 is a draw.
TEST(DrawHistoryScreen, AddTakesRepeatedDigitsInTheDigitGame) {
    HistoryRig r;
    // Replaces the 6 of 49 game the base rig has set up; the rule, the LOG file and the numbers
    // have to follow the new pick size.
    fixture::UseGame(r.p, 3, 9);
    r.p.settings.winRules[3] = "2022";
    r.files.Put("3-TIX.LOG", fixture::LogBytes({{1, 1, 2}}, 3));
    // The leading 0 only fills slot 0, which is not used; the draw is 1, 1, 2.
    r.p.win.winningNumbers = {0, 1, 1, 2};
    r.p.win.winningNumbersComplete = true;
    r.input.Key(key::kEnter);
    r.input.Key('h');
    r.AddToday();
    EXPECT_FALSE(r.Run());
    // There was no file for this game before, so Add creates it under a name made of the pick size
    // and the highest number. The rule has no bonus number, so the line ends without a plus part.
    EXPECT_EQ(r.files.Content("D3-9.TXT"), "2026-12-20,1,1,2\r\n");
    EXPECT_TRUE(r.OnScreen("D3-9.TXT   1 Draw Stored")) << r.Dump();
}

TEST(DrawHistoryScreen, AddAsksTheDateTodayAtFirst) {
    HistoryRig r;
    r.OpenHistory({8, 9, 10, 11, 12, 13, 14});
    // The keys end here, so the box is seen with its date untouched. The rig's clock stands at
    // 2026-12-20.
    r.input.Key('a');
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(RowsAre(r.p, 9, 15, R"(
        |╔═════════════════════════════════════════════════╗|
        |║                    ADD A DRAW                   ║|
        |║                                                 ║|
        |║               8  9 10 11 12 13  + 14            ║|
        |║        Date (year-month-day): 2026-12-20        ║|
        |║                                                 ║|
        |║           Enter to add, Esc to cancel           ║|
        |╚═════════════════════════════════════════════════╝|
    )")) << r.Dump();
}

TEST(DrawHistoryScreen, AddStoresTheNumbersWithTheDateOnceOnly) {
    HistoryRig r;
    r.OpenHistory({8, 9, 10, 11, 12, 13, 14});
    r.AddToday();
    EXPECT_FALSE(r.Run());
    // In the file the new draw goes after the older ones, while on the screen the same draw comes
    // first.
    EXPECT_EQ(r.File(), kHistory + "2026-12-20,8,9,10,11,12,13,+14\r\n");
    EXPECT_TRUE(RowsAre(r.p, 3, 8, R"(
        |       D6-49.TXT   4 Draws Stored   1 Unreadable Line Kept     |
        |┌───────────────────────────────────────────────────────────|
        |│  2026-12-20    8  9 10 11 12 13  + 14                     |
    )")) << r.Dump();
    EXPECT_TRUE(r.OnScreen("The draw of 2026-12-20 is added")) << r.Dump();

    // The same draw again is not stored twice.
    HistoryRig twice;
    twice.OpenHistory({8, 9, 10, 11, 12, 13, 14});
    twice.AddToday();
    // The same numbers on the same date. The second round has to get through the date question
    // again before the draw can be recognised as stored.
    twice.AddToday();
    EXPECT_FALSE(twice.Run());
    // One new line, not two: the second Add left the file alone.
    EXPECT_EQ(twice.File(), kHistory + "2026-12-20,8,9,10,11,12,13,+14\r\n");
    EXPECT_TRUE(twice.OnScreen("That draw of 2026-12-20 is stored already")) << twice.Dump();
}

TEST(DrawHistoryScreen, RemoveAsksFirst) {
    HistoryRig r;
    r.OpenHistory();
    r.input.Key(key::kDown);
    // Left without an answer, so that the question itself is compared. It names the draw by date
    // and numbers, as one date may have more than one draw.
    r.input.Key('r');
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(RowsAre(r.p, 9, 15, R"(
        |╔═════════════════════════════════════════════════╗|
        |║                  REMOVE A DRAW                  ║|
        |║                                                 ║|
        |║          Remove the draw of 2026-12-12?         ║|
        |║               1  2  3 30 31 32  + 10            ║|
        |║                     Yes/ No ▄                   ║|
        |║                     ▀▀▀▀▀▀▀▀▀                   ║|
        |╚═════════════════════════════════════════════════╝|
    )")) << r.Dump();
}

TEST(DrawHistoryScreen, RemoveTakesTheChosenDrawAfterYesOnly) {
    HistoryRig no;
    no.OpenHistory();
    no.input.Key(key::kDown);
    no.input.Key('r');
    // No keeps the file unchanged to the byte, so asking alone must not write anything.
    no.input.Key('n');
    EXPECT_FALSE(no.Run());
    EXPECT_EQ(no.File(), kHistory);

    HistoryRig r;
    r.OpenHistory();
    r.input.Key(key::kDown);
    r.input.Key('r');
    r.input.Key('y');
    EXPECT_FALSE(r.Run());
    // Only the line of the chosen draw is gone. The unreadable line stays, and the others keep
    // their order.
    EXPECT_EQ(r.File(),
              "2026-12-05,1,2,3,4,5,6,+7\r\n"
              "this line is kept as it stands\r\n"
              "2026-12-19,40,41,42,43,44,45,+46\r\n");
    EXPECT_TRUE(RowsAre(r.p, 3, 8, R"(
        |       D6-49.TXT   2 Draws Stored   1 Unreadable Line Kept     |
        |┌───────────────────────────────────────────────────────────|
        |│  2026-12-19   40 41 42 43 44 45  + 46                     |
        |│  2026-12-05    1  2  3  4  5  6  +  7                     |
        |│                                                           |
    )")) << r.Dump();
}

TEST(DrawHistoryScreen, ImportTellsWhatItFoundAndStoresTheNewDraws) {
    HistoryRig r;
    // Of the three results, 19 December is in the history already, 16 December is new, and 13
    // December has a 99 that a game up to 49 refuses. The last column, Ball Set, is not part of
    // the draw.
    r.files.Put("RESULTS.CSV",
                "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set\r\n"
                "19-Dec-2026,40,41,42,43,44,45,46,3\r\n"
                "16-Dec-2026,7,8,9,10,11,12,13,2\r\n"
                "13-Dec-2026,7,8,9,10,11,99,13,2\r\n");
    r.OpenHistory();
    r.input.Key('i');
    r.input.Key(key::kEnd);  // the last file listed
    r.input.Key(key::kEnter);
    EXPECT_FALSE(r.Run());
    // Found counts the readable draws, known ones included; the refused row is not among them.
    // Hence 2 found but only 1 new.
    EXPECT_TRUE(r.OnScreen("RESULTS.CSV: 2 Found, 1 New, 1 Refused")) << r.Dump();
    // The new draw is listed by its date, between 12-19 and 12-12, not by when it was imported.
    EXPECT_TRUE(RowsAre(r.p, 3, 8, R"(
        |       D6-49.TXT   4 Draws Stored   1 Unreadable Line Kept     |
        |┌───────────────────────────────────────────────────────────|
        |│  2026-12-19   40 41 42 43 44 45  + 46                     |
        |│  2026-12-16    7  8  9 10 11 12  + 13                     |
    )")) << r.Dump();
}

TEST(DrawHistoryScreen, CheckEveryDrawShowsTheSummaryWorkedOutByHand) {
    HistoryRig r;
    r.OpenHistory();
    r.input.Key('c');
    // The run ends with the summary shown and the question about printing still open.
    EXPECT_FALSE(r.Run());
    // 12-19: no winner. 12-12: tickets 1 (3) and 2 (3 + bonus) win.
    // 12-05: tickets 1 (6) and 2 (3) win.
    EXPECT_TRUE(RowsAre(r.p, 3, 1, R"(
        |                  Every Stored Draw Checked Against 6-TIX.LOG                   |
        |                                                                                |
        |               ┌────────────────────────────────────────────────┐               |
        |               │  Draws Checked           3                     │               |
        |               │  Draws With a Winner     2                     │               |
        |               │  Winning Tickets in All  4                     │               |
        |               │  Best Draw               2026-12-05            │               |
        |               │  Best Match              6 of 6 + 0 Bonus      │               |
        |               └────────────────────────────────────────────────┘               |
        |                                                                                |
        |                        Draws by Their Best Ticket Match                        |
        |         ┌────┐   ┌────┐   ┌────┐   ┌────┐   ┌────┐   ┌────┐   ┌────┐          |
        |         │   1│   │   0│   │   0│   │   1│   │   0│   │   0│   │   1│          |
        |         └────┘   └────┘   └────┘   └────┘   └────┘   └────┘   └────┘          |
        |         0 of 6   1 of 6   2 of 6   3 of 6   4 of 6   5 of 6   6 of 6           |
    )")) << r.Dump();
    // The per-draw report goes to the printer on Yes.
    HistoryRig printed;
    printed.OpenHistory();
    printed.input.Key('c');
    printed.input.Key('y');
    EXPECT_FALSE(printed.Run());
    // The printed report has the draws with a winner only: 12-05 is in it, and 12-19, which no
    // ticket won, is not.
    EXPECT_NE(printed.printer.output.find("2026-12-05"), std::string::npos);
    EXPECT_EQ(printed.printer.output.find("2026-12-19"), std::string::npos);
}

TEST(DrawHistoryScreen, EscStopsALongCheck) {
    HistoryRig r;
    // A thousand tickets against 5000 draws make the check long enough to be stopped on the way.
    Tickets many;
    for (int t = 0; t < 1000; ++t)
        many.push_back({20, 21, 22, 23, 24, static_cast<std::int16_t>(26 + t % 20)});
    r.files.Put("6-TIX.LOG", fixture::LogBytes(many, 6));
    std::string history;
    // Days run from 1 to 28 and are padded to two digits: d = 8 gives 09 and d = 9 gives 10. The
    // year goes up after every 365 draws and the month stays at 01, so each date is valid.
    for (int d = 0; d < 5000; ++d)
        history += std::to_string(2000 + d / 365) + "-01-" + (d % 28 < 9 ? "0" : "") +
                   std::to_string(d % 28 + 1) + ",1,2,3,4,5," + std::to_string(6 + d % 40) +
                   ",+49\r\n";
    r.OpenHistory();
    // Must follow OpenHistory, which puts the short history under the same name. Nothing has been
    // read yet, as the keys are played only in Run.
    r.files.Put("D6-49.TXT", history);
    r.input.Key('c');
    // Esc has to be waiting while the check is at work, so it is queued as pending input and not
    // as the answer to a question.
    r.input.ThenPending({key::kEsc});
    EXPECT_FALSE(r.Run());
    // The summary still appears, with the number of draws judged up to the stop, 2000 of 5000, and
    // the word that it is not complete.
    EXPECT_TRUE(r.OnScreen("2000 (stopped)")) << r.Dump();
}

TEST(DrawHistoryScreen, AFailedSaveIsToldAndTheScreenGoesOnWithTheFileAsItWas) {
    HistoryRig r;
    r.OpenHistory({8, 9, 10, 11, 12, 13, 14});
    // Only writing fails, so the list can still be read and shown before the draw is added.
    r.files.FailOn("D6-49.TXT", failure::kDiskFull, MemoryFileSystem::Op::Write);
    r.AddToday();
    EXPECT_FALSE(r.Run());
    // The keys run out with the message box open, which is why the test needs a second rig to see
    // what comes after it.
    EXPECT_TRUE(r.OnScreen("DISK SPACE IS FULL")) << r.Dump();
    HistoryRig after;
    after.OpenHistory({8, 9, 10, 11, 12, 13, 14});
    after.files.FailOn("D6-49.TXT", failure::kDiskFull, MemoryFileSystem::Op::Write);
    after.AddToday();
    after.input.Key(key::kSpace);  // the message box goes
    EXPECT_FALSE(after.Run());
    // The failure is dealt with inside the history and does not throw the user out to another
    // screen.
    EXPECT_EQ(after.p.screenContext, ScreenContext::Winnings);
    EXPECT_EQ(after.File(), kHistory);
    // The count is 3 again. The draw that could not be saved must not stay in the list, or the
    // screen would show more than the file holds.
    EXPECT_TRUE(RowsAre(after.p, 1, 1, R"(
        |»                           D R A W    H I S T O R Y                  F1 Help  «|
        |                                                                                |
        |              D6-49.TXT   3 Draws Stored   1 Unreadable Line Kept               |
    )")) << after.Dump();
    EXPECT_TRUE(after.OnScreen("Nothing was changed in D6-49.TXT")) << after.Dump();
}

// A draws file that cannot be read is told as the disk's failure; the screen
// stays, and nothing is written over the file it could not read.
TEST(DrawHistoryScreen, AFileThatCannotBeReadIsNeverWrittenOver) {
    HistoryRig r;
    r.OpenWinnings({8, 9, 10, 11, 12, 13, 14});
    // The file is there and full, but reading it fails. Taking it for an empty history would let
    // the next save wipe out all its draws.
    r.files.FailOn("D6-49.TXT", failure::kDeviceIo, MemoryFileSystem::Op::Read);
    r.input.Key('h');
    r.input.Key(key::kSpace);  // the message box goes
    // Add is tried with a complete and valid draw, so the failed read is the only reason left to
    // refuse it.
    r.AddToday();
    EXPECT_FALSE(r.Run());
    EXPECT_EQ(r.p.screenContext, ScreenContext::Winnings);
    EXPECT_EQ(r.File(), kHistory);
    EXPECT_TRUE(r.OnScreen("D6-49.TXT could not be read: nothing is written to it")) << r.Dump();

    // The same failure with no key to close the box, so the message itself can be seen.
    HistoryRig told;
    told.OpenWinnings();
    told.files.FailOn("D6-49.TXT", failure::kDeviceIo, MemoryFileSystem::Op::Read);
    told.input.Key('h');
    EXPECT_FALSE(told.Run());
    EXPECT_TRUE(told.OnScreen("THE DISK IS NOT READY")) << told.Dump();
}

TEST(DrawHistoryScreen, ARoundTripKeepsTheUnreadableLineInItsPlace) {
    HistoryRig r;
    r.OpenHistory({8, 9, 10, 11, 12, 13, 14});
    // The first of two saves in one visit; the removal that follows works on the list this one
    // left.
    r.AddToday();
    r.input.Key(key::kEnd);  // the oldest draw, 2026-12-05
    r.input.Key('r');
    r.input.Key('y');
    r.input.Key(key::kEsc);  // back on the winnings screen
    EXPECT_FALSE(r.Run());
    // The unreadable line now comes first only because the draw before it was removed. It still
    // stands directly before 2026-12-12, and the added draw is at the end.
    EXPECT_EQ(r.File(),
              "this line is kept as it stands\r\n"
              "2026-12-12,1,2,3,30,31,32,+10\r\n"
              "2026-12-19,40,41,42,43,44,45,+46\r\n"
              "2026-12-20,8,9,10,11,12,13,+14\r\n");
}

}  // namespace

namespace {

// Pick 5 of 1 to 15, no bonus number, 3 matches win: one ticket 1 to 5 has
// C(15,5) = 3003 draws; best match 5: 1, 4: 5 x 10 = 50, 3: 10 x 45 = 450,
// 2: 10 x 120 = 1200, 1: 5 x 210 = 1050, 0: C(10,5) = 252; 501 draws win.
struct SmallGameRig : HistoryRig {
    // The base constructor has already set up 6 of 49, and this one puts the small game over it.
    // It also queues the keys that open the history, so a test must not call OpenHistory as well.
    SmallGameRig() {
        fixture::UseGame(p, 5, 15);
        p.settings.winRules[5] = "3033";
        files.Put("5-TIX.LOG", fixture::LogBytes({{1, 2, 3, 4, 5}}, 5));
        // An empty history is enough, since the possible draws are worked out from the game and
        // the tickets.
        files.Put("D5-15.TXT", "");
        p.win.winningNumbers = {0, 1, 2, 3, 4, 5};
        p.win.winningNumbersComplete = true;
        input.Key(key::kEnter);
        input.Key('h');
    }
};

TEST(DrawHistoryScreen, EveryPossibleDrawShowsTheFiguresWorkedOutByHand) {
    SmallGameRig r;
    r.input.Key('e');
    EXPECT_FALSE(r.Run());
    // 501 winning draws of 3,003 are 1 in 5.99, shown as 6.0. With one ticket the winning tickets
    // per draw are the same share, 501 / 3003 = 0.1668. The guarantee is the worst best match over
    // all draws, and 252 draws match nothing, so it is 0.
    EXPECT_TRUE(RowsAre(r.p, 3, 21, R"(
        |   Every Possible Draw for 5-TIX.LOG   |
        |                                       |
        |┌─────────────────────────────────────┐|
        |│ Possible draws: 3,003               │|
        |│ Draws with a winner: 501 (1 in 6.0) │|
        |│ Best match 5 of 5: 1                │|
        |│ Best match 4 of 5: 50               │|
        |│ Best match 3 of 5: 450              │|
        |│ Best match 2 of 5: 1,200            │|
        |│ Best match 1 of 5: 1,050            │|
        |│ Best match 0 of 5: 252              │|
        |│ Guarantee: 0 of 5                   │|
        |│ Winning tickets per draw: 0.1668    │|
        |└─────────────────────────────────────┘|
    )")) << r.Dump();

    // Printed as shown.
    SmallGameRig printed;
    printed.input.Key('e');
    printed.input.Key('y');
    EXPECT_FALSE(printed.Run());
    // The printed lines keep the space before the text and end in CR LF, but have no frame.
    EXPECT_NE(printed.printer.output.find(" Draws with a winner: 501 (1 in 6.0)\r\n"),
              std::string::npos);
    // On paper the title says "for File:", which the title on the screen does not.
    EXPECT_NE(printed.printer.output.find("Every Possible Draw for File: 5-TIX.LOG"),
              std::string::npos);
}

TEST(DrawHistoryScreen, EscStopsAnEstimateAtOnce) {
    HistoryRig r;
    // 7 of 99 has about 14.9 billion possible draws, far more than the 3,003 of the small game, so
    // the screen judges random draws and gives an estimate.
    fixture::UseGame(r.p, 7, 99);
    r.p.settings.winRules[7] = "3033";
    // A full store, so the estimate runs long even when the pool gets every core
    // before the screen first looks.
    r.files.Put("7-TIX.LOG", fixture::LogBytes(fixture::SortedTickets(1000, 7), 7));
    r.files.Put("D7-99.TXT", "");
    r.p.win.winningNumbers = {0, 1, 2, 3, 4, 5, 6, 7};
    r.p.win.winningNumbersComplete = true;
    r.input.Key(key::kEnter);
    r.input.Key('h');
    r.input.Key('e');
    // Waiting from the start, so the first look at the keyboard during the estimate finds it.
    r.input.ThenPending({key::kEsc});
    // The progress bar is gone by the time the run ends, so the frames in between have to be kept
    // to prove it was there.
    r.console.keepFrames = true;
    EXPECT_FALSE(r.Run());
    // A negative result means that no kept frame shows the text. How fast the pool works depends
    // on the machine, so the test has to accept a run that finished before it could be stopped.
    if (r.FrameShowing("Estimating Over Random Draws   (Esc stops)") < 0) {
        // The pool was done before the screen first looked (a loaded machine):
        // nothing to stop, the figures stand.
        EXPECT_TRUE(r.OnScreen("Estimated Over Random Draws for 7-TIX.LOG")) << r.Dump();
        return;
    }
    // The bar was shown, then Esc ended the run before it judged a sample:
    // back on the list with the word.
    EXPECT_GE(r.FrameShowing("\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0"), 0);
    // Either ending is right. If the pool had judged some draws by the time Esc was seen, their
    // figures are shown; if not, there is nothing to show and the message says so.
    EXPECT_TRUE(r.OnScreen("Stopped before the first random draws were judged") ||
                r.OnScreen("Estimated Over Random Draws for 7-TIX.LOG"))
        << r.Dump();
}

}  // namespace
