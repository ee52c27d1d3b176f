#include "kit/Browse.h"

#include <optional>
#include <string>

#include "core/Program.h"
#include "help/Help.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"

namespace {

bool OnButton(const Program& p, int row) {
    return p.mouseRow == row && p.mouseCol >= p.scroll.left + 1 && p.mouseCol <= p.scroll.left + 8;
}

// The position an event steps to, before wrapping; nothing for an event
// that does not browse.
std::optional<int> StepFor(const Program& p, int event) {
    const int cursor = p.store.viewCursor;
    const int top = p.scroll.top;
    if (event == key::kUp || (IsClick(event) && OnButton(p, top + 1))) return cursor + 1;
    if (event == key::kDown || (IsClick(event) && OnButton(p, top + 3))) return cursor - 1;
    if (event == key::kPgUp) return cursor + 10;
    if (event == key::kPgDn) return cursor - 10;
    if (event == key::kHome) return 1;
    if (event == key::kEnd) return p.store.viewCount;
    return std::nullopt;
}

}  // namespace

void DrawScrollButtons(Program& p, int top, int left) {
    p.scroll = ScrollButtons{true, top, left};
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

bool OnScrollButtons(const Program& p) {
    return IsClick(p.keyEvent) && (OnButton(p, p.scroll.top + 1) || OnButton(p, p.scroll.top + 3));
}

void BrowseTickets(Program& p, ShowTicketStep showTicket, bool allowed) {
    const int event = p.keyEvent;
    if (IsHelpRequest(p, event)) {
        ShowHelp(p, p.helpTopic);
        p.keyEvent = key::kF1;
        return;
    }
    TicketStore& s = p.store;
    const bool click = IsClick(event);
    if (s.viewCount < 2 || !allowed) {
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
        showTicket(p);
        if (!click) return;
        // A held button keeps stepping every 2 ticks while it stays on the button.
        ShowPointer(p);
        Delay(p, 2);
        const bool held = GetMouseState(p).AnyHeld();
        HidePointer(p);
        if (!held) return;
    }
}
