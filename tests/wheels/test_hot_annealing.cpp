// The hot annealing of coverings: it only ever hands back a smaller covering that passes the
// checker, it repeats from its seed, and it stops at the target.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/CoveringSearch.h"
#include "wheelgen/HotAnnealing.h"
#include "wheelgen/WheelFiles.h"

namespace {

using wheelfixture::EveryTicket;
using wheelfixture::ExpectCovering;

wheelgen::SearchRequest Request(int v, int k, int t, int target, std::uint64_t steps) {
    return wheelfixture::Request(v, k, t, target, steps, 11);
}

TEST(HotAnnealing, ShrinksEveryTicketToTheSmallestCoveringAndPassesTheCheck) {
    struct Case {
        int v, k, t, smallest;
    };
    // clang-format off
    const Case cases[] = {
        {7, 3, 2, 7},    // the Fano plane
        {9, 3, 2, 12},   // the affine plane of order 3
        {10, 5, 4, 51},
        {12, 6, 3, 15},
        {11, 5, 3, 20},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("C(" + std::to_string(c.v) + "," + std::to_string(c.k) + "," +
                     std::to_string(c.t) + ")");
        const std::vector<wheelgen::TicketMask> all = EveryTicket(c.v, c.k);
        const wheelgen::SearchResult result = wheelgen::ShrinkCoveringHot(
            Request(c.v, c.k, c.t, c.smallest, 3'000'000), all, 200'000);
        EXPECT_EQ(static_cast<int>(result.tickets.size()), c.smallest);
        EXPECT_EQ(result.greedySize, static_cast<int>(all.size()));
        EXPECT_TRUE(std::is_sorted(result.tickets.begin(), result.tickets.end()));
        ExpectCovering(result.tickets, c.v, c.k, c.t);
    }
}

TEST(HotAnnealing, TheSameArgumentsGiveTheSameTicketsAndAnotherSeedOthers) {
    // 13 numbers in Pick 6 needing 3, from the greedy wheel, stopped short of its best 21.
    wheelgen::SearchRequest request = Request(13, 6, 3, 21, 400'000);
    const std::vector<wheelgen::TicketMask> greedy = wheelgen::GreedyWheel(13, 6, 3, 3, 5);
    const wheelgen::SearchResult first = wheelgen::ShrinkCoveringHot(request, greedy, 50'000);
    const wheelgen::SearchResult second = wheelgen::ShrinkCoveringHot(request, greedy, 50'000);
    ASSERT_FALSE(first.tickets.empty());
    EXPECT_LT(first.tickets.size(), greedy.size());
    EXPECT_EQ(wheelgen::PatternText(first.tickets), wheelgen::PatternText(second.tickets));
    EXPECT_EQ(first.stepsUsed, second.stepsUsed);
    EXPECT_LE(first.stepsUsed, request.stepBudget);
    request.seed = 12;
    EXPECT_NE(wheelgen::PatternText(wheelgen::ShrinkCoveringHot(request, greedy, 50'000).tickets),
              wheelgen::PatternText(first.tickets));
}

TEST(HotAnnealing, StopsAtTheTargetAndGivesNothingWhenItCannotShrink) {
    const std::vector<wheelgen::TicketMask> all = EveryTicket(9, 3);
    // 30 of the 84 triples of 9 numbers are many more than the 12 needed: found at once.
    const wheelgen::SearchResult stopped =
        wheelgen::ShrinkCoveringHot(Request(9, 3, 2, 30, 3'000'000), all, 200'000);
    EXPECT_EQ(stopped.tickets.size(), 30u);
    ExpectCovering(stopped.tickets, 9, 3, 2);
    // The Fano plane is the smallest covering of the pairs of 7: no budget makes it smaller.
    const std::vector<wheelgen::TicketMask> fano =
        wheelgen::ShrinkCoveringHot(Request(7, 3, 2, 7, 1'000'000), EveryTicket(7, 3), 100'000)
            .tickets;
    ASSERT_EQ(fano.size(), 7u);
    const wheelgen::SearchResult none =
        wheelgen::ShrinkCoveringHot(Request(7, 3, 2, 1, 200'000), fano, 20'000);
    EXPECT_TRUE(none.tickets.empty());
    EXPECT_EQ(none.stepsUsed, 200'000u);
}

TEST(HotAnnealing, RefusesALotteryWheelAndAStartThatIsNoCovering) {
    wheelgen::SearchRequest lottery = Request(10, 5, 3, 1, 1000);
    lottery.drawn = 4;
    EXPECT_THROW(wheelgen::ShrinkCoveringHot(lottery, EveryTicket(10, 5), 100),
                 std::invalid_argument);
    std::vector<wheelgen::TicketMask> holed = EveryTicket(7, 3);
    holed.erase(holed.begin());  // {1, 2, 3}: the only ticket with that triple
    EXPECT_THROW(wheelgen::ShrinkCoveringHot(Request(7, 3, 3, 1, 1000), holed, 100),
                 std::invalid_argument);
    EXPECT_THROW(wheelgen::ShrinkCoveringHot(Request(7, 3, 2, 1, 1000), EveryTicket(7, 3), 0),
                 std::invalid_argument);
}

}  // namespace
