// "3 if 4" wheels in Pick 5 with a group of 16 numbers: the planes of the 16 split into pair
// coverings that hold every triple once, and the wheels built on them pass the checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>

#include "wheelcheck/WheelCheck.h"
#include "wheelgen/PackedSearch.h"
#include "wheelgen/WheelFiles.h"

namespace {

using wheelgen::TicketMask;

TicketMask Triple(int a, int b, int c) {
    return (TicketMask{1} << a) | (TicketMask{1} << b) | (TicketMask{1} << c);
}

TEST(PackedWheels, ThePlanesOfSixteenSplitIntoSevenPairCoveringsHoldingEachTripleOnce) {
    const std::vector<std::vector<TicketMask>> packing = wheelgen::PlanePacking();
    ASSERT_EQ(packing.size(), 7u);
    std::map<TicketMask, int> triples;
    for (const std::vector<TicketMask>& covering : packing) {
        ASSERT_EQ(covering.size(), 20u);
        std::map<TicketMask, int> pairs;
        for (TicketMask block : covering) {
            ASSERT_EQ(std::popcount(block), 4);
            ASSERT_EQ(block >> 16, 0u);
            for (int a = 0; a < 16; ++a)
                for (int b = a + 1; b < 16; ++b) {
                    const TicketMask pair = (TicketMask{1} << a) | (TicketMask{1} << b);
                    if ((block & pair) == pair) ++pairs[pair];
                    for (int c = b + 1; c < 16; ++c)
                        if ((block & Triple(a, b, c)) == Triple(a, b, c))
                            ++triples[Triple(a, b, c)];
                }
        }
        // Each pair of the 16 once in each covering.
        EXPECT_EQ(pairs.size(), 120u);
        EXPECT_TRUE(std::all_of(pairs.begin(), pairs.end(), [](auto& p) { return p.second == 1; }));
    }
    EXPECT_EQ(triples.size(), 560u);
    EXPECT_TRUE(std::all_of(triples.begin(), triples.end(), [](auto& t) { return t.second == 1; }));
}

// Every triple with at least two of the group of 16 (the positions from `before` up) lies
// on a ticket.
bool HoldsTheTriplesOfTheSixteen(const std::vector<TicketMask>& tickets, int before) {
    const int v = before + 16;
    for (int a = 0; a < v; ++a)
        for (int b = a + 1; b < v; ++b)
            for (int c = b + 1; c < v; ++c) {
                if (b < before) continue;  // then a and b both lie before the 16
                const TicketMask triple = Triple(a, b, c);
                if (std::none_of(tickets.begin(), tickets.end(),
                                 [&](TicketMask t) { return (t & triple) == triple; }))
                    return false;
            }
    return true;
}

TEST(PackedWheels, APartBeforeSixteenHoldsItsTriplesWithNoTicketToSpareFromSevenSetsOn) {
    struct Case {
        int before, k;
        std::size_t most;  // tickets at most
    };
    // clang-format off
    const Case cases[] = {
        {7, 5, 140},   // one covering for each number: 7 x 20, the triples of the 16 all held
        {9, 5, 180},   // two coverings again: 9 x 20 and nothing more
        {5, 5, 140},   // 100 from the coverings and the triples of the 16 they leave, added
        {1, 5, 140},   // one covering: 20, and far more added than from 7 numbers
        {16, 6, 160},  // 8 pairs: 8 x 20
        {13, 6, 140},  // 7 pairs, the last one sharing a number with the one before it
        {21, 7, 140},  // 7 sets of three
        {4, 7, 140},   // two sets of three that share two numbers, and the rest added
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " before 16 in Pick " + std::to_string(c.k));
        const std::vector<TicketMask> tickets = wheelgen::PackedPart(c.before, c.k, 3, 100000);
        EXPECT_TRUE(HoldsTheTriplesOfTheSixteen(tickets, c.before));
        EXPECT_LE(tickets.size(), c.most);
        const int sets = (c.before + c.k - 5) / (c.k - 4);
        if (sets >= 7) {
            EXPECT_EQ(tickets.size(), 20u * sets);
        }
        for (TicketMask ticket : tickets) {
            EXPECT_EQ(std::popcount(ticket), c.k);
            // A set of k - 4 numbers before and four of the 16, or the 16 alone for what is
            // added.
            const int numbersBefore = std::popcount(ticket & ((TicketMask{1} << c.before) - 1));
            EXPECT_TRUE(numbersBefore == c.k - 4 || (sets < 7 && numbersBefore == 0));
        }
        EXPECT_EQ(wheelgen::PackedPart(c.before, c.k, 3, 100000), tickets);
    }
    // clang-format off
    const std::pair<int, int> none[] = {
        {7, 4},   // no room beside a block of 4
        {7, 8},   // sets of 4 before
        {2, 7},   // too few numbers before for a set of 3
        {0, 5},
        {35, 5},  // above 50 numbers
    };
    // clang-format on
    for (const auto& [before, k] : none)
        EXPECT_THROW(wheelgen::PackedPart(before, k, 3, 1000), std::invalid_argument)
            << before << " before 16 in Pick " << k;
}

TEST(PackedWheels, TheWholeWheelPassesTheCheckAndRepeats) {
    wheelgen::SearchRequest request;
    request.numbers = 24;
    request.pickSize = 5;
    request.guarantee = 3;
    request.drawn = 4;
    request.seed = 11;
    request.stepBudget = 200000;
    const wheelgen::SearchResult wheel = wheelgen::FindPackedWheel(request);
    ASSERT_FALSE(wheel.tickets.empty());
    const std::vector<std::vector<int>> tickets = wheelgen::TicketIndices(wheel.tickets);
    EXPECT_EQ(wheelcheck::TicketFault(tickets, 24, 5), "");
    EXPECT_TRUE(wheelcheck::MeetsEvery(tickets, 24, 4, 3));
    EXPECT_LE(wheel.tickets.size(), static_cast<std::size_t>(wheel.greedySize));
    EXPECT_EQ(wheelgen::FindPackedWheel(request).tickets, wheel.tickets);
    // Where no split into 16 and two groups of 3 to 16 fits, or not Pick 5 to 7: none.
    // clang-format off
    const std::pair<int, int> none[] = {
        {21, 5},  // too few numbers
        {49, 5},  // too many
        {22, 7},  // two groups of 3 cannot fill a ticket of 7
        {30, 4},
        {30, 8},
    };
    // clang-format on
    for (const auto& [v, k] : none) {
        SCOPED_TRACE(std::to_string(v) + " in Pick " + std::to_string(k));
        request.numbers = v;
        request.pickSize = k;
        EXPECT_TRUE(wheelgen::FindPackedWheel(request).tickets.empty());
    }
}

}  // namespace
