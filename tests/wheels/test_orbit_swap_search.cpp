// The search for "k-1 if k" wheels made of whole orbits of cycles of the numbers: every wheel
// it gives is whole, as proved by the separate checker, is left unchanged by its group, and
// repeats from its seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/OrbitSwapSearch.h"
#include "wheelgen/WheelFiles.h"

namespace {

wheelgen::SearchRequest SwapRequest(int v, int k, int target, std::uint64_t steps) {
    return wheelfixture::LotteryRequest(v, k, k - 1, target, steps, 7);
}

using wheelfixture::ReadBack;

// Whole, each ticket once, sorted, and mapped onto itself by the permutation.
void ExpectWholeAndUnchanged(const wheelgen::SearchResult& result, int v, int k,
                             const std::vector<int>& image) {
    const std::vector<std::vector<int>> tickets = ReadBack(result.tickets, k);
    EXPECT_EQ(wheelcheck::TicketFault(tickets, v, k), "");
    EXPECT_TRUE(wheelcheck::MeetsEvery(tickets, v, k, k - 1));
    EXPECT_TRUE(std::is_sorted(result.tickets.begin(), result.tickets.end()));
    EXPECT_EQ(std::adjacent_find(result.tickets.begin(), result.tickets.end()),
              result.tickets.end());
    for (const wheelgen::TicketMask ticket : result.tickets)
        EXPECT_TRUE(std::binary_search(result.tickets.begin(), result.tickets.end(),
                                       wheelgen::MoveNumbers(image, ticket)))
            << "ticket " << ticket << " moved out of the wheel";
}

TEST(OrbitSwapSearch, CyclesMoveConsecutiveNumbersAndFixTheRest) {
    struct Case {
        int v, length;
        std::vector<int> image;
    };
    // clang-format off
    const Case cases[] = {
        {6, 2, {1, 0, 3, 2, 5, 4}},
        {7, 2, {1, 0, 3, 2, 5, 4, 6}},
        {8, 4, {1, 2, 3, 0, 5, 6, 7, 4}},
        {7, 3, {1, 2, 0, 4, 5, 3, 6}},
        {5, 5, {1, 2, 3, 4, 0}},
        {4, 1, {0, 1, 2, 3}},
        {3, 4, {0, 1, 2}},  // too few numbers for one cycle: nothing moves
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + " numbers in cycles of " + std::to_string(c.length));
        EXPECT_EQ(wheelgen::CyclesOf(c.v, c.length), c.image);
    }
    EXPECT_THROW(wheelgen::CyclesOf(6, 0), std::invalid_argument);
}

TEST(OrbitSwapSearch, WheelsPassTheCheckKeepTheirGroupAndRepeat) {
    struct Case {
        int v, k, length, target, atMost;  // atMost: what the seed reaches within the steps
    };
    // clang-format off
    const Case cases[] = {
        {8, 4, 1, 1, 6},     // "3 if 4" of Pick 4, no number moved
        {10, 5, 2, 1, 16},   // "4 if 5" of Pick 5
        {11, 6, 2, 22, 22},  // one number left fixed by the pairs; stopped at the target
        {12, 6, 4, 1, 44},   // "5 if 6" of Pick 6 in cycles of four
        {13, 6, 3, 1, 66},   // cycles of three, one number fixed
        {14, 6, 2, 98, 112},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.k - 1) + " if " + std::to_string(c.k) + " on " +
                     std::to_string(c.v) + " in cycles of " + std::to_string(c.length));
        const std::vector<int> image = wheelgen::CyclesOf(c.v, c.length);
        const wheelgen::SearchRequest request = SwapRequest(c.v, c.k, c.target, 200000);
        const wheelgen::SearchResult result = wheelgen::FindOrbitSwapWheel(request, {image});
        ExpectWholeAndUnchanged(result, c.v, c.k, image);
        EXPECT_LE(static_cast<int>(result.tickets.size()), c.atMost);
        EXPECT_LT(static_cast<int>(result.tickets.size()), result.greedySize);
        EXPECT_LE(result.stepsUsed, request.stepBudget);
        EXPECT_EQ(wheelgen::FindOrbitSwapWheel(request, {image}).tickets, result.tickets);
    }
}

