/*
 * Takes tickets out of the logged store: one, a whole view, or the repeats found by a search. The
 * single, filtered and duplicate removals go through RemoveTicket, which shifts later tickets
 * down, so a ticket number held from before a removal may be stale afterwards. The filtered loop
 * corrects its list by hand, while the duplicate search turns fixed ids into current places
 * through DuplicateLinks. Clearing an unfiltered view just zeroes the counts. Both dialogs put
 * back the screen block they cover, and the filtered list is rebuilt at the end when a filter is
 * active.
 */
#include "operations/Remove.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/Program.h"
#include "help/Help.h"
#include "kit/Button.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/TicketFilter.h"
#include "tickets/TicketPanel.h"

namespace {

// Shared by the remove question and the duplicate prompt, so moving it moves both.
constexpr YesNoButton kYesNo{14, 36};
// Remove: Esc and No both keep the ticket.
constexpr Button kRemoveButtons[] = {
    kYesNo.NoOrEsc(),
    kYesNo.Yes(),
    {16, 33, 5, "All"},
};
// The values index kRemoveButtons, so the two orders must agree: kRemoveAll is 2, the "All" entry.
enum RemoveButton { kRemoveNo, kRemoveYes, kRemoveAll };

// Everything but a click counts as a key, so a click that misses the buttons stays silent while a
// wrong key gets the refusal sound.
bool IsAnyKey(int e) {
    return e != key::kClick;
}

// Positions count from 1 and are compared in stored order, so the same numbers in another order
// make a different ticket.
bool SameTicket(const Program& p, int a, int b) {
    for (int pos = 1; pos <= p.game().pickSize; ++pos)
        if (p.store.At(a, pos) != p.store.At(b, pos)) return false;
    return true;
}

// Which tickets equal which, found once by sorting instead of comparing
// every pair. Tickets are known by the place they had when the search began
// (their id); a removal closes the gap, so the place of an id is the id less
// the removed ids before it.
class DuplicateLinks {
public:
    explicit DuplicateLinks(const Program& p) {
        const TicketStore& s = p.store;
        const int count = s.loggedCount;
        const int pick = p.game().pickSize;
        // Ids start at 1, so slot 0 is spare and 0 can stand for the end of a chain.
        next_.assign(static_cast<std::size_t>(count) + 1, 0);
        std::vector<int> ids(static_cast<std::size_t>(count));
        std::iota(ids.begin(), ids.end(), 1);
        // Equal tickets hold the same value at every position, in order.
        auto before = [&s, pick](int a, int b) {
            for (int pos = 1; pos <= pick; ++pos)
                if (s.At(a, pos) != s.At(b, pos)) return s.At(a, pos) < s.At(b, pos);
            // The tie goes to the smaller id, so links point forward only. If tickets 2, 5 and 9
            // are equal, next_[2] is 5, next_[5] is 9 and next_[9] stays 0.
            return a < b;
        };
        std::sort(ids.begin(), ids.end(), before);
        for (std::size_t k = 1; k < ids.size(); ++k)
            if (SameTicket(p, ids[k - 1], ids[k]))
                next_[static_cast<std::size_t>(ids[k - 1])] = ids[k];
    }

