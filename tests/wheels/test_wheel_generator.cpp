// The generator: repeatable from its seed, and its files read back by the checker as the
// program would read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/CoveringSearch.h"
#include "wheelgen/GroupedSearch.h"
#include "wheelgen/OrbitSolver.h"
#include "wheelgen/WheelFiles.h"

namespace {

wheelgen::SearchRequest Request(int v, int k, int t, int target, std::uint64_t seed) {
    return wheelfixture::Request(v, k, t, target, 200000, seed);
}

TEST(WheelGenerator, TheSameSeedGivesTheSamePatternFile) {
    // 12 numbers in Pick 5 needing 3: the greedy start is above 29, so the search runs.
    const wheelgen::SearchRequest request = Request(12, 5, 3, 29, 7);
    const wheelgen::SearchResult first = wheelgen::FindWheel(request);
    const wheelgen::SearchResult second = wheelgen::FindWheel(request);
    EXPECT_GT(first.greedySize, static_cast<int>(first.tickets.size()));
    EXPECT_EQ(wheelgen::PatternText(first.tickets), wheelgen::PatternText(second.tickets));
}

TEST(WheelGenerator, FoundWheelsPassTheCheck) {
    struct Case {
        int v, k, t, target;
    };
    const Case cases[] = {{7, 3, 2, 7}, {12, 6, 3, 15}, {10, 5, 4, 51}, {11, 4, 2, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE("C(" + std::to_string(c.v) + "," + std::to_string(c.k) + "," +
                     std::to_string(c.t) + ")");
        const wheelgen::SearchResult result =
            wheelgen::FindWheel(Request(c.v, c.k, c.t, c.target, 1));
        const std::string text = wheelgen::PatternText(result.tickets);
        const int count = static_cast<int>(result.tickets.size());
        const std::vector<std::vector<int>> tickets = wheelcheck::ParsePattern(text, count, c.k);
        EXPECT_EQ(wheelcheck::TicketFault(tickets, c.v, c.k), "");
        EXPECT_TRUE(wheelcheck::CoversEvery(tickets, c.v, c.t));
        EXPECT_LE(count, result.greedySize);
    }
}

TEST(WheelGenerator, TheSymmetricSearchFindsAProvedWheelBelowItsBoundRepeatably) {
    // 13 numbers in Pick 6 needing 3: the best known is 21, the greedy start far above.
    wheelgen::SearchRequest request = Request(13, 6, 3, 21, 5);
    request.stepBudget = 300'000;
    const wheelgen::SearchResult first = wheelgen::FindSymmetricWheel(request, 26);
    const wheelgen::SearchResult second = wheelgen::FindSymmetricWheel(request, 26);
    ASSERT_FALSE(first.tickets.empty());
    EXPECT_LT(first.tickets.size(), 26u);
    EXPECT_EQ(wheelgen::PatternText(first.tickets), wheelgen::PatternText(second.tickets));
    const int count = static_cast<int>(first.tickets.size());
    const std::vector<std::vector<int>> tickets =
        wheelcheck::ParsePattern(wheelgen::PatternText(first.tickets), count, 6);
    EXPECT_EQ(wheelcheck::TicketFault(tickets, 13, 6), "");
    EXPECT_TRUE(wheelcheck::CoversEvery(tickets, 13, 3));
}

TEST(WheelGenerator, TheSymmetricSearchTakesOverWhenThePlainOneStopsAboveTheTarget) {
    // With no plain steps the greedy start of 13 numbers in Pick 6 needing 3 is left.
    wheelgen::SearchRequest request = Request(13, 6, 3, 21, 3);
    request.stepBudget = 1;
    const wheelgen::SearchResult plain = wheelgen::FindWheel(request);
    request.symmetryBudget = 300'000;
    const wheelgen::SearchResult both = wheelgen::FindWheel(request);
    EXPECT_LT(both.tickets.size(), plain.tickets.size());
    EXPECT_GT(both.stepsUsed, plain.stepsUsed);
    const int count = static_cast<int>(both.tickets.size());
    const std::vector<std::vector<int>> tickets =
        wheelcheck::ParsePattern(wheelgen::PatternText(both.tickets), count, 6);
    EXPECT_EQ(wheelcheck::TicketFault(tickets, 13, 6), "");
    EXPECT_TRUE(wheelcheck::CoversEvery(tickets, 13, 3));
}

using wheelfixture::ReadBack;

TEST(WheelGenerator, LotteryWheelsPassTheCheckAndRepeat) {
    struct Case {
        int v, k, t, m, target;
    };
    // clang-format off
    const Case cases[] = {
        {12, 5, 3, 4, 10},
        {13, 6, 4, 5, 21},
        {11, 6, 5, 6, 22},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t) + " if " + std::to_string(c.m) + " on " +
                     std::to_string(c.v) + " in Pick " + std::to_string(c.k));
        wheelgen::SearchRequest request = Request(c.v, c.k, c.t, c.target, 3);
        request.drawn = c.m;
        const wheelgen::SearchResult result = wheelgen::FindWheel(request);
        const std::vector<std::vector<int>> tickets = ReadBack(result.tickets, c.k);
        EXPECT_EQ(wheelcheck::TicketFault(tickets, c.v, c.k), "");
        EXPECT_TRUE(wheelcheck::MeetsEvery(tickets, c.v, c.m, c.t));
        EXPECT_LT(static_cast<int>(tickets.size()), result.greedySize);
        // Weaker than the covering, so smaller than any covering could be.
        EXPECT_FALSE(wheelcheck::CoversEvery(tickets, c.v, c.t));
        EXPECT_EQ(wheelgen::PatternText(wheelgen::FindWheel(request).tickets),
                  wheelgen::PatternText(result.tickets));
    }
}

