/*
 * Judges tickets against the marked numbers and keeps the list of those that pass. TicketPasses is
 * the bare rule on one ticket's numbers; FilterTickets feeds it from the store or the WorkTicket
 * and keeps p.filtered, the banner and the store's viewCount in step. Entries of p.filtered count
 * from 1 and hold ticket numbers.
 */
#include "tickets/TicketFilter.h"

#include <array>
#include <string>

#include "core/Program.h"
#include "core/Settings.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"

namespace {

// With no more marks than numbers, each mark must be in the ticket: marks 5 and 12 accept 5 8 12.
// With more marks than numbers the test turns round and each number of the ticket must be marked,
// which is so once matches reaches pickSize. Without marks the result is false, so kEveryOut then
// passes every ticket.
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
            // In an unsorted pick 3 game with marks 1 4 7 9, ticket 4 4 7 needs both 4s counted to
            // reach 3 matches; stopping at the first would leave it at 2.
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
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.alertBg);
    PrintCentered(p.kit, 2, NumText(n) + " FILTERED TICKET" + (n == 1 ? " " : "S "));
}

void BlankBanner(Program& p, int width) {
    PrintCentered(p.kit, 2, std::string(width, ' '));
}

}  // namespace

// The numbers count from 0 here, which is why callers pass the address of workTicket[1].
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

bool FilterTickets(Program& p, FilterScope scope, int ticket) {
    const int pick = p.game().pickSize;
    const bool unsorted = IsUnsortedGame(p.game());
    if (scope == FilterScope::WorkTicket) {
        p.filtered.workTicketPasses = TicketPasses(p.filter, &p.workTicket[1], pick, unsorted);
        return p.filtered.workTicketPasses;
    }

    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    BlankBanner(p, 30);
    bool passed = false;
    if (scope == FilterScope::All) {
        p.filtered.length = 0;
        std::fill(p.filtered.entries.begin(), p.filtered.entries.end(), 0);
        CellBuffer under;  // the filtering notice keeps a buffer of its own
        SaveBlock(p.kit, 10, 17, 18, 65, under);
        DrawDialog(p.kit, 10, 17, 46, 7, 12, "Filtering Tickets");
        ShowBusyNotice(p.kit, 14, "One Moment Please...");
        // The store is position-major, so the numbers of one ticket lie 1000 values apart and have
        // to be gathered before they can be judged.
        std::array<std::int16_t, kMaxPick> numbers{};
        for (int t = 1; t <= p.store.loggedCount; ++t) {
            for (int pos = 1; pos <= pick; ++pos)
                numbers[pos - 1] = p.store.At(t, pos);
            if (TicketPasses(p.filter, numbers.data(), pick, unsorted))
                p.filtered.entries[++p.filtered.length] = static_cast<std::int16_t>(t);
        }
        passed = p.filtered.length > 0;
        ShowFilterBanner(p);
        RestoreBlock(p.kit, 10, 17, 18, 65, under);
    } else {
        passed = TicketPasses(p.filter, &p.workTicket[1], pick, unsorted);
        // Appends without looking for the ticket in the list, so the caller must pass one that is
        // not in it yet, as LogWorkTicket does with a new ticket.
        if (passed) p.filtered.entries[++p.filtered.length] = static_cast<std::int16_t>(ticket);
        ShowFilterBanner(p);
    }
    // When nothing passes, the view falls back to all logged tickets: 0 passing of 40 gives a
    // viewCount of 40.
    p.store.viewCount = p.filtered.length != 0 ? p.filtered.length : p.store.loggedCount;
    return passed;
}
