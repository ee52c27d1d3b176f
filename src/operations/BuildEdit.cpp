#include "operations/BuildEdit.h"

#include <string>

#include "core/Program.h"
#include "kit/Browse.h"
#include "kit/FieldEditor.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "operations/Generate.h"
#include "tickets/TicketsScreen.h"

namespace {

constexpr int kEditAction = 6;

// The first box's column centres the row of boxes in the dialog.
int FirstBoxColumn(int pickSize) {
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
    p.form.fieldCount = count;
    p.form.currentField = 1;
    for (int i = 1; i <= count; ++i) {
        DrawBox(p, row, col, 4, 3, 1, 0);
        if (oneDigit)
            p.form.Set(i, row + 1, col + 2, 1, "N");
        else
            p.form.Set(i, row + 1, col + 1, 2, "N");
        col += step;
        if (col > 74) {
            row += 3;
            col = firstCol;
        }
    }
}

void BuildOrEditTicket(Program& p) {
    const bool editing = p.ticketAction == kEditAction;
    const int pick = p.game().pickSize;
    p.helpTopic = editing ? 4 : 3;

    ClearBlock(p, 9, 36, 22, 78, p.scheme.screenAttr);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    DrawBox(p, 10, 38, 36, 12, 2, 1);
    LayOutNumberBoxes(p, pick, 14, FirstBoxColumn(pick), 5);
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintAt(p, 11, 42, std::string(editing ? " E D I T" : "B U I L D") + "   A   T I C K E T");
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintAt(p, 13, 48, "Enter " + Digits(pick) + " Numbers");
    DrawButton(p, 19, 41, 15, "VARNEK Number", p.scheme.windowBg);
    DrawButton(p, 19, 58, 13, "Log Ticket", p.scheme.windowBg);
    for (int i = 1; i <= pick; ++i)
        p.form.fieldText[i].clear();
    p.form.currentField = 1;
    p.form.pendingKey.clear();
    // VARNEK Number draws into the work ticket, which may hold a quick pick
    // the tickets screen still offers to log.
    const WorkTicket quickPick = p.workTicket;

    for (;;) {
        EditFields(p);
        const int e = p.keyEvent;
        if (ClickedIn(p, 19, 41, 55)) {
            p.form.pendingKey = "V";
        } else if (e == 'L') {
            if (!editing && p.store.loggedCount >= kMaxTickets) {
                PlaySound(p, 1);
                continue;
            }
            SortWorkTicket(p);
            ShowWorkTicket(p, p.operationLabel);
            LogWorkTicket(p);
            ShowCurrentTicket(p);
        } else if (ClickedIn(p, 19, 58, 70)) {
            p.form.pendingKey = "L";
        } else if (e == key::kEsc || ClickedIn(p, 24, 59, 76)) {
            break;
        } else {
            BrowseTickets(p);
        }
    }
    // Logging clears the offer; while it stands, Log must store what it shows.
    if (p.quickPickPending == 1) p.workTicket = quickPick;
    ClearBlock(p, 9, 36, 22, 78, p.scheme.screenAttr);
}
