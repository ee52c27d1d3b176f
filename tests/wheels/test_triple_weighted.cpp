// The weighted search for "3 if 4" wheels that reads what a ticket wins from its triples: its
// wheels hold and repeat, it reaches the sizes of small wheels, it drops what a wheel does
// not need, and it leaves alone what it does not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/CoveringSearch.h"
#include "wheelgen/GroupedSearch.h"
#include "wheelgen/TripleWeighted.h"
#include "wheelgen/WheelFiles.h"

namespace {

wheelgen::SearchRequest ThreeIfFour(int v, int k, int target, std::uint64_t steps,
                                    std::uint64_t seed) {
    return wheelfixture::LotteryRequest(v, k, 3, target, steps, seed);
}

// Proved by the separate checker, read back from the pattern file as the program reads it.
bool Proved(const std::vector<wheelgen::TicketMask>& tickets, int v, int k) {
    return wheelfixture::Meets(tickets, v, k, 3, 4);
}

TEST(TripleWeighted, FromNothingItReachesTheSizesOfSmallWheelsAndRepeats) {
    struct Case {
        int v, k, size;
        std::uint64_t steps;
    };
    // Each size is that of the shipped wheel of the row; Pick 6 and 7 check that the
    // tickets holding all 4 of an open draw are weighed too.
    // clang-format off
    const Case cases[] = {
        {10, 4, 14, 5000},
        {12, 5, 12, 20000},
        {14, 5, 20, 60000},
        {12, 6, 6, 2000},
        {11, 7, 3, 500},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + " numbers, pick " + std::to_string(c.k));
        const wheelgen::SearchRequest request = ThreeIfFour(c.v, c.k, c.size, c.steps, 5);
        const wheelgen::SearchResult found = wheelgen::ShrinkThreeIfFour(request, {});
        ASSERT_FALSE(found.tickets.empty());
        EXPECT_LE(static_cast<int>(found.tickets.size()), c.size);
        EXPECT_TRUE(std::is_sorted(found.tickets.begin(), found.tickets.end()));
        EXPECT_TRUE(Proved(found.tickets, c.v, c.k));
        EXPECT_EQ(wheelgen::ShrinkThreeIfFour(request, {}).tickets, found.tickets);
    }
}

TEST(TripleWeighted, AWheelStopsShortOfItsTargetStillProvedAndNoLargerThanItsStart) {
    // 13 numbers in Pick 5 need far more than 5 tickets: the budget runs out first.
    const std::vector<wheelgen::TicketMask> start = wheelgen::GreedyWheel(13, 5, 3, 4, 3);
    ASSERT_TRUE(Proved(start, 13, 5));
    const wheelgen::SearchResult found =
        wheelgen::ShrinkThreeIfFour(ThreeIfFour(13, 5, 5, 3000, 9), start);
    EXPECT_EQ(found.greedySize, static_cast<int>(start.size()));
    EXPECT_LE(found.tickets.size(), start.size());
    EXPECT_GT(found.tickets.size(), 5u);
    EXPECT_TRUE(Proved(found.tickets, 13, 5));
}

TEST(TripleWeighted, TheFirstStepDropsATicketTheWheelDoesNotNeed) {
    // A wheel and one ticket more: that ticket reaches no draw alone, so it goes first and
    // one step is enough to be back at the wheel's size. A wheel that lost a needed ticket
    // would not be whole, and the larger start would come back.
    for (const int k : {4, 5, 6}) {
        SCOPED_TRACE("pick " + std::to_string(k));
        const int v = 12;
        std::vector<wheelgen::TicketMask> wheel =
            wheelgen::ShrinkThreeIfFour(ThreeIfFour(v, k, 0, 3000, 2), {}).tickets;
        ASSERT_TRUE(Proved(wheel, v, k));
        std::mt19937_64 random(k);
        wheelgen::TicketMask extra = 0;
        while (std::popcount(extra) != k ||
               std::find(wheel.begin(), wheel.end(), extra) != wheel.end())
            extra = random() & ((wheelgen::TicketMask{1} << v) - 1);
        std::vector<wheelgen::TicketMask> start = wheel;
        start.push_back(extra);
        const wheelgen::SearchResult found =
            wheelgen::ShrinkThreeIfFour(ThreeIfFour(v, k, 0, 1, 2), start);
        EXPECT_EQ(found.tickets.size(), wheel.size());
        EXPECT_TRUE(Proved(found.tickets, v, k));
    }
}

TEST(TripleWeighted, TicketsOfTheStartThatCannotBeOnTheWheelAreLeftOut) {
    // A ticket with a number past the 10, one of the wrong size and the same ticket twice.
    const std::vector<wheelgen::TicketMask> start = {
        0b11110000000, 0b111, 0b1111, 0b1111, 0b11110000,
    };
    const wheelgen::SearchResult found =
        wheelgen::ShrinkThreeIfFour(ThreeIfFour(10, 4, 0, 2000, 4), start);
    ASSERT_FALSE(found.tickets.empty());
    for (const wheelgen::TicketMask ticket : found.tickets) {
        EXPECT_EQ(std::popcount(ticket), 4);
        EXPECT_EQ(ticket >> 10, 0u);
    }
    EXPECT_TRUE(Proved(found.tickets, 10, 4));
}

