// Build A Ticket and Edit A Ticket, driven with scripted keys and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "operations/BuildEdit.h"
#include "operations/Filter.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"
#include "tickets/LogFile.h"
#include "tickets/SaveDialog.h"
#include "tickets/TicketPanel.h"
#include "tickets/TicketsRig.h"
#include "tickets/TicketsScreen.h"

namespace {

using Numbers = std::vector<int>;

using fixture::AddTicket;
using fixture::UseGame;

// Copies a ticket out of the store, where tickets and positions both count from 1. For a game that
// does not pick 6, pass its pick size.
Numbers Ticket(const TicketStore& s, int t, int pick = 6) {
    Numbers out;
    for (int pos = 1; pos <= pick; ++pos)
        out.push_back(s.At(t, pos));
    return out;
}

// Sets the action and the label by hand, since these tests call the dialog directly. The label is
// the word shown before each ticket in the work-ticket panel.
void StartBuild(Program& p) {
    p.ticketAction = TicketAction::Build;
    p.ticketsView.operationLabel = "Build";
}

void StartEdit(Program& p) {
    p.ticketAction = TicketAction::Edit;
    p.ticketsView.operationLabel = "Edit";
}

// Types the numbers into fields 1, 2, ... moving on with Enter.
void TypeTicket(Rig& r, const Numbers& numbers) {
    // No Enter follows the last number, so that field is still the current one when the caller
    // queues its next key, usually L to log.
    for (size_t i = 0; i < numbers.size(); ++i) {
        r.input.Type(std::to_string(numbers[i]));
        if (i + 1 < numbers.size()) r.input.Key(13);
    }
}

TEST(BuildOrEditTicket, BuildDialogLayoutForEveryPickSize) {
    // The frame, the title and the buttons, the same for every pick size.
    const std::string top = R"(
        |╔══════════════════════════════════╗|
        |║   B U I L D   A   T I C K E T    ║|
        |║                                  ║|
    )";
    const std::string bottom = R"(
        |║                                  ║|
        |║                                  ║|
        |║   VARNEK Number ▄  Log Ticket  ▄ ║|
        |║   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀▀▀▀ ║|
        |╚══════════════════════════════════╝|
    )";
    struct Case {
        int pick;
        int firstCol;       // of the first number box
        const char* boxes;  // rows 13 to 16: the count asked for and a box per number
    };
    const Case cases[] = {
        {3, 49, R"(
            |║         Enter 3 Numbers          ║|
            |║          ┌──┐ ┌──┐ ┌──┐          ║|
            |║          │  │ │  │ │  │          ║|
            |║          └──┘ └──┘ └──┘          ║|
        )"},
        {4, 46, R"(
            |║         Enter 4 Numbers          ║|
            |║       ┌──┐ ┌──┐ ┌──┐ ┌──┐        ║|
            |║       │  │ │  │ │  │ │  │        ║|
            |║       └──┘ └──┘ └──┘ └──┘        ║|
        )"},
        {5, 44, R"(
            |║         Enter 5 Numbers          ║|
            |║     ┌──┐ ┌──┐ ┌──┐ ┌──┐ ┌──┐     ║|
            |║     │  │ │  │ │  │ │  │ │  │     ║|
            |║     └──┘ └──┘ └──┘ └──┘ └──┘     ║|
        )"},
        {6, 41, R"(
            |║         Enter 6 Numbers          ║|
            |║  ┌──┐ ┌──┐ ┌──┐ ┌──┐ ┌──┐ ┌──┐   ║|
            |║  │  │ │  │ │  │ │  │ │  │ │  │   ║|
            |║  └──┘ └──┘ └──┘ └──┘ └──┘ └──┘   ║|
        )"},
        {7, 39, R"(
            |║         Enter 7 Numbers          ║|
            |║┌──┐ ┌──┐ ┌──┐ ┌──┐ ┌──┐ ┌──┐ ┌──┐║|
            |║│  │ │  │ │  │ │  │ │  │ │  │ │  │║|
            |║└──┘ └──┘ └──┘ └──┘ └──┘ └──┘ └──┘║|
        )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pick " + std::to_string(c.pick));
        Rig r;
        UseGame(r.p, c.pick, 49);
        StartBuild(r.p);
        // Keys are queued before the call because BuildOrEditTicket returns only once the dialog
        // is closed, here by Esc.
        r.input.Key(27);
        BuildOrEditTicket(r.p);
        // The dialog is gone by now, so its drawing is looked up in the last frame presented. The
        // three blocks join into rows 10 to 21: three of top, four of boxes, five of bottom.
        EXPECT_TRUE(RowsAre(r.console.lastPresented, 10, 38, top + c.boxes + bottom));
        for (int i = 1; i <= c.pick; ++i) {
            EXPECT_EQ(r.p.kit.form.fieldRow[i], 15);
            // A box is 4 wide with a blank after it, and its field starts one column inside the
            // border. For pick 6 the boxes start at 41, 46, 51 and so on, the fields at 42, 47,
            // 52.
            EXPECT_EQ(r.p.kit.form.fieldCol[i], c.firstCol + 5 * (i - 1) + 1);
            EXPECT_EQ(r.p.kit.form.fieldLen[i], 2);
            EXPECT_EQ(r.p.kit.form.fieldMode[i], "N");
        }
        EXPECT_EQ(r.p.kit.form.fieldCount, c.pick);
        EXPECT_EQ(r.p.helpTopic, HelpTopic::PickingTickets);
        // Closing clears the dialog's area.
        for (int row = 9; row <= 22; ++row)
            EXPECT_EQ(r.Row(row, 36, 43), std::string(43, ' ')) << row;
    }
}

