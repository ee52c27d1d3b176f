#pragma once
// Stepping through the tickets of a view with the keys and the "Up"/"Dn" box.

struct Program;

// Where the "Up"/"Dn" box stands and whether it is on the screen.
struct ScrollButtons {
    bool shown = false;
    int top = 3;
    int left = 67;
};

// Draws the "Up"/"Dn" box with its top-left corner at (top, left) and records it
// in p.scroll.
void DrawScrollButtons(Program& p, int top, int left);
// Whether the last click was on the box's "Up" or "Dn" button.
bool OnScrollButtons(const Program& p);

// The step that shows the ticket at viewCursor on the caller's screen.
using ShowTicketStep = void (*)(Program&);

// Acts on p.keyEvent once (with p.mouseRow / p.mouseCol for a click): Up or
// the "Up" button +1, Down or "Dn" -1, PgUp +10, PgDn -10, Home the first,
// End the last, wrapping round the view; a held button keeps stepping. The
// ticket stepped to is shown by showTicket. With fewer than two tickets, or
// while the caller does not allow it, keys beep and clicks do nothing; other
// keys beep, other clicks do nothing. F1 or a click on row 1 opens help at
// p.helpTopic and leaves p.keyEvent -59.
void BrowseTickets(Program& p, ShowTicketStep showTicket, bool allowed = true);
