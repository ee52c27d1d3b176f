// The search for "k-1 if k" wheels over swaps: every wheel it gives is whole, as proved by the
// separate checker, it repeats from its seed, and it keeps what it is started from.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/SwapSearch.h"
#include "wheelgen/WheelFiles.h"

namespace {

wheelgen::SearchRequest SwapRequest(int v, int k, int target, std::uint64_t steps) {
    return wheelfixture::LotteryRequest(v, k, k - 1, target, steps, 11);
}

using wheelfixture::ReadBack;

TEST(SwapSearch, WheelsPassTheCheckRepeatAndReachTheirSize) {
    struct Case {
        int v, k, target, reached;  // reached: the size the seed gives within the steps
    };
    // clang-format off
    const Case cases[] = {
        {8, 4, 1, 6},    // "3 if 4" of Pick 4
        {10, 5, 1, 14},  // "4 if 5" of Pick 5
        {11, 6, 22, 22}, // "5 if 6" of Pick 6, stopped at its best known size
        {12, 6, 39, 39}, // one below the wheel the other searches gave
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.k - 1) + " if " + std::to_string(c.k) + " on " +
                     std::to_string(c.v));
        const wheelgen::SearchRequest request = SwapRequest(c.v, c.k, c.target, 300000);
        const wheelgen::SearchResult result = wheelgen::FindSwapWheel(request);
        const std::vector<std::vector<int>> tickets = ReadBack(result.tickets, c.k);
        EXPECT_EQ(wheelcheck::TicketFault(tickets, c.v, c.k), "");
        EXPECT_TRUE(wheelcheck::MeetsEvery(tickets, c.v, c.k, c.k - 1));
        EXPECT_TRUE(std::is_sorted(result.tickets.begin(), result.tickets.end()));
        EXPECT_EQ(std::adjacent_find(result.tickets.begin(), result.tickets.end()),
                  result.tickets.end());
        EXPECT_EQ(static_cast<int>(tickets.size()), c.reached);
        EXPECT_LT(static_cast<int>(tickets.size()), result.greedySize);
        EXPECT_LE(result.stepsUsed, request.stepBudget);
        EXPECT_EQ(wheelgen::PatternText(wheelgen::FindSwapWheel(request).tickets),
                  wheelgen::PatternText(result.tickets));
    }
}

TEST(SwapSearch, AStartIsFilledUpAndNeverGrows) {
    // No steps: the greedy wheel itself, whole.
    const wheelgen::SearchResult greedy = wheelgen::FindSwapWheel(SwapRequest(12, 6, 1, 0));
    EXPECT_EQ(static_cast<int>(greedy.tickets.size()), greedy.greedySize);
    EXPECT_TRUE(wheelcheck::MeetsEvery(ReadBack(greedy.tickets, 6), 12, 6, 5));

    // A whole wheel given as the start comes back as it is, or smaller.
    wheelgen::SearchRequest again = SwapRequest(12, 6, 1, 0);
    again.seed = 5;
    again.start = greedy.tickets;
    EXPECT_EQ(wheelgen::FindSwapWheel(again).tickets, greedy.tickets);
    again.stepBudget = 20000;
    const wheelgen::SearchResult shrunk = wheelgen::FindSwapWheel(again);
    EXPECT_EQ(shrunk.greedySize, static_cast<int>(greedy.tickets.size()));
    EXPECT_LT(shrunk.tickets.size(), greedy.tickets.size());
    EXPECT_TRUE(wheelcheck::MeetsEvery(ReadBack(shrunk.tickets, 6), 12, 6, 5));

    // A start that leaves draws unreached is filled up, keeping its tickets; a repeated
    // ticket counts once.
    wheelgen::SearchRequest part = SwapRequest(12, 6, 1, 0);
    part.start = {0b111111, 0b111111000000, 0b111111};
    const wheelgen::SearchResult filled = wheelgen::FindSwapWheel(part);
    EXPECT_TRUE(wheelcheck::MeetsEvery(ReadBack(filled.tickets, 6), 12, 6, 5));
    EXPECT_EQ(filled.greedySize, static_cast<int>(filled.tickets.size()));
    for (const wheelgen::TicketMask ticket : {0b111111ULL, 0b111111000000ULL})
        EXPECT_TRUE(std::binary_search(filled.tickets.begin(), filled.tickets.end(), ticket));
}

TEST(SwapSearch, ServesOnlyWheelsOfOneMissedNumber) {
    struct Case {
        int v, k, t, m;
        bool served;
    };
    // clang-format off
    const Case cases[] = {
        {14, 6, 5, 6, true},
        {16, 5, 4, 5, true},
        {24, 6, 5, 6, true},
        {25, 6, 5, 6, false},  // past 24 numbers the table of swaps grows too large
        {6, 6, 5, 6, false},   // one ticket is the only draw
        {14, 6, 4, 5, false},
        {14, 6, 5, 5, false},  // the covering: every 5 on a ticket
        {14, 6, 4, 6, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        wheelgen::SearchRequest request = SwapRequest(c.v, c.k, 1, 10);
        request.guarantee = c.t;
        request.drawn = c.m;
        SCOPED_TRACE(std::to_string(c.t) + " if " + std::to_string(c.m) + " on " +
                     std::to_string(c.v) + " in Pick " + std::to_string(c.k));
        EXPECT_EQ(wheelgen::IsSwapWheel(request), c.served);
        if (!c.served) {
            EXPECT_THROW(wheelgen::FindSwapWheel(request), std::invalid_argument);
        }
    }
}

}  // namespace