    // The next id after this one with the same ticket that is still logged, 0 for none.
    int NextSame(int id) const {
        int next = next_[static_cast<std::size_t>(id)];
        // Removed ids keep their links, so the walk passes through them: with the chain 2, 5, 9
        // and 5 removed, the answer for 2 is 9. It also works when asked about an id that was
        // itself just removed.
        while (next != 0 && IsRemoved(next))
            next = next_[static_cast<std::size_t>(next)];
        return next;
    }
    int PlaceOf(int id) const {
        // The distance to the lower bound is the number of removed ids below this one. With 3 and
        // 5 removed, id 7 is at place 7 - 2 = 5.
        const auto before = std::lower_bound(removed_.begin(), removed_.end(), id);
        return id - static_cast<int>(before - removed_.begin());
    }
    // The id of the ticket at a place: the smallest id whose place it is.
    int IdAt(int place) const {
        int id = place;
        // This relies on ascending order, since each step up can bring the next removed id into
        // reach. For place 5 with 3 and 5 removed, id goes 5, 6, 7.
        for (int r : removed_)
            if (r <= id) ++id;
        return id;
    }
    // Takes an id, not a place, and inserts it in order because the binary searches and IdAt need
    // removed_ sorted.
    void Removed(int id) {
        removed_.insert(std::upper_bound(removed_.begin(), removed_.end(), id), id);
    }

private:
    bool IsRemoved(int id) const {
        return std::binary_search(removed_.begin(), removed_.end(), id);
    }

    std::vector<int> next_;     // by id: the next id holding the same ticket, 0 for none
    std::vector<int> removed_;  // the removed ids, ascending
};

void BlankTicketDisplay(Program& p) {
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    PrintAt(p.kit, 4, 50, std::string(5, ' '));
    PrintAt(p.kit, 4, 58, std::string(7, ' '));
    PrintAt(p.kit, 6, 40, std::string(25, ' '));
}

void RemoveFilteredTickets(Program& p) {
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintCentered(p.kit, 2, std::string(40, ' '));
    PrintCentered(p.kit, 24, "Removing" + NumText(p.filtered.length) + " Filtered Tickets");
    FilteredList& list = p.filtered;
    while (list.length > 0) {
        p.store.viewCursor = 1;
        if (p.store.loggedCount > 0) ShowCurrentTicket(p);
        if (PollKey(p.kit) == key::kEsc) break;
        // A copy, because RemoveTicket lowers its argument.
        int t = list.entries[1];
        RemoveTicket(p, t);
        // The tickets after the removed one have moved one place down.
        for (int k = 1; k < list.length; ++k)
            list.entries[k] = static_cast<std::int16_t>(list.entries[k + 1] - 1);
        // The list shrinks even if RemoveTicket refused the number, so the loop always comes to an
        // end. Entries 3, 7, 9 become 6, 8 after one round.
        list.entries[list.length] = 0;
        --list.length;
    }
    // After Esc the entries left over are dropped from the list only; their tickets stay logged.
    list.length = 0;
}

// Drawn again after each prompt, which clears the inside of the window. The number starts at
// column 51, on the caption's trailing blank, where the search loop overwrites it for each new i.
void DrawDuplicateFrame(Program& p, int i) {
    DrawDialog(p.kit, 10, 17, 46, 8, 11, "DUPLICATE SEARCH");
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 13, 29, "Checking Logged Ticket ");
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 13, 51, NumText(i));
}

}  // namespace

void RemoveTicket(Program& p, int& t) {
    TicketStore& s = p.store;
    // A number outside the store changes nothing, and t keeps its value.
    if (t < 1 || t > s.loggedCount) return;
    const int pick = p.game().pickSize;
    // The copy must come before the shift, which overwrites this slot.
    for (int pos = 1; pos <= pick; ++pos)
        p.workTicket[pos] = s.At(t, pos);
    ShowWorkTicket(p, p.ticketsView.operationLabel);

    // Compared before the count drops; the last ticket leaves no gap, so the dialog and the
    // copying are skipped.
    const bool wasLast = t == s.loggedCount;
    --s.loggedCount;
    // The view is set to the whole store here, so a caller with an active filter has to rebuild
    // its list afterwards.
    s.viewCount = s.loggedCount;
    s.ticketsChanged = ChangeMark::Changed;
    if (!wasLast) {
        CellBuffer under;
        SaveBlock(p.kit, 10, 17, 19, 78, under);
        DrawDialog(p.kit, 10, 17, 46, 7, 13, "Shuffling Tickets");
        PresentScreen(p.kit);
        // Runs upwards so that each ticket is read before it is overwritten. Removing 2 of 5
        // leaves a count of 4 and copies 3 to 2, 4 to 3 and 5 to 4.
        for (int d = t; d <= s.loggedCount; ++d)
            for (int pos = 1; pos <= pick; ++pos)
                s.At(d, pos) = s.At(d + 1, pos);
        RestoreBlock(p.kit, 10, 17, 19, 78, under);
    }
    --t;
    // The work ticket now holds the removed ticket, so a quick pick can no
    // longer be logged from it.
    p.ticketsView.quickPickPending = false;
}

