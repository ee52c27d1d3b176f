#include "operations/Generate.h"

#include <string>

#include "core/Program.h"
#include "core/Settings.h"
#include "kit/Browse.h"
#include "kit/FieldEditor.h"
#include "kit/FormatUsing.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/TicketFilter.h"
#include "tickets/TicketPanel.h"

namespace {

std::int16_t RandomIn(Program& p, int lo, int hi) {
    return static_cast<std::int16_t>(p.RandomIn(lo, hi));
}

// At the first equal pair among the ticket's positions, puts the redraw mark
// (-1) into the last position.
void MarkRepeat(Program& p) {
    const int pick = p.game().pickSize;
    for (int i = 1; i < pick; ++i)
        for (int j = i + 1; j <= pick; ++j)
            if (p.workTicket[i] == p.workTicket[j]) {
                p.workTicket[pick] = -1;
                return;
            }
}

// Draws positions first..last from lo to hi, again and again while a sorted
// game's ticket would hold a number twice. Every block that is tested ends in
// the last position (n is the pick size whenever n > 1), so a redraw always
// overwrites the mark; a sorted game has at least 16 numbers and the marked
// list is ascending without repeats, so a ticket without repeats always exists.
void DrawBlock(Program& p, int first, int last, int lo, int hi, int n) {
    auto draw = [&] {
        for (int i = first; i <= last; ++i)
            p.workTicket[i] = RandomIn(p, lo, hi);
    };
    draw();
    if (IsUnsortedGame(p.game()) || n <= 1) return;
    const int pick = p.game().pickSize;
    MarkRepeat(p);
    while (p.workTicket[pick] == -1) {
        draw();
        MarkRepeat(p);
    }
}

bool FilterSteers(const Program& p, int minimumMarked) {
    return p.filter.active && p.filter.markedCount >= minimumMarked;
}

bool IsInMode(int mode) {
    return mode == filtermode::kEveryIn || mode == filtermode::kAnyIn;
}

}  // namespace

void DrawRandomNumbers(Program& p, int n, int minimumMarked) {
    const int lo = p.game().smallestNumber;
    const int hi = p.game().largestNumber;
    const TicketFilter& f = p.filter;
    const int c = f.markedCount;

    if (!FilterSteers(p, minimumMarked) || f.mode == filtermode::kEveryOut ||
        f.mode == filtermode::kAnyOut) {
        // Out filters do not steer: the ticket is only tested against them afterwards.
        DrawBlock(p, 1, n, lo, hi, n);
        return;
    }
    if (f.mode == filtermode::kEveryIn) {
        if (c < n) {
            for (int i = 1; i <= c; ++i)
                p.workTicket[i] = f.marked[i];
            DrawBlock(p, c + 1, n, lo, hi, n);
        } else if (c == n) {
            for (int i = 1; i <= n; ++i)
                p.workTicket[i] = f.marked[i];
        } else {
            // Indices into the marked list; distinct in a sorted game, so the
            // numbers are too.
            DrawBlock(p, 1, n, 1, c, n);
            for (int i = 1; i <= n; ++i)
                p.workTicket[i] = f.marked[p.workTicket[i]];
        }
        return;
    }
    // Any Number In: one marked number first, kept while the rest is redrawn.
    p.workTicket[1] = f.marked[RandomIn(p, 1, c)];
    if (n > 1) DrawBlock(p, 2, n, lo, hi, n);
}

int VarnekNumber(Program& p, int fieldCount) {
    // Steered by a filter only when it marks enough numbers for every field,
    // so a draw that must avoid the other fields can succeed.
    DrawRandomNumbers(p, 1, fieldCount);
    return p.workTicket[1];
}

void GenerateTickets(Program& p) {
    const ColorScheme& cs = p.kit.scheme;
    const int free = kMaxTickets - p.store.loggedCount;

    ClearBlock(p.kit, kTicketMenuArea, cs.screenAttr);
    SaveBlock(p.kit, 10, 17, 18, 65, p.kit.saveBuffer);
    SetColor(p.kit, cs.textFg, cs.windowBg);
    DrawBox(p.kit, 10, 17, 47, 7, 2, 1);
    SetColor(p.kit, cs.titleFg, cs.windowBg);
    const bool filteredTitle = p.filter.active && IsInMode(p.filter.mode);
    PrintCentered(p.kit, 11,
                  std::string("GENERATE") + (filteredTitle ? " FILTERED " : " ") + "TICKETS");
    SetColor(p.kit, cs.textFg, cs.windowBg);
    PrintCentered(p.kit, 13, "Enter Total Tickets to LOG     ");
    PrintCentered(p.kit, 15, "( Max" + NumText(free) + " )");

    FieldForm& form = p.kit.form;
    form.fieldCount = 1;
    form.currentField = 1;
    form.Set(1, 13, 52, 4, "N");
    p.helpTopic = HelpTopic::PickingTickets;

    FieldRules rules;
    rules.browseKeys = true;
    int count = 0;
    for (;;) {
        const int event = EditFields(p.kit, form, rules);
        const bool onScrollButtons = p.store.viewCount > 1 && OnScrollButtons(p.kit);
        if (event == key::kEnter || (IsClick(event) && !onScrollButtons)) {
            const int value = FieldNumber(form.fieldText[1]);
            if (value > free) {
                if (IsKey(event)) PlaySound(p.kit, SoundEffect::Refused);
                form.fieldText[1].clear();
                continue;
            }
            count = value;
            break;
        }
        if (event == key::kEsc || event == 'Q' || event == 'q') break;
        BrowseLoggedTickets(p);
    }
    RestoreBlock(p.kit, 10, 17, 18, 65, p.kit.saveBuffer);

    if (count > 0) {
        p.ticketsView.quickPickPending = false;
        p.ticketsView.quickPickFiltered = false;
        SetColor(p.kit, cs.titleFg, cs.screenBg);
        PrintCentered(p.kit, 24, "Generating and Logging " + form.fieldText[1] + " VARNEK Tickets");
        // The view follows the ticket numbers while tickets are added; the
        // filtered list is rebuilt at the end.
        p.filtered.length = 0;
        SetColor(p.kit, cs.textFg, cs.screenBg);
        PrintCentered(p.kit, 2, std::string(30, ' '));
        const int pick = p.game().pickSize;
        for (int k = 1; k <= count; ++k) {
            if (PollKey(p.kit) == key::kEsc) break;
            DrawRandomNumbers(p, pick, 1);
            SortWorkTicket(p);
            ShowWorkTicket(p, "Gen");
            LogWorkTicket(p, TicketAction::Generate);
            ShowCurrentTicket(p);
        }
        if (p.filter.active) {
            FilterTickets(p, FilterScope::All);
            if (p.filtered.length > 0) {
                p.store.viewCursor = p.filtered.length;
                ShowCurrentTicket(p);
            }
        }
    }
    ClearBlock(p.kit, 23, 2, 24, 79, cs.screenAttr);
}

void QuickPick(Program& p) {
    DrawRandomNumbers(p, p.game().pickSize, 1);
    SortWorkTicket(p);
    ShowWorkTicket(p, "VARNEK");
    if (p.store.loggedCount < kMaxTickets) p.ticketsView.quickPickPending = true;
    p.ticketsView.quickPickFiltered = FilterSteers(p, 1) && IsInMode(p.filter.mode);
}
