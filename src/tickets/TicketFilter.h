#pragma once
// Judging tickets by the filter, and the filtered view of the tickets screen.
#include <cstdint>

#include "tickets/FilterState.h"

struct Program;

// Whether a ticket's first pickSize numbers pass the filter's rule.
bool TicketPasses(const TicketFilter& filter, const std::int16_t* numbers, int pickSize,
                  bool unsortedGame);
// Which tickets FilterTickets judges.
enum class FilterScope {
    All,         // every logged ticket: the filtered view is made afresh
    Ticket,      // one logged ticket, its numbers in the WorkTicket, added when it passes
    WorkTicket,  // the WorkTicket alone; the view is left as it is
};
// Judges the tickets of the scope (ticket: the logged ticket of Ticket) and
// returns whether any passed.
bool FilterTickets(Program& p, FilterScope scope, int ticket = 0);
