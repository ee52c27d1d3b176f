#include "operations/Remove.h"

#include <string>

#include "core/Program.h"
#include "help/Help.h"
#include "kit/Button.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/TicketFilter.h"
#include "tickets/TicketPanel.h"

namespace {

constexpr YesNoButton kYesNo{14, 36};
// Remove: Esc and No both keep the ticket.
constexpr Button kRemoveButtons[] = {
    {kYesNo.No().row, kYesNo.No().col, kYesNo.No().width, "No", "\x1bNn"},
    kYesNo.Yes(),
    {16, 33, 5, "All"},
};
enum RemoveButton { kRemoveNo, kRemoveYes, kRemoveAll };
constexpr Button kDuplicateButtons[] = {kYesNo.Yes(), kYesNo.No()};
enum DuplicateButton { kDuplicateYes, kDuplicateNo };

bool IsAnyKey(int e) {
    return e != key::kClick;
}

bool SameTicket(const Program& p, int a, int b) {
    for (int pos = 1; pos <= p.game().pickSize; ++pos)
        if (p.store.At(a, pos) != p.store.At(b, pos)) return false;
    return true;
}

void BlankTicketDisplay(Program& p) {
    SetColor(p, p.scheme.textFg, p.scheme.screenBg);
    PrintAt(p, 4, 50, std::string(5, ' '));
    PrintAt(p, 4, 58, std::string(7, ' '));
    PrintAt(p, 6, 40, std::string(25, ' '));
}

void RemoveFilteredTickets(Program& p) {
    SetColor(p, p.scheme.titleFg, p.scheme.screenBg);
    PrintCentered(p, 2, std::string(40, ' '));
    PrintCentered(p, 24, "Removing" + NumText(p.filtered.length) + " Filtered Tickets");
    FilteredList& list = p.filtered;
    while (list.length > 0) {
        p.store.viewCursor = 1;
        if (p.store.loggedCount > 0) ShowCurrentTicket(p);
        if (PollKey(p) == key::kEsc) break;
        int t = list.entries[1];
        RemoveTicket(p, t);
        // The tickets after the removed one have moved one place down.
        for (int k = 1; k < list.length; ++k)
            list.entries[k] = static_cast<std::int16_t>(list.entries[k + 1] - 1);
        list.entries[list.length] = 0;
        --list.length;
    }
    list.length = 0;
}

void DrawDuplicateFrame(Program& p, int i) {
    DrawDialog(p, 10, 17, 46, 8, 11, "DUPLICATE SEARCH");
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintAt(p, 13, 29, "Checking Logged Ticket ");
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintAt(p, 13, 51, NumText(i));
}

}  // namespace

void RemoveTicket(Program& p, int& t) {
    TicketStore& s = p.store;
    if (t < 1 || t > s.loggedCount) return;
    const int pick = p.game().pickSize;
    for (int pos = 1; pos <= pick; ++pos)
        p.workTicket[pos] = s.At(t, pos);
    ShowWorkTicket(p, p.ticketsView.operationLabel);

    const bool wasLast = t == s.loggedCount;
    --s.loggedCount;
    s.viewCount = s.loggedCount;
    s.ticketsChanged = ChangeMark::Changed;
    if (!wasLast) {
        CellBuffer under;
        SaveBlock(p, 10, 17, 19, 78, under);
        DrawDialog(p, 10, 17, 46, 7, 13, "Shuffling Tickets");
        PresentScreen(p);
        for (int d = t; d <= s.loggedCount; ++d)
            for (int pos = 1; pos <= pick; ++pos)
                s.At(d, pos) = s.At(d + 1, pos);
        RestoreBlock(p, 10, 17, 19, 78, under);
    }
    --t;
    // The work ticket now holds the removed ticket, so a quick pick can no
    // longer be logged from it.
    p.ticketsView.quickPickPending = false;
}