TEST(WheelGenerator, NumbersPast32AreSearchedFromASampledGreedyStart) {
    // C(40, 5) tickets are too many to try each; the sample still reaches every draw.
    const std::vector<wheelgen::TicketMask> greedy = wheelgen::GreedyWheel(40, 5, 2, 3, 8);
    const std::vector<std::vector<int>> tickets = ReadBack(greedy, 5);
    EXPECT_EQ(wheelcheck::TicketFault(tickets, 40, 5), "");
    EXPECT_TRUE(wheelcheck::MeetsEvery(tickets, 40, 3, 2));
    wheelgen::TicketMask used = 0;
    for (wheelgen::TicketMask ticket : greedy)
        used |= ticket;
    EXPECT_EQ(std::popcount(used), 40);
    EXPECT_EQ(wheelgen::GreedyWheel(40, 5, 2, 3, 8), greedy);
}

TEST(WheelGenerator, ASearchFromAGivenWheelKeepsOrShrinksIt) {
    wheelgen::SearchRequest request = Request(14, 6, 4, 5, 14);
    request.drawn = 5;
    request.start = wheelgen::GreedyWheel(14, 6, 4, 5, 2);
    const wheelgen::SearchResult result = wheelgen::FindWheel(request);
    EXPECT_EQ(result.greedySize, static_cast<int>(request.start.size()));
    EXPECT_LT(result.tickets.size(), request.start.size());
    EXPECT_TRUE(wheelcheck::MeetsEvery(ReadBack(result.tickets, 6), 14, 5, 4));
}

TEST(WheelGenerator, ASearchForTheTicketsOfSomeDrawsAloneLeavesTheOthersOut) {
    // Only the triples within the first 8 of 12 numbers: the tickets may stay there, and a
    // wheel of a single ticket (the 8 numbers on a ticket of 8) is searched no further.
    wheelgen::SearchRequest request = Request(12, 8, 3, 0, 4);
    const wheelgen::TicketMask firstEight = 0xff;
    request.needed = [&](wheelgen::TicketMask s) { return (s & ~firstEight) == 0; };
    const wheelgen::SearchResult result = wheelgen::FindWheel(request);
    ASSERT_EQ(result.tickets.size(), 1u);
    EXPECT_EQ(result.tickets[0], firstEight);
    // The greedy step completes a wheel begun elsewhere and keeps what it was given.
    const std::vector<wheelgen::TicketMask> begun = {0x3f};
    const std::vector<wheelgen::TicketMask> whole =
        wheelgen::GreedyWheel(10, 6, 3, 3, 1, {}, begun);
    EXPECT_EQ(whole.front(), begun.front());
    EXPECT_TRUE(wheelcheck::CoversEvery(ReadBack(whole, 6), 10, 3));
}

// Every triple of the two groups with at least two in the second one is on a ticket.
bool HoldsTheTriplesOfTwoGroups(const std::vector<wheelgen::TicketMask>& tickets, int before,
                                int group) {
    const int v = before + group;
    for (int a = 0; a < v; ++a)
        for (int b = a + 1; b < v; ++b)
            for (int c = b + 1; c < v; ++c) {
                if ((b >= before) + (c >= before) + (a >= before) < 2) continue;
                const wheelgen::TicketMask triple = (1ULL << a) | (1ULL << b) | (1ULL << c);
                if (std::none_of(tickets.begin(), tickets.end(),
                                 [&](wheelgen::TicketMask t) { return (t & triple) == triple; }))
                    return false;
            }
    return true;
}

