/*
 * Turns one key or click into a step through a list of tickets and has the caller show where it
 * landed. BrowseTickets takes the event from k.keyEvent and lets StepFor pick the position; clicks
 * are matched against the box position that DrawScrollButtons stored in k.scroll.
 */
#include "kit/Browse.h"

#include <optional>
#include <string>

#include "kit/Keys.h"
#include "kit/Kit.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"

namespace {

bool OnButton(const Kit& k, int row) {
    // The eight cells between the side borders of the ten-wide box: with left at 70, columns 71 to
    // 78.
    return k.mouseRow == row && k.mouseCol >= k.scroll.left + 1 && k.mouseCol <= k.scroll.left + 8;
}

// The position an event steps to, before wrapping; nothing for an event
// that does not browse.
std::optional<int> StepFor(const Kit& k, const BrowseView& view, int event) {
    const int cursor = view.cursor;
    const int top = k.scroll.top;
    if (event == key::kUp || (IsClick(event) && OnButton(k, top + 1))) return cursor + 1;
    if (event == key::kDown || (IsClick(event) && OnButton(k, top + 3))) return cursor - 1;
    if (event == key::kPgUp) return cursor + 10;
    if (event == key::kPgDn) return cursor - 10;
    if (event == key::kHome) return 1;
    if (event == key::kEnd) return view.count;
    return std::nullopt;
}

}  // namespace

void DrawScrollButtons(Kit& k, int top, int left) {
    k.scroll = ScrollButtons{true, top, left};
    SetColor(k, k.scheme.textFg, k.scheme.screenBg);
    DrawBox(k, top, left, 10, 5, 1, 0);
    PrintAt(k, top + 2, left, "\xC6" + std::string(8, '\xCD') + "\xB5");
    SetColor(k, k.scheme.textFg, k.scheme.windowBg);
    PrintAt(k, top + 1, left + 1, "  Up    ");
    PrintAt(k, top + 3, left + 1, "  Dn    ");
    SetColor(k, k.scheme.hotKeyFg, k.scheme.arrowBg);
    PrintAt(k, top + 1, left + 6, "\x18");
    PrintAt(k, top + 3, left + 6, "\x19");
}

bool OnScrollButtons(const Kit& k) {
    return IsClick(k.keyEvent) && (OnButton(k, k.scroll.top + 1) || OnButton(k, k.scroll.top + 3));
}

void BrowseTickets(Kit& k, BrowseView view, const ShowTicketStep& showTicket, bool allowed) {
    const int event = k.keyEvent;
    if (IsHelpRequest(k, event)) {
        OpenHelp(k);
        // Help leaves the key that closed it in k.keyEvent; F1 replaces it, whether a key or a
        // click asked for help.
        k.keyEvent = key::kF1;
        return;
    }
    const bool click = IsClick(event);
    if (view.count < 2 || !allowed) {
        if (!click) PlaySound(k, SoundEffect::Refused);
        return;
    }
    for (;;) {
        std::optional<int> step = StepFor(k, view, event);
        if (!step) {
            if (!click) PlaySound(k, SoundEffect::Refused);
            return;
        }
        int next = *step;
        // Overshooting lands on the far end instead of counting on round: of 5 tickets, PgUp from
        // 3 gives 13 and so 1, PgDn gives -7 and so 5.
        if (next < 1) next = view.count;
        if (next > view.count) next = 1;
        // The cursor is the caller's own variable and must move before showTicket, which shows the
        // ticket it points at.
        view.cursor = next;
        showTicket();
        if (!click) return;
        // A held button keeps stepping every 2 ticks while it stays on the button.
        ShowPointer(k);
        Delay(k, 2);
        const bool held = GetMouseState(k).AnyHeld();
        HidePointer(k);
        if (!held) return;
    }
}