void RemoveTickets(Program& p) {
    ClearBlock(p, 9, 36, 25, 78, p.scheme.screenAttr);
    CellBuffer under;
    SaveBlock(p, 10, 17, 19, 78, under);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    DrawBox(p, 10, 17, 46, 9, 2, 1);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintCentered(p, 12, "REMOVE Ticket Number" + NumText(p.store.cursorTicket) + " ?");
    DrawButton(p, kYesNo.Drawn(), p.scheme.windowBg);
    const bool filteredShown = FilteredViewShown(p.filtered);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintAt(p, 16, 26,
            std::string("REMOVE") + std::string(7, ' ') + (filteredShown ? "Filtered" : "Logged") +
                " Tickets");
    DrawButton(p, kRemoveButtons[kRemoveAll], p.scheme.windowBg);

    enum class Choice { Cancel, Shown, All };
    Choice choice = Choice::Cancel;
    for (bool waiting = true; waiting;) {
        const int e = WaitForKeyOrClick(p);
        const int pressed = PressedButton(p, kRemoveButtons, e);
        if (IsHelpRequest(p, e)) {
            ShowHelp(p, HelpTopic::ManagingTickets);
        } else if (pressed == kRemoveNo) {
            waiting = false;
        } else if (pressed == kRemoveYes) {
            choice = Choice::Shown;
            waiting = false;
        } else if (pressed == kRemoveAll) {
            choice = Choice::All;
            waiting = false;
        } else if (IsAnyKey(e)) {
            PlaySound(p, 1);
        }
    }
    RestoreBlock(p, 10, 17, 19, 78, under);
    if (choice == Choice::Cancel) return;

    TicketStore& s = p.store;
    if (choice == Choice::Shown) {
        int t = s.cursorTicket;
        RemoveTicket(p, t);
    } else if (filteredShown) {
        RemoveFilteredTickets(p);
    } else {
        s.loggedCount = 0;
        s.viewCount = 0;
    }

    if (p.filter.active) {
        SetColor(p, p.scheme.textFg, p.scheme.screenBg);
        PrintCentered(p, 24, std::string(50, ' '));
        FilterTickets(p, 0);
        if (p.filtered.length == 0) s.viewCursor = s.cursorTicket;
    }
    if (s.viewCursor > s.viewCount) s.viewCursor = s.viewCount;
    if (s.viewCount > 0)
        ShowCurrentTicket(p);
    else
        BlankTicketDisplay(p);
    // An empty store has nothing to save.
    if (s.loggedCount == 0) s.ticketsChanged = ChangeMark::Saved;
}

void SearchDuplicates(Program& p) {
    TicketStore& s = p.store;
    ClearBlock(p, 9, 36, 25, 78, p.scheme.screenAttr);
    CellBuffer under;
    SaveBlock(p, 10, 17, 19, 78, under);
    if (p.filter.active) {
        p.filtered.length = 0;
        s.viewCount = s.loggedCount;
        SetColor(p, p.scheme.textFg, p.scheme.screenBg);
        PrintCentered(p, 2, std::string(30, ' '));
    }

    int found = 0;
    int removed = 0;
    int i = 1;
    bool stopped = false;
    DrawDuplicateFrame(p, i);
    while (!stopped && i < s.loggedCount) {
        s.viewCursor = i;
        SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
        PrintAt(p, 13, 51, NumText(i));
        for (int j = i + 1; !stopped && j <= s.loggedCount; ++j) {
            if (PollKey(p) == key::kEsc) {
                stopped = true;
                break;
            }
            if (!SameTicket(p, i, j)) continue;

            ++found;
            PlaySound(p, 1);
            ShowCurrentTicket(p);
            ClearBlock(p, 11, 18, 16, 61, p.scheme.windowAttr);
            SetColor(p, p.scheme.textFg, p.scheme.windowBg);
            PrintCentered(p, 12, "Remove Ticket" + NumText(j) + " ?");
            SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
            PrintCentered(p, 16, "Ticket" + NumText(j) + " is a Duplicate of Ticket" + NumText(i));
            DrawButton(p, kYesNo.Drawn(), p.scheme.windowBg);
            for (bool waiting = true; waiting;) {
                const int e = WaitForKeyOrClick(p);
                const int pressed = PressedButton(p, kDuplicateButtons, e);
                if (IsHelpRequest(p, e)) {
                    ShowHelp(p, HelpTopic::ManagingTickets);
                } else if (pressed == kDuplicateYes) {
                    RestoreBlock(p, 10, 17, 19, 78, under);
                    RemoveTicket(p, j);  // the ticket that moves into place j is next
                    ++removed;
                    ShowCurrentTicket(p);
                    SaveBlock(p, 10, 17, 19, 78, under);
                    waiting = false;
                } else if (pressed == kDuplicateNo) {
                    waiting = false;
                } else if (e == key::kEsc) {
                    stopped = true;
                    waiting = false;
                } else if (IsAnyKey(e)) {
                    PlaySound(p, 1);
                }
            }
            DrawDuplicateFrame(p, i);
        }
        if (!stopped) ++i;
    }

    ClearBlock(p, 11, 18, 16, 61, p.scheme.windowAttr);
    if (i > s.viewCount) i = s.viewCount;
    s.viewCursor = i;
    ShowCurrentTicket(p);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintCentered(p, 13, std::string(40, ' '));
    // A finished scan has looked at every ticket that was there at the start.
    const int checked = stopped ? i : s.viewCount + removed;
    PrintCentered(p, 12, Digits(checked) + " Ticket" + (checked > 1 ? "s" : "") + " Checked");
    PrintCentered(p, 13, Digits(found) + " Duplicate" + (found != 1 ? "s" : "") + " Found");
    PrintCentered(p, 14, Digits(removed) + " Removed");
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintCentered(p, 16, p.continuePrompt);
    PlaySound(p, 3);
    WaitForKeyOrClick(p);
    RestoreBlock(p, 10, 17, 19, 78, under);

    if (p.filter.active) {
        FilterTickets(p, 0);
        s.viewCursor = s.viewCount;
        ShowCurrentTicket(p);
    }
}

std::span<const Button> RemoveButtons() {
    return kRemoveButtons;
}