TEST(WheelGenerator, ThreeIfFourWheelsAreBuiltFromThreeGroups) {
    // 13 numbers before 13: each number joined to the 13 lines of the plane of order 3 holds
    // every triple with one number before and gives 169 tickets of 5, with nothing to add.
    const std::vector<wheelgen::TicketMask> plane = wheelgen::TwoGroupPart(13, 13, 5, 1, 400000);
    EXPECT_EQ(plane.size(), 169u);
    EXPECT_TRUE(HoldsTheTriplesOfTwoGroups(plane, 13, 13));
    struct Case {
        int before, group, k;
    };
    // clang-format off
    const Case parts[] = {
        {6, 6, 5},   // sets of one and two numbers before cost the same
        {7, 6, 6},   // blocks of 4 and 5 on the group
        {5, 4, 6},   // a ticket needs two of the group before at least
    };
    // clang-format on
    for (const Case& c : parts) {
        SCOPED_TRACE(std::to_string(c.before) + " before " + std::to_string(c.group));
        const std::vector<wheelgen::TicketMask> tickets =
            wheelgen::TwoGroupPart(c.before, c.group, c.k, 2, 200000);
        EXPECT_TRUE(HoldsTheTriplesOfTwoGroups(tickets, c.before, c.group));
        for (wheelgen::TicketMask ticket : tickets)
            EXPECT_EQ(std::popcount(ticket), c.k);
        EXPECT_EQ(wheelgen::TwoGroupPart(c.before, c.group, c.k, 2, 200000), tickets);
    }
    // The whole wheel, proved by the checker, far below the covering of the same numbers.
    wheelgen::SearchRequest request = Request(20, 5, 3, 0, 6);
    request.drawn = 4;
    request.stepBudget = 100000;
    const wheelgen::SearchResult wheel = wheelgen::FindGroupedWheel(request);
    const std::vector<std::vector<int>> tickets = ReadBack(wheel.tickets, 5);
    EXPECT_EQ(wheelcheck::TicketFault(tickets, 20, 5), "");
    EXPECT_TRUE(wheelcheck::MeetsEvery(tickets, 20, 4, 3));
    EXPECT_LE(wheel.tickets.size(), static_cast<std::size_t>(wheel.greedySize));
    EXPECT_LT(wheel.tickets.size(), 100u);
    EXPECT_EQ(wheelgen::FindGroupedWheel(request).tickets, wheel.tickets);
    // Too few numbers in two groups for a ticket of 7: no such wheel.
    request.pickSize = 7;
    request.numbers = 10;
    EXPECT_TRUE(wheelgen::FindGroupedWheel(request).tickets.empty());
}

TEST(WheelGenerator, CandidateGroupsPermuteTheNumbersAndSplitTheTicketsIntoOrbits) {
    for (int v : {11, 13, 16, 20}) {
        for (const wheelgen::Group& group : wheelgen::CandidateGroups(v)) {
            SCOPED_TRACE(group.name + " on " + std::to_string(v));
            ASSERT_FALSE(group.generators.empty());
            ASSERT_GT(group.order, 0u);
            for (std::vector<int> image : group.generators) {
                ASSERT_EQ(image.size(), static_cast<std::size_t>(v));
                std::sort(image.begin(), image.end());
                for (int i = 0; i < v; ++i)
                    ASSERT_EQ(image[i], i);
            }
            // An orbit's size divides the order of the group.
            const wheelgen::OrbitProblem triples =
                wheelgen::BuildOrbitProblem(v, 3, 3, 3, group, 100000);
            ASSERT_FALSE(triples.orbitSizes.empty());
            for (std::uint32_t size : triples.orbitSizes)
                ASSERT_EQ(group.order % size, 0u) << size;
        }
    }
    // x -> ax + b modulo 11 for every a: orbits of the 462 tickets of 6 that hold them all once.
    const std::vector<wheelgen::Group> groups = wheelgen::CandidateGroups(11);
    ASSERT_FALSE(groups.empty());
    const wheelgen::OrbitProblem problem = wheelgen::BuildOrbitProblem(11, 6, 5, 6, groups[0], 50);
    ASSERT_FALSE(problem.orbitSizes.empty());
    std::uint32_t total = 0;
    std::vector<wheelgen::TicketMask> all;
    for (std::size_t o = 0; o < problem.orbitSizes.size(); ++o) {
        const std::vector<wheelgen::TicketMask> members = wheelgen::OrbitTickets(problem, o);
        EXPECT_EQ(members.size(), problem.orbitSizes[o]);
        all.insert(all.end(), members.begin(), members.end());
        total += problem.orbitSizes[o];
    }
    EXPECT_EQ(total, 462u);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // Too many orbits for the limit: no problem at all.
    EXPECT_TRUE(wheelgen::BuildOrbitProblem(11, 6, 5, 6, groups[0], 2).orbitSizes.empty());
    const std::string lp = wheelgen::LpText(problem);
    EXPECT_NE(lp.find("Minimize"), std::string::npos);
    EXPECT_NE(lp.find("Binary"), std::string::npos);
}

