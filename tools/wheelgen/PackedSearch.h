#pragma once
// "3 if 4" wheels from three groups where one group holds 16 numbers, read as the points of
// a 4-dimensional space over two elements. Its planes (4 points closed under addition, and
// their shifts) hold every triple of the 16 exactly once, and they split into 7 pair
// coverings of 20 blocks each: each of 7 sets of pickSize - 4 numbers of the group before
// takes one of them, so that the part of the wheel for the 16 holds all its triples with no
// ticket to spare. The other two parts come from the grouped search, and the whole wheel is
// searched further.
#include <vector>

#include "CoveringSearch.h"

namespace wheelgen {

// 7 pair coverings of the numbers 0 .. 15, 20 blocks of 4 each, such that every triple
// of the 16 lies in exactly one block of them all.
std::vector<std::vector<TicketMask>> PlanePacking();

// Tickets of pickSize (5 to 7) on before + 16 numbers, positions 0 .. before - 1 the group
// before and the rest the group of 16, holding every triple with at least 2 of the 16: the
// numbers before in sets of pickSize - 4, each set with the blocks of one pair covering of
// PlanePacking (the eighth set on with those again); what fewer than 7 sets leave of the
// triples of the 16 is added by a search on the 16 alone.
std::vector<TicketMask> PackedPart(int before, int pickSize, std::uint64_t seed,
                                   std::uint64_t steps);

// A "3 if 4" wheel in Pick 5 to 7 from three groups, 16, x and f in that order (the group
// of f before the 16, x from 3 to 16, f from 3 to 16 or to the 7 sets of PlanePacking,
// whichever is more): the split whose three parts hold the fewest tickets, each part built
// within an eighth of request.stepBudget, then searched further within half of it (less
// past 100 tickets); no tickets where no split fits.
SearchResult FindPackedWheel(const SearchRequest& request);

}  // namespace wheelgen
