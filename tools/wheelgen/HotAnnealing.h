#pragma once
// Coverings shrunk by annealing at a fixed number of tickets, run hot: the plain search cools
// fast and stops in the first good valley, while a covering a few tickets smaller is often
// found only after long wandering at a heat where the wheel keeps changing. Each run cools
// slowly from well above that heat to below it; on success the ticket that matches the fewest
// t-sets alone is dropped and the next run starts from what is left.
#include <cstdint>
#include <vector>

#include "CoveringSearch.h"

namespace wheelgen {

// The heat at the start and at the end of each run, in unmatched t-sets per step.
constexpr double kHotStart = 0.45;
constexpr double kHotEnd = 0.2;

// A covering (request.drawn 0 or equal to request.guarantee) smaller than `from`, which must
// match every t-set, within request.stepBudget steps in runs of `runSteps`; tickets empty when
// none was found. It stops at request.target tickets. The same arguments always give the same
// tickets.
SearchResult ShrinkCoveringHot(const SearchRequest& request, const std::vector<TicketMask>& from,
                               std::uint64_t runSteps);

}  // namespace wheelgen
