#pragma once

struct Program;

// Draws the "Up"/"Dn" box of the current screen, at (3, 67) on the tickets
// screen and at (12, 61) on the winnings screen (screenContext 3); sets
// p.scrollButtonsShown and records the box in p.scrollTop / p.scrollLeft.
void DrawScrollButtons(Program& p);
// Acts on p.keyEvent once (with p.mouseRow / p.mouseCol for a click): Up or
// the "Up" button +1, Down or "Dn" -1, PgUp +10, PgDn -10, Home the first,
// End the last, wrapping round the view; a held button keeps stepping. The
// ticket stepped to is shown by ShowCurrentTicket, or on the winnings screen
// by MatchTicket with sound effect 5 for a winner. With fewer than two
// tickets, or on the winnings screen before the numbers are complete, keys
// beep and clicks do nothing; other keys beep, other clicks do nothing.
// F1 or a click on row 1 opens help at p.helpTopic and leaves p.keyEvent -59.
void BrowseTickets(Program& p);
