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

// The part of a wheel from three groups for a group and the group before it, as TwoGroupPart
// builds it within partSteps, then shrunk by the weighted search of WeightedCover within
// weightedSteps swaps, the triples with at least 2 of the group being the draws to reach. The
// same positions as TwoGroupPart: 0 .. before - 1 the group before, the rest the group.
std::vector<TicketMask> WeightedTwoGroupPart(int before, int group, int pickSize,
                                             std::uint64_t seed, std::uint64_t partSteps,
                                             std::uint64_t weightedSteps);

// A "3 if 4" wheel from three groups of sizes at most `spread` apart, each part the smallest
// of WeightedTwoGroupPart from `seeds` seeds: the split whose parts hold the fewest tickets,
// then shrunk by ShrinkThreeIfFour within request.stepBudget swaps; no tickets where no split
// fits.
SearchResult FindWeightedGroupsWheel(const SearchRequest& request, std::uint64_t partSteps,
                                     std::uint64_t weightedSteps, int spread, int seeds);

}  // namespace wheelgen