TEST(OrbitSwapSearch, StopsAtTheTargetAndWithoutStepsGivesTheGreedyWheel) {
    const std::vector<int> pairs = wheelgen::CyclesOf(12, 2);
    const wheelgen::SearchResult greedy =
        wheelgen::FindOrbitSwapWheel(SwapRequest(12, 6, 1, 0), {pairs});
    EXPECT_EQ(static_cast<int>(greedy.tickets.size()), greedy.greedySize);
    EXPECT_EQ(greedy.stepsUsed, 0u);
    ExpectWholeAndUnchanged(greedy, 12, 6, pairs);

    // A target the start already meets: no steps are spent.
    const wheelgen::SearchResult met =
        wheelgen::FindOrbitSwapWheel(SwapRequest(12, 6, greedy.greedySize, 100000), {pairs});
    EXPECT_EQ(met.tickets, greedy.tickets);
    EXPECT_EQ(met.stepsUsed, 0u);

    // A target a few tickets below: the search stops as soon as it is reached.
    const int target = greedy.greedySize - 4;
    const wheelgen::SearchResult reached =
        wheelgen::FindOrbitSwapWheel(SwapRequest(12, 6, target, 1000000), {pairs});
    EXPECT_LE(static_cast<int>(reached.tickets.size()), target);
    EXPECT_GE(static_cast<int>(reached.tickets.size()), target - 1);  // an orbit holds two
    EXPECT_LT(reached.stepsUsed, 1000000u);
    ExpectWholeAndUnchanged(reached, 12, 6, pairs);
}

TEST(OrbitSwapSearch, AStartIsTakenByWholeOrbitsAndFilledUp) {
    const std::vector<int> fours = wheelgen::CyclesOf(12, 4);
    std::vector<int> pairs(12);  // the square of the cycles of four
    for (int x = 0; x < 12; ++x)
        pairs[x] = fours[fours[x]];
    const wheelgen::SearchResult coarse =
        wheelgen::FindOrbitSwapWheel(SwapRequest(12, 6, 1, 20000), {fours});

    // A wheel of the larger group is a wheel of the smaller one: without steps it comes back
    // as it is, and with steps it only shrinks.
    wheelgen::SearchRequest again = SwapRequest(12, 6, 1, 0);
    again.start = coarse.tickets;
    const wheelgen::SearchResult same = wheelgen::FindOrbitSwapWheel(again, {pairs});
    EXPECT_EQ(same.tickets, coarse.tickets);
    EXPECT_EQ(same.greedySize, static_cast<int>(coarse.tickets.size()));
    again.stepBudget = 50000;
    const wheelgen::SearchResult finer = wheelgen::FindOrbitSwapWheel(again, {pairs});
    EXPECT_LE(finer.tickets.size(), coarse.tickets.size());
    ExpectWholeAndUnchanged(finer, 12, 6, pairs);

    // A part of a wheel is taken with the whole orbit of each ticket, then filled up; what is
    // no ticket of the row is passed over.
    wheelgen::SearchRequest part = SwapRequest(12, 6, 1, 0);
    part.start = {0b000000111111, 0b1111111, 0b1111ULL << 40};
    const wheelgen::SearchResult filled = wheelgen::FindOrbitSwapWheel(part, {fours});
    ExpectWholeAndUnchanged(filled, 12, 6, fours);
    wheelgen::TicketMask ticket = 0b000000111111;
    for (int turn = 0; turn < 4; ++turn, ticket = wheelgen::MoveNumbers(fours, ticket))
        EXPECT_TRUE(std::binary_search(filled.tickets.begin(), filled.tickets.end(), ticket));
}

TEST(OrbitSwapSearch, TwoGeneratorsAreBothKept) {
    // Pairs and cycles of four together: the orbits of the group they make.
    const std::vector<int> pairs = wheelgen::CyclesOf(12, 2);
    std::vector<int> shift(12);
    for (int x = 0; x < 12; ++x)
        shift[x] = (x + 4) % 12;
    const wheelgen::SearchResult result =
        wheelgen::FindOrbitSwapWheel(SwapRequest(12, 6, 1, 100000), {pairs, shift});
    ExpectWholeAndUnchanged(result, 12, 6, pairs);
    ExpectWholeAndUnchanged(result, 12, 6, shift);
}

