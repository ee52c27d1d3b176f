/*
 * Draws the current logged ticket, the work ticket and the controls beside them, and stores the
 * work ticket. The viewCursor is a position in the view, which is either all logged tickets or the
 * filtered list, so it has to be turned into a ticket number before the store is read or written.
 * LogWorkTicket changes the store first, then the filtered list, then the cursor, since each step
 * relies on the one before; callers show the result with ShowCurrentTicket.
 */
#include "tickets/TicketPanel.h"

#include <string>
#include <utility>

#include "core/Program.h"
#include "core/Settings.h"
#include "kit/Browse.h"
#include "kit/Button.h"
#include "kit/FormatUsing.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/TicketFilter.h"

namespace {

constexpr int kScrollTop = 3, kScrollLeft = 67;

}  // namespace

void ShowCurrentTicket(Program& p) {
    TicketStore& s = p.store;
    const int pick = p.game().pickSize;
    const bool filteredView = FilteredViewShown(p.filtered);
    const int viewLength = filteredView ? p.filtered.length : s.loggedCount;
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    // With the filtered list 4, 9, 17 shown, cursor 3 means ticket 17. A cursor outside the view
    // gives 0, which blanks the panel below and leaves cursorTicket as it was.
    const int ticket = s.viewCursor < 1 || s.viewCursor > viewLength ? 0
                       : filteredView ? p.filtered.entries[s.viewCursor]
                                      : s.viewCursor;
    if (ticket < 1 || ticket > kMaxTickets) {
        // Nothing to show: an empty view leaves the panel blank.
        PrintAt(p.kit, 4, 50, std::string(5, ' '));
        PrintAt(p.kit, 4, 58, std::string(7, ' '));
        PrintAt(p.kit, 6, 40, std::string(25, ' '));
        return;
    }
    s.cursorTicket = ticket;
    // Keeps the row centred whatever the pick size: pick 3 starts at 47 and ends at 56, pick 6
    // starts at 41 and ends at 62. Seven numbers stand closer together, from 42 to 61.
    const int first = pick == 7 ? 42 : 53 - 2 * pick;
    const int step = pick == 7 ? 3 : 4;
    for (int k = 1; k <= pick; ++k)
        PrintAt(p.kit, 6, first + (k - 1) * step,
                FormatUsing(NumberText(s.At(s.cursorTicket, k)), "##"));
    // Blanked first, or a shorter number would leave digits of a longer one behind.
    PrintAt(p.kit, 4, 50, std::string(5, ' '));
    PrintAt(p.kit, 4, 49, NumText(s.cursorTicket));
    PrintAt(p.kit, 4, 58, std::string(7, ' '));
    if (s.loggedCount == kMaxTickets)
        SetColor(p.kit, p.kit.scheme.titleFg + 16, p.kit.scheme.screenBg);
    PrintAt(p.kit, 4, 57, NumText(s.loggedCount));
}

void SortWorkTicket(Program& p) {
    if (IsUnsortedGame(p.game())) return;
    const int pick = p.game().pickSize;
    // Wheels send most tickets in order already.
    bool ordered = true;
    for (int i = 1; i < pick && ordered; ++i)
        ordered = p.workTicket[i] <= p.workTicket[i + 1];
    if (ordered) return;
    // After pass i, position i holds the smallest of the numbers from there on: 9 4 7 becomes 4 9
    // 7, then 4 7 9.
    for (int i = 1; i < pick; ++i)
        for (int j = i + 1; j <= pick; ++j)
            if (p.workTicket[i] > p.workTicket[j]) std::swap(p.workTicket[i], p.workTicket[j]);
}

void ShowWorkTicket(Program& p, const std::string& label) {
    const int pick = p.game().pickSize;
    ScrollBlockUp(p.kit, 5, 4, 21, 34, 2);
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintAt(p.kit, 21, 4, label);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    const int first = pick == 7 ? 12 : 11;
    // Seven numbers four columns apart would reach column 35, past the scrolled block; three
    // apart, the last starts at 30 and column 34 stays free for the logged mark.
    const int step = pick == 7 ? 3 : 4;
    for (int i = 1; i <= pick; ++i)
        PrintAt(p.kit, 21, first + (i - 1) * step, FormatUsing(NumberText(p.workTicket[i]), "##"));
    PlaySound(p.kit, SoundEffect::Attention);
}

