#pragma once
// Judging tickets by the filter, and the filtered view of the tickets screen.
#include <cstdint>

#include "tickets/FilterState.h"

struct Program;

// Whether a ticket's first pickSize numbers pass the filter's rule.
bool TicketPasses(const TicketFilter& filter, const std::int16_t* numbers, int pickSize,
                  bool unsortedGame);
// scope 0 all tickets, t ticket t alone (its numbers in the WorkTicket),
// -1 the WorkTicket alone; returns whether the WorkTicket passes for -1.
bool FilterTickets(Program& p, int scope);
