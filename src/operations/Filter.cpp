/*
 * Lets the player set up, change or switch off the ticket filter. When marks are left from earlier
 * the dialog first offers to modify, replace or clear them; otherwise it goes straight to the
 * choice of rule. The marking grid follows, and leaving it with In or Out and at least one mark
 * switches the filter on and points the view at the matching tickets. The filter's marks and mode
 * are shared with the ticket generator, which draws from them.
 */
#include "operations/Filter.h"

#include <string>

#include "core/Program.h"
#include "kit/Button.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "tickets/TicketPanel.h"

namespace {

constexpr Button kChangeButtons[] = {
    {13, 22, 15, "Modify Filter"},
    {13, 43, 15, "New Filter"},
    {15, 33, 15, "Clear Filter"},
};
// The values are indices into kChangeButtons, so both lists must keep the same order.
enum ChangeButton { kModify, kNew, kClear };

constexpr Button kRuleButtons[] = {
    {15, 23, 14, "Every Number"},
    {15, 43, 14, "Any  Number"},
};
enum RuleButton { kEveryNumber, kAnyNumber };

void BlankBanner(Program& p, int width) {
    PrintCentered(p.kit, 2, std::string(width, ' '));
}

// Back to the whole store, the shown ticket staying on display.
void ShowAllTickets(Program& p) {
    p.filtered.length = 0;
    p.store.viewCount = p.store.loggedCount;
    p.store.viewCursor = p.store.cursorTicket;
}

}  // namespace

void MakeFilter(Program& p) {
    ClearBlock(p.kit, kTicketMenuArea, p.kit.scheme.screenAttr);
    CellBuffer under;
    // Saved before the dialog is drawn and restored twice: once to give the grid a screen without
    // the dialog, once to remove the grid.
    SaveBlock(p.kit, 2, 6, 25, 76, under);
    DrawDialog(p.kit, 10, 17, 46, 8, 11, "MAKE A FILTER");

    // Where the buttons lead: leave as it was, the filter cleared, or the grid.
    enum class Next { Leave, Cleared, Mark };
    Next next = Next::Mark;
    bool chooseRule = p.filter.markedCount == 0;
    if (!chooseRule) {
        DrawButtons(p.kit, kChangeButtons, p.kit.scheme.windowBg);
        for (bool waiting = true; waiting;) {
            const int e = WaitForKeyOrClick(p.kit);
            const int pressed = PressedButton(p.kit, kChangeButtons, e);
            if (pressed == kModify) {
                waiting = false;
            } else if (pressed == kNew) {
                ClearBlock(p.kit, 12, 18, 16, 61, p.kit.scheme.windowAttr);
                chooseRule = true;
                waiting = false;
            } else if (pressed == kClear) {
                // Marks and mode stay, so the next visit offers Modify Filter again.
                p.filter.active = false;
                ShowAllTickets(p);
                next = Next::Cleared;
                waiting = false;
            } else if (e == key::kEsc) {
                next = Next::Leave;
                waiting = false;
            } else {
                BrowseLoggedTickets(p);
            }
        }
    }
    if (chooseRule) {
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
        PrintCentered(p.kit, 13, "Specify the Filtered Tickets to contain ");
        PrintCentered(p.kit, 15, "or ");
        DrawButtons(p.kit, kRuleButtons, p.kit.scheme.windowBg);
        for (bool waiting = true; waiting;) {
            const int e = WaitForKeyOrClick(p.kit);
            const int pressed = PressedButton(p.kit, kRuleButtons, e);
            if (pressed == kEveryNumber) {
                // Stored as the In form for now; leaving the grid with Out turns the sign.
                p.filter.mode = filtermode::kEveryIn;
                waiting = false;
            } else if (pressed == kAnyNumber) {
                p.filter.mode = filtermode::kAnyIn;
                waiting = false;
            } else if (e == key::kEsc) {
                next = Next::Leave;
                waiting = false;
            } else {
                BrowseLoggedTickets(p);
            }
        }
        // Old marks are dropped only once a rule is chosen, so Esc at this question keeps them.
        if (next == Next::Mark) p.filter.markedCount = 0;
    }

    bool leftWithRule = false;
    if (next == Next::Mark) {
        RestoreBlock(p.kit, 2, 6, 25, 76, under);
        // The filter stays off while numbers are marked, and remains off if the grid is left with
        // Esc or with nothing marked.
        p.filter.active = false;
        ShowAllTickets(p);
        leftWithRule = MarkNumbers(p);
    }

    RestoreBlock(p.kit, 2, 6, 25, 76, under);
    if (leftWithRule && p.filter.markedCount > 0) {
        p.filter.active = true;
        FilterTickets(p, FilterScope::All);
        // Shows the last match, so 12 matches put the cursor on 12; without a match the store's
        // current ticket stays on display.
        p.store.viewCursor = p.filtered.length > 0 ? p.filtered.length : p.store.cursorTicket;
    } else if (!p.filter.active) {
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
        BlankBanner(p, 30);
    }
    if (p.store.loggedCount > 0) ShowCurrentTicket(p);
}

std::span<const Button> FilterButtons() {
    static constexpr Button kAll[] = {kChangeButtons[0], kChangeButtons[1], kChangeButtons[2],
                                      kRuleButtons[0], kRuleButtons[1]};
    return kAll;
}
