// The maps x -> a x^2 of the field of 2^n elements on 2^n + 1 numbers, and the covering the
// group of order 60 on 17 numbers gives, proved by the checker.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <set>
#include <string>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/FieldLineGroups.h"
#include "wheelgen/WheelFiles.h"

namespace {

using wheelfixture::Closure;
using wheelfixture::Permutation;

TEST(FieldLineGroups, EachGroupIsMultipliersOfOneOrderWithTheSquaringsOfTheField) {
    struct Case {
        int numbers;
        std::vector<int> orders;  // of the multipliers, largest first
    };
    const Case cases[] = {{17, {15, 5}}, {9, {7}}, {33, {31}}, {16, {}}, {18, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numbers) + " numbers");
        const std::vector<wheelgen::Group> groups = wheelgen::FieldLineGroups(c.numbers);
        ASSERT_EQ(groups.size(), c.orders.size());
        const int size = c.numbers - 1;
        const int degree = std::bit_width(static_cast<unsigned>(size)) - 1;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            SCOPED_TRACE(groups[g].name);
            const std::vector<Permutation>& generators = groups[g].generators;
            ASSERT_EQ(generators.size(), 2u);
            for (const Permutation& p : generators) {
                ASSERT_EQ(static_cast<int>(p.size()), c.numbers);
                EXPECT_EQ(std::set<int>(p.begin(), p.end()).size(), p.size());
                // 0 and infinity stay, and the sum of the field (exclusive or) is kept.
                EXPECT_EQ(p[0], 0);
                EXPECT_EQ(p[size], size);
                for (int x = 0; x < size; ++x)
                    for (int y = 0; y < size; ++y)
                        ASSERT_EQ(p[x ^ y], p[x] ^ p[y]) << x << " " << y;
            }
            // The multiplier moves 1 round a cycle of its order; the squarings repeat after n.
            int cycle = 1;
            for (int x = generators[0][1]; x != 1; x = generators[0][x])
                ++cycle;
            EXPECT_EQ(cycle, c.orders[g]);
            EXPECT_EQ(groups[g].order, static_cast<std::uint64_t>(c.orders[g] * degree));
            EXPECT_EQ(Closure(generators).size(), groups[g].order);
        }
    }
}

TEST(FieldLineGroups, TheGroupOfOrderSixtyGivesAProvedCoveringOfSeventeenNumbersInPickFive) {
    // 120 ticket orbits; the solver's smallest union of them holds every 4 of the 17 numbers.
    if (!wheelgen::SolverAvailable()) GTEST_SKIP() << "cbc is not installed";
    const wheelgen::Group group = wheelgen::FieldLineGroups(17).front();
    const wheelgen::OrbitProblem problem = wheelgen::BuildOrbitProblem(17, 5, 4, 4, group, 800);
    ASSERT_EQ(problem.orbitSizes.size(), 120u);
    const std::vector<wheelgen::TicketMask> tickets = wheelgen::SolveOrbitProblem(
        problem, 600, 200, (std::filesystem::temp_directory_path() / "field-line-test").string());
    EXPECT_EQ(tickets.size(), 518u);
    const std::vector<std::vector<int>> indices = wheelgen::TicketIndices(tickets);
    EXPECT_EQ(wheelcheck::TicketFault(indices, 17, 5), "");
    EXPECT_TRUE(wheelcheck::CoversEvery(indices, 17, 4));
}

}  // namespace
