// The generator: repeatable from its seed, and its files read back by the checker as the
// program would read them.
#include <gtest/gtest.h>

#include "wheelcheck/WheelCheck.h"
#include "wheelgen/CoveringSearch.h"
#include "wheelgen/WheelFiles.h"

namespace {

wheelgen::SearchRequest Request(int v, int k, int t, int target, std::uint64_t seed) {
    wheelgen::SearchRequest request;
    request.numbers = v;
    request.pickSize = k;
    request.guarantee = t;
    request.target = target;
    request.seed = seed;
    request.stepBudget = 200000;
    return request;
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
    EXPECT_EQ(wheelgen::PatternFileName("W12-3", 6), "W12-3.6WL");
    EXPECT_EQ(wheelgen::DirectoryFileName(6), "WHEELS-6.DAT");
}

}  // namespace
