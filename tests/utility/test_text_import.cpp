/*
 * Checks how free text becomes tickets, at two levels. The scan cases feed a string to
 * TicketTextScan in blocks of a chosen size, take the count from Finish and read that many rows
 * out of the TicketStore, so a result that depends on where a block ends shows as a difference.
 * The later tests go through ReadTicketText and the Rig's files, where a block limit and planned
 * failures show when reading stops and whether a reader stays open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Rig.h"
#include "utility/TextImport.h"

namespace {

using Tickets = std::vector<std::vector<int>>;

// One row of the scan table. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores; expected is in file order, and empty when no line gives
// a ticket.
struct ScanCase {
    std::string name;
    std::string text;
    int pickSize;
    Tickets expected;
};

const Tickets kOneToSix{{1, 2, 3, 4, 5, 6}};

// clang-format off
const std::vector<ScanCase> kScanCases{
    {"CommasAndBlanksNumberBeyondPickIgnored", "1,2,3,4,5,6\r\n7 8 9 10 11 12 13\r\n", 6,
     {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}},
    {"AboveNinetyNineGivesUpTheLine", "1,2,3,4,5,123\r\n", 6, {}},
    {"FourCharactersGiveUpTheLine", "0001,2,3,4,5,6\r\n", 6, {}},
    {"LeadingZeroIsRead", "01,2,3,4,5,6\r\n", 6, kOneToSix},
    {"ThreeCharactersUpToNinetyNine", "099,2,3,4,5,6\r\n", 6, {{99, 2, 3, 4, 5, 6}}},
    {"CapitalLettersAreTheirPlace", "A B C D E F\r\n", 6, kOneToSix},
    {"LetterEndsANumberAndIsDropped", "12A3 4 5 6 7\r\n", 6, {{12, 3, 4, 5, 6, 7}}},
    {"LetterIsANumberOfItsOwn", "ZZ3 YX1\r\n", 6, {{26, 26, 3, 25, 24, 1}}},
    {"SmallLettersAndPunctuationSeparate", "a1b2c3;4.5(6)\r\n", 6, kOneToSix},
    {"ShortLastLineIsNotCounted", "1,2,3,4,5,6\r\n7,8,9", 6, kOneToSix},
    {"LastLineWithoutLineEndCounts", "1,2,3,4,5,6\r\n7,8,9,10,11,12", 6,
     {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}},
    {"ShortLineIsFilledAgainByTheNext", "1 2 3\r\n4 5 6 7 8 9\r\n", 6, {{4, 5, 6, 7, 8, 9}}},
    {"GivenUpLineIsFilledAgainByTheNext", "1 2 3 4 5 100\r\n9 8 7 6 5 4\r\n", 6,
     {{9, 8, 7, 6, 5, 4}}},
    {"NumberDoesNotRunOverALineEnd", "1 2 3 4 5\r\n6\r\n", 6, {}},
    {"LineFeedOnly", "1 2 3 4 5 6\n7 8 9 10 11 12\n", 6, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}},
    {"CarriageReturnOnly", "1 2 3 4 5 6\r7 8 9 10 11 12\r", 6,
     {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}},
    {"MixedLineEndsAndEmptyLines", "\r\n\n1 2 3\r\r\n4 5 6 7 8 9\n\r10 11 12 13 14 15", 6,
     {{4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15}}},
    {"NotRangeCheckedSortedNorUnique", "49 0 0 7 99 1\r\n", 6, {{49, 0, 0, 7, 99, 1}}},
    {"PickThree", "1 2 3 4\r\n5 6\r\n", 3, {{1, 2, 3}}},
    {"PickSeven", "1 2 3 4 5 6 7 8\r\n", 7, {{1, 2, 3, 4, 5, 6, 7}}},
    {"EmptyFile", "", 6, {}},
};
// clang-format on

// A binary file: NUL bytes, bytes above 127, control codes, a long stretch
// without a line end. By the scan rules: E L F, 12, 34 and 99 fill the
// first line; the second holds 1 to 6 between NULs and ends at the end of
// the file; the third has three numbers only.
std::string BinaryFile() {
    // The lengths are given because the text holds NULs, at which a plain literal would end: 1 + 3
    // + 6 = 10 bytes here. The literals are cut into pieces because a hex escape takes in the hex
    // digits after it, so \x7f directly before E would be read as a longer number.
    std::string b(
        "\x7f"
        "ELF\x02\x01\x01\x00\x00\x00",
        10);
    b += std::string(
        "\xff\xfe"
        "12\x00"
        "34\x00\x00"
        "99\x80\x81",
        13);
    b += "\n";
    b += std::string(5000, '\0');
    b += std::string(
        "1\x00"
        "2\x00"
        "3\x00"
        "4\x00"
        "5\x00"
        "6\x1a\xff",
        13);
    b += "\r";
    b += std::string(
        "\x00"
        "7\x00"
        "8\x00"
        "9",
        6);
    return b;
}

Tickets Completed(const TicketStore& s, int count, int pick) {
    Tickets out;
    for (int t = 1; t <= count; ++t) {
        std::vector<int> ticket;
        for (int k = 1; k <= pick; ++k)
            ticket.push_back(s.At(t, k));
        out.push_back(ticket);
    }
    return out;
}

// Scans the text fed in blocks of the given size.
Tickets Scan(const std::string& text, int pick, std::size_t block, TicketStore& store) {
    TicketTextScan scan(store, pick);
    // Empty text gives no Feed at all, just Finish. Otherwise the last block is cut to what is
    // left: 14 characters in blocks of 3 give four of 3 and one of 2. A false from Feed ends the
    // loop early.
    for (std::size_t at = 0; at < text.size(); at += block)
        if (!scan.Feed(text.data() + at, std::min(block, text.size() - at))) break;
    return Completed(store, scan.Finish(), pick);
}

class TicketTextCases : public ::testing::TestWithParam<ScanCase> {};

// However the file is split into blocks (even between a CR and its LF),
// the tickets are the same.
TEST_P(TicketTextCases, GiveTheTicketsOfTheScanRules) {
    const ScanCase& c = GetParam();
    for (std::size_t block :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, c.text.size() + 1}) {
        TicketStore store;
        EXPECT_EQ(Scan(c.text, c.pickSize, block, store), c.expected) << "blocks of " << block;
        // Nothing of an unfinished ticket stays behind.
        const int after = static_cast<int>(c.expected.size()) + 1;
        for (int k = 1; k <= kMaxPick; ++k)
            EXPECT_EQ(store.At(after, k), 0) << "position " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(TicketText, TicketTextCases, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return info.param.name; });

TEST(TicketText, BinaryFileGivesWhatTheScanRulesFind) {
    for (std::size_t block : {std::size_t{1}, std::size_t{64}, std::size_t{65536}}) {
        TicketStore store;
        EXPECT_EQ(Scan(BinaryFile(), 6, block, store),
                  (Tickets{{5, 12, 6, 12, 34, 99}, {1, 2, 3, 4, 5, 6}}))
            << "blocks of " << block;
    }
}

TEST(TicketText, TheTableIsClearedFirst) {
    TicketStore store;
    // Filling the table gives the zeros below their meaning: a fresh store could hold them without
    // the scan clearing anything.
    for (std::int16_t& v : store.tickets)
        v = 77;
    EXPECT_EQ(Scan("1 2 3 4 5 6\n", 6, 100, store), kOneToSix);
    for (int t = 2; t <= kMaxTickets; ++t)
        ASSERT_EQ(store.At(t, 1), 0) << "ticket " << t;
    EXPECT_EQ(store.At(1, 7), 0);
}

// A file of lines "1 2 3 4 5 6".
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "1 2 3 4 5 6\r\n";
    return text;
}

TEST(ReadTicketText, StopsReadingOnceAThousandTicketsAreComplete) {
    Rig r;
    const std::string text = Lines(5000);
    r.files.Put("MANY.TXT", text);
    // A line is 13 bytes with its line end, so 1000 tickets take 13,000 bytes, or 13 of these
    // blocks, out of 65,000 in the file.
    r.files.blockLimit = 1000;
    EXPECT_EQ(ReadTicketText(r.p, "MANY.TXT"), 1000);
    EXPECT_EQ(r.p.store.At(1000, 6), 6);
    // Ticket 1000 ends in the 13th block; nothing after that one is read.
    EXPECT_LE(r.files.bytesRead, 13000u);
    EXPECT_EQ(r.files.OpenReaders(), 0);
}

TEST(ReadTicketText, ReadsTheWholeFileInBlocks) {
    Rig r;
    // Ticket 1000 has to come from the last line, which has no line end, so the count needs the
    // file read to its end. The short line and the x's before it give nothing. Blocks of 333 bytes
    // cut inside the 13-byte lines.
    r.files.Put("SOME.TXT",
                Lines(999) + "x\r\n1 2 3\r\n" + std::string(30000, 'x') + "\n7 8 9 10 11 12");
    r.files.blockLimit = 333;
    EXPECT_EQ(ReadTicketText(r.p, "SOME.TXT"), 1000);
    EXPECT_EQ(r.p.store.At(1000, 1), 7);
    EXPECT_EQ(r.files.OpenReaders(), 0);
}

TEST(ReadTicketText, ReadFailureReachesTheCallerAndTheFileIsClosed) {
    Rig r;
    r.files.Put("HALF.TXT", Lines(300));
    r.files.blockLimit = 100;
    // The 300 lines are 3900 bytes, so the failure comes when many tickets have already been read.
    r.files.FailReadBeyond(2000, 57);
    try {
        ReadTicketText(r.p, "HALF.TXT");
        ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number, 57);
        EXPECT_EQ(f.fileName, "HALF.TXT");
    }
    EXPECT_EQ(r.files.OpenReaders(), 0);

    EXPECT_THROW(ReadTicketText(r.p, "GONE.TXT"), Failure);
    EXPECT_EQ(r.files.OpenReaders(), 0);
}

}  // namespace
