/*
 * Drives the lottery tickets screen with scripted keys and clicks, then checks the text and
 * colours shown, the ticket store and the log files. A test builds a fresh TicketsRig, prepares
 * settings, store or files, queues its input, and only then opens the screen or runs its key loop
 * again. When the queued input runs out, the run ends at the point where the screen waits, so the
 * checks see what a user would see there. Later input goes to the same rig, whose screen, store
 * and beep count carry over. Saved files are proved by loading their bytes into a second rig.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Failures.h"
#include "core/Startup.h"
#include "kit/Button.h"
#include "kit/Screen.h"
#include "support/ScreenRows.h"
#include "tickets/TicketPanel.h"
#include "tickets/TicketsRig.h"
#include "tickets/TicketsScreen.h"

namespace {

// The ticket menu's thirteen buttons, as its one table declares them.
void ExpectMenuShown(const TicketsRig& r) {
    // Walks the enum from QuickPick to Quit, so the menu actions must stay contiguous and in that
    // range.
    for (int a = static_cast<int>(TicketAction::QuickPick);
         a <= static_cast<int>(TicketAction::Quit); ++a) {
        // Place and caption both come from the button table, so this shows that the buttons are
        // drawn and not overwritten, but not that the table is right. The full-screen drawing in
        // the layout test fixes the places independently.
        const Button& b = TicketMenuButton(static_cast<TicketAction>(a));
        const std::string caption = std::string(" ") + std::string(b.caption);
        EXPECT_TRUE(r.TextAt(b.row, b.col, caption)) << caption << "\n" << r.Dump();
    }
}

}  // namespace

TEST(TicketsScreen, LayoutOfTitleBarPanelsAndMenu) {
    TicketsRig r;
    r.Open();

    // The picture starts at row 1, column 1, and its outer bars only mark the edges of each line.
    // It covers all 25 rows, which makes it the reference for the cell positions used further
    // down, such as row 9 for the first buttons and row 24 for Quit.
    EXPECT_TRUE(RowsAre(r.p, 1, 1, R"(
        |»                  Pick 6 (1 to 49) Sorted    File: 6-TIX.LOG         F1 Help  «|
        |                                                                                |
        |  ┌──────── T I C K E T S ────────┐  ┌───── LOGGED TICKETS ─────┐               |
        |  │                               │  │ *  Number      of        │               |
        |  │                               │  ╞══════════════════════════╡               |
        |  │                               │  │                          │               |
        |  │                               │  └──────────────────────────┘               |
        |  │                               │                                             |
        |  │                               │   VARNEK Ticket    ▄   Generate Tickets ▄   |
        |  │                               │   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   |
        |  │                               │   Build A Ticket   ▄   Wheel Numbers    ▄   |
        |  │                               │   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   |
        |  │                               │   Edit A Ticket    ▄   Make A Filter    ▄   |
        |  │                               │   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   |
        |  │                               │   Remove A Ticket  ▄   Duplicate Search ▄   |
        |  │                               │   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   |
        |  │                               │   Odds             ▄   Check Statistics ▄   |
        |  │                               │   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   |
        |  │                               │   Print Tickets    ▄   Save Tickets     ▄   |
        |  │                               │   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   |
        |  │                               │                                             |
        |  └───────────────────────────────┘                                             |
        |                                                                                |
        |                                                           Quit             ▄   |
        |                                                           ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   |
    )"));
    // The whole screen outside the drawing is the screen's background.
    EXPECT_EQ(r.p.kit.screen.AttrAt(25, 1), r.p.kit.scheme.screenAttr);
    EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
}

// Covers the title for four games. The file name follows the pick size, and the sorted word
// changes with the game: 5 numbers from 1 to 15 are UnSorted, 7 numbers from 1 to 16 are Sorted.
TEST(TicketsScreen, TitleNamesTheGameAndWhetherItIsSorted) {
    struct Case {
        GameDefinition game;
        std::string title;
    };
    const std::vector<Case> cases{
        {{6, 1, 49}, "Pick 6 (1 to 49) Sorted    File: 6-TIX.LOG"},
        {{3, 0, 9}, "Pick 3 (0 to 9) UnSorted    File: 3-TIX.LOG"},
        {{5, 1, 15}, "Pick 5 (1 to 15) UnSorted    File: 5-TIX.LOG"},
        {{7, 1, 16}, "Pick 7 (1 to 16) Sorted    File: 7-TIX.LOG"},
    };
    for (const Case& c : cases) {
        TicketsRig r;
        r.p.settings.game = c.game;
        // The title and file name are derived from the game, so they must be rebuilt after the
        // game is replaced and before the screen is opened.
        UpdateGameTexts(r.p.settings);
        r.Open();
        // The title is centred on the 80 columns, with an odd length leaning left. The first title
        // has 42 characters, so it starts at 41 - 43 / 2 = 20 and ends at column 61; the second
        // has 43 and starts at 41 - 44 / 2 = 19.
        EXPECT_TRUE(r.TextAt(1, 41 - static_cast<int>(c.title.size() + 1) / 2, c.title))
            << c.title << "\n"
            << r.Dump();
    }
}

TEST(TicketsScreen, LogFileBoxTellsCountAndDate) {
    struct Case {
        int tickets;
        std::string countRow;  // the box's row 10, the count centred on the screen
    };
    // Zero takes the singular wording, just like one. A log file with no tickets still brings up
    // the box, whereas having no file at all does not.
    for (const Case& c : {Case{25, "|║        There are 25 logged tickets in:         ║|"},
                          Case{1, "|║          There is 1 logged ticket in:          ║|"},
                          Case{0, "|║          There is 0 logged ticket in:          ║|"}}) {
        TicketsRig r;
        r.PutLog(c.tickets);
        r.Open();  // waits in the box
        const std::string box =
            "|╔════════════════════════════════════════════════╗|\n" + c.countRow + R"(
            |║                                                ║|
            |║             File : 6-TIX.LOG                   ║|
            |║             Dated: December 5, 1993            ║|
            |║                                                ║|
            |║           Strike any key to continue           ║|
            |╚════════════════════════════════════════════════╝|
        )";
        // The box covers rows 9 to 16 and columns 16 to 65, so the count line is its second row.
        EXPECT_TRUE(RowsAre(r.p, 9, 16, box));
        EXPECT_EQ(r.Bg(12, 30), r.p.kit.scheme.windowBg);
        // The tickets are already in the view while the box is still waiting for its key.
        EXPECT_EQ(r.p.store.viewCount, c.tickets);
    }
}

TEST(TicketsScreen, LogFileBoxGoesAwayOnAKeyAndLeavesThePanelsWhole) {
    TicketsRig r;
    r.OpenWithLog(25);
    EXPECT_FALSE(r.OnScreen("logged tickets in:")) << r.Dump();
    EXPECT_EQ(r.p.kit.screen.CharAt(7, 38), 192);   // the logged-ticket panel's corner
    // Row 12, column 35 lies inside the area the box covered, so this edge is there only if the
    // screen beneath was put back. Both numbers are code page 437 line-drawing characters.
    EXPECT_EQ(r.p.kit.screen.CharAt(12, 35), 179);  // the work-ticket panel's edge
    EXPECT_EQ(r.p.store.loggedCount, 25);
    // Opening the screen puts the cursor on the last ticket, not the first.
    EXPECT_EQ(r.p.store.viewCursor, 25);
    EXPECT_TRUE(r.ShowsTicket(25)) << r.Dump();
    EXPECT_TRUE(r.TextAt(4, 55, "of 25 "));
    ExpectMenuShown(r);
}

TEST(TicketsScreen, CurrentTicketColumnsFollowThePickSize) {
    struct Case {
        int pick;
        std::vector<int> cols;
    };
    // Numbers stand four columns apart for picks of 3 and 6 and three apart for a pick of 7. Each
    // row is centred on the same column: the first and last starts average 51, as in (47 + 55) / 2
    // and (42 + 60) / 2.
    for (const Case& c : {Case{3, {47, 51, 55}}, Case{6, {41, 45, 49, 53, 57, 61}},
                          Case{7, {42, 45, 48, 51, 54, 57, 60}}}) {
        TicketsRig r;
        r.p.settings.game = GameDefinition{c.pick, 1, 49};
        UpdateGameTexts(r.p.settings);
        // The name has to be asked for after the game is set, because it carries the pick size.
        // The bytes are written for the same pick size, and the second of the two tickets is the
        // one shown on opening.
        r.files.Put(LogFileName(r.p, ".LOG"),
                    fixture::LogBytes(fixture::SortedTickets(2, c.pick), c.pick));
        // Enter dismisses the log file box; without it the run would end there and the ticket
        // would never be checked.
        r.Keys({key::kEnter});
        r.Open();
        const auto shown = fixture::SortedTicket(2, c.pick);
        for (int k = 0; k < c.pick; ++k)
            EXPECT_TRUE(r.TextAt(6, c.cols[k], TicketsRig::Two(shown[k])))
                << "pick " << c.pick << " position " << k + 1 << "\n"
                << r.Dump();
    }
}

// The cursor carries over from key to key, so the order of the steps matters. A step past an end
// lands on the opposite end instead of counting the overshoot.
TEST(TicketsScreen, BrowsingStepsAndWraps) {
    TicketsRig r;
    r.OpenWithLog(25);
    ASSERT_TRUE(r.ShowsTicket(25));
    // The Up/Dn box stands beside the panel.
    EXPECT_TRUE(RowsAre(r.p, 3, 67, R"(
        |┌────────┐|
        |│  Up ↑  │|
        |╞════════╡|
        |│  Dn ↓  │|
        |└────────┘|
    )"));

    struct Step {
        int key;
        int shows;
    };
    // Up raises the ticket number and Down lowers it. From 25, Up wraps to 1; PgDn goes ten back
    // to 15 and PgUp returns to 25. Another PgUp would be 35, so it goes to 1 and not to 10, and
    // PgDn from 1 goes to 25.
    const std::vector<Step> steps{
        {key::kUp, 1},    {key::kUp, 2},    {key::kDown, 1},  {key::kDown, 25},
        {key::kPgDn, 15}, {key::kPgUp, 25}, {key::kPgUp, 1},  {key::kPgDn, 25},
        {key::kHome, 1},  {key::kEnd, 25},  {key::kDown, 24},
    };
    for (const Step& s : steps) {
        r.Keys({s.key});
        // Runs the key loop again on the same screen until the one queued key is used up.
        r.Loop();
        EXPECT_EQ(r.p.store.viewCursor, s.shows) << "key " << s.key;
        EXPECT_TRUE(r.ShowsTicket(s.shows)) << "key " << s.key << "\n" << r.Dump();
    }
    // The buttons of the box step like the keys.
    r.input.Click(4, 70);
    r.Loop();
    // The steps above ended on ticket 24, so a click on Up gives 25 and the click on Dn brings 24
    // back.
    EXPECT_TRUE(r.ShowsTicket(25));
    r.input.Click(6, 70);
    r.Loop();
    EXPECT_TRUE(r.ShowsTicket(24));
    EXPECT_EQ(r.Beeps(), 0);
}

TEST(TicketsScreen, WithoutTicketsTheTicketCommandsBeepAndShowUnavailable) {
    TicketsRig r;
    // With an empty store and no log file there is no box to dismiss, so the first key already
    // reaches the menu. Six of the keys are ticket commands in mixed case and x belongs to no
    // command, which makes the seven beeps.
    r.Keys({'E', 'r', 'D', 'c', 'P', 's', 'x'});
    r.Open();
    EXPECT_EQ(r.Beeps(), 7);
    EXPECT_EQ(r.p.store.loggedCount, 0);
    // These are the cells of the first caption letters of Edit, Remove, Duplicate Search, Check
    // Statistics, Print and Save. An unavailable button loses its hot-key colour and shows that
    // letter like the rest of its text.
    for (auto [row, col] : {std::pair{13, 39}, {15, 39}, {15, 60}, {17, 60}, {19, 39}, {19, 60}}) {
        EXPECT_FALSE(r.HotLetterAvailable(row, col)) << row << "," << col;
        EXPECT_EQ(r.Fg(row, col), r.p.kit.scheme.textFg);
        EXPECT_EQ(r.Bg(row, col), 7);
    }
    for (auto [row, col] :
         {std::pair{9, 39}, {9, 60}, {11, 39}, {11, 60}, {13, 60}, {17, 39}, {24, 60}})
        EXPECT_TRUE(r.HotLetterAvailable(row, col)) << row << "," << col;
    // No browse box without two tickets.
    EXPECT_FALSE(r.OnScreen("Up"));
    EXPECT_FALSE(r.p.kit.scroll.shown);
}

TEST(TicketsScreen, AtAThousandTicketsGenerateBuildAndWheelBeepAndTheCountBlinks) {
    TicketsRig r;
    // The three commands that add tickets are each refused with one beep and open no dialog.
    r.OpenWithLog(1000, {'G', 'b', 'W'});
    EXPECT_EQ(r.Beeps(), 3);
    EXPECT_EQ(r.p.store.loggedCount, 1000);
    EXPECT_TRUE(r.TextAt(4, 57, " 1000")) << r.Dump();
    // The count's first digit stands in column 58, after "of" and a space. Column 50 is in the
    // same row but belongs to the ticket number's side, so the blinking has to be limited to the
    // count.
    EXPECT_TRUE(r.Blinks(4, 58));
    EXPECT_FALSE(r.Blinks(4, 50));
    for (auto [row, col] : {std::pair{9, 60}, {11, 39}, {11, 60}})
        EXPECT_FALSE(r.HotLetterAvailable(row, col)) << row << "," << col;
    // A full store blocks only what would add tickets. Edit, Remove and Save still work on those
    // present, and a quick pick can still be drawn.
    for (auto [row, col] : {std::pair{13, 39}, {15, 39}, {19, 60}, {9, 39}})
        EXPECT_TRUE(r.HotLetterAvailable(row, col)) << row << "," << col;
}

TEST(TicketsScreen, GenerateFillsTheLastSixPlacesAndTheFullStoreRefusesMore) {
    TicketsRig r;
    // The dialog offers only the room left: 1000 - 994 = 6. Entering 7 beeps and keeps the dialog
    // open without logging anything.
    r.OpenWithLog(994, {'G', '7', key::kEnter});  // waits in the Generate dialog
    EXPECT_TRUE(r.TextAt(15, 36, "( Max 6 )")) << r.Dump();
    EXPECT_EQ(r.Beeps(), 1) << "7 is refused";
    EXPECT_EQ(r.p.store.loggedCount, 994);

    // The earlier run was abandoned inside the dialog and the key loop starts afresh here, so G
    // has to be sent again. Six more tickets make exactly 1000.
    r.Keys({'G', '6', key::kEnter});
    r.Loop();
    ASSERT_EQ(r.p.store.loggedCount, 1000);
    EXPECT_TRUE(r.ShowsTicket(1000)) << r.Dump();
    EXPECT_TRUE(r.Blinks(4, 58));
    ExpectMenuShown(r);
    for (auto [row, col] : {std::pair{9, 60}, {11, 39}, {11, 60}})
        EXPECT_FALSE(r.HotLetterAvailable(row, col)) << row << "," << col;
    EXPECT_TRUE(r.HotLetterAvailable(13, 39));

    r.Keys({'g', 'B', 'w'});
    r.Loop();
    // Beeps add up over the life of the rig: one for the refused 7 and one for each of the three
    // refused commands.
    EXPECT_EQ(r.Beeps(), 4);
    EXPECT_EQ(r.p.store.loggedCount, 1000);
    EXPECT_FALSE(r.OnScreen("GENERATE"));
}

TEST(TicketsScreen, CountDoesNotBlinkBelowAThousand) {
    TicketsRig r;
    // One below the limit, so that a threshold off by one would show up.
    r.OpenWithLog(999);
    EXPECT_TRUE(r.TextAt(4, 57, " 999"));
    EXPECT_FALSE(r.Blinks(4, 58));
}

TEST(TicketsScreen, QuitWithUnchangedTicketsLeavesWithoutAQuestion) {
    TicketsRig r;
    r.PutLog(3);
    const std::string before = r.files.Content("6-TIX.LOG");
    r.Keys({key::kEnter, 'q'});
    // Called directly because this run is expected to return by itself and not to stop at a wait
    // for input.
    OpenTicketsScreen(r.p);  // returns: the main menu redraws the title
    EXPECT_FALSE(r.OnScreen("Want to save"));
    EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
    EXPECT_EQ(r.p.store.loggedCount, 3) << "a saved store is kept";
    EXPECT_EQ(r.files.Content("6-TIX.LOG"), before);
    // Both keys were used, so Quit took effect without reading an answer to any question.
    EXPECT_TRUE(r.input.Done());
}

TEST(TicketsScreen, QuitWithChangesAsksAndEscStaysOnTheScreen) {
    // A store marked Changed opens straight into the menu without the log file box, which is why Q
    // can be the first key. Both runs share this start; the first stops in the question and the
    // second answers it with Esc.
    auto start = [](TicketsRig& r) {
        fixture::FillStore(r.p, 3);
        r.p.store.ticketsChanged = ChangeMark::Changed;
        r.Keys({'Q'});
    };
    {
        TicketsRig r;
        start(r);
        r.Open();  // waits in the save question
        EXPECT_TRUE(r.TextAt(9, 23, "Want to save all Logged Tickets in:")) << r.Dump();
        EXPECT_TRUE(r.TextAt(16, 25, "Answer YES to save all changes."));
    }
    TicketsRig r;
    start(r);
    r.Keys({key::kEsc});
    r.Open();  // back in the key loop
    EXPECT_FALSE(r.OnScreen("Want to save")) << r.Dump();
    ExpectMenuShown(r);
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Changed);
    EXPECT_EQ(r.p.store.loggedCount, 3);
    // No log existed beforehand, so its absence shows that Esc wrote nothing.
    EXPECT_FALSE(r.files.Exists("6-TIX.LOG"));
}

TEST(TicketsScreen, QuitAnsweredNoDiscardsTheChanges) {
    TicketsRig r;
    r.PutLog(2);
    const std::string before = r.files.Content("6-TIX.LOG");
    r.Keys({key::kEnter});
    r.Open();
    // Replaces the store's contents behind the screen's back. The file still holds two tickets,
    // which lets the end of the test tell a fresh read from leftovers.
    fixture::FillStore(r.p, 5);  // as if three tickets were logged
    r.p.store.ticketsChanged = ChangeMark::Changed;
    r.p.filtered.length = 2;  // a filtered view is switched off on leaving
    r.p.filter.active = true;
    r.Keys({'q', 'n'});
    r.LoopUntilLeft();
    // Answering No empties the store as well as leaving the file alone. The empty store is what
    // makes the next visit read the file again, giving 2 tickets and not 5.
    EXPECT_EQ(r.p.store.loggedCount, 0);
    EXPECT_EQ(r.p.store.viewCount, 0);
    EXPECT_EQ(r.p.filtered.length, 0);
    EXPECT_FALSE(r.p.filter.active);
    EXPECT_EQ(r.files.Content("6-TIX.LOG"), before);

    // Coming back reads the file again.
    r.Keys({key::kEnter});
    // The Enter queued for this visit is needed because reading the file brings the log file box
    // back.
    r.Open();
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
    EXPECT_EQ(r.p.store.loggedCount, 2);
}

TEST(TicketsScreen, QuitAnsweredYesWritesTheLogFile) {
    TicketsRig r;
    fixture::FillStore(r.p, 4);
    r.p.store.ticketsChanged = ChangeMark::Changed;
    r.Keys({'Q', 'Y'});
    OpenTicketsScreen(r.p);
    // The log has the same length for 4, 5 or 25 tickets, so its size says nothing about how many
    // it holds. The tickets have to be loaded back to be checked.
    ASSERT_EQ(r.files.Content("6-TIX.LOG").size(), 12007u);
    // A separate rig starts with its own store, so whatever it holds afterwards must have come
    // from the file's bytes.
    Rig check;
    check.files.Put("6-TIX.LOG", r.files.Content("6-TIX.LOG"));
    LoadLogFile(check.p, "6-TIX.LOG");
    EXPECT_EQ(check.p.store.viewCount, 4);
    for (int t = 1; t <= 4; ++t)
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(check.p.store.At(t, k), r.p.store.At(t, k));
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
    EXPECT_EQ(r.p.store.loggedCount, 4) << "saved tickets stay for the next visit";
}

TEST(TicketsScreen, SavedStoreIsNotReadAgainOnReturn) {
    // The first round stops in the box to read its count, and the second dismisses it to check the
    // store afterwards.
    for (bool dismissed : {false, true}) {
        TicketsRig r;
        fixture::FillStore(r.p, 3);
        r.PutLog(7);  // the file on disk differs from the store
        if (dismissed) r.Keys({key::kEnter});
        r.Open();
        if (!dismissed) {
            // The box reports the 3 tickets in the store although the file on disk has 7.
            EXPECT_TRUE(r.TextAt(10, 26, "There are 3 logged tickets in:")) << r.Dump();
        }
        EXPECT_EQ(r.p.store.loggedCount, 3);
        // Reading the seven-ticket file would have filled ticket 4, so a zero here proves that the
        // store was left alone.
        EXPECT_EQ(r.p.store.At(4, 1), 0) << "the file was not read";
    }
}

TEST(TicketsScreen, TicketsReadFromATextFileAreKeptWithoutTheLogBox) {
    TicketsRig r;
    fixture::FillStore(r.p, 3);
    // This mark keeps the store as it is and also skips the log file box, so no key is queued to
    // dismiss one. The file with 7 tickets must be ignored.
    r.p.store.ticketsChanged = ChangeMark::ReadFromText;
    r.PutLog(7);
    r.Open();
    EXPECT_FALSE(r.OnScreen("logged ticket")) << r.Dump();
    EXPECT_EQ(r.p.store.loggedCount, 3);
    EXPECT_TRUE(r.ShowsTicket(3));
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::ReadFromText);
}

TEST(TicketsScreen, UpDnBoxFollowsTheViewSize) {
    TicketsRig r;
    // The ticket is loaded and shown, but with nothing to step to, Up is treated like an unknown
    // key.
    r.OpenWithLog(1, {key::kUp});
    EXPECT_EQ(r.Beeps(), 1) << "one ticket does not browse";
    EXPECT_FALSE(r.OnScreen("Up"));

    // The counts are set directly to cross the limit of two tickets in both directions. The x that
    // follows is bound to nothing and only gives the loop a turn in which to bring the box up to
    // date.
    r.p.store.loggedCount = r.p.store.viewCount = 2;
    r.Keys({'x'});
    r.Loop();
    EXPECT_TRUE(r.TextAt(4, 68, "  Up ")) << r.Dump();
    EXPECT_TRUE(r.p.kit.scroll.shown);

    r.p.store.loggedCount = r.p.store.viewCount = 1;
    r.Keys({'x'});
    r.Loop();
    // The box is 10 columns wide from column 67, but 13 are checked, so nothing may be left beside
    // it either. The middle cell must also have the screen's background colour again.
    EXPECT_EQ(r.Row(3, 67, 13), std::string(13, ' ')) << r.Dump();
    EXPECT_EQ(r.Row(7, 67, 13), std::string(13, ' '));
    EXPECT_EQ(r.p.kit.screen.AttrAt(5, 70), r.p.kit.scheme.screenAttr);
    EXPECT_FALSE(r.p.kit.scroll.shown);
}

TEST(TicketsScreen, PendingQuickPickShowsTheLogButton) {
    struct Case {
        bool filtered;
        const char* rows;  // the arrow, then the button 39 wide with its shadow
    };
    const Case cases[] = {{false, R"(
            |←  Log as Ticket Number 26               ▄|
            |   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀|
        )"},
                          {true, R"(
            |←  Log as Ticket Number 26 (Filtered)    ▄|
            |   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀|
        )"}};
    // The number offered is one past the logged count, 25 + 1 = 26, in both cases. A filtered pick
    // changes only the caption, not the number.
    for (const Case& c : cases) {
        TicketsRig r;
        r.OpenWithLog(25);
        EXPECT_FALSE(r.OnScreen("Log as Ticket Number"));
        // Puts the view into the state a quick pick leaves behind, without a random ticket. The
        // unbound x then makes the loop draw the button.
        r.p.ticketsView.quickPickPending = true;
        r.p.ticketsView.quickPickFiltered = c.filtered;
        r.Keys({'x'});
        r.Loop();
        EXPECT_TRUE(RowsAre(r.p, 21, 36, c.rows));
        EXPECT_EQ(r.Fg(21, 39), r.p.kit.scheme.hotKeyFg);
    }
}

TEST(TicketsScreen, ClicksOnButtonsActLikeTheirKeys) {
    {
        TicketsRig r;
        r.PutLog(3);
        r.Keys({key::kEnter});
        r.input.Click(19, 70);  // Save Tickets
        r.Open();
        EXPECT_TRUE(r.TextAt(9, 23, "Want to save all Logged Tickets in:")) << r.Dump();
        EXPECT_TRUE(r.TextAt(16, 19, "Save As:"));
        EXPECT_EQ(r.p.ticketAction, TicketAction::Save);
        EXPECT_EQ(r.p.helpTopic, HelpTopic::TicketFiles);
    }
    {
        // With nothing logged or changed, Quit asks no question, so the call returns and the click
        // needs no key after it.
        TicketsRig r;
        r.input.Click(24, 59);  // Quit
        OpenTicketsScreen(r.p);
        EXPECT_EQ(r.p.ticketAction, TicketAction::Quit);
    }
    {
        // A click on nothing browses, which does nothing here and says nothing.
        TicketsRig r;
        r.PutLog(3);
        r.Keys({key::kEnter});
        r.input.Click(12, 10);
        r.input.Click(19, 58);  // between two buttons
        r.Open();
        EXPECT_EQ(r.Beeps(), 0);
        EXPECT_EQ(r.p.store.viewCursor, 3);
        EXPECT_FALSE(r.OnScreen("Want to save"));
    }
}

// A text copy is an export and not a save: it leaves the log file and the changed mark as they
// were.
TEST(TicketsScreen, TextCopyWritesTheTxtFileAndKeepsTheChangedMark) {
    TicketsRig r;
    const std::vector<std::vector<std::int16_t>> tickets{{3, 15, 22, 31, 40, 44},
                                                         {1, 2, 3, 4, 5, 6}};
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 6; ++k)
            r.p.store.At(t + 1, k + 1) = tickets[t][k];
    r.p.store.loggedCount = 2;
    r.p.store.ticketsChanged = ChangeMark::Changed;
    // S opens the save question, T switches it to the text file and Y confirms. The store is
    // marked Changed, so no log file box comes first.
    r.Keys({'S', 'T', 'Y'});
    r.Open();
    // One ticket a line, with plain commas, no padding of single digits, and a carriage return and
    // line feed after the last line too.
    EXPECT_EQ(r.files.Content("6-TIX.TXT"), "3,15,22,31,40,44\r\n1,2,3,4,5,6\r\n");
    EXPECT_FALSE(r.files.Exists("6-TIX.LOG"));
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Changed);
    ExpectMenuShown(r);

    // So Quit still asks.
    r.Keys({'Q'});
    r.Loop();
    EXPECT_TRUE(r.TextAt(16, 25, "Answer YES to save all changes.")) << r.Dump();
}

TEST(TicketsScreen, SaveFailingWithDiskFullKeepsThePreviousFileAndReturnsToTheScreen) {
    // Save and Quit both lead to the same save question, so both must survive a failed write in
    // the same way.
    for (int command : {'S', 'Q'}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(command)));
        auto start = [command](TicketsRig& r) {
            r.OpenWithLog(3);
            fixture::FillStore(r.p, 5);
            r.p.store.ticketsChanged = ChangeMark::Changed;
            // Has to follow the opening, or reading the log would meet the failure instead of the
            // save. This code leads to the disk-full message and a return to the tickets screen,
            // while 57 in the next test ends in the main menu.
            r.files.FailNext(61);
            r.Keys({command, 'Y'});
        };
        {
            TicketsRig r;
            start(r);
            r.Loop();  // waits under the message
            EXPECT_TRUE(RowsAre(r.p, 10, 17, R"(
                |╔═════════════════════════════════════════════╗|
                |║                                             ║|
                |║              DISK SPACE IS FULL             ║|
                |║        File: 6-TIX.LOG may have been        ║|
                |║              Saved Incorrectly              ║|
                |║                                             ║|
                |║          Strike any key to continue         ║|
                |╚═════════════════════════════════════════════╝|
            )"));
        }
        // A second rig repeats the same start, because the first one was left waiting under the
        // message.
        TicketsRig r;
        start(r);
        const std::string before = r.files.Content("6-TIX.LOG");
        // Taken after the start but before its queued keys run, so it shows the screen without the
        // dialog. A dumped row is 80 cells and a line break, 81 characters, so row 7, column 16
        // begins at 6 * 81 + 15 = 501 in the comparison below.
        const std::string screenBefore = r.Dump();
        // These keys queue up behind the command and its Y. Enter dismisses the message, and x
        // beeps only if the key loop is running again.
        r.Keys({key::kEnter, 'x'});
        r.Loop();
        EXPECT_EQ(r.files.Content("6-TIX.LOG"), before);
        EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Changed);
        EXPECT_EQ(r.p.store.loggedCount, 5);
        EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
        // The dialog's area is back as it was, up to row 24.
        for (int row = 7; row <= 24; ++row)
            EXPECT_EQ(r.Row(row, 16, 63), screenBefore.substr((row - 1) * 81 + 15, 63))
                << "row " << row << "\n"
                << r.Dump();
        EXPECT_EQ(r.sound.Count(80), 2) << "the failure tone and the beep for x";

        // The screen goes on: saving again works.
        r.Keys({'Q', 'Y'});
        r.LoopUntilLeft();
        EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
        EXPECT_EQ(r.files.Content("6-TIX.LOG").size(), 12007u);
        Rig check;
        check.files.Put("6-TIX.LOG", r.files.Content("6-TIX.LOG"));
        LoadLogFile(check.p, "6-TIX.LOG");
        EXPECT_EQ(check.p.store.viewCount, 5);
    }
}

TEST(TicketsScreen, FailureThatEndsInTheMainMenuKeepsUnsavedTicketsForTheNextVisit) {
    TicketsRig r;
    fixture::FillStore(r.p, 4);
    r.p.store.ticketsChanged = ChangeMark::Changed;
    r.Keys({'S', 'Y', key::kEnter});
    r.files.FailNext(57);
    // Here the screen is left by an exception after Enter dismisses the message, instead of by an
    // ordinary return. The store must keep its tickets and its changed mark all the same.
    EXPECT_THROW(OpenTicketsScreen(r.p), BackToMainMenu) << r.Dump();
    EXPECT_FALSE(r.files.Exists("6-TIX.LOG"));

    // Back on the tickets screen the tickets are there and Quit offers to save them.
    r.p.screenContext = ScreenContext::Tickets;
    // The store is still marked Changed, so the screen opens without the log file box and without
    // reading a file, and Q is the first key it needs.
    r.Keys({'Q'});
    r.Open();
    EXPECT_EQ(r.p.store.loggedCount, 4);
    EXPECT_TRUE(r.TextAt(16, 25, "Answer YES to save all changes.")) << r.Dump();
}

namespace {

// A log file that must be rejected, with a label that tells in a failure message which kind it
// was.
struct BadLog {
    const char* what;
    std::string bytes;
};

// Keeps the start of a valid log intact and cuts the rest, leaving 500 bytes where a saved log has
// 12007.
std::string Truncated() {
    return fixture::LogBytes(fixture::SortedTickets(3), 6).substr(0, 500);
}
std::string Oversized() {
    std::string b = fixture::LogBytes(fixture::SortedTickets(3), 6) + std::string(2000, '\0');
    // Bytes 5 and 6 hold a 16-bit value, low byte first. 14001 is 0x36B1, so 0xB1 goes into byte 5
    // and 0x36 into byte 6; the zeros added above lengthen the file along with it.
    b[5] = static_cast<char>(14001 & 0xFF);
    b[6] = static_cast<char>(14001 >> 8);
    return b;
}
// Only the first byte is wrong, so the check of that byte alone has to reject the file.
std::string WrongMarker() {
    std::string b = fixture::LogBytes(fixture::SortedTickets(3), 6);
    b[0] = 'L';
    return b;
}

}  // namespace

// Runs the whole program instead of just the screen, because the way back to the main menu is part
// of what is checked. Each bad file is tried twice, once stopping under the message and once going
// past it.
TEST(TicketsScreen, InvalidLogFileShowsTheMessageAndReturnsToTheMainMenu) {
    for (const BadLog& bad :
         {BadLog{"truncated", Truncated()}, BadLog{"oversized", Oversized()},
          BadLog{"wrong marker", WrongMarker()}, BadLog{"text", "3,15,22,31,40,44\r\n"}}) {
        SCOPED_TRACE(bad.what);
        auto start = [&bad](TicketsRig& r) {
            r.files.Put(kSettingsFileName, fixture::kSettingsFile);
            r.files.Put("6-TIX.LOG", bad.bytes);
            r.Keys({key::kEnter});  // main menu item 1
        };
        {
            TicketsRig r;
            start(r);
            EXPECT_THROW(RunProgram(r.p), ScriptExhausted);  // waits under the message
            // Inside the message box (its frame is in the title's raised glyphs).
            EXPECT_TRUE(RowsAre(r.p, 11, 18, R"(
                |                                             |
                |       6-TIX.LOG is an invalid LOG File      |
                |      Try using UTILITY - LOAD TEXT FILE     |
                |     You may have to use DELETE LOG FILE     |
                |                                             |
                |          Strike any key to continue         |
            )"));
            // Only the low three bits are compared, since a text-mode attribute has three
            // background bits below the blink bit.
            EXPECT_EQ(r.Bg(12, 30), r.p.kit.scheme.alertBg & 7);
        }
        TicketsRig r;
        start(r);
        // Added behind the Enter that chose the menu item, so this key dismisses the message.
        r.Keys({' '});
        EXPECT_THROW(RunProgram(r.p), ScriptExhausted);  // waits in the main menu
        EXPECT_TRUE(r.TextAt(15, 37, "M E N U")) << r.Dump();
        EXPECT_FALSE(r.OnScreen("invalid LOG File"));
        EXPECT_EQ(r.Fg(17, 34), r.p.kit.scheme.inputFg) << "item 1 is highlighted";
        EXPECT_EQ(r.Bg(17, 34), 0);
        // A rejected file must leave nothing half loaded, neither in the view nor in the logged
        // count.
        EXPECT_EQ(r.p.store.viewCount, 0);
        EXPECT_EQ(r.p.store.loggedCount, 0);
        EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
    }
}

namespace {

// Made for the 6 of 1 to 49 game, as the fixed limits show. Each number must be greater than the
// one before it, which checks the sorting and rules out duplicates within a ticket.
void ExpectSortedTicketsInRange(const Program& p, int count) {
    for (int t = 1; t <= count; ++t)
        for (int k = 1; k <= 6; ++k) {
            const int v = p.store.At(t, k);
            EXPECT_GE(v, 1) << "ticket " << t;
            EXPECT_LE(v, 49) << "ticket " << t;
            if (k > 1) {
                EXPECT_LT(p.store.At(t, k - 1), v) << "ticket " << t;
            }
        }
}

}  // namespace

TEST(TicketsScreen, TypicalUseGenerateBrowseQuitAndSave) {
    TicketsRig r;
    // No log file exists, so these keys go directly to the menu and its dialog without an Enter
    // for the box.
    r.Keys({'G', '2', '5', key::kEnter});
    r.Open();
    ASSERT_EQ(r.p.store.loggedCount, 25) << r.Dump();
    EXPECT_EQ(r.p.store.viewCount, 25);
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Changed);
    EXPECT_EQ(r.p.ticketsView.operationLabel, "Gen");
    EXPECT_EQ(r.p.ticketAction, TicketAction::Generate);
    ExpectSortedTicketsInRange(r.p, 25);
    EXPECT_TRUE(r.ShowsTicket(25)) << r.Dump();
    EXPECT_TRUE(r.TextAt(4, 55, "of 25 "));
    ExpectMenuShown(r);
    EXPECT_TRUE(r.TextAt(4, 68, "  Up "));

    struct Step {
        int key;
        int shows;
    };
    // Up and PgUp count up, Down and PgDn down; past either end the view wraps.
    for (const Step& s :
         {Step{key::kUp, 1}, Step{key::kDown, 25}, Step{key::kPgUp, 1}, Step{key::kPgDn, 25},
          Step{key::kPgDn, 15}, Step{key::kPgDn, 5}, Step{key::kPgDn, 25}, Step{key::kHome, 1},
          Step{key::kDown, 25}, Step{key::kUp, 1}, Step{key::kEnd, 25}}) {
        // Each key starts from the ticket the previous one reached. PgDn goes from 25 to 15 to 5,
        // and the next one, which would fall below 1, wraps to 25.
        r.Keys({s.key});
        r.Loop();
        EXPECT_TRUE(r.ShowsTicket(s.shows)) << "key " << s.key << "\n" << r.Dump();
    }

    r.Keys({'Q', 'Y'});
    r.LoopUntilLeft();
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
    EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
    const std::string bytes = r.files.Content("6-TIX.LOG");
    ASSERT_EQ(bytes.size(), 12007u);
    Rig check;
    check.files.Put("6-TIX.LOG", bytes);
    LoadLogFile(check.p, "6-TIX.LOG");
    ASSERT_EQ(check.p.store.viewCount, 25);
    // Compares every number with the store that was saved, which is still filled because a saved
    // store is kept on leaving.
    for (int t = 1; t <= 25; ++t)
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(check.p.store.At(t, k), r.p.store.At(t, k)) << "ticket " << t;
}

TEST(TicketsScreen, QuickPickOffersTheLogButtonAndLogLogsIt) {
    TicketsRig r;
    // The space bar draws a quick pick, which stays outside the store until L logs it. That is why
    // Edit remains unavailable while the Log button already offers number 1.
    r.Keys({' '});
    r.Open();
    EXPECT_TRUE(r.p.ticketsView.quickPickPending);
    EXPECT_EQ(r.p.ticketsView.operationLabel, "VARNEK");
    EXPECT_TRUE(r.TextAt(21, 38, " Log as Ticket Number 1")) << r.Dump();
    EXPECT_FALSE(r.HotLetterAvailable(13, 39));

    r.Keys({'l'});
    r.Loop();
    EXPECT_EQ(r.p.store.loggedCount, 1);
    EXPECT_FALSE(r.p.ticketsView.quickPickPending);
    // The logged ticket must be the very one on display, not a new draw. Both the ticket and its
    // positions count from 1.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(r.p.store.At(1, k), r.p.workTicket[k]);
    EXPECT_TRUE(r.ShowsTicket(1)) << r.Dump();
    EXPECT_FALSE(r.OnScreen("Log as Ticket Number"));
    EXPECT_TRUE(r.HotLetterAvailable(13, 39)) << "the menu is redrawn for the first ticket";

    r.Keys({'L'});  // nothing pending: a plain key
    r.Loop();
    EXPECT_EQ(r.p.store.loggedCount, 1);
    EXPECT_EQ(r.Beeps(), 1);
}

TEST(TicketsScreen, QuickPickAtAThousandTicketsCannotBeLogged) {
    TicketsRig r;
    // The quick pick itself is allowed, and v asks for it just as the space bar does. It is never
    // marked as pending because there is no place to log it, so L counts as an unbound key.
    r.OpenWithLog(1000, {'v', 'L'});
    EXPECT_FALSE(r.p.ticketsView.quickPickPending);
    EXPECT_FALSE(r.OnScreen("Log as Ticket Number")) << r.Dump();
    EXPECT_EQ(r.p.store.loggedCount, 1000);
    EXPECT_EQ(r.Beeps(), 1) << "L beeps";
}

TEST(TicketsScreen, FilteredViewShowsTheListedTicket) {
    TicketsRig r;
    r.OpenWithLog(25);
    // The filtered list maps view positions, counted from 1, to ticket numbers. With the cursor at
    // position 2 the ticket shown is entries[2], which is 7.
    r.p.filtered.entries[1] = 3;
    r.p.filtered.entries[2] = 7;
    r.p.filtered.entries[3] = 20;
    r.p.filtered.length = 3;
    // The view count has to match the list's length, because browsing wraps at this count and not
    // at the 25 logged tickets.
    r.p.store.viewCount = 3;
    r.p.store.viewCursor = 2;
    ShowCurrentTicket(r.p);
    EXPECT_EQ(r.p.store.cursorTicket, 7);
    EXPECT_TRUE(r.ShowsTicket(7)) << r.Dump();
    EXPECT_TRUE(r.TextAt(4, 55, "of 25 ")) << "the count is of all logged tickets";

    // Browsing walks the list, wrapping at its end.
    r.Keys({key::kUp, key::kUp});
    r.Loop();
    // From position 2 the first Up goes to 3 and the second wraps to 1, which lists ticket 3.
    EXPECT_EQ(r.p.store.viewCursor, 1);
    EXPECT_TRUE(r.ShowsTicket(3)) << r.Dump();
}

TEST(TicketsScreen, HelpClearsTheMenuAreaAndDrawsTheMenuAgain) {
    TicketsRig r;
    r.OpenWithLog(3);
    r.p.ticketsView.quickPickPending = true;
    // A colour unlike the screen's background, so the attribute check below fails if only the
    // characters were cleared.
    SetColor(r.p.kit, 0, 4);
    PrintAt(r.p.kit, 23, 70, "junk");  // in the cleared area, off every button
    PrintAt(r.p.kit, 9, 40, "junk");   // on a button: drawn over again
    r.Keys({key::kF1, key::kEsc});     // Esc leaves the topic menu
    r.Loop();
    EXPECT_FALSE(r.OnScreen("junk")) << r.Dump();
    EXPECT_EQ(r.p.kit.screen.AttrAt(23, 70), r.p.kit.scheme.screenAttr);
    ExpectMenuShown(r);
    EXPECT_TRUE(r.TextAt(21, 38, " Log as Ticket Number 4"))
        << "the pending quick pick stays offered";

    // A click on row 1 is the same request.
    TicketsRig c;
    c.OpenWithLog(3);
    SetColor(c.p.kit, 0, 4);
    PrintAt(c.p.kit, 22, 70, "junk");
    // A click anywhere in the title row asks for help like F1, so the same Esc is needed to leave
    // the topic menu.
    c.input.Click(1, 30);
    c.Keys({key::kEsc});
    c.Loop();
    EXPECT_FALSE(c.OnScreen("junk")) << c.Dump();
}

TEST(TicketsScreen, EachMenuRowSetsItsActionLabelAndHelpTopic) {
    using A = TicketAction;
    using H = HelpTopic;
    // The welcome page is no operation's topic: it stays when a row leaves the topic alone.
    constexpr H kLeftAlone = H::Welcome;
    // One command with its key, a cell of its button and the three values expected afterwards. Key
    // and click must give the same result.
    struct Case {
        int key;
        int row, col;  // a cell of the row's button
        A action;
        const char* label;  // "Before" when left alone
        H topic;
    };
    const std::vector<Case> cases{
        {' ', 9, 40, A::QuickPick, "VARNEK", kLeftAlone},
        {'g', 9, 76, A::Generate, "Gen", H::PickingTickets},
        {'B', 11, 38, A::Build, "Build", H::PickingTickets},
        {'w', 11, 60, A::Wheel, "Wheel", H::Wheeling},
        {'C', 17, 70, A::Statistics, "Before", H::OddsAndStatistics},
        {'m', 13, 59, A::Filter, "Before", H::Filter},
        {'E', 13, 55, A::Edit, "Edit", H::ManagingTickets},
        {'r', 15, 45, A::Remove, "Remove", H::ManagingTickets},
        {'D', 15, 65, A::Duplicates, "Remove", H::ManagingTickets},
        {'p', 19, 50, A::Print, "Before", H::Printing},
        {'O', 17, 38, A::Odds, "Before", H::OddsAndStatistics},
        {'s', 19, 76, A::Save, "Before", H::TicketFiles},
        {key::kEsc, 24, 65, A::Quit, "Before", H::TicketFiles},
        {'L', 21, 70, A::Log, "Before", kLeftAlone},
    };
    for (const Case& c : cases) {
        for (bool click : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.action)) +
                         (click ? " by a click" : " by its key"));
            // A new rig for each command and each kind of input, so no label, topic or pending
            // pick carries over from the one before.
            TicketsRig r;
            r.OpenWithLog(3);
            r.p.ticketsView.operationLabel = "Before";
            r.p.helpTopic = kLeftAlone;
            // Without a pending pick the L row would be an unbound key and its button would not be
            // there to click.
            r.p.ticketsView.quickPickPending = true;
            if (click)
                r.input.Click(c.row, c.col);
            else
                r.Keys({c.key});
            // Quit returns from the loop, while other commands run out of input in a dialog or
            // back at the menu. Either end is accepted, and for a command that opens a dialog the
            // values must have been set before it waits.
            try {
                TicketsScreenLoop(r.p);
            } catch (const ScriptExhausted&) {
            }
            EXPECT_EQ(r.p.ticketAction, c.action);
            EXPECT_EQ(r.p.ticketsView.operationLabel, c.label);
            EXPECT_EQ(r.p.helpTopic, c.topic);
        }
    }
}

TEST(TicketsScreen, HelpAtTheLogFileBoxShowsTicketFilesAndRestoresTheBox) {
    TicketsRig r;
    r.PutLog(3);
    // Frames are recorded from here on, because the help page is gone again by the time the run
    // ends.
    r.console.keepFrames = true;
    r.Keys({key::kF1, 'x'});
    r.Open();
    // The box waited, then the page, the sweep's 69 steps and the box again.
    const auto& frames = r.console.frames;
    // The last 72 frames are the waiting box, the help page, 69 sweep steps and the restored box.
    // Counted from the end, the box is at 72, the page at 71, and the restored box is the last.
    ASSERT_GE(frames.size(), 72u);
    const auto& page = frames[frames.size() - 71];
    std::string title;
    // Row 1 fills the first 80 cells of a frame, so column c is at index c - 1. The low byte of a
    // cell is its character; the mask drops the colour.
    for (int c = 33; c <= 48; ++c)
        title += static_cast<char>(page[c - 1] & 0xFF);
    EXPECT_EQ(title, "\xAF TICKET FILES \xAE");
    // Compares whole frames, colours included, so help must restore every cell of the screen and
    // not just the box.
    EXPECT_EQ(frames.back(), frames[frames.size() - 72]);
    EXPECT_TRUE(r.TextAt(12, 30, "File : 6-TIX.LOG"));
}

TEST(TicketsScreen, ADamagedWheelDirectoryIsToldOfAndTheScreenOpensOn) {
    TicketsRig r;
    // The message has been dismissed before the checks run, so it can only be found in the
    // recorded frames.
    r.console.keepFrames = true;
    r.PutLog(3);
    r.files.Put("WHEELS-6.DAT", "2\nW8,8,3,one,two\nW9,9,2,one\n");
    // The x dismisses the wheel message, which comes first, and Enter then dismisses the log file
    // box.
    r.Keys({'x', key::kEnter});
    r.Open();
    EXPECT_EQ(r.ScreensShowing("INVALID WHEEL DATA FILE"), 1);
    // W8 is sound and listed; W9, cut short, is not.
    EXPECT_EQ(r.p.wheels.Length(), 2);
    // The LOG step followed: its box waited for the Enter, then the menu.
    EXPECT_EQ(r.p.store.loggedCount, 3);
    ExpectMenuShown(r);
}

TEST(TicketsScreen, WheelNumbersOpensTheWheelListAndComesBackToTheMenu) {
    TicketsRig r;
    r.console.keepFrames = true;
    r.files.Put("WHEELS-6.DAT", "1\nW8,8,3,Eight numbers,in three tickets\n");
    // There is no log file, so w reaches the menu at once. Down moves within the list and Esc
    // leaves it without choosing a wheel.
    r.Keys({'w', key::kDown, key::kEsc});
    r.Open();
    // These two look through the recorded frames, since the list is closed again by the end; the
    // check after them looks at the final screen.
    EXPECT_GT(r.ScreensShowing("SELECT A WHEEL"), 0);
    EXPECT_GT(r.ScreensShowing("Eight numbers"), 0);
    EXPECT_FALSE(r.OnScreen("SELECT A WHEEL"));
    ExpectMenuShown(r);
}
