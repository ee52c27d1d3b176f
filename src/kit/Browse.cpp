#include "kit/Browse.h"

#include <optional>
#include <string>

#include "analysis/CheckTickets.h"
#include "core/Program.h"
#include "help/Help.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/TicketsScreen.h"

namespace {

bool OnCheckScreen(const Program& p) {
    return p.screenContext == 3;
}

bool OnButton(const Program& p, int row) {
    return p.mouseRow == row && p.mouseCol >= p.scrollLeft + 1 && p.mouseCol <= p.scrollLeft + 8;
}

// The position an event steps to, before wrapping; nothing for an event
// that does not browse.
std::optional<int> StepFor(const Program& p, int event) {
    const int cursor = p.store.viewCursor;
    const int top = p.scrollTop;
    if (event == key::kUp || (IsClick(event) && OnButton(p, top + 1))) return cursor + 1;
    if (event == key::kDown || (IsClick(event) && OnButton(p, top + 3))) return cursor - 1;
    if (event == key::kPgUp) return cursor + 10;
    if (event == key::kPgDn) return cursor - 10;
    if (event == key::kHome) return 1;
    if (event == key::kEnd) return p.store.viewCount;
    return std::nullopt;
}

void ShowStep(Program& p) {
    if (OnCheckScreen(p)) {
        MatchTicket(p);
        if (p.win.isWinner) PlaySound(p, 5);
    } else {
        ShowCurrentTicket(p);
    }
}

}  // namespace

void DrawScrollButtons(Program& p) {
    const bool check = OnCheckScreen(p);
    const int top = check ? 12 : 3;
    const int left = check ? 61 : 67;
    p.scrollButtonsShown = 1;
    p.scrollTop = top;
    p.scrollLeft = left;
    SetColor(p, p.scheme.textFg, p.scheme.screenBg);
    DrawBox(p, top, left, 10, 5, 1, 0);
    PrintAt(p, top + 2, left, "\xC6" + std::string(8, '\xCD') + "\xB5");
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintAt(p, top + 1, left + 1, "  Up    ");
    PrintAt(p, top + 3, left + 1, "  Dn    ");
    SetColor(p, p.scheme.hotKeyFg, p.scheme.arrowBg);
    PrintAt(p, top + 1, left + 6, "\x18");
    PrintAt(p, top + 3, left + 6, "\x19");
}

void BrowseTickets(Program& p) {
    const int event = p.keyEvent;
    if (IsHelpRequest(p, event)) {
        ShowHelp(p, p.helpTopic);
        p.keyEvent = key::kF1;
        return;
    }
    TicketStore& s = p.store;
    const bool refused = s.viewCount < 2 || (OnCheckScreen(p) && !p.win.winningNumbersComplete);
    const bool click = IsClick(event);
    if (refused) {
        if (!click) PlaySound(p, 1);
        return;
    }
    for (;;) {
        std::optional<int> step = StepFor(p, event);
        if (!step) {
            if (!click) PlaySound(p, 1);
            return;
        }
        int next = *step;
        if (next < 1) next = s.viewCount;
        if (next > s.viewCount) next = 1;
        s.viewCursor = next;
        ShowStep(p);
        if (!click) return;
        // A held button keeps stepping every 2 ticks while it stays on the button.
        ShowPointer(p);
        Delay(p, 2);
        const bool held = GetMouseState(p).AnyHeld();
        HidePointer(p);
        if (!held) return;
    }
}
