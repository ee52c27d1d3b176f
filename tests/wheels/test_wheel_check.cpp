// The checker itself: it must read the files as the program does and catch every kind of
// faulty wheel, or the proofs of the shipped wheels mean nothing.
#include <gtest/gtest.h>

#include "wheelcheck/WheelCheck.h"

namespace {

using wheelcheck::CoversEvery;
using wheelcheck::GuaranteeTable;
using Tickets = std::vector<std::vector<int>>;

// The seven lines of the Fano plane: every pair of 1..7 on exactly one ticket of 3.
const Tickets kFano = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};

TEST(WheelCheck, DirectoryItemsFollowTheSequentialFileRules) {
    const wheelcheck::Directory directory = wheelcheck::ParseDirectory(
        "2\r\nW7-2, 7 ,7,\"7 numbers, 7 tickets\",\"Guarantee: 2\"\r\n"
        "  W8\n8\n14\nplain text, no quotes\n");
    EXPECT_EQ(directory.header, 2);
    ASSERT_EQ(directory.entries.size(), 2u);
    EXPECT_EQ(directory.entries[0].name, "W7-2");
    EXPECT_EQ(directory.entries[0].size, 7);
    EXPECT_EQ(directory.entries[0].ticketCount, 7);
    EXPECT_EQ(directory.entries[0].line1, "7 numbers, 7 tickets");
    EXPECT_EQ(directory.entries[0].line2, "Guarantee: 2");
    EXPECT_EQ(directory.entries[1].name, "W8");
    EXPECT_EQ(directory.entries[1].line1, "plain text");
    EXPECT_EQ(directory.entries[1].line2, "no quotes");
}

TEST(WheelCheck, DirectoryCutShortInAWheelIsRefused) {
    EXPECT_THROW(wheelcheck::ParseDirectory("1\nW7-2,7,7,\"first line\"\n"), wheelcheck::CutShort);
}

TEST(WheelCheck, PatternReadsOnlyTheTicketsItNeedsAndRefusesTooFew) {
    EXPECT_EQ(wheelcheck::ParsePattern("1 2,3\n4 5 6 7\n", 2, 3), (Tickets{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_THROW(wheelcheck::ParsePattern("1 2 3\n4 5\n", 2, 3), wheelcheck::CutShort);
}

TEST(WheelCheck, TicketFaultsAreNamed) {
    struct Case {
        Tickets tickets;
        int size;
        const char* fault;
    };
    const Case cases[] = {
        {{{1, 2, 3}}, 3, ""},
        {{{1, 2, 4}}, 3, "ticket 1 names number 4 of 3"},
        {{{1, 2, 3}, {0, 1, 2}}, 3, "ticket 2 names number 0 of 3"},
        {{{1, 2, 2}}, 3, "ticket 1 repeats a number"},
        {{{1, 2}}, 3, "ticket 1 is not a full ticket"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheelcheck::TicketFault(c.tickets, c.size, 3), c.fault) << c.fault;
}

TEST(WheelCheck, CoverageFailsWhenAnyTicketOfAnExactWheelIsMissing) {
    EXPECT_TRUE(CoversEvery(kFano, 7, 2));
    EXPECT_FALSE(CoversEvery(kFano, 7, 3));
    // Each pair lies on one ticket only, so every ticket is needed.
    for (std::size_t gone = 0; gone < kFano.size(); ++gone) {
        Tickets fewer = kFano;
        fewer.erase(fewer.begin() + static_cast<long>(gone));
        EXPECT_FALSE(CoversEvery(fewer, 7, 2)) << "without ticket " << gone + 1;
    }
}

TEST(WheelCheck, GuaranteeTableHoldsTheLeastBestMatchPerCountDrawn) {
    // Fano: any 3 drawn numbers share a ticket with 2 of them, and a line gives 3.
    EXPECT_EQ(GuaranteeTable(kFano, 7, 3), (std::vector<int>{0, 1, 2, 2}));
    // One ticket of 1..4 out of 6 numbers: drawing 5 and 6 matches nothing.
    EXPECT_EQ(GuaranteeTable({{1, 2, 3, 4}}, 6, 4), (std::vector<int>{0, 0, 0, 1, 2}));
    EXPECT_EQ(wheelcheck::Strength({0, 1, 2, 2}), 2);
    EXPECT_EQ(wheelcheck::Strength({0, 0, 0, 1, 2}), 0);
}

TEST(WheelCheck, GuaranteeLineNamesEachCountWhereTheGuaranteeRises) {
    EXPECT_EQ(wheelcheck::GuaranteeLine(12, {0, 1, 2, 3, 3, 4, 4}),
              "Guarantee: 3 if 3 of your 12 are drawn, 4 if 5");
    EXPECT_EQ(wheelcheck::GuaranteeLine(7, {0, 1, 2, 2}), "Guarantee: 2 if 2 of your 7 are drawn");
}

TEST(WheelCheck, ReferenceTableSkipsCommentsAndHeader) {
    const std::vector<wheelcheck::ReferenceRow> rows = wheelcheck::ParseReferenceTable(
        "# source\nk,t,v,best_known,lower_bound\n6,3,12,15,15\r\n5,4,10,51,50\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].pickSize, 5);
    EXPECT_EQ(rows[1].guarantee, 4);
    EXPECT_EQ(rows[1].numbers, 10);
    EXPECT_EQ(rows[1].bestKnown, 51);
    EXPECT_EQ(rows[1].lowerBound, 50);
    EXPECT_THROW(wheelcheck::ParseReferenceTable("k,t,v\n6;3;12\n"), std::runtime_error);
}

}  // namespace