void LogWorkTicket(Program& p, TicketAction action) {
    TicketStore& s = p.store;
    TicketsView& v = p.ticketsView;
    const int pick = p.game().pickSize;
    const bool editing = action == TicketAction::Edit;

    s.ticketsChanged = ChangeMark::Changed;
    // Logging by whatever action ends the pending quick pick, so the Log button cannot store the
    // same WorkTicket again.
    if (v.quickPickPending) {
        v.quickPickPending = false;
        v.quickPickFiltered = false;
        if (action == TicketAction::Log) ClearBlock(p.kit, 21, 36, 22, 78, p.kit.scheme.screenAttr);
    }

    int target;
    if (editing) {
        // Looked up before the filter runs again, because that rebuilds the entries the cursor
        // points into.
        target = FilteredViewShown(p.filtered) ? p.filtered.entries[s.viewCursor] : s.viewCursor;
    } else {
        // Appending needs loggedCount below kMaxTickets on entry, as the new count is the ticket
        // number written to.
        ++s.loggedCount;
        s.viewCount = s.loggedCount;
        target = s.loggedCount;
    }
    for (int i = 1; i <= pick; ++i)
        s.At(target, i) = p.workTicket[i];

    const bool refilter = action != TicketAction::Generate && action != TicketAction::Wheel;
    if (p.filter.active && refilter) {
        const int before = p.filtered.length;
        // An edited ticket may enter, leave or already be in the list, so the list is made afresh;
        // a new ticket only has to be tried at its end.
        if (editing)
            FilterTickets(p, FilterScope::All);
        else
            FilterTickets(p, FilterScope::Ticket, target);
        if (p.filtered.length == 0) {
            // The view is all logged tickets again, where position and ticket number are the same.
            s.viewCursor = editing ? target : s.viewCount;
        } else if (p.filtered.length > before || s.viewCursor > p.filtered.length) {
            // Goes to the end when the list grew or the cursor fell off it: with cursor 5 of 5, an
            // edit that makes the ticket fail leaves 4 and the cursor moves to 4. A new ticket
            // that fails leaves the cursor alone.
            s.viewCursor = s.viewCount;
        }
    } else if (!editing) {
        s.viewCursor = s.viewCount;
    }

    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintAt(p.kit, 21, 34, "*");
    if (s.viewCount > 1 && !p.kit.scroll.shown) DrawScrollButtons(p.kit, kScrollTop, kScrollLeft);
}

void DrawLogButton(Program& p) {
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintAt(p.kit, 21, 36, "\x1B");
    std::string caption = std::string(kLogButton.caption) + NumText(p.store.loggedCount + 1);
    if (p.ticketsView.quickPickFiltered) caption += " (Filtered)";
    DrawButton(p.kit, kLogButton.row, kLogButton.col, kLogButton.width, caption,
               p.kit.scheme.screenBg);
}

void ShowOrHideScrollButtons(Program& p) {
    if (p.store.viewCount >= 2 && !p.kit.scroll.shown) {
        DrawScrollButtons(p.kit, kScrollTop, kScrollLeft);
    } else if (p.store.viewCount < 2 && p.kit.scroll.shown) {
        ClearBlock(p.kit, 3, 67, 7, 79, p.kit.scheme.screenAttr);
        // Clearing the block wipes only the screen; without this reset the buttons would not be
        // drawn again when the view grows back to two tickets.
        p.kit.scroll.shown = false;
    }
}

void BrowseLoggedTickets(Program& p) {
    BrowseTickets(p.kit, {p.store.viewCursor, p.store.viewCount}, [&p] { ShowCurrentTicket(p); });
}