TEST(BuildOrEditTicket, EditTitleAndHelpTopic) {
    Rig r;
    AddTicket(r.p, {1, 2, 3, 4, 5, 6});
    // The view cursor chooses the ticket to edit. Leaving with Esc must not change it.
    r.p.store.viewCursor = 1;
    StartEdit(r.p);
    r.input.Key(27);
    BuildOrEditTicket(r.p);
    EXPECT_EQ(r.Shown(11, 42, 26), " E D I T   A   T I C K E T");
    EXPECT_EQ(r.p.helpTopic, HelpTopic::ManagingTickets);
    EXPECT_EQ(Ticket(r.p.store, 1), (Numbers{1, 2, 3, 4, 5, 6}));
}

TEST(BuildOrEditTicket, ZeroToNineFieldsAreOneDigitInTheMiddleOfTheBox) {
    Rig r;
    UseGame(r.p, 3, 9);
    StartBuild(r.p);
    r.input.Key(27);
    BuildOrEditTicket(r.p);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(r.p.kit.form.fieldLen[i], 1);
        // One column further in than a two-digit field: the boxes start at 49, 54 and 59, the
        // digits at 51, 56 and 61.
        EXPECT_EQ(r.p.kit.form.fieldCol[i], 49 + 5 * (i - 1) + 2);
    }
}

TEST(LayOutNumberBoxes, TenBoxesToARowPastColumn74) {
    Rig r;
    // Twelve boxes from row 8, column 38, 4 columns apart. The tenth starts at 38 + 36 = 74, and
    // the eleventh goes back to column 38, three rows down.
    LayOutNumberBoxes(r.p, 12, 8, 38, 4);
    EXPECT_EQ(r.p.kit.form.fieldCount, 12);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(r.p.kit.form.fieldRow[i], 9);
        EXPECT_EQ(r.p.kit.form.fieldCol[i], 39 + 4 * (i - 1));
        // 218 is the code page 437 upper left corner of a box, 217 the lower right one.
        EXPECT_EQ(r.p.kit.screen.CharAt(8, 38 + 4 * (i - 1)), 218);
    }
    EXPECT_EQ(r.p.kit.form.fieldRow[11], 12);
    EXPECT_EQ(r.p.kit.form.fieldCol[11], 39);
    EXPECT_EQ(r.p.kit.form.fieldRow[12], 12);
    EXPECT_EQ(r.p.kit.form.fieldCol[12], 43);
    EXPECT_EQ(r.p.kit.screen.CharAt(11, 38), 218);
    // Box 12 covers rows 11 to 13 and columns 42 to 45, so this is its last corner.
    EXPECT_EQ(r.p.kit.screen.CharAt(13, 45), 217);
}

