#pragma once
// Coverings shrunk at a fixed number of tickets by moves of one number. Each step takes a t-set
// no ticket holds and, among the tickets that hold all of it but one number, makes the move of
// one of their other numbers out for that one which leaves the fewest t-sets unmatched, drawn at
// random among equals. A number moved out of a ticket may not come back into it for a few steps,
// so the search crosses the wide plateaus of equal moves instead of going in circles; on the
// coverings where annealing stalls a few t-sets short, this goes on to smaller wheels. Each
// time every t-set is matched, the ticket that matches the fewest alone is dropped and the
// search goes on one ticket smaller.
#include <cstdint>
#include <vector>

#include "CoveringSearch.h"

namespace wheelgen {

// A covering (request.drawn 0 or equal to request.guarantee, at most 32 numbers) smaller than
// `from`, which must match every t-set, within request.stepBudget steps; tickets empty when
// none was found. It stops at request.target tickets. The same arguments, in any order of the
// tickets of `from`, always give the same tickets.
SearchResult ShrinkCoveringTabu(const SearchRequest& request, const std::vector<TicketMask>& from);

}  // namespace wheelgen
