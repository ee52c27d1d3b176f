/*
 * Drives the dialog that asks whether and where to save the logged tickets, and checks its
 * picture, the files it writes and the change mark it leaves. The action passed in decides the
 * choices: from Save the user can switch between log, backup and text, from Quit the log is the
 * one target. Scripted events are queued before the dialog runs. When it returns, the screen under
 * it must be back as it was; to see it open, a test lets the script run out or makes the write
 * fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenRows.h"
#include "tickets/SaveDialog.h"
#include "tickets/TicketsRig.h"

namespace {

// The tickets screen with three changed tickets, waiting in its key loop.
struct SaveRig : TicketsRig {
    // The store is filled and marked as changed before Open, so the screen is opened with these
    // tickets in place.
    explicit SaveRig(TicketAction action) {
        fixture::FillStore(p, 3);
        p.store.ticketsChanged = ChangeMark::Changed;
        Open();
        p.ticketAction = action;
    }
    // Runs the dialog until the script is used up while it waits.
    void RunWaiting() {
        EXPECT_THROW(SaveTicketsDialog(p, p.ticketAction), ScriptExhausted) << Dump();
    }
};

constexpr TicketAction kSave = TicketAction::Save;
constexpr TicketAction kQuit = TicketAction::Quit;

}  // namespace

// The picture starts at row 7, column 16, which puts Yes/ No in row 14 and the copy buttons in row
// 16; the click tests below rely on those places.
TEST(SaveDialog, FromSaveTicketsOffersBackupTextAndLog) {
    SaveRig r(kSave);
    r.RunWaiting();
    EXPECT_TRUE(RowsAre(r.p, 7, 16, R"(
        |╔════════════════════════════════════════════════╗|
        |║                                                ║|
        |║      Want to save all Logged Tickets in:       ║|
        |║                                                ║|
        |║             File : 6-TIX.LOG                   ║|
        |║             Dated: December 20, 2026           ║|
        |║                                                ║|
        |║                   Yes/ No ▄ Y                  ║|
        |║                   ▀▀▀▀▀▀▀▀▀                    ║|
        |║  Save As:   Backup  ▄   Text    ▄   Log     ▄  ║|
        |║             ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀  ║|
        |╚════════════════════════════════════════════════╝|
    )"));
    // Column 46 holds the default answer Y, shown as a blinking input cell.
    EXPECT_TRUE(r.Blinks(14, 46));
    EXPECT_EQ(r.Fg(14, 46), r.p.kit.scheme.inputFg);
    EXPECT_EQ(r.Bg(14, 46), 0);
    EXPECT_FALSE(r.OnScreen("Answer YES"));
    // The menu under the dialog is cleared to the screen's background.
    EXPECT_FALSE(r.OnScreen("Quit"));
    // Row 22 lies below the dialog, whose last row is 18.
    EXPECT_EQ(r.p.kit.screen.AttrAt(22, 70), r.p.kit.scheme.screenAttr);
}

TEST(SaveDialog, FromQuitOnlyTheLogFileAndBackupTextLogBeep) {
    {
        SaveRig r(kQuit);
        r.RunWaiting();
        EXPECT_TRUE(RowsAre(r.p, 7, 16, R"(
            |╔════════════════════════════════════════════════╗|
            |║                                                ║|
            |║      Want to save all Logged Tickets in:       ║|
            |║                                                ║|
            |║             File : 6-TIX.LOG                   ║|
            |║             Dated: December 20, 2026           ║|
            |║                                                ║|
            |║                   Yes/ No ▄ Y                  ║|
            |║                   ▀▀▀▀▀▀▀▀▀                    ║|
            |║        Answer YES to save all changes.         ║|
            |║                                                ║|
            |╚════════════════════════════════════════════════╝|
        )"));
        EXPECT_FALSE(r.OnScreen("Save As:"));
        EXPECT_FALSE(r.OnScreen("Backup"));
    }
    SaveRig r(kQuit);
    // From Quit even L beeps, although the log is what gets written; Y then answers the question.
    r.Keys({'B', 't', 'L', 'Y'});
    SaveTicketsDialog(r.p, r.p.ticketAction);
    EXPECT_EQ(r.Beeps(), 3);
    EXPECT_TRUE(r.files.Exists("6-TIX.LOG"));
    EXPECT_FALSE(r.files.Exists("6-TIX.BAK"));
    EXPECT_FALSE(r.files.Exists("6-TIX.TXT"));
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
}

TEST(SaveDialog, AnswersAndTargets) {
    // A key alone, as in {'Y'}, leaves row and col at 0.
    struct Event {
        int key;  // 0 for a click
        int row = 0, col = 0;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        const char* written;  // nullptr: nothing
        int beeps = 0;
    };
    // Choosing a copy just selects the target; the file is written on Yes, and the last choice
    // counts. Column 49 is the right edge of the Text button and 53 the left edge of Log. A click
    // outside the buttons counts as Yes.
    const std::vector<Case> cases{
        {"Y", {{'Y'}}, "6-TIX.LOG"},
        {"y", {{'y'}}, "6-TIX.LOG"},
        {"Enter", {{key::kEnter}}, "6-TIX.LOG"},
        {"a click on Yes", {{0, 14, 36}}, "6-TIX.LOG"},
        {"a click outside every button", {{0, 21, 70}}, "6-TIX.LOG"},
        {"N", {{'N'}}, nullptr},
        {"n", {{'n'}}, nullptr},
        {"a click on No", {{0, 14, 41}}, nullptr},
        {"Esc", {{key::kEsc}}, nullptr},
        {"Text then Yes", {{'T'}, {'Y'}}, "6-TIX.TXT"},
        {"text then Enter", {{'t'}, {key::kEnter}}, "6-TIX.TXT"},
        {"Backup then Yes", {{'B'}, {'y'}}, "6-TIX.BAK"},
        {"a click on Backup", {{0, 16, 30}, {'Y'}}, "6-TIX.BAK"},
        {"a click on Text", {{0, 16, 49}, {'Y'}}, "6-TIX.TXT"},
        {"Text, then Log again", {{'T'}, {'l'}, {'Y'}}, "6-TIX.LOG"},
        {"a click on Log", {{'B'}, {0, 16, 53}, {key::kEnter}}, "6-TIX.LOG"},
        {"another key beeps", {{'x'}, {'Y'}}, "6-TIX.LOG", 1},
        {"a text copy then No", {{'T'}, {'N'}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRig r(kSave);
        const std::string before = r.Dump();
        // The cells carry colours as well as characters, so they are what is compared; the dump
        // above serves the failure message.
        const auto cellsBefore = r.p.kit.screen.cells;
        for (const Event& e : c.events) {
            if (e.key != 0)
                r.input.Key(e.key);
            else
                r.input.Click(e.row, e.col);
        }
        SaveTicketsDialog(r.p, r.p.ticketAction);
        // A dialog that ends before it has used the whole script fails here.
        EXPECT_TRUE(r.input.Done());
        EXPECT_EQ(r.Beeps(), c.beeps);
        std::vector<std::string> expected{"6-TIX.LOG", "6-TIX.BAK", "6-TIX.TXT"};
        // The other two names are checked as well, so a second file written by mistake shows up.
        for (const std::string& name : expected)
            EXPECT_EQ(r.files.Exists(name), c.written != nullptr && name == c.written) << name;
        // A text or backup copy leaves the tickets marked as changed; saving the log is what
        // clears the mark.
        const bool log = c.written != nullptr && std::string(c.written) == "6-TIX.LOG";
        EXPECT_EQ(r.p.store.ticketsChanged, log ? ChangeMark::Saved : ChangeMark::Changed);
        EXPECT_TRUE(r.p.kit.screen.cells == cellsBefore) << "the screen is restored\n"
                                                         << before << "\n"
                                                         << r.Dump();
    }
}

TEST(SaveDialog, ChosenCopyIsNamedOverTheLogName) {
    SaveRig r(kSave);
    r.Keys({'T'});
    r.RunWaiting();
    EXPECT_TRUE(r.TextAt(11, 30, "File : 6-TIX.TXT")) << r.Dump();
    SaveRig b(kSave);
    // The second choice replaces the first, so the name ends in BAK.
    b.Keys({'T', 'b'});
    b.RunWaiting();
    EXPECT_TRUE(b.TextAt(11, 30, "File : 6-TIX.BAK")) << b.Dump();
}

// Esc stays in keyEvent after the dialog has closed, so the caller can still act on it.
TEST(SaveDialog, EscIsLeftForTheCaller) {
    SaveRig r(kQuit);
    r.Keys({key::kEsc});
    SaveTicketsDialog(r.p, r.p.ticketAction);
    EXPECT_EQ(r.p.kit.keyEvent, key::kEsc);
}

TEST(SaveDialog, ShowsSavingWhileItWrites) {
    SaveRig r(kSave);
    // The failing write throws out of the dialog before the screen is put back, so the rows shown
    // while saving can still be examined.
    r.files.FailNext(61);
    r.Keys({'Y'});
    EXPECT_THROW(SaveTicketsDialog(r.p, r.p.ticketAction), Failure);
    // Rows 14 to 17 are cleared for it.
    EXPECT_TRUE(RowsAre(r.p, 13, 16, R"(
        |║                                                ║|
        |║                                                ║|
        |║             Saving Logged Tickets              ║|
        |║                                                ║|
        |║                                                ║|
        |╚════════════════════════════════════════════════╝|
    )"));
    EXPECT_TRUE(r.Blinks(15, 30));
    EXPECT_FALSE(r.OnScreen("Yes/ No"));
    EXPECT_FALSE(r.OnScreen("Save As:"));
    EXPECT_EQ(r.p.kit.screen.AttrAt(17, 18), r.p.kit.scheme.windowAttr);
    // The mark changes after a successful write, so a failed one leaves the tickets unsaved.
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Changed);
}

// Yes with no tickets still writes a log, and its first slot is the end mark -1.
TEST(SaveDialog, EmptyStoreSavedAsLogReadsBackAsNoTickets) {
    SaveRig r(kQuit);
    r.p.store.loggedCount = 0;
    r.Keys({'Y'});
    SaveTicketsDialog(r.p, r.p.ticketAction);
    Rig check;
    check.files.Put("6-TIX.LOG", r.files.Content("6-TIX.LOG"));
    // A count from before must not show up in what the load reports.
    check.p.store.loggedCount = 2;
    LoadLogFile(check.p, "6-TIX.LOG");
    EXPECT_EQ(check.p.store.viewCount, 0);
    EXPECT_EQ(check.p.store.At(1, 1), -1);
}

TEST(SaveDialog, HelpRestoresTheDialogAndTheAreaItSaved) {
    SaveRig r(kSave);
    const auto beforeDialog = r.p.kit.screen.cells;
    r.p.helpTopic = HelpTopic::TicketFiles;
    r.console.keepFrames = true;
    // F1 opens the help page, x leaves it and Esc ends the dialog.
    r.Keys({key::kF1, 'x', key::kEsc});
    EXPECT_EQ(SaveTicketsDialog(r.p, kSave), key::kEsc);
    // The dialog waited, the page, the sweep's 69 steps, the dialog again.
    ASSERT_EQ(r.console.frames.size(), 72u);
    // Frame 0 is the waiting dialog, 1 the page, 2 to 70 the sweep and 71 the dialog again: 1 + 1
    // + 69 + 1 = 72. The mask keeps the character byte of the cell.
    EXPECT_EQ(r.console.frames[1][32] & 0xFF, 0xAF) << "the title of TICKET FILES";
    EXPECT_EQ(r.console.frames[71], r.console.frames[0]);
    // The shared buffer still held the area under the dialog.
    EXPECT_EQ(r.p.kit.screen.cells, beforeDialog);
}