TEST(BuildOrEditTicket, BuildLogsThreeTicketsSorted) {
    Rig r;
    StartBuild(r.p);
    TypeTicket(r, {1, 2, 3, 4, 5, 6});
    r.input.Key('L');
    // Out of order, over the same fields.
    r.input.Key(-71);
    for (int n : {12, 35, 8, 40, 7, 21}) {
        r.input.Type(std::to_string(n));
        if (n != 21) r.input.Key(-77);
    }
    // The small letter logs as well, and the dialog stays open for the next ticket.
    r.input.Key('l');
    r.input.Type("44");  // field 6 again: 12 35 8 40 7 44
    r.input.Key('L');
    r.input.Key(27);
    BuildOrEditTicket(r.p);

    const TicketStore& s = r.p.store;
    ASSERT_EQ(s.loggedCount, 3);
    EXPECT_EQ(Ticket(s, 1), (Numbers{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Ticket(s, 2), (Numbers{7, 8, 12, 21, 35, 40}));
    EXPECT_EQ(Ticket(s, 3), (Numbers{7, 8, 12, 35, 40, 44}));
    EXPECT_EQ(s.viewCount, 3);
    // The view follows the ticket logged last.
    EXPECT_EQ(s.viewCursor, 3);
    EXPECT_EQ(s.ticketsChanged, ChangeMark::Changed);
    // The work-ticket panel shows the three tickets, each logged.
    EXPECT_TRUE(RowsAre(r.p, 16, 4, R"(
        |                               |
        |Build   1   2   3   4   5   6 *|
        |                               |
        |Build   7   8  12  21  35  40 *|
        |                               |
        |Build   7   8  12  35  40  44 *|
    )"));
    // The fields keep what was typed, in field order.
    EXPECT_EQ(r.p.kit.form.fieldText[1], "12");
    EXPECT_EQ(r.p.kit.form.fieldText[6], "44");
}

// A 0 to 9 game accepts 0 and repeated digits, and their order counts, so the ticket must be
// stored exactly as typed.
TEST(BuildOrEditTicket, UnsortedGamesKeepFieldOrder) {
    Rig r;
    UseGame(r.p, 3, 9);
    StartBuild(r.p);
    TypeTicket(r, {7, 0, 7});
    r.input.Key('L');
    r.input.Key(27);
    BuildOrEditTicket(r.p);
    ASSERT_EQ(r.p.store.loggedCount, 1);
    EXPECT_EQ(Ticket(r.p.store, 1, 3), (Numbers{7, 0, 7}));
}

TEST(BuildOrEditTicket, TheButtonsDrawAndLogARandomTicket) {
    Rig r;
    StartBuild(r.p);
    // Each click draws one number, so six clicks fill the six fields.
    for (int i = 0; i < 6; ++i)
        r.input.Click(19, 45);  // VARNEK Number
    r.input.Click(19, 60);      // Log Ticket
    // This click lies below the dialog's frame and ends it just as Esc does.
    r.input.Click(24, 60);      // the tickets screen's Quit
    BuildOrEditTicket(r.p);
    ASSERT_EQ(r.p.store.loggedCount, 1);
    const Numbers t = Ticket(r.p.store, 1);
    // The order is checked first because the next checks need it: only in a sorted ticket do equal
    // numbers stand side by side, and only there do the first and last bound the rest.
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    EXPECT_EQ(std::adjacent_find(t.begin(), t.end()), t.end());
    EXPECT_GE(t.front(), 1);
    EXPECT_LE(t.back(), 49);
}

TEST(BuildOrEditTicket, TheThousandthTicketIsLoggedAndTheNextRefused) {
    Rig r;
    // Fills the store to one below its limit of 1000. The first L then takes the last place and
    // the second finds none.
    for (int t = 1; t <= 999; ++t)
        AddTicket(r.p, {1, 2, 3, 4, 5, 6});
    r.p.store.viewCursor = 999;
    StartBuild(r.p);
    TypeTicket(r, {11, 12, 13, 14, 15, 16});
    r.input.Key('L');
    r.input.Key('L');
    r.input.Key(27);
    // Only beeps made during the dialog count, so the number is taken before the call.
    const int before = r.Beeps();
    BuildOrEditTicket(r.p);
    EXPECT_EQ(r.p.store.loggedCount, 1000);
    EXPECT_EQ(Ticket(r.p.store, 1000), (Numbers{11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(r.Beeps(), before + 1);
}

TEST(BuildOrEditTicket, EditWritesOverTheShownTicket) {
    Rig r;
    for (int t = 1; t <= 5; ++t)
        AddTicket(r.p, {t, 10 + t, 20 + t, 30 + t, 40 + t, 49});
    r.p.store.viewCursor = 2;
    ShowCurrentTicket(r.p);
    StartEdit(r.p);
    // Typed in falling order to show that an edited ticket is sorted too: 9 8 7 6 5 4 is stored as
    // 4 to 9.
    TypeTicket(r, {9, 8, 7, 6, 5, 4});
    r.input.Key('L');
    r.input.Key(27);
    BuildOrEditTicket(r.p);
    // An edit replaces the ticket in place: the count stays at 5 and the cursor stays on ticket 2.
    EXPECT_EQ(r.p.store.loggedCount, 5);
    EXPECT_EQ(Ticket(r.p.store, 2), (Numbers{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Ticket(r.p.store, 1), (Numbers{1, 11, 21, 31, 41, 49}));
    EXPECT_EQ(r.p.store.viewCursor, 2);
    EXPECT_TRUE(r.TextAt(21, 4, "Edit"));
}

TEST(BuildOrEditTicket, EditingAFilteredTicketChangesThatTicketInTheLogFile) {
    Rig r;
    fixture::AddTenTicketsThreeWith7And13(r.p);
    r.p.filter.mode = filtermode::kEveryIn;
    r.p.filter.markedCount = 2;
    r.p.filter.marked[1] = 7;
    r.p.filter.marked[2] = 13;
    r.p.filter.active = true;
    // Tickets 3, 7 and 9 hold both marked numbers, so position 2 of the filtered view is ticket 7
    // of the log.
    FilterTickets(r.p, FilterScope::All);
    r.p.store.viewCursor = 2;  // the second filtered ticket: ticket 7
    ShowCurrentTicket(r.p);
    ASSERT_EQ(r.p.store.cursorTicket, 7);

    StartEdit(r.p);
    // The new numbers still include 7 and 13. Without them the ticket would no longer match the
    // filter, and the view checks at the end would not hold.
    TypeTicket(r, {13, 7, 1, 44, 48, 3});
    r.input.Key('L');
    r.input.Key(27);
    BuildOrEditTicket(r.p);

    // Save Tickets, Yes.
    r.p.ticketAction = TicketAction::Save;
    r.input.Key('Y');
    SaveTicketsDialog(r.p, r.p.ticketAction);
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
    TicketStore saved;
    // The file is decoded into a fresh store, so the checks see what was written and not what is
    // in memory. All 10 tickets must be there, not just the 3 filtered ones.
    ASSERT_EQ(DecodeLogFile(r.files.Content("6-TIX.LOG"), "6-TIX.LOG", 6, saved), 10);
    EXPECT_EQ(Ticket(saved, 7), (Numbers{1, 3, 7, 13, 44, 48}));
    // Ticket 2 would be the one overwritten if the position in the filtered view were taken for a
    // ticket number.
    EXPECT_EQ(Ticket(saved, 2), (Numbers{2, 22, 31, 32, 33, 34}));
    EXPECT_EQ(Ticket(saved, 3), (Numbers{2, 7, 13, 23, 34, 45}));
    EXPECT_EQ(Ticket(saved, 9), (Numbers{2, 7, 13, 29, 40, 45}));
    // The edited ticket still passes: the filtered view stays on it.
    EXPECT_EQ(r.p.filtered.length, 3);
    EXPECT_EQ(r.p.store.viewCursor, 2);
    EXPECT_TRUE(r.TextAt(2, 31, " 3 FILTERED TICKETS "));
}

TEST(BuildOrEditTicket, UpAndDownBrowseTheTicketsWhileTheDialogIsOpen) {
    Rig r;
    for (int t = 1; t <= 3; ++t)
        AddTicket(r.p, {t, 10 + t, 20 + t, 30 + t, 40 + t, 49});
    r.p.store.viewCursor = 3;
    StartEdit(r.p);
    // Moves the cursor from ticket 3 to ticket 2 before anything is typed, so L must write to 2
    // and leave 3 as it was.
    r.input.Key(-80);  // Dn: the previous ticket
    TypeTicket(r, {1, 2, 3, 4, 5, 6});
    r.input.Key('L');
    r.input.Key(27);
    BuildOrEditTicket(r.p);
    EXPECT_EQ(Ticket(r.p.store, 2), (Numbers{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Ticket(r.p.store, 3), (Numbers{3, 13, 23, 33, 43, 49}));
}

// The VARNEK Number button draws into the work ticket; a quick pick still
// offered when the dialog closes without logging must be logged as shown.
TEST(BuildOrEditTicket, APendingQuickPickLogsAsShownAfterTheDialogDrewNumbers) {
    for (int command : {'B', 'E'}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(command)));
        TicketsRig r;
        r.OpenWithLog(3, {' '});
        ASSERT_TRUE(r.p.ticketsView.quickPickPending);
        // The pick is copied before the dialog opens, because drawing numbers there uses the same
        // workTicket.
        Numbers picked;
        for (int k = 1; k <= 6; ++k)
            picked.push_back(r.p.workTicket[k]);
        // Columns 4 to 34 of the panel's row. The last one is the logged mark, which changes when
        // the ticket is logged, so the comparison below takes only the first 30.
        const std::string panel = r.Row(21, 4, 31);

        // B or E opens the dialog, V draws three numbers and Esc closes it without logging. The
        // final L goes to the tickets screen and logs the pending quick pick as ticket 4.
        r.Keys({command, 'V', 'V', 'V', key::kEsc, 'L'});
        r.Loop();
        ASSERT_EQ(r.p.store.loggedCount, 4) << r.Dump();
        EXPECT_EQ(Ticket(r.p.store, 4), picked);
        EXPECT_EQ(r.Row(21, 4, 30), panel.substr(0, 30)) << "the panel still shows the quick pick";
        EXPECT_EQ(r.p.kit.screen.CharAt(21, 34), '*');
    }
}

}  // namespace
