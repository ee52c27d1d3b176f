#pragma once

struct Program;

// Print Tickets of the ticket menu: asks, then prints the view's ticket list.
// After a printer failure the question comes again. The caller redraws the
// ticket menu.
void PrintTicketsDialog(Program& p);
