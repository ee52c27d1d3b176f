#pragma once
// "3 if 4" wheels shrunk by a weighted search over whole tickets that holds no list of the
// draws each ticket reaches, so that it fits wheels on many numbers and of large pick sizes.
// A ticket reaches a drawn 4 exactly when it holds one of the draw's triples, so what a
// ticket would win is read from its triples: each triple carries the weight of the open
// draws around it, and a draw inside the ticket, counted once for each of its 4 triples, is
// taken off 3 times. The search keeps a fixed number of tickets; each step out goes the ticket
// whose draws the others reach best, in comes the ticket that reaches the most weight among
// the draws left open, one of which it must reach, and the open draws weigh one more. A ticket
// just taken out may come back only once a draw it reaches has opened or closed. Where every
// draw is reached, the wheel is kept and one ticket goes.
#include <cstdint>
#include <vector>

#include "CoveringSearch.h"

namespace wheelgen {

// Whether the search fits the wheel: Pick 4 to 7 on at most 50 numbers with at most 20
// million possible tickets.
bool TripleWeightedFits(int numbers, int pickSize);

// The search above from `start` (a wheel or not) for at most request.stepBudget swaps, until
// a wheel of request.target tickets; the smallest wheel reached, sorted (empty when none or
// when the search does not fit). The same arguments always give the same tickets.
SearchResult ShrinkThreeIfFour(const SearchRequest& request, const std::vector<TicketMask>& start);

}  // namespace wheelgen
