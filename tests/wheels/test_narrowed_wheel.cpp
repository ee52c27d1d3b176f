// A wheel on one number more narrowed by one number: the narrowed wheel is whole on the numbers
// left, as proved by the separate checker, and annealing from the narrowed wheels reaches the
// least wheels there are, the same for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/CoveringSearch.h"
#include "wheelgen/LotteryAnnealing.h"
#include "wheelgen/WheelFiles.h"

namespace {

using wheelfixture::ReadBack;

wheelgen::SearchRequest Request(int v, int k, int t, int target, std::uint64_t steps) {
    return wheelfixture::LotteryRequest(v, k, t, target, steps, 11);
}

bool Whole(const std::vector<wheelgen::TicketMask>& wheel, int v, int k, int t) {
    const std::vector<std::vector<int>> tickets = ReadBack(wheel, k);
    return wheelcheck::TicketFault(tickets, v, k).empty() &&
           wheelcheck::MeetsEvery(tickets, v, t + 1, t);
}

TEST(NarrowedWheel, EachNumberDroppedLeavesAWholeWheelOnTheNumbersLeft) {
    struct Case {
        int v, k, t;  // the wider wheel
    };
    const Case cases[] = {{13, 5, 3}, {10, 4, 3}, {12, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t) + " if " + std::to_string(c.t + 1) + " of Pick " +
                     std::to_string(c.k) + " on " + std::to_string(c.v));
        const std::vector<wheelgen::TicketMask> wider =
            wheelgen::GreedyWheel(c.v, c.k, c.t, c.t + 1, 4);
        ASSERT_TRUE(Whole(wider, c.v, c.k, c.t));
        for (int gone = 0; gone < c.v; ++gone) {
            SCOPED_TRACE("without number " + std::to_string(gone + 1));
            const std::vector<wheelgen::TicketMask> narrowed =
                wheelgen::NarrowWheel(wider, c.v, gone);
            EXPECT_TRUE(Whole(narrowed, c.v - 1, c.k, c.t));
            EXPECT_LE(narrowed.size(), wider.size());
            EXPECT_TRUE(std::adjacent_find(narrowed.begin(), narrowed.end()) == narrowed.end());
            // A ticket without the number keeps its numbers, those above it one lower.
            for (wheelgen::TicketMask ticket : wider) {
                if ((ticket >> gone & 1) != 0) continue;
                const wheelgen::TicketMask below = (wheelgen::TicketMask{1} << gone) - 1;
                const wheelgen::TicketMask moved =
                    (ticket & below) | ((ticket >> (gone + 1)) << gone);
                EXPECT_TRUE(std::binary_search(narrowed.begin(), narrowed.end(), moved));
            }
        }
    }
}

TEST(NarrowedWheel, TicketsMadeTheSameAreKeptOnceAndBadWheelsRefused) {
    // On 7 numbers without number 7, 1 2 7 becomes 1 2 3, which the wheel holds already.
    const std::vector<wheelgen::TicketMask> wider = {0b0000111, 0b1000011, 0b0111000};
    const std::vector<wheelgen::TicketMask> narrowed = wheelgen::NarrowWheel(wider, 7, 6);
    EXPECT_EQ(narrowed, (std::vector<wheelgen::TicketMask>{0b000111, 0b111000}));
    EXPECT_THROW(wheelgen::NarrowWheel(wider, 7, 7), std::invalid_argument);
    EXPECT_THROW(wheelgen::NarrowWheel(wider, 7, -1), std::invalid_argument);
    EXPECT_THROW(wheelgen::NarrowWheel(wider, 6, 0), std::invalid_argument);  // 7 past the numbers
    EXPECT_THROW(wheelgen::NarrowWheel({0b111}, 3, 0), std::invalid_argument);  // nothing to add
}

TEST(NarrowedWheel, AnnealedFromTheNarrowedWheelsReachesTheLeastThereIs) {
    // "2 if 3" of Pick 3 on 14 and 18 numbers: two Fano planes and two affine planes of order
    // 3, the least wheels there are (see the annealing's own tests), from wheels on one more.
    struct Case {
        int v, smallest;
    };
    const Case cases[] = {{14, 14}, {18, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE("on " + std::to_string(c.v));
        const std::vector<wheelgen::TicketMask> wider = wheelgen::GreedyWheel(c.v + 1, 3, 2, 3, 6);
        const wheelgen::SearchRequest request = Request(c.v, 3, 2, c.smallest, 3'000'000);
        const wheelgen::SearchResult result = wheelgen::ShrinkNarrowedWheel(request, wider, 2);
        EXPECT_EQ(static_cast<int>(result.tickets.size()), c.smallest);
        EXPECT_TRUE(Whole(result.tickets, c.v, 3, 2));
        EXPECT_TRUE(std::is_sorted(result.tickets.begin(), result.tickets.end()));
        const wheelgen::SearchResult again = wheelgen::ShrinkNarrowedWheel(request, wider, 2);
        EXPECT_EQ(wheelgen::PatternText(again.tickets), wheelgen::PatternText(result.tickets));
        EXPECT_EQ(again.stepsUsed, result.stepsUsed);
    }
}

TEST(NarrowedWheel, ShrinksAThreeIfFourWheelOfPickFiveWithinItsBudget) {
    const std::vector<wheelgen::TicketMask> wider = wheelgen::GreedyWheel(14, 5, 3, 4, 5);
    const wheelgen::SearchResult result =
        wheelgen::ShrinkNarrowedWheel(Request(13, 5, 3, 1, 200'000), wider, 1);
    ASSERT_FALSE(result.tickets.empty());
    EXPECT_LT(static_cast<int>(result.tickets.size()), result.greedySize);
    EXPECT_LE(result.stepsUsed, 14 * 200'000u);
    EXPECT_TRUE(Whole(result.tickets, 13, 5, 3));
}

}  // namespace
