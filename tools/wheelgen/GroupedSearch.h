#pragma once
// "3 if 4" wheels built from three groups of the player's numbers, G0, G1 and G2. Of any 4
// drawn numbers, 3 lie in one group, or 2 lie in a group and 1 in the group before it (G2
// before G0): so the wheel holds when every triple of those kinds is on a ticket. For each
// group G and the group F before it those are the triples of F and G with at least 2 in G,
// a far smaller task than the whole wheel, and one with a good shape: the numbers of F in
// small sets, each set joined to every block of a pair covering of G (a wheel "2 if 2" on G),
// hold all the triples with 1 in F, and most of those inside G. What is left is added
// greedily, a search drops what tickets it can, and the three parts together start a search
// of the whole wheel.
#include <cstdint>
#include <vector>

#include "CoveringSearch.h"

namespace wheelgen {

// Tickets on before + group numbers, positions 0 .. before - 1 the group before and the
// rest the group, holding every triple with at least 2 of the group; the same arguments
// always give the same tickets.
std::vector<TicketMask> TwoGroupPart(int before, int group, int pickSize, std::uint64_t seed,
                                     std::uint64_t steps);

// A "3 if 4" wheel (request.guarantee 3, request.drawn 4) from the splits into three groups
// that promise the fewest tickets, each part built within an eighth of request.stepBudget,
// then the smallest wheel searched further within half of it (less past 100 tickets); no
// tickets when no two groups can fill a ticket.
SearchResult FindGroupedWheel(const SearchRequest& request);

// The search of the whole wheel from the parts put together (`best`): within half of
// request.stepBudget, less past 100 tickets; greedySize is the size of `best`.
SearchResult SearchWholeWheel(const SearchRequest& request, const std::vector<TicketMask>& best);

}  // namespace wheelgen
