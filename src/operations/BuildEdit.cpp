/*
 * Runs the dialog in which the player types tickets by hand, either adding new ones or overwriting
 * the ticket on display. The number boxes are registered as fields of the shared form, and the
 * field editor then returns one event at a time to a loop that logs, browses or quits. Button
 * clicks are fed back to the editor as pending keys, so mouse and keyboard take the same path.
 * Logging does not close the dialog, so several tickets can be entered in one visit.
 */
#include "operations/BuildEdit.h"

#include <string>

#include "core/Program.h"
#include "core/Settings.h"
#include "kit/Button.h"
#include "kit/FieldEditor.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "operations/Generate.h"
#include "tickets/TicketPanel.h"

namespace {

// Their letters V and L are commands of the field editor; the buttons take clicks.
constexpr Button kVarnekNumberButton{19, 41, 15, "VARNEK Number"};
constexpr Button kLogTicketButton{19, 58, 13, "Log Ticket"};

// The first box's column centres the row of boxes in the dialog.
int FirstBoxColumn(int pickSize) {
    // Boxes are 4 wide and 5 apart, so five of them span 24 columns: starting at 44 they end at
    // 67, the middle of a dialog covering columns 38 to 73.
    switch (pickSize) {
        case 3:
            return 49;
        case 4:
            return 46;
        case 5:
            return 44;
        case 6:
            return 41;
        default:
            return 39;
    }
}

}  // namespace

void LayOutNumberBoxes(Program& p, int count, int firstRow, int firstCol, int step) {
    // Games from 0 to 9 take one digit, centred in the box.
    const bool oneDigit = p.game().largestNumber == 9;
    int row = firstRow;
    int col = firstCol;
    p.kit.form.fieldCount = count;
    p.kit.form.currentField = 1;
    for (int i = 1; i <= count; ++i) {
        DrawBox(p.kit, row, col, 4, 3, 1, 0);
        if (oneDigit)
            p.kit.form.Set(i, row + 1, col + 2, 1, "N");
        else
            p.kit.form.Set(i, row + 1, col + 1, 2, "N");
        col += step;
        // Tested after the step, so it places the next box: one starting at column 74 still stays
        // on this row. The row moves by 3, the box height, so stacked rows touch without
        // overlapping.
        if (col > 74) {
            row += 3;
            col = firstCol;
        }
    }
}

void BuildOrEditTicket(Program& p) {
    const TicketAction action = p.ticketAction;
    const bool editing = action == TicketAction::Edit;
    const int pick = p.game().pickSize;
    p.helpTopic = editing ? HelpTopic::ManagingTickets : HelpTopic::PickingTickets;

    ClearBlock(p.kit, kTicketMenuAreaAboveQuit, p.kit.scheme.screenAttr);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    DrawBox(p.kit, 10, 38, 36, 12, 2, 1);
    LayOutNumberBoxes(p, pick, 14, FirstBoxColumn(pick), 5);
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 11, 42, std::string(editing ? " E D I T" : "B U I L D") + "   A   T I C K E T");
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 13, 48, "Enter " + Digits(pick) + " Numbers");
    DrawButton(p.kit, kVarnekNumberButton, p.kit.scheme.windowBg);
    DrawButton(p.kit, kLogTicketButton, p.kit.scheme.windowBg);
    for (int i = 1; i <= pick; ++i)
        p.kit.form.fieldText[i].clear();
    p.kit.form.currentField = 1;
    p.kit.form.pendingKey.clear();
    // VARNEK Number draws into the work ticket, which may hold a quick pick
    // the tickets screen still offers to log.
    const WorkTicket quickPick = p.workTicket;

    FieldRules rules;
    rules.smallestNumber = p.game().smallestNumber;
    rules.largestNumber = p.game().largestNumber;
    // Only games whose tickets are kept sorted forbid the same number twice.
    rules.refuseRepeats = !IsUnsortedGame(p.game());
    rules.browseKeys = true;
    rules.logPickSize = pick;
    rules.logInto = p.workTicket;
    rules.randomNumber = [&p, pick] { return VarnekNumber(p, pick); };
    for (;;) {
        const int e = EditFields(p.kit, p.kit.form, rules);
        const bool click = IsClick(e);
        if (click && Presses(p.kit, kVarnekNumberButton, e)) {
            p.kit.form.pendingKey = "V";
        } else if (e == 'L') {
            // Build appends and so needs a free slot; Edit replaces an existing ticket and is
            // allowed even when the store is full.
            if (!editing && p.store.loggedCount >= kMaxTickets) {
                PlaySound(p.kit, SoundEffect::Refused);
                continue;
            }
            // Sorting comes first so that the ticket shown and the ticket logged have their
            // numbers in the same order.
            SortWorkTicket(p);
            ShowWorkTicket(p, p.ticketsView.operationLabel);
            LogWorkTicket(p, action);
            ShowCurrentTicket(p);
        } else if (click && Presses(p.kit, kLogTicketButton, e)) {
            p.kit.form.pendingKey = "L";
        } else if (Presses(p.kit, kTicketsQuitButton, e)) {
            break;
        } else {
            BrowseLoggedTickets(p);
        }
    }
    // Logging clears the offer; while it stands, Log must store what it shows.
    if (p.ticketsView.quickPickPending) p.workTicket = quickPick;
    ClearBlock(p.kit, kTicketMenuAreaAboveQuit, p.kit.scheme.screenAttr);
}

std::span<const Button> BuildEditButtons() {
    // Static storage keeps the returned span valid after the function ends.
    static constexpr Button kAll[] = {kVarnekNumberButton, kLogTicketButton};
    return kAll;
}
