// The coverings shrunk by moves of one number: every wheel handed back is smaller than the
// start and passes the checker, the smallest coverings of small rows are reached exactly, the
// search repeats from its seed whatever the order of the start, and bad input is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/CoveringSearch.h"
#include "wheelgen/TabuCover.h"
#include "wheelgen/WheelFiles.h"

namespace {

using wheelfixture::EveryTicket;
using wheelfixture::ExpectCovering;

wheelgen::SearchRequest Request(int v, int k, int t, int target, std::uint64_t steps) {
    return wheelfixture::Request(v, k, t, target, steps, 23);
}

TEST(TabuCover, ShrinksToTheSmallestCoveringOfSmallRowsAndPassesTheCheck) {
    struct Case {
        int v, k, t, smallest;
        bool fromGreedy;  // else from every ticket
    };
    // clang-format off
    const Case cases[] = {
        {7, 3, 2, 7, false},    // the Fano plane
        {9, 3, 2, 12, false},   // the affine plane of order 3
        {13, 4, 2, 13, true},   // the plane of order 3
        {10, 5, 4, 51, false},
        {12, 6, 3, 15, true},
        {11, 5, 3, 20, true},
        {10, 4, 3, 30, true},
        {8, 4, 3, 14, false},   // the Steiner system of 8 points
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("C(" + std::to_string(c.v) + "," + std::to_string(c.k) + "," +
                     std::to_string(c.t) + ")");
        const std::vector<wheelgen::TicketMask> start =
            c.fromGreedy ? wheelgen::GreedyWheel(c.v, c.k, c.t, c.t, 5) : EveryTicket(c.v, c.k);
        ASSERT_GT(static_cast<int>(start.size()), c.smallest);
        const wheelgen::SearchResult result =
            wheelgen::ShrinkCoveringTabu(Request(c.v, c.k, c.t, c.smallest, 2'000'000), start);
        EXPECT_EQ(static_cast<int>(result.tickets.size()), c.smallest);
        EXPECT_EQ(result.greedySize, static_cast<int>(start.size()));
        EXPECT_LE(result.stepsUsed, 2'000'000u);
        EXPECT_TRUE(std::is_sorted(result.tickets.begin(), result.tickets.end()));
        ExpectCovering(result.tickets, c.v, c.k, c.t);
    }
}

TEST(TabuCover, TheSameArgumentsGiveTheSameTicketsInAnyOrderOfTheStart) {
    // 14 numbers in Pick 6 needing 4 from the greedy wheel, the target below the lower bound
    // of 75 tickets so that the budget ends the search.
    wheelgen::SearchRequest request = Request(14, 6, 4, 70, 20'000);
    const std::vector<wheelgen::TicketMask> greedy = wheelgen::GreedyWheel(14, 6, 4, 4, 5);
    const wheelgen::SearchResult first = wheelgen::ShrinkCoveringTabu(request, greedy);
    ASSERT_FALSE(first.tickets.empty());
    EXPECT_LT(first.tickets.size(), greedy.size());
    EXPECT_EQ(first.stepsUsed, request.stepBudget);
    ExpectCovering(first.tickets, 14, 6, 4);
    std::vector<wheelgen::TicketMask> shuffled = greedy;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937_64(7));
    const wheelgen::SearchResult second = wheelgen::ShrinkCoveringTabu(request, shuffled);
    EXPECT_EQ(wheelgen::PatternText(first.tickets), wheelgen::PatternText(second.tickets));
    EXPECT_EQ(first.stepsUsed, second.stepsUsed);
    request.seed = 24;
    EXPECT_NE(wheelgen::PatternText(wheelgen::ShrinkCoveringTabu(request, greedy).tickets),
              wheelgen::PatternText(first.tickets));
}

TEST(TabuCover, StopsAtTheTargetAndGivesNothingWhenItCannotShrink) {
    // 30 of the 84 triples of 9 numbers are many more than the 12 needed: found at once.
    const wheelgen::SearchResult stopped =
        wheelgen::ShrinkCoveringTabu(Request(9, 3, 2, 30, 1'000'000), EveryTicket(9, 3));
    EXPECT_EQ(stopped.tickets.size(), 30u);
    ExpectCovering(stopped.tickets, 9, 3, 2);
    // The Fano plane is the smallest covering of the pairs of 7: no budget makes it smaller.
    const std::vector<wheelgen::TicketMask> fano =
        wheelgen::ShrinkCoveringTabu(Request(7, 3, 2, 7, 1'000'000), EveryTicket(7, 3)).tickets;
    ASSERT_EQ(fano.size(), 7u);
    const wheelgen::SearchResult none =
        wheelgen::ShrinkCoveringTabu(Request(7, 3, 2, 1, 100'000), fano);
    EXPECT_TRUE(none.tickets.empty());
    EXPECT_EQ(none.stepsUsed, 100'000u);
    // A target at or above the start leaves nothing to do.
    EXPECT_TRUE(wheelgen::ShrinkCoveringTabu(Request(7, 3, 2, 7, 1000), fano).tickets.empty());
}

TEST(TabuCover, RefusesALotteryWheelBadSizesAndAStartThatIsNoCovering) {
    wheelgen::SearchRequest lottery = Request(10, 5, 3, 1, 1000);
    lottery.drawn = 4;
    EXPECT_THROW(wheelgen::ShrinkCoveringTabu(lottery, EveryTicket(10, 5)), std::invalid_argument);
    EXPECT_THROW(wheelgen::ShrinkCoveringTabu(Request(7, 3, 4, 1, 1000), EveryTicket(7, 3)),
                 std::invalid_argument);
    EXPECT_THROW(wheelgen::ShrinkCoveringTabu(Request(7, 3, 1, 1, 1000), EveryTicket(7, 3)),
                 std::invalid_argument);
    EXPECT_THROW(wheelgen::ShrinkCoveringTabu(Request(33, 3, 2, 1, 1000), EveryTicket(7, 3)),
                 std::invalid_argument);
    EXPECT_THROW(wheelgen::ShrinkCoveringTabu(Request(7, 3, 2, 1, 1000), {}),
                 std::invalid_argument);
    std::vector<wheelgen::TicketMask> holed = EveryTicket(7, 3);
    holed.erase(holed.begin());  // {1, 2, 3}: the only ticket with that triple
    EXPECT_THROW(wheelgen::ShrinkCoveringTabu(Request(7, 3, 3, 1, 1000), holed),
                 std::invalid_argument);
    // A ticket of four numbers, and one holding an eighth number, in a wheel of 7 in Pick 3.
    std::vector<wheelgen::TicketMask> wide = EveryTicket(7, 3);
    wide.push_back(0b1111);
    EXPECT_THROW(wheelgen::ShrinkCoveringTabu(Request(7, 3, 2, 1, 1000), wide),
                 std::invalid_argument);
    std::vector<wheelgen::TicketMask> beyond = EveryTicket(7, 3);
    beyond.push_back(0b10000011);
    EXPECT_THROW(wheelgen::ShrinkCoveringTabu(Request(7, 3, 2, 1, 1000), beyond),
                 std::invalid_argument);
}

}  // namespace