TEST(OrbitSwapSearch, TheBestOfTheCyclesOfFourIsSearchedAgainInPairs) {
    const wheelgen::SearchRequest request = SwapRequest(12, 6, 1, 50000);
    const int rounds = 3;
    const wheelgen::SearchResult result = wheelgen::FindCycleSwapWheel(request, rounds);
    const std::vector<int> fours = wheelgen::CyclesOf(12, 4);
    std::vector<int> pairs(12);
    for (int x = 0; x < 12; ++x)
        pairs[x] = fours[fours[x]];
    ExpectWholeAndUnchanged(result, 12, 6, pairs);
    // No larger than any of the searches over cycles of four, and as large as the best of them
    // searched again in pairs.
    wheelgen::SearchResult best;
    std::uint64_t steps = 0;
    for (int round = 0; round < rounds; ++round) {
        wheelgen::SearchRequest alone = request;
        alone.seed = request.seed + static_cast<std::uint64_t>(round);
        const wheelgen::SearchResult one = wheelgen::FindOrbitSwapWheel(alone, {fours});
        EXPECT_LE(result.tickets.size(), one.tickets.size());
        if (round == 0) {
            EXPECT_EQ(result.greedySize, one.greedySize);
        }
        if (best.tickets.empty() || one.tickets.size() < best.tickets.size()) best = one;
        steps += one.stepsUsed;
    }
    wheelgen::SearchRequest again = request;
    again.start = best.tickets;
    again.seed = request.seed + rounds;
    const wheelgen::SearchResult finer = wheelgen::FindOrbitSwapWheel(again, {pairs});
    EXPECT_EQ(result.tickets,
              finer.tickets.size() < best.tickets.size() ? finer.tickets : best.tickets);
    EXPECT_EQ(result.stepsUsed, steps + finer.stepsUsed);
    EXPECT_EQ(wheelgen::FindCycleSwapWheel(request, rounds).tickets, result.tickets);
    // A target the first search reaches ends it there.
    wheelgen::SearchRequest met = request;
    met.target = result.greedySize;
    EXPECT_EQ(wheelgen::FindCycleSwapWheel(met, rounds).stepsUsed, 0u);
}

TEST(OrbitSwapSearch, RefusesOtherWheelsAndWhatIsNoPermutation) {
    struct Case {
        int v, k, t, m;
    };
    // clang-format off
    const Case cases[] = {
        {25, 6, 5, 6},  // past 24 numbers the table of swaps grows too large
        {6, 6, 5, 6},   // one ticket is the only draw
        {14, 6, 4, 5},
        {14, 6, 5, 5},  // the covering: every 5 on a ticket
        {14, 6, 4, 6},
    };
    // clang-format on
    for (const Case& c : cases) {
        wheelgen::SearchRequest request = SwapRequest(c.v, c.k, 1, 10);
        request.guarantee = c.t;
        request.drawn = c.m;
        SCOPED_TRACE(std::to_string(c.t) + " if " + std::to_string(c.m) + " on " +
                     std::to_string(c.v) + " in Pick " + std::to_string(c.k));
        EXPECT_FALSE(wheelgen::IsOrbitSwapWheel(request));
        EXPECT_THROW(wheelgen::FindOrbitSwapWheel(request, {}), std::invalid_argument);
        EXPECT_THROW(wheelgen::FindCycleSwapWheel(request, 2), std::invalid_argument);
    }
    const wheelgen::SearchRequest request = SwapRequest(8, 4, 1, 10);
    EXPECT_TRUE(wheelgen::IsOrbitSwapWheel(request));
    EXPECT_THROW(wheelgen::FindOrbitSwapWheel(request, {{1, 0, 2, 3, 4, 5, 6}}),
                 std::invalid_argument);  // one number short
    EXPECT_THROW(wheelgen::FindOrbitSwapWheel(request, {{1, 1, 2, 3, 4, 5, 6, 7}}),
                 std::invalid_argument);  // two numbers to one
    EXPECT_THROW(wheelgen::FindOrbitSwapWheel(request, {{1, 0, 2, 3, 4, 5, 6, 8}}),
                 std::invalid_argument);  // a number past the last
}

}  // namespace
