#pragma once

struct Program;

// Main menu item 1: draws the tickets screen, opens the LOG file and runs the key loop.
void OpenTicketsScreen(Program& p);
void TicketsScreenLoop(Program& p);
void DrawTicketMenu(Program& p);
// Shows the ticket at viewCursor in the logged-ticket panel.
void ShowCurrentTicket(Program& p);
