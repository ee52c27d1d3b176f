#pragma once

struct Program;

// Save Tickets (ticketAction 11) or the question on Quit (12); p.keyEvent keeps the last key.
void SaveTicketsDialog(Program& p);
