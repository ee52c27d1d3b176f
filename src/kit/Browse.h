#pragma once
// Stepping through the tickets of a view with the keys and the "Up"/"Dn" box.
#include <functional>

#include "kit/Kit.h"

// Draws the "Up"/"Dn" box with its top-left corner at (top, left) and records it
// in k.scroll.
void DrawScrollButtons(Kit& k, int top, int left);
// Whether the last click was on the box's "Up" or "Dn" button.
bool OnScrollButtons(const Kit& k);

// The tickets a screen steps through: the one shown (from 1) and how many.
struct BrowseView {
    int& cursor;
    int count;
};

// The step that shows the ticket at the view's cursor on the caller's screen.
using ShowTicketStep = std::function<void()>;

// Acts on k.keyEvent once (with k.mouseRow / k.mouseCol for a click): Up or
// the "Up" button +1, Down or "Dn" -1, PgUp +10, PgDn -10, Home the first,
// End the last, wrapping round the view; a held button keeps stepping. The
// ticket stepped to is shown by showTicket. With fewer than two tickets, or
// while the caller does not allow it, keys beep and clicks do nothing; other
// keys beep, other clicks do nothing. F1 or a click on row 1 opens help
// (OpenHelp) and leaves k.keyEvent -59.
void BrowseTickets(Kit& k, BrowseView view, const ShowTicketStep& showTicket, bool allowed = true);
