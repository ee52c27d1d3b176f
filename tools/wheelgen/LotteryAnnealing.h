#pragma once
// Lottery wheels "t if t+1" (such as "3 if 4" of Pick 5) shrunk by annealing at a fixed number
// of tickets. A step takes a drawn (t+1)-set no ticket matches yet and a ticket that holds t - 1
// of it, and swaps one of the ticket's other numbers for one of the draw's, so that this draw is
// matched; only the draws holding the number swapped out or in and t - 1 more of the ticket
// change, so what a step costs in unmatched draws is counted from how many tickets match each
// draw. The search runs warm: it finds smaller wheels while wandering far, and a size that stays
// open for long is tried again from the last whole wheel with another ticket dropped. Each time
// the wheel is whole, the ticket whose removal opens the fewest draws is dropped and the search
// goes on with one ticket fewer. A step may weigh several such moves for the same draw and
// propose the cheapest, which at a warmer heat keeps fewer draws unmatched near the smallest
// sizes. Where every move opens many draws, so that no heat moves the wheel without losing it,
// the draws can be weighed in place of the heat.
#include <cstdint>
#include <vector>

#include "CoveringSearch.h"

namespace wheelgen {

// Whether the request is a wheel this search serves: t if t+1 with 2 <= t < k, at most 40
// numbers.
bool IsLotteryAnnealingWheel(const SearchRequest& request);

// The tuning of the search; the defaults are what the generator uses.
struct LotteryAnnealingTuning {
    double heat = 0.8;  // in unmatched draws per step
    // When not 0, the steps after which a size is tried again from the last whole wheel.
    std::uint64_t attemptSteps = 2'000'000;
    // How many moves matching the drawn set are weighed in a step, the cheapest then proposed.
    int tries = 1;
    // When not 0, the search weighs the draws in place of the heat: a move is taken when it
    // opens no more weight than it closes, and after this many moves in a row are refused,
    // every draw still open weighs one more, so the draws left open long pull the wheel their
    // way. The weights start again from one each time a ticket is dropped.
    std::uint64_t breakout = 0;
};

// A wheel smaller than `from`, which must match every drawn set, within request.stepBudget
// steps; tickets empty when none was found. It stops at request.target tickets. The same
// arguments always give the same tickets.
SearchResult ShrinkLotteryWheel(const SearchRequest& request, const std::vector<TicketMask>& from,
                                const LotteryAnnealingTuning& tuning = {});

// The same search from `from` in `runs` runs of request.stepBudget steps, each with its own
// seed derived from request.seed (the runs numbered from `firstRun`, so that several calls can
// take seeds of their own); the smallest wheel found, tickets empty when none is smaller than
// `from`. It stops once a run reaches request.target tickets.
SearchResult ShrinkLotteryWheelInRuns(const SearchRequest& request,
                                      const std::vector<TicketMask>& from,
                                      const LotteryAnnealingTuning& tuning, int runs,
                                      int firstRun = 0);

// The wheel on one number fewer: number `gone` (0-based) is dropped, on each ticket that holds
// it replaced by the first number not on the ticket, and the numbers after it move down by one;
// tickets made the same are kept once. Every draw of the numbers left is matched as before.
std::vector<TicketMask> NarrowWheel(const std::vector<TicketMask>& tickets, int numbers, int gone);

// A wheel on request.numbers annealed from `wider`, a wheel on one number more: narrowed by each
// number in turn, each start annealed from `attempts` seeds derived from request.seed, at most
// request.stepBudget steps each. The smallest wheel found, tickets empty when none is smaller
// than the narrowed starts; it stops at request.target tickets. `wider` must match every draw.
SearchResult ShrinkNarrowedWheel(const SearchRequest& request, const std::vector<TicketMask>& wider,
                                 int attempts);

}  // namespace wheelgen
