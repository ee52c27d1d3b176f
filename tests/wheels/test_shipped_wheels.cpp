// Every shipped wheel, proved by trying every combination of the player's numbers, and
// its size held against the table of best known sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "wheelcheck/WheelCheck.h"

namespace {

const std::string kDir = VARNEK_WHEELS_DIR;
// No wheel may be more than 15% above the best known size, and on average 5%.
constexpr double kLargestRatio = 1.15;
constexpr double kMeanRatio = 1.05;

std::string Read(const std::string& name) {
    std::ifstream in(kDir + "/" + name, std::ios::binary);
    if (!in) ADD_FAILURE() << "missing " << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using Key = std::tuple<int, int, int>;  // pick size, guarantee, numbers

struct Proved {
    wheelcheck::DirectoryEntry entry;
    int strength = 0;
    std::vector<int> table;
};

// Reads and proves every wheel of a pick size.
std::vector<Proved> ProveDirectory(int pickSize) {
    std::vector<Proved> proved;
    const std::string name = "WHEELS-" + std::to_string(pickSize) + ".DAT";
    const wheelcheck::Directory directory = wheelcheck::ParseDirectory(Read(name));
    EXPECT_EQ(directory.header, static_cast<int>(directory.entries.size())) << name;
    EXPECT_LE(directory.entries.size(), 100u) << name;
    for (const wheelcheck::DirectoryEntry& entry : directory.entries) {
        SCOPED_TRACE(entry.name + " of " + name);
        EXPECT_FALSE(entry.name.empty());
        EXPECT_LE(entry.name.size(), 8u);
        EXPECT_EQ(entry.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"),
                  std::string::npos);
        EXPECT_GE(entry.ticketCount, 1);
        EXPECT_LE(entry.ticketCount, 32767);
        const std::string pattern = entry.name + "." + std::to_string(pickSize) + "WL";
        const std::vector<std::vector<int>> tickets =
            wheelcheck::ParsePattern(Read(pattern), entry.ticketCount, pickSize);
        // The file holds exactly the tickets the directory counts.
        EXPECT_THROW(wheelcheck::ParsePattern(Read(pattern), entry.ticketCount + 1, pickSize),
                     wheelcheck::CutShort);
        EXPECT_EQ(wheelcheck::TicketFault(tickets, entry.size, pickSize), "");
        const std::vector<int> table = wheelcheck::GuaranteeTable(tickets, entry.size, pickSize);
        const int strength = wheelcheck::Strength(table);
        EXPECT_GE(strength, 2);
        EXPECT_TRUE(wheelcheck::CoversEvery(tickets, entry.size, strength));
        EXPECT_FALSE(wheelcheck::CoversEvery(tickets, entry.size, strength + 1));
        EXPECT_EQ(entry.line1, wheelcheck::SizeLine(entry.size, entry.ticketCount));
        EXPECT_EQ(entry.line2, wheelcheck::GuaranteeLine(entry.size, table));
        EXPECT_LE(entry.line1.size(), 78u);
        EXPECT_LE(entry.line2.size(), 78u);
        proved.push_back({entry, strength, table});
    }
    return proved;
}

TEST(ShippedWheels, EveryReferenceRowHasAProvedWheelCloseToTheBestKnownSize) {
    const std::vector<wheelcheck::ReferenceRow> rows =
        wheelcheck::ParseReferenceTable(Read("covering-best-known.csv"));
    ASSERT_FALSE(rows.empty());
    std::map<Key, Proved> shipped;
    for (int pickSize = 3; pickSize <= 7; ++pickSize)
        for (const Proved& wheel : ProveDirectory(pickSize)) {
            const Key key{pickSize, wheel.strength, wheel.entry.size};
            EXPECT_TRUE(shipped.emplace(key, wheel).second)
                << "two wheels for " << wheel.entry.name;
        }

    double ratioSum = 0;
    double ratioMax = 0;
    std::printf("%-3s %-3s %-3s %-8s %6s %10s %11s %6s  %s\n", "k", "t", "v", "name", "size",
                "best_known", "lower_bound", "ratio", "least match for 0.. drawn");
    for (const wheelcheck::ReferenceRow& row : rows) {
        const auto found = shipped.find(Key{row.pickSize, row.guarantee, row.numbers});
        if (found == shipped.end()) {
            ADD_FAILURE() << "no wheel for C(" << row.numbers << "," << row.pickSize << ","
                          << row.guarantee << ")";
            continue;
        }
        const int size = found->second.entry.ticketCount;
        const double ratio = static_cast<double>(size) / row.bestKnown;
        std::string table;
        for (int least : found->second.table)
            table += " " + std::to_string(least);
        std::printf("%-3d %-3d %-3d %-8s %6d %10d %11d %6.3f %s\n", row.pickSize, row.guarantee,
                    row.numbers, found->second.entry.name.c_str(), size, row.bestKnown,
                    row.lowerBound, ratio, table.c_str());
        // Below the lower bound would mean the checker passed a wheel that cannot exist.
        EXPECT_GE(size, row.lowerBound) << found->second.entry.name;
        EXPECT_LE(ratio, kLargestRatio) << found->second.entry.name;
        ratioSum += ratio;
        ratioMax = std::max(ratioMax, ratio);
    }
    const double mean = ratioSum / static_cast<double>(rows.size());
    std::printf("mean size / best known %.4f, largest %.4f\n", mean, ratioMax);
    EXPECT_LE(mean, kMeanRatio);
    EXPECT_EQ(shipped.size(), rows.size()) << "a shipped wheel has no reference row";
}

}  // namespace
