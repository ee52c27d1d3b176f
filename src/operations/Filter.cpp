#include "operations/Filter.h"

#include <array>
#include <string>

#include "core/Program.h"
#include "kit/Browse.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "tickets/TicketsScreen.h"

namespace {

bool EveryNumberIn(const TicketFilter& f, const std::int16_t* numbers, int pickSize,
                   bool unsortedGame) {
    const int c = f.markedCount;
    // With more marks than numbers an unsorted ticket may hold a marked number
    // twice; every position holding it has to count.
    const bool countRepeats = unsortedGame && c > pickSize;
    int matches = 0;
    for (int k = 1; k <= c; ++k) {
        bool found = false;
        for (int pos = 0; pos < pickSize; ++pos) {
            if (numbers[pos] != f.marked[k]) continue;
            found = true;
            ++matches;
            if (matches == pickSize) return true;
            if (k == c && c <= pickSize) return true;
            if (!countRepeats) break;
        }
        if (!found && c <= pickSize) return false;
    }
    return false;
}

bool AnyNumberIn(const TicketFilter& f, const std::int16_t* numbers, int pickSize) {
    for (int k = 1; k <= f.markedCount; ++k)
        for (int pos = 0; pos < pickSize; ++pos)
            if (numbers[pos] == f.marked[k]) return true;
    return false;
}

void ShowFilterBanner(Program& p) {
    const int n = p.filtered.length;
    SetColor(p, p.scheme.textFg, p.scheme.alertBg);
    PrintCentered(p, 2, NumText(n) + " FILTERED TICKET" + (n == 1 ? " " : "S "));
}

void BlankBanner(Program& p, int width) {
    PrintCentered(p, 2, std::string(width, ' '));
}

// Back to the whole store, the shown ticket staying on display.
void ShowAllTickets(Program& p) {
    p.filtered.length = 0;
    p.store.viewCount = p.store.loggedCount;
    p.store.viewCursor = p.store.cursorTicket;
}

}  // namespace

bool TicketPasses(const TicketFilter& filter, const std::int16_t* numbers, int pickSize,
                  bool unsortedGame) {
    switch (filter.mode) {
        case filtermode::kEveryIn:
            return EveryNumberIn(filter, numbers, pickSize, unsortedGame);
        case filtermode::kEveryOut:
            return !EveryNumberIn(filter, numbers, pickSize, unsortedGame);
        case filtermode::kAnyIn:
            return AnyNumberIn(filter, numbers, pickSize);
        case filtermode::kAnyOut:
            return !AnyNumberIn(filter, numbers, pickSize);
    }
    return false;
}

bool FilterTickets(Program& p, int scope) {
    const int pick = p.game().pickSize;
    const bool unsorted = IsUnsortedGame(p.game());
    if (scope == -1) {
        p.filtered.workTicketPasses = TicketPasses(p.filter, &p.workTicket[1], pick, unsorted);
        return p.filtered.workTicketPasses;
    }

    SetColor(p, p.scheme.textFg, p.scheme.screenBg);
    BlankBanner(p, 30);
    bool passed = false;
    if (scope == 0) {
        p.filtered.length = 0;
        std::fill(p.filtered.entries.begin(), p.filtered.entries.end(), 0);
        CellBuffer under;  // the filtering notice keeps a buffer of its own
        SaveBlock(p, 10, 17, 18, 65, under);
        DrawDialog(p, 10, 17, 46, 7, 12, "Filtering Tickets");
        PrintCentered(p, 14, "One Moment Please...");
        PresentScreen(p);
        std::array<std::int16_t, kMaxPick> numbers{};
        for (int t = 1; t <= p.store.loggedCount; ++t) {
            for (int pos = 1; pos <= pick; ++pos)
                numbers[pos - 1] = p.store.At(t, pos);
            if (TicketPasses(p.filter, numbers.data(), pick, unsorted))
                p.filtered.entries[++p.filtered.length] = static_cast<std::int16_t>(t);
        }
        passed = p.filtered.length > 0;
        ShowFilterBanner(p);
        RestoreBlock(p, 10, 17, 18, 65, under);
    } else {
        passed = TicketPasses(p.filter, &p.workTicket[1], pick, unsorted);
        if (passed) p.filtered.entries[++p.filtered.length] = static_cast<std::int16_t>(scope);
        ShowFilterBanner(p);
    }
    p.store.viewCount = p.filtered.length != 0 ? p.filtered.length : p.store.loggedCount;
    return passed;
}