void RemoveTickets(Program& p) {
    ClearBlock(p.kit, kTicketMenuArea, p.kit.scheme.screenAttr);
    CellBuffer under;
    SaveBlock(p.kit, 10, 17, 19, 78, under);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    DrawBox(p.kit, 10, 17, 46, 9, 2, 1);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 12, "REMOVE Ticket Number" + NumText(p.store.cursorTicket) + " ?");
    DrawButton(p.kit, kYesNo.Drawn(), p.kit.scheme.windowBg);
    // Read once, so the wording of the question and the removal carried out below agree.
    const bool filteredShown = FilteredViewShown(p.filtered);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 16, 26,
            std::string("REMOVE") + std::string(7, ' ') + (filteredShown ? "Filtered" : "Logged") +
                " Tickets");
    DrawButton(p.kit, kRemoveButtons[kRemoveAll], p.kit.scheme.windowBg);

    enum class Choice { Cancel, Shown, All };
    Choice choice = Choice::Cancel;
    {
        // Yes removes the ticket shown, "All" every ticket of the view.
        const ScopedHelpTopic help(p, HelpTopic::ManagingTickets);
        const Answer answer =
            AskYesNo(p.kit, kYesNo, p.kit.scheme.windowBg,
                     {.drawn = true, .otherEvent = [&p](int e) -> std::optional<Answer> {
                          if (Presses(p.kit, kRemoveButtons[kRemoveAll], e)) return Answer::Other;
                          if (IsAnyKey(e)) PlaySound(p.kit, SoundEffect::Refused);
                          return std::nullopt;
                      }});
        if (answer == Answer::Yes) choice = Choice::Shown;
        if (answer == Answer::Other) choice = Choice::All;
    }
    RestoreBlock(p.kit, 10, 17, 19, 78, under);
    if (choice == Choice::Cancel) return;

    TicketStore& s = p.store;
    if (choice == Choice::Shown) {
        // The local copy takes the decrement, so cursorTicket itself is not lowered by the call.
        int t = s.cursorTicket;
        RemoveTicket(p, t);
    } else if (filteredShown) {
        RemoveFilteredTickets(p);
    } else {
        s.loggedCount = 0;
        s.viewCount = 0;
    }

    // The removal made the filtered list stale. If nothing matches any more, the cursor falls back
    // to the plain ticket number.
    if (p.filter.active) {
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
        PrintCentered(p.kit, 24, std::string(50, ' '));
        FilterTickets(p, FilterScope::All);
        if (p.filtered.length == 0) s.viewCursor = s.cursorTicket;
    }
    // Removing ticket 8 of 8 leaves a view of 7, so the cursor drops from 8 to 7; with no tickets
    // left it becomes 0 and the display is blanked.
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
    ClearBlock(p.kit, kTicketMenuArea, p.kit.scheme.screenAttr);
    CellBuffer under;
    SaveBlock(p.kit, 10, 17, 19, 78, under);
    // The search works on the whole store, so the filtered list is dropped and viewCursor can hold
    // plain ticket numbers.
    if (p.filter.active) {
        p.filtered.length = 0;
        s.viewCount = s.loggedCount;
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
        PrintCentered(p.kit, 2, std::string(30, ' '));
    }

    int found = 0;
    int removed = 0;
    int i = 1;
    bool stopped = false;
    // Must be built before the first removal, while ids and places are still the same.
    DuplicateLinks links(p);
    KeyPollTimer poll;
    DrawDuplicateFrame(p, i);
    // The last ticket has none after it to match. Only tickets behind i are removed, so i stays
    // valid while loggedCount falls.
    while (!stopped && i < s.loggedCount) {
        s.viewCursor = i;
        SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
        PrintAt(p.kit, 13, 51, NumText(i));
        // The later tickets equal to ticket i, in ticket order, as a walk
        // over every following ticket would meet them.
        for (int later = links.NextSame(links.IdAt(i)); !stopped; later = links.NextSame(later)) {
            // Polled before the end-of-chain test, so Esc also works on tickets that have no
            // duplicate.
            if (PollKeyPerTick(p.kit, poll) == key::kEsc) {
                stopped = true;
                break;
            }
            if (later == 0) break;
            // Worked out anew each time because earlier removals shift it: if 1, 4 and 6 are equal
            // and 4 is removed, id 6 is now at place 5.
            int j = links.PlaceOf(later);

            // Counts pairs, not tickets: three equal tickets that are all kept give 3, since the
            // third is met from the first and again from the second.
            ++found;
            PlaySound(p.kit, SoundEffect::Refused);
            ShowCurrentTicket(p);
            ClearBlock(p.kit, 11, 18, 16, 61, p.kit.scheme.windowAttr);
            SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
            PrintCentered(p.kit, 12, "Remove Ticket" + NumText(j) + " ?");
            SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
            PrintCentered(p.kit, 16,
                          "Ticket" + NumText(j) + " is a Duplicate of Ticket" + NumText(i));
            // Esc stops the search.
            const ScopedHelpTopic help(p, HelpTopic::ManagingTickets);
            const Answer answer =
                AskYesNo(p.kit, kYesNo, p.kit.scheme.windowBg, {.onEsc = Answer::Cancel});
            if (answer == Answer::Yes) {
                // The prompt is taken off first because RemoveTicket and ShowCurrentTicket draw on
                // the screen; the block is then saved again so that the final restore does not
                // bring back an outdated picture.
                RestoreBlock(p.kit, 10, 17, 19, 78, under);
                RemoveTicket(p, j);
                // Uses the id, as RemoveTicket has already lowered j.
                links.Removed(later);
                ++removed;
                ShowCurrentTicket(p);
                SaveBlock(p.kit, 10, 17, 19, 78, under);
            } else if (answer == Answer::Cancel) {
                stopped = true;
            }
            DrawDuplicateFrame(p, i);
        }
        if (!stopped) ++i;
    }

    ClearBlock(p.kit, 11, 18, 16, 61, p.kit.scheme.windowAttr);
    // If tickets 4 and 5 are equal and 5 is removed as the last one, i still advances to 5 and is
    // brought back to 4 here.
    if (i > s.viewCount) i = s.viewCount;
    s.viewCursor = i;
    ShowCurrentTicket(p);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 13, std::string(40, ' '));
    // A finished scan has looked at every ticket that was there at the start.
    const int checked = stopped ? i : s.viewCount + removed;
    PrintCentered(p.kit, 12, Digits(checked) + " Ticket" + (checked > 1 ? "s" : "") + " Checked");
    PrintCentered(p.kit, 13, Digits(found) + " Duplicate" + (found != 1 ? "s" : "") + " Found");
    PrintCentered(p.kit, 14, Digits(removed) + " Removed");
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 16, p.kit.continuePrompt);
    PlaySound(p.kit, SoundEffect::Success);
    WaitForKeyOrClick(p.kit);
    RestoreBlock(p.kit, 10, 17, 19, 78, under);

    if (p.filter.active) {
        FilterTickets(p, FilterScope::All);
        s.viewCursor = s.viewCount;
        ShowCurrentTicket(p);
    }
}

// The array has static storage, so the span stays valid for the whole run.
std::span<const Button> RemoveButtons() {
    return kRemoveButtons;
}
