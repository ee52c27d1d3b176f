// The weighted search over whole tickets that builds the "4 if 5" wheels: its covers hold
// and repeat, it weighs an orbit of tickets by its size, and the groups it is given leave
// its wheels unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/OrbitSolver.h"
#include "wheelgen/WeightedCover.h"
#include "wheelgen/WheelFiles.h"

namespace {

wheelgen::SearchRequest FourIfFive(int v, int k, int target, std::uint64_t steps,
                                   std::uint64_t seed) {
    return wheelfixture::LotteryRequest(v, k, 4, target, steps, seed);
}

bool Proved(const std::vector<wheelgen::TicketMask>& tickets, int v, int k) {
    return wheelfixture::Meets(tickets, v, k, 4, 5);
}

TEST(WeightedCover, TheCheapestCoverWinsOverTheOneWithFewestTickets) {
    // Draws 0 .. 3. One ticket reaches them all but costs 9; two cheap ones do it for 2.
    wheelgen::CoverProblem problem;
    problem.tickets = {1, 2, 3, 4};
    problem.reaches = {{0, 1, 2, 3}, {0, 1}, {2, 3}, {1, 2}};
    problem.cost = {9, 1, 1, 1};
    problem.reachedBy = {{0, 1}, {0, 1, 3}, {0, 2, 3}, {0, 2}};
    // From three cheap tickets the search drops to two, and the one dear ticket it meets on
    // the way down to one does not replace them.
    EXPECT_EQ(wheelgen::WeightedCover(problem, {1, 2, 3}, 1, 1000, 4),
              (std::vector<std::uint32_t>{1, 2}));
    // Counted by tickets, the one ticket is the smallest cover.
    problem.cost.clear();
    EXPECT_EQ(wheelgen::WeightedCover(problem, {1, 2, 3}, 1, 1000, 4),
              (std::vector<std::uint32_t>{0}));
}

TEST(WeightedCover, TheProblemListsEachTicketAgainstTheDrawsItReaches) {
    // 3 if... 2 of 3 drawn on 7 numbers in Pick 3: a ticket reaches itself and the 3 x 4
    // draws sharing two of its numbers, and each draw is reached by as many tickets.
    wheelgen::SearchRequest request = FourIfFive(7, 3, 0, 0, 1);
    request.guarantee = 2;
    request.drawn = 3;
    const wheelgen::CoverProblem problem = wheelgen::BuildCoverProblem(request);
    ASSERT_EQ(problem.tickets.size(), 35u);
    ASSERT_EQ(problem.reachedBy.size(), 35u);
    EXPECT_TRUE(std::is_sorted(problem.tickets.begin(), problem.tickets.end()));
    std::set<std::pair<std::uint32_t, std::uint32_t>> forward;
    std::set<std::pair<std::uint32_t, std::uint32_t>> backward;
    for (std::uint32_t s = 0; s < problem.tickets.size(); ++s) {
        EXPECT_EQ(problem.reaches[s].size(), 13u);
        for (const std::uint32_t e : problem.reaches[s])
            forward.insert({s, e});
    }
    for (std::uint32_t e = 0; e < problem.reachedBy.size(); ++e) {
        EXPECT_EQ(problem.reachedBy[e].size(), 13u);
        for (const std::uint32_t s : problem.reachedBy[e])
            backward.insert({s, e});
    }
    EXPECT_EQ(forward, backward);
    // Only the draws holding number 1 are needed: a third of them.
    request.needed = [](wheelgen::TicketMask draw) { return (draw & 1) != 0; };
    EXPECT_EQ(wheelgen::BuildCoverProblem(request).reachedBy.size(), 15u);
    // Far too many tickets and draws to hold.
    EXPECT_TRUE(wheelgen::BuildCoverProblem(FourIfFive(40, 8, 0, 0, 1)).tickets.empty());
}

TEST(WeightedCover, WheelsPassTheCheckAndRepeat) {
    struct Case {
        int v, k, target;
    };
    // clang-format off
    const Case cases[] = {
        {10, 5, 14},
        {12, 6, 14},
        {13, 6, 21},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("4 if 5 on " + std::to_string(c.v) + " in Pick " + std::to_string(c.k));
        const wheelgen::SearchRequest request = FourIfFive(c.v, c.k, c.target, 300'000, 6);
        const wheelgen::SearchResult result = wheelgen::FindWeightedWheel(request);
        EXPECT_TRUE(Proved(result.tickets, c.v, c.k));
        EXPECT_LT(static_cast<int>(result.tickets.size()), result.greedySize);
        EXPECT_GE(static_cast<int>(result.tickets.size()), c.target);
        EXPECT_EQ(wheelgen::FindWeightedWheel(request).tickets, result.tickets);
    }
}

TEST(WeightedCover, ASearchFromAGivenWheelNeverEndsLarger) {
    wheelgen::SearchRequest request = FourIfFive(12, 5, 1, 0, 3);
    request.start = wheelgen::GreedyWheel(12, 5, 4, 5, 9);
    // No steps: the given wheel comes back as it was.
    wheelgen::SearchResult result = wheelgen::FindWeightedWheel(request);
    std::vector<wheelgen::TicketMask> given = request.start;
    std::sort(given.begin(), given.end());
    EXPECT_EQ(result.tickets, given);
    EXPECT_EQ(result.greedySize, static_cast<int>(given.size()));
    request.stepBudget = 20'000;
    result = wheelgen::FindWeightedWheel(request);
    EXPECT_LT(result.tickets.size(), given.size());
    EXPECT_TRUE(Proved(result.tickets, 12, 5));
}

TEST(WeightedCover, OnlyTheNeededDrawsAreReached) {
    wheelgen::SearchRequest request = FourIfFive(11, 5, 1, 200'000, 2);
    const wheelgen::SearchResult whole = wheelgen::FindWeightedWheel(request);
    // The draws with at least 3 of the numbers 1 to 5.
    request.needed = [](wheelgen::TicketMask draw) { return std::popcount(draw & 0x1f) >= 3; };
    const wheelgen::SearchResult part = wheelgen::FindWeightedWheel(request);
    EXPECT_LT(part.tickets.size(), whole.tickets.size());
    for (wheelgen::TicketMask draw = 0; draw < (wheelgen::TicketMask{1} << 11); ++draw) {
        if (std::popcount(draw) != 5 || !request.needed(draw)) continue;
        EXPECT_TRUE(
            std::any_of(part.tickets.begin(), part.tickets.end(),
                        [&](wheelgen::TicketMask t) { return std::popcount(t & draw) >= 4; }))
            << draw;
    }
}

TEST(WeightedCover, FieldGroupsArePermutationsOfTheRightOrder) {
    for (const int v : {8, 9, 16, 17, 32}) {
        SCOPED_TRACE(v);
        const std::vector<wheelgen::Group> groups = wheelgen::FieldGroups(v);
        ASSERT_FALSE(groups.empty());
        const int size = std::bit_floor(static_cast<unsigned>(v));
        for (const wheelgen::Group& group : groups) {
            SCOPED_TRACE(group.name);
            for (const std::vector<int>& image : group.generators) {
                std::vector<int> sorted = image;
                std::sort(sorted.begin(), sorted.end());
                for (int x = 0; x < v; ++x) {
                    ASSERT_EQ(sorted[x], x);
                }
                if (v > size) {
                    EXPECT_EQ(image[size], size);
                }
            }
            // The multiplier comes last, fixes 0, and has the order the group claims beside
            // the translations.
            const std::vector<int>& scale = group.generators.back();
            const bool affine = group.generators.size() > 1;
            EXPECT_EQ(scale[0], 0);
            std::vector<int> identity(v);
            for (int x = 0; x < v; ++x)
                identity[x] = x;
            std::uint64_t order = 1;
            for (std::vector<int> power = scale; power != identity; ++order)
                for (int& x : power)
                    x = scale[x];
            EXPECT_EQ(order * (affine ? size : 1), group.order);
            EXPECT_EQ((size - 1) % order, 0u);
        }
    }
    EXPECT_TRUE(wheelgen::FieldGroups(15).empty());
    EXPECT_TRUE(wheelgen::FieldGroups(18).empty());
}

TEST(WeightedCover, AGroupLeavesItsWheelUnchanged) {
    // The multipliers of order 3 in the field of 16 numbers.
    const std::vector<wheelgen::Group> groups = wheelgen::FieldGroups(16);
    const auto group = std::find_if(groups.begin(), groups.end(), [](const wheelgen::Group& g) {
        return g.generators.size() == 1 && g.order == 3;
    });
    ASSERT_NE(group, groups.end());
    const wheelgen::SearchRequest request = FourIfFive(16, 6, 52, 200'000, 1);
    const wheelgen::SearchResult result = wheelgen::FindWeightedOrbitWheel(request, *group, 3000);
    ASSERT_FALSE(result.tickets.empty());
    EXPECT_TRUE(Proved(result.tickets, 16, 6));
    EXPECT_LE(result.tickets.size(), 60u);
    std::vector<wheelgen::TicketMask> moved;
    for (const wheelgen::TicketMask ticket : result.tickets)
        moved.push_back(wheelgen::MoveNumbers(group->generators[0], ticket));
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, result.tickets);
    EXPECT_EQ(wheelgen::FindWeightedOrbitWheel(request, *group, 3000).tickets, result.tickets);
    // Too many orbits for the limit: nothing.
    EXPECT_TRUE(wheelgen::FindWeightedOrbitWheel(request, *group, 100).tickets.empty());
}

TEST(WeightedCover, AFourIfFiveWheelStopsAtItsTargetOrTriesEveryGroup) {
    // The first short search of the whole wheel reaches 13 numbers in Pick 6 at 21.
    wheelgen::SearchResult result =
        wheelgen::FindFourIfFiveWheel(FourIfFive(13, 6, 21, 2'000'000, 1), 0, 3000);
    EXPECT_EQ(result.tickets.size(), 21u);
    EXPECT_TRUE(Proved(result.tickets, 13, 6));
    // With no steps on the whole wheel the greedy start is all it has, unless a group's
    // wheel is smaller.
    const wheelgen::SearchRequest request = FourIfFive(12, 6, 1, 0, 2);
    const wheelgen::SearchResult greedy = wheelgen::FindFourIfFiveWheel(request, 0, 3000);
    EXPECT_EQ(static_cast<int>(greedy.tickets.size()), greedy.greedySize);
    result = wheelgen::FindFourIfFiveWheel(request, 20'000, 3000);
    EXPECT_LT(result.tickets.size(), greedy.tickets.size());
    EXPECT_TRUE(Proved(result.tickets, 12, 6));
    EXPECT_EQ(wheelgen::FindFourIfFiveWheel(request, 20'000, 3000).tickets, result.tickets);
}

}  // namespace