void MakeFilter(Program& p) {
    ClearBlock(p, 9, 36, 25, 78, p.scheme.screenAttr);
    CellBuffer under;
    SaveBlock(p, 2, 6, 25, 76, under);
    DrawDialog(p, 10, 17, 46, 8, 11, "MAKE A FILTER");

    // Where the buttons lead: leave as it was, the filter cleared, or the grid.
    enum class Next { Leave, Cleared, Mark };
    Next next = Next::Mark;
    bool chooseRule = p.filter.markedCount == 0;
    if (!chooseRule) {
        const int back = p.scheme.windowBg;
        DrawButton(p, 13, 22, 15, "Modify Filter", back);
        DrawButton(p, 13, 43, 15, "New Filter", back);
        DrawButton(p, 15, 33, 15, "Clear Filter", back);
        for (bool waiting = true; waiting;) {
            const int e = WaitForKeyOrClick(p);
            if (e == 'M' || e == 'm' || ClickedIn(p, 13, 22, 36)) {
                waiting = false;
            } else if (e == 'N' || e == 'n' || ClickedIn(p, 13, 43, 57)) {
                ClearBlock(p, 12, 18, 16, 61, p.scheme.windowAttr);
                chooseRule = true;
                waiting = false;
            } else if (e == 'C' || e == 'c' || ClickedIn(p, 15, 33, 47)) {
                p.filter.active = false;
                ShowAllTickets(p);
                next = Next::Cleared;
                waiting = false;
            } else if (e == key::kEsc) {
                next = Next::Leave;
                waiting = false;
            } else {
                BrowseTickets(p);
            }
        }
    }
    if (chooseRule) {
        SetColor(p, p.scheme.textFg, p.scheme.windowBg);
        PrintCentered(p, 13, "Specify the Filtered Tickets to contain ");
        PrintCentered(p, 15, "or ");
        DrawButton(p, 15, 23, 14, "Every Number", p.scheme.windowBg);
        DrawButton(p, 15, 43, 14, "Any  Number", p.scheme.windowBg);
        for (bool waiting = true; waiting;) {
            const int e = WaitForKeyOrClick(p);
            if (e == 'E' || e == 'e' || ClickedIn(p, 15, 23, 36)) {
                p.filter.mode = filtermode::kEveryIn;
                waiting = false;
            } else if (e == 'A' || e == 'a' || ClickedIn(p, 15, 43, 56)) {
                p.filter.mode = filtermode::kAnyIn;
                waiting = false;
            } else if (e == key::kEsc) {
                next = Next::Leave;
                waiting = false;
            } else {
                BrowseTickets(p);
            }
        }
        if (next == Next::Mark) p.filter.markedCount = 0;
    }

    bool leftWithRule = false;
    if (next == Next::Mark) {
        RestoreBlock(p, 2, 6, 25, 76, under);
        p.filter.active = false;
        ShowAllTickets(p);
        leftWithRule = MarkNumbers(p);
    }

    RestoreBlock(p, 2, 6, 25, 76, under);
    if (leftWithRule && p.filter.markedCount > 0) {
        p.filter.active = true;
        FilterTickets(p, 0);
        p.store.viewCursor = p.filtered.length > 0 ? p.filtered.length : p.store.cursorTicket;
    } else if (!p.filter.active) {
        SetColor(p, p.scheme.textFg, p.scheme.screenBg);
        BlankBanner(p, 30);
    }
    if (p.store.loggedCount > 0) ShowCurrentTicket(p);
}
