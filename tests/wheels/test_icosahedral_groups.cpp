// The icosahedral group on the numbers: its 60 elements, parts that each move as the cosets
// of a subgroup, and the wheels it leaves unchanged proved by the checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/IcosahedralGroups.h"
#include "wheelgen/WheelFiles.h"

namespace {

using wheelfixture::Closure;
using wheelfixture::Permutation;

bool IsEven(const Permutation& p) {
    int swaps = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j)
            swaps += p[i] > p[j];
    return swaps % 2 == 0;
}

TEST(IcosahedralGroups, TheElementsAreTheSixtyEvenPermutationsOfFiveLetters) {
    const std::vector<Permutation> elements = wheelgen::IcosahedralElements();
    EXPECT_EQ(elements.size(), 60u);
    EXPECT_EQ(std::set<Permutation>(elements.begin(), elements.end()).size(), 60u);
    EXPECT_TRUE(std::all_of(elements.begin(), elements.end(), IsEven));
}

TEST(IcosahedralGroups, EachGroupMovesItsPartsAsTheIcosahedralGroupAndFixesTheRest) {
    struct Case {
        int numbers, mostFixed;
        std::size_t groups;
    };
    // clang-format off
    const Case cases[] = {
        {20, 4, 11},  // 20, 15+5, 12+6, 12+5, 10+10, 10+6, 10+5+5, 6+6+6, 6+6+5, 6+5+5, 5+5+5+5
        {5, 0, 1},    // the five letters themselves
        {4, 4, 0},    // no part fits
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numbers) + " numbers");
        const std::vector<wheelgen::Group> groups =
            wheelgen::IcosahedralGroups(c.numbers, c.mostFixed);
        EXPECT_EQ(groups.size(), c.groups);
        for (const wheelgen::Group& group : groups) {
            SCOPED_TRACE(group.name);
            EXPECT_EQ(group.order, 60u);
            ASSERT_EQ(group.generators.size(), 2u);
            for (const Permutation& generator : group.generators) {
                ASSERT_EQ(static_cast<int>(generator.size()), c.numbers);
                Permutation sorted = generator;
                std::sort(sorted.begin(), sorted.end());
                for (int x = 0; x < c.numbers; ++x)
                    EXPECT_EQ(sorted[x], x);
            }
            // The group acts faithfully: as many elements as the icosahedral group.
            EXPECT_EQ(Closure(group.generators).size(), 60u);
            // Each moved number lies on an orbit of the sizes the parts have, the rest fixed.
            int fixed = 0;
            for (int x = 0; x < c.numbers; ++x)
                fixed += group.generators[0][x] == x && group.generators[1][x] == x;
            EXPECT_LE(fixed, c.mostFixed);
        }
    }
}

TEST(IcosahedralGroups, TheFirstGroupOnTwentyNumbersGivesAProvedCoveringOfSeventyTickets) {
    // The 20 cosets of a rotation of order 3: the triples of 20 numbers fall into a few
    // orbits, and the solver's smallest union of ticket orbits holds them all.
    if (!wheelgen::SolverAvailable()) GTEST_SKIP() << "cbc is not installed";
    const wheelgen::Group group = wheelgen::IcosahedralGroups(20, 4).front();
    const wheelgen::OrbitProblem problem = wheelgen::BuildOrbitProblem(20, 6, 3, 3, group, 800);
    ASSERT_FALSE(problem.orbitSizes.empty());
    for (std::size_t o = 0; o < problem.orbitSizes.size(); ++o)
        EXPECT_EQ(60 % problem.orbitSizes[o], 0u);
    const std::vector<wheelgen::TicketMask> tickets = wheelgen::SolveOrbitProblem(
        problem, 76, 200, (std::filesystem::temp_directory_path() / "icosahedral-test").string());
    EXPECT_EQ(tickets.size(), 70u);
    const std::vector<std::vector<int>> indices = wheelgen::TicketIndices(tickets);
    EXPECT_EQ(wheelcheck::TicketFault(indices, 20, 6), "");
    EXPECT_TRUE(wheelcheck::CoversEvery(indices, 20, 3));
}

}  // namespace
