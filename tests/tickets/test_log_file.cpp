/*
 * Checks that a LOG image and the comma-separated text copies hold the logged tickets exactly, and
 * that a damaged image is refused with the store left empty. A Rig fills its store and writes it;
 * the bytes are then measured against the layout or handed to a fresh Rig that loads them. The
 * layout is seven header bytes and a table of 16-bit numbers, 1000 tickets for position 1, then
 * 1000 for position 2 and so on. Writing goes by loggedCount, while loading reports its count in
 * viewCount.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/Rig.h"
#include "tickets/LogFile.h"
#include "tickets/TicketFixtures.h"

namespace {

// Low byte first, so E0 2E reads as 0x2EE0, which is 12000. The casts to unsigned char stop bytes
// above 0x7F from being sign-extended into the result.
int WordAt(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The value of a ticket position as the file holds it.
int FileValue(const std::string& bytes, int ticket, int position) {
    // Ticket 1 at position 2 sits at 7 + 2 * 1000 = 2007, not right behind position 1 of the same
    // ticket. The cast to 16 bits turns a stored FFFF into -1.
    return static_cast<std::int16_t>(WordAt(bytes, 7 + 2 * ((position - 1) * 1000 + ticket - 1)));
}

// Store tickets and positions count from 1, the vectors from 0. A failed ASSERT_EQ returns from
// this helper alone, so the calling test goes on after it.
void ExpectStoreHolds(const Program& p, const std::vector<std::vector<std::int16_t>>& tickets) {
    const int pick = p.game().pickSize;
    for (size_t t = 0; t < tickets.size(); ++t)
        for (int k = 1; k <= pick; ++k)
            ASSERT_EQ(p.store.At(static_cast<int>(t) + 1, k), tickets[t][k - 1])
                << "ticket " << t + 1 << " position " << k;
}

}  // namespace

TEST(LogFileName, FollowsPickSizeAndBaseName) {
    Rig r;
    EXPECT_EQ(LogFileName(r.p, ".LOG"), "6-TIX.LOG");
    r.p.settings.logBaseName = "WEEK1";
    r.p.settings.game.pickSize = 3;
    UpdateGameTexts(r.p.settings);
    EXPECT_EQ(LogFileName(r.p, ".BAK"), "3-WEEK1.BAK");
    EXPECT_EQ(LogFileName(r.p, ".TXT"), "3-WEEK1.TXT");
}

class LogRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(LogRoundTrip, WrittenStoreReadsBackEqual) {
    const int count = GetParam();
    Rig writer;
    fixture::FillStore(writer.p, count);
    WriteLogFile(writer.p, "6-TIX.LOG");
    const std::string bytes = writer.files.Content("6-TIX.LOG");

    // The whole table is written whatever the count: 6 positions * 1000 tickets * 2 bytes = 12000,
    // the same figure as in the length word at byte 5.
    ASSERT_EQ(bytes.size(), 7u + 12000u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFD);
    EXPECT_EQ(WordAt(bytes, 1), 0);
    EXPECT_EQ(WordAt(bytes, 3), 0);
    EXPECT_EQ(WordAt(bytes, 5), 12000);
    // With 1000 tickets there is no slot left for a mark: what follows ticket 1000 at position 1
    // is already ticket 1 at position 2.
    if (count < 1000)
        EXPECT_EQ(FileValue(bytes, count + 1, 1), -1) << "the end mark follows the last ticket";
    else
        EXPECT_EQ(FileValue(bytes, 1000, 1), fixture::SortedTicket(1000)[0])
            << "no end mark at 1000";

    Rig reader;
    reader.files.Put("6-TIX.LOG", bytes);
    reader.p.store.loggedCount = 5;  // whatever was there before is dropped
    LoadLogFile(reader.p, "6-TIX.LOG");
    EXPECT_EQ(reader.p.store.viewCount, count);
    EXPECT_EQ(reader.p.store.loggedCount, 0) << "the caller copies viewCount";
    ExpectStoreHolds(reader.p, fixture::SortedTickets(count));
}

// 0 puts the end mark in the first slot, 999 puts it in the last one, and 1000 leaves no room for
// it.
INSTANTIATE_TEST_SUITE_P(Counts, LogRoundTrip, ::testing::Values(0, 1, 999, 1000));

// The end of the tickets is told by -1, not by 0, so a game that starts at 0 can log 0,0,7.
TEST(LogFile, PickThreeOfZeroToNineKeepsALeadingZeroTicket) {
    Rig writer;
    writer.p.settings.game = GameDefinition{3, 0, 9};
    UpdateGameTexts(writer.p.settings);
    const std::vector<std::vector<std::int16_t>> tickets{{0, 0, 7}, {9, 0, 0}, {5, 5, 5}};
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 3; ++k)
            writer.p.store.At(t + 1, k + 1) = tickets[t][k];
    writer.p.store.loggedCount = 3;
    WriteLogFile(writer.p, "3-TIX.LOG");
    const std::string bytes = writer.files.Content("3-TIX.LOG");
    ASSERT_EQ(bytes.size(), 7u + 6000u);
    EXPECT_EQ(WordAt(bytes, 5), 6000);

    Rig reader;
    reader.p.settings.game = GameDefinition{3, 0, 9};
    UpdateGameTexts(reader.p.settings);
    reader.files.Put("3-TIX.LOG", bytes);
    LoadLogFile(reader.p, "3-TIX.LOG");
    EXPECT_EQ(reader.p.store.viewCount, 3);
    ExpectStoreHolds(reader.p, tickets);
}

TEST(LogFile, HandMadeFixtureReadsAsItsTickets) {
    // Any segment and offset words, filler after the end mark.
    const std::vector<std::vector<std::int16_t>> tickets{
        {3, 15, 22, 31, 40, 44}, {1, 2, 3, 4, 5, 6}, {44, 45, 46, 47, 48, 49}};
    Rig r;
    r.files.Put("6-TIX.LOG", fixture::LogBytes(tickets, 6, 0x5A5A, 0xFFFF));
    LoadLogFile(r.p, "6-TIX.LOG");
    EXPECT_EQ(r.p.store.viewCount, 3);
    ExpectStoreHolds(r.p, tickets);
    // The end mark is loaded too and stays in the store behind the last ticket.
    EXPECT_EQ(r.p.store.At(4, 1), -1);
}

// A huge file is read only as far as a LOG file can reach.
TEST(LogFile, OnlyTheHeaderAndTheTableAreRead) {
    const std::vector<std::vector<std::int16_t>> tickets{{3, 15, 22, 31, 40, 44}};
    Rig r;
    r.files.Put("6-TIX.LOG", fixture::LogBytes(tickets, 6) + std::string(1 << 20, '\x7F'));
    LoadLogFile(r.p, "6-TIX.LOG");
    EXPECT_EQ(r.p.store.viewCount, 1);
    ExpectStoreHolds(r.p, tickets);
    // The limit is 14007 bytes: the header and the largest table, seven positions of 2000 bytes,
    // although this game uses six.
    EXPECT_EQ(r.files.lastReadLimit, 7u + 7 * 2000);
}

struct BadLog {
    const char* what;
    std::string bytes;
};

class InvalidLogFile : public ::testing::TestWithParam<BadLog> {};

TEST_P(InvalidLogFile, IsRefusedAsPastEndOfFileWithItsName) {
    Rig r;
    // Four tickets are put in first, so the zeros checked at the end show that a refused file
    // clears what was there.
    fixture::FillStore(r.p, 4);
    r.files.Put("6-TIX.LOG", GetParam().bytes);
    try {
        LoadLogFile(r.p, "6-TIX.LOG");
        FAIL() << "accepted: " << GetParam().what;
    } catch (const Failure& f) {
        EXPECT_EQ(f.number, 62);
        EXPECT_EQ(f.fileName, "6-TIX.LOG");
    }
    EXPECT_EQ(r.p.store.viewCount, 0);
    EXPECT_EQ(r.p.store.loggedCount, 0);
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(r.p.store.At(t, 1), 0) << "the table is cleared";
}

// Stores the word low byte first, so 14002 (0x36B2) becomes B2 36. The string is taken by value,
// which leaves the caller's image as it was.
std::string WithLengthWord(std::string bytes, int length) {
    bytes[5] = static_cast<char>(length & 0xFF);
    bytes[6] = static_cast<char>((length >> 8) & 0xFF);
    return bytes;
}

const std::string kGood = fixture::LogBytes(fixture::SortedTickets(3), 6);

// Ticket t's number at position k (1-based) set to value.
std::string WithNumber(std::string bytes, int t, int k, int value) {
    // Ticket 3 at position 6 lands at 7 + 2 * (5 * 1000 + 2) = 10011. A negative value is stored
    // in two's complement, -5 as FB FF.
    const size_t at = 7 + 2 * (static_cast<size_t>(k - 1) * 1000 + static_cast<size_t>(t - 1));
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    return bytes;
}

// The image with too great a length gets 2002 more bytes, so its data really is 12000 + 2002 =
// 14002 long and the refusal rests on the table's limit of 14000, not on missing data. The
// truncated one lacks a single byte of its 12000.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, InvalidLogFile,
    ::testing::Values(BadLog{"empty file", ""},
                      BadLog{"shorter than the header", kGood.substr(0, 6)},
                      BadLog{"header only", kGood.substr(0, 7)},
                      BadLog{"truncated data", kGood.substr(0, 7 + 11999)},
                      BadLog{"length beyond the table",
                             WithLengthWord(kGood, 14002) + std::string(2002, '\0')},
                      BadLog{"wrong marker", std::string(1, '\xFE') + kGood.substr(1)},
                      BadLog{"a text copy", "3,15,22,31,40,44\r\n1,2,3,4,5,6\r\n"},
                      // A length word short of the game's six positions would
                      // leave the tickets' last numbers as zeros.
                      BadLog{"length word 0", WithLengthWord(kGood, 0)},
                      BadLog{"odd length word", WithLengthWord(kGood, 12001)},
                      BadLog{"pick 5 image in a pick 6 game",
                             fixture::LogBytes({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 5)},
                      BadLog{"a negative number", WithNumber(kGood, 2, 3, -5)},
                      BadLog{"a number above 99", WithNumber(kGood, 3, 6, 100)}),
    [](const auto& info) {
        // GoogleTest wants letters, digits and underscores in a test name, so the blanks are
        // replaced: "header only" becomes header_only.
        std::string n = info.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(LogFile, OnlyTheLoggedTicketsNeedLotteryNumbers) {
    // Values after the end mark carry no meaning, and a longer image (a
    // pick-7 table) holds every position a pick-6 game reads.
    Rig r;
    std::string bytes = WithNumber(kGood, 4, 2, -7);  // the end-mark ticket
    bytes = WithNumber(bytes, 500, 1, 12345);
    r.files.Put("6-TIX.LOG", bytes);
    LoadLogFile(r.p, "6-TIX.LOG");
    EXPECT_EQ(r.p.store.viewCount, 3);
    Rig wide;
    // Positions are stored one after another, so the first six of a pick-7 table lie at the same
    // offsets as in a pick-6 one.
    wide.files.Put("6-TIX.LOG", fixture::LogBytes(fixture::SortedTickets(2, 7), 7));
    LoadLogFile(wide.p, "6-TIX.LOG");
    EXPECT_EQ(wide.p.store.viewCount, 2);
}

TEST(LogFile, FullTableLengthIsAccepted) {
    // 7 positions of 1000 tickets is exactly the table.
    Rig r;
    r.p.settings.game.pickSize = 7;
    UpdateGameTexts(r.p.settings);
    auto tickets = fixture::SortedTickets(2, 7);
    r.files.Put("7-TIX.LOG", fixture::LogBytes(tickets, 7));
    LoadLogFile(r.p, "7-TIX.LOG");
    EXPECT_EQ(r.p.store.viewCount, 2);
    ExpectStoreHolds(r.p, tickets);
}

TEST(LogFile, MissingFileFailsAsNotFound) {
    Rig r;
    try {
        LoadLogFile(r.p, "6-TIX.LOG");
        FAIL();
    } catch (const Failure& f) {
        // An absent file has its own number, 53, apart from the 62 of a file with bad contents.
        EXPECT_EQ(f.number, 53);
    }
    EXPECT_EQ(r.p.store.viewCount, 0);
}

TEST(TicketText, CommaLinesWithCrLf) {
    Rig r;
    const std::vector<std::vector<std::int16_t>> tickets{{3, 15, 22, 31, 40, 44},
                                                         {1, 2, 3, 4, 5, 6}};
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 6; ++k)
            r.p.store.At(t + 1, k + 1) = tickets[t][k];
    r.p.store.At(3, 1) = 9;  // beyond the logged tickets: not written
    r.p.store.loggedCount = 2;
    WriteTicketText(r.p, "6-TIX.TXT");
    EXPECT_EQ(r.files.Content("6-TIX.TXT"), "3,15,22,31,40,44\r\n1,2,3,4,5,6\r\n");
    WriteTicketText(r.p, "6-TIX.BAK");
    EXPECT_EQ(r.files.Content("6-TIX.BAK"), r.files.Content("6-TIX.TXT"));
}

TEST(TicketText, PickThreeZerosAndEmptyStore) {
    Rig r;
    r.p.settings.game = GameDefinition{3, 0, 9};
    UpdateGameTexts(r.p.settings);
    r.p.store.At(1, 1) = 0;
    r.p.store.At(1, 2) = 0;
    r.p.store.At(1, 3) = 7;
    r.p.store.loggedCount = 1;
    WriteTicketText(r.p, "3-TIX.TXT");
    EXPECT_EQ(r.files.Content("3-TIX.TXT"), "0,0,7\r\n");

    // With no tickets the file is still written, now empty, and the earlier line is gone.
    r.p.store.loggedCount = 0;
    WriteTicketText(r.p, "3-TIX.TXT");
    EXPECT_TRUE(r.files.Exists("3-TIX.TXT"));
    EXPECT_EQ(r.files.Content("3-TIX.TXT"), "");
}

TEST(LogFile, FailedWriteKeepsThePreviousFile) {
    Rig r;
    r.files.Put("6-TIX.LOG", "previous");
    fixture::FillStore(r.p, 2);
    // Makes the write fail with number 61; the earlier log must survive that.
    r.files.FailNext(61);
    try {
        WriteLogFile(r.p, "6-TIX.LOG");
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.number, 61);
        EXPECT_EQ(f.fileName, "6-TIX.LOG");
    }
    EXPECT_EQ(r.files.Content("6-TIX.LOG"), "previous");
}