TEST(TripleWeighted, OtherKindsAndWheelsTooLargeToHoldAreNotSearched) {
    wheelgen::SearchRequest other = ThreeIfFour(10, 5, 0, 100, 1);
    other.drawn = 5;
    EXPECT_TRUE(wheelgen::ShrinkThreeIfFour(other, {}).tickets.empty());
    other = ThreeIfFour(10, 5, 0, 100, 1);
    other.guarantee = 4;
    EXPECT_TRUE(wheelgen::ShrinkThreeIfFour(other, {}).tickets.empty());
    EXPECT_TRUE(wheelgen::TripleWeightedFits(44, 6));
    EXPECT_TRUE(wheelgen::TripleWeightedFits(38, 4));
    EXPECT_FALSE(wheelgen::TripleWeightedFits(50, 7));  // 99,884,400 tickets
    EXPECT_FALSE(wheelgen::TripleWeightedFits(51, 5));
    EXPECT_FALSE(wheelgen::TripleWeightedFits(10, 3));
    EXPECT_FALSE(wheelgen::TripleWeightedFits(10, 8));
    EXPECT_TRUE(wheelgen::ShrinkThreeIfFour(ThreeIfFour(50, 7, 0, 10, 1), {}).tickets.empty());
}

}  // namespace

namespace {

TEST(TripleWeighted, APartHoldsEveryTripleWithTwoOfTheGroupAndIsNoLargerThanTheGroupedOne) {
    struct Case {
        int before, group, k;
    };
    // clang-format off
    const Case cases[] = {
        {5, 7, 4},
        {7, 7, 4},
        {4, 9, 5},
        {6, 6, 5},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " before " + std::to_string(c.group) + ", pick " +
                     std::to_string(c.k));
        const int numbers = c.before + c.group;
        const std::vector<wheelgen::TicketMask> grouped =
            wheelgen::TwoGroupPart(c.before, c.group, c.k, 3, 200000);
        const std::vector<wheelgen::TicketMask> part =
            wheelgen::WeightedTwoGroupPart(c.before, c.group, c.k, 3, 200000, 200000);
        EXPECT_LE(part.size(), grouped.size());
        EXPECT_EQ(wheelgen::WeightedTwoGroupPart(c.before, c.group, c.k, 3, 200000, 200000), part);
        for (const wheelgen::TicketMask ticket : part) {
            EXPECT_EQ(std::popcount(ticket), c.k);
            EXPECT_EQ(ticket >> numbers, 0u);
        }
        const wheelgen::TicketMask inGroup = ((wheelgen::TicketMask{1} << numbers) - 1) &
                                             ~((wheelgen::TicketMask{1} << c.before) - 1);
        int unheld = 0;
        for (int x = 0; x < numbers; ++x)
            for (int y = x + 1; y < numbers; ++y)
                for (int z = y + 1; z < numbers; ++z) {
                    const wheelgen::TicketMask triple = (wheelgen::TicketMask{1} << x) |
                                                        (wheelgen::TicketMask{1} << y) |
                                                        (wheelgen::TicketMask{1} << z);
                    if (std::popcount(triple & inGroup) < 2) continue;
                    if (std::none_of(part.begin(), part.end(), [&](wheelgen::TicketMask ticket) {
                            return (ticket & triple) == triple;
                        }))
                        ++unheld;
                }
        EXPECT_EQ(unheld, 0);
    }
}

TEST(TripleWeighted, TheWheelFromWeightedPartsIsProvedAndRepeats) {
    for (const int k : {4, 5}) {
        SCOPED_TRACE("pick " + std::to_string(k));
        const wheelgen::SearchRequest request = ThreeIfFour(16, k, 0, 2000, 8);
        const wheelgen::SearchResult found =
            wheelgen::FindWeightedGroupsWheel(request, 50000, 50000, 2, 2);
        ASSERT_FALSE(found.tickets.empty());
        EXPECT_LE(static_cast<int>(found.tickets.size()), found.greedySize);
        EXPECT_TRUE(Proved(found.tickets, 16, k));
        EXPECT_EQ(wheelgen::FindWeightedGroupsWheel(request, 50000, 50000, 2, 2).tickets,
                  found.tickets);
    }
    // No split into three groups of at least 3 when the numbers are too few.
    EXPECT_TRUE(wheelgen::FindWeightedGroupsWheel(ThreeIfFour(8, 5, 0, 100, 1), 1000, 1000, 2, 1)
                    .tickets.empty());
}

}  // namespace
