#pragma once
// The search for "k-1 if k" wheels, such as "5 if 6" in Pick 6. A ticket matches a drawn k
// in k - 1 exactly when it is the draw itself or the draw with one number swapped, so a wheel
// is a set of k-sets that reaches every k-set in at most one swap. The search keeps a fixed
// number of tickets and moves one at a time to a place one swap from a draw that none reaches
// yet, the move chosen by weights that grow on the draws that stay unreached; each time the
// wheel is whole, it drops the ticket that the fewest draws need alone and goes on one ticket
// smaller.
#include "CoveringSearch.h"

namespace wheelgen {

// Whether the request is a wheel this search serves: k - 1 if k, on at most 24 numbers.
bool IsSwapWheel(const SearchRequest& request);

// The smallest whole wheel met within request.stepBudget steps, stopping at request.target
// tickets, from request.start when given (filled up greedily) and from a greedy wheel
// otherwise, and from tickets drawn at random. Given `fewer`, the same kind of wheel on one
// number fewer, that wheel is searched first (within its own budget; stepsUsed counts both)
// and is one more start. The same requests always give the same tickets; greedySize is the
// size of the first start.
SearchResult FindSwapWheel(const SearchRequest& request, const SearchRequest* fewer = nullptr);

}  // namespace wheelgen
