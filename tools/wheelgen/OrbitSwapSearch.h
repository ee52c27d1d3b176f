#pragma once
// "k-1 if k" wheels made of whole orbits of a small group of the numbers, searched one swap at
// a time. A group that moves the numbers in cycles of equal length maps a wheel it leaves
// unchanged onto itself, so such a wheel is whole as soon as one draw of each orbit is
// reached; the search then runs over orbits in place of tickets, a far smaller space where the
// moves of the search over single tickets get stuck.
#include <cstdint>
#include <vector>

#include "CoveringSearch.h"

namespace wheelgen {

// The numbers 0 .. numbers - 1 moved in cycles of `length` consecutive numbers, the last
// numbers % length fixed: 0 -> 1 -> .. -> length - 1 -> 0, and so on.
std::vector<int> CyclesOf(int numbers, int length);

// Whether the request is a wheel this search serves: k - 1 if k, on at most 24 numbers.
bool IsOrbitSwapWheel(const SearchRequest& request);

// The smallest whole wheel left unchanged by the group the generators give, met within
// request.stepBudget steps, stopping at request.target tickets, from the orbits of the tickets
// of request.start filled up greedily (a greedy wheel of orbits when there are none).
// The search keeps a fixed number of orbits and moves one at a time to an orbit one swap from
// a draw that none reaches yet, chosen by weights that grow on the draws that stay unreached;
// each time the wheel is whole, it drops the orbit that the fewest draws need alone. The same
// request always gives the same tickets, sorted; greedySize is the size of the start.
SearchResult FindOrbitSwapWheel(const SearchRequest& request,
                                const std::vector<std::vector<int>>& generators);

// The smallest wheel of `rounds` searches, each with its own seed, of wheels left unchanged
// by the numbers moved in cycles of four, each within request.stepBudget steps; the best of them
// then searched again as a wheel of the pairs the square of those cycles moves, within as many
// steps. stepsUsed counts them all; greedySize is the size of the first start.
SearchResult FindCycleSwapWheel(const SearchRequest& request, int rounds);

}  // namespace wheelgen