TEST(WheelGenerator, TheSolverFindsTheSmallestWheelAGroupLeavesUnchanged) {
    if (!wheelgen::SolverAvailable()) GTEST_SKIP() << "cbc is not installed";
    const std::string stem = testing::TempDir() + "wheelgen-solver";
    // Under x -> x + 1 modulo 7 the pairs fall into 3 orbits, each met by one orbit of
    // lines: the 7 lines of the Fano plane, every pair on one of them.
    std::vector<int> shift(7);
    for (int x = 0; x < 7; ++x)
        shift[x] = (x + 1) % 7;
    const wheelgen::OrbitProblem fano =
        wheelgen::BuildOrbitProblem(7, 3, 2, 2, {"x -> x + 1", {shift}, 7}, 100);
    const std::vector<wheelgen::TicketMask> lines =
        wheelgen::SolveOrbitProblem(fano, 100, 100, stem);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(wheelcheck::CoversEvery(ReadBack(lines, 3), 7, 2));
    // Only wheels below the bound are returned.
    EXPECT_TRUE(wheelgen::SolveOrbitProblem(fano, 7, 100, stem).empty());
    // 5 if 6 on 11 numbers in Pick 6 at the best known 22 tickets.
    const wheelgen::OrbitProblem lottery =
        wheelgen::BuildOrbitProblem(11, 6, 5, 6, wheelgen::CandidateGroups(11)[0], 100);
    const std::vector<wheelgen::TicketMask> wheel =
        wheelgen::SolveOrbitProblem(lottery, 100, 100, stem);
    EXPECT_EQ(wheel.size(), 22u);
    EXPECT_TRUE(wheelcheck::MeetsEvery(ReadBack(wheel, 6), 11, 6, 5));
}

TEST(WheelGenerator, DirectoryTextReadsBackEntryByEntry) {
    std::vector<wheelgen::ShippedWheel> wheels = {
        {"W12-3", 12, 15, "12 numbers, 15 tickets", "Guarantee: 3 if 3 of your 12 are drawn"},
        {"W7-2", 7, 7, "plain", "two, with a comma"},
    };
    const wheelcheck::Directory directory =
        wheelcheck::ParseDirectory(wheelgen::DirectoryText(wheels));
    EXPECT_EQ(directory.header, 2);
    ASSERT_EQ(directory.entries.size(), 2u);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        EXPECT_EQ(directory.entries[i].name, wheels[i].name);
        EXPECT_EQ(directory.entries[i].size, wheels[i].numbers);
        EXPECT_EQ(directory.entries[i].ticketCount, wheels[i].ticketCount);
        EXPECT_EQ(directory.entries[i].line1, wheels[i].line1);
        EXPECT_EQ(directory.entries[i].line2, wheels[i].line2);
    }
    wheels[0].line2 = "a \"quoted\" word";
    EXPECT_THROW(wheelgen::DirectoryText(wheels), std::invalid_argument);
}

TEST(WheelGenerator, FileNamesFollowThePickSize) {
    EXPECT_EQ(wheelgen::WheelName(12, 3), "W12-3");
    EXPECT_EQ(wheelgen::WheelName(12, 3, 3), "W12-3");
    EXPECT_EQ(wheelgen::WheelName(16, 4, 5), "W16-4IF5");
    EXPECT_EQ(wheelgen::WheelName(30, 5, 6).size(), 8u);
    EXPECT_EQ(wheelgen::PatternFileName("W12-3", 6), "W12-3.6WL");
    EXPECT_EQ(wheelgen::DirectoryFileName(6), "WHEELS-6.DAT");
}

}  // namespace
