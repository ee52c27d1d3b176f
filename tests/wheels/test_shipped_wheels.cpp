// Every shipped wheel, proved by trying every draw of the player's numbers, and its size
// held against the tables of best known sizes: the coverings ("t if t") and the lottery
// wheels ("t if m").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "wheelcheck/WheelCheck.h"

namespace {

const std::string kDir = VARNEK_WHEELS_DIR;
// The sizes reached so far, held so that none grows: the coverings none more than 5% above
// the best known size (63/60 is 5% exactly, so the bound is a hair above) and 0.25% on
// average; the lottery wheels of the table none more than 5% above, 1.0% on average, and 17
// (more than half) at the best known size. Both meet the aim: 5% at most, on average 0.5% and
// 2%, half the lottery wheels at the best known size.
constexpr double kCoveringLargest = 1.051;
constexpr double kCoveringMean = 1.0025;
constexpr double kLotteryLargest = 1.05;
constexpr double kLotteryMean = 1.010;
constexpr int kLotteryAtBest = 17;
// The most tickets a store holds, so the most a lottery wheel may ask for.
constexpr int kStoreSize = 1000;

std::string Read(const std::string& name) {
    std::ifstream in(kDir + "/" + name, std::ios::binary);
    if (!in) ADD_FAILURE() << "missing " << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a wheel's name says it is: W16-4 matches 4 if 4 of its 16 numbers are drawn,
// W16-4IF5 matches 4 if 5 are drawn.
struct Promise {
    int numbers = 0;
    int guarantee = 0;
    int drawn = 0;
};

std::optional<Promise> PromiseOf(const std::string& name) {
    Promise promise;
    int used = 0;
    if (std::sscanf(name.c_str(), "W%d-%d%n", &promise.numbers, &promise.guarantee, &used) != 2)
        return std::nullopt;
    promise.drawn = promise.guarantee;
    const std::string tail = name.substr(used);
    if (!tail.empty() &&
        (std::sscanf(tail.c_str(), "IF%d", &promise.drawn) != 1 ||
         tail != "IF" + std::to_string(promise.drawn) || promise.drawn <= promise.guarantee))
        return std::nullopt;
    return promise;
}

struct Wheel {
    int pickSize = 0;
    wheelcheck::DirectoryEntry entry;
    Promise promise;
};

std::vector<Wheel> ReadDirectory(int pickSize) {
    std::vector<Wheel> wheels;
    const std::string name = "WHEELS-" + std::to_string(pickSize) + ".DAT";
    const wheelcheck::Directory directory = wheelcheck::ParseDirectory(Read(name));
    EXPECT_EQ(directory.header, static_cast<int>(directory.entries.size())) << name;
    EXPECT_LE(directory.entries.size(), 100u) << name << ": the list shows 100 wheels";
    for (const wheelcheck::DirectoryEntry& entry : directory.entries) {
        const std::optional<Promise> promise = PromiseOf(entry.name);
        EXPECT_TRUE(promise.has_value()) << entry.name << " does not say what it is";
        wheels.push_back({pickSize, entry, promise.value_or(Promise{})});
    }
    return wheels;
}

class ShippedWheelDirectory : public testing::TestWithParam<int> {};

TEST_P(ShippedWheelDirectory, EveryWheelDoesWhatItsNameAndDescriptionSay) {
    const int pickSize = GetParam();
    for (const Wheel& wheel : ReadDirectory(pickSize)) {
        const wheelcheck::DirectoryEntry& entry = wheel.entry;
        SCOPED_TRACE(entry.name + " of Pick " + std::to_string(pickSize));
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
        ASSERT_EQ(wheelcheck::TicketFault(tickets, entry.size, pickSize), "");
        const Promise& promise = wheel.promise;
        EXPECT_EQ(entry.size, promise.numbers);
        ASSERT_LE(promise.drawn, pickSize) << "more drawn than a draw holds";
        const std::vector<int> table = wheelcheck::GuaranteeTable(tickets, entry.size, pickSize);
        // The promise holds, and no better one at the same count drawn.
        EXPECT_TRUE(wheelcheck::MeetsEvery(tickets, entry.size, promise.drawn, promise.guarantee));
        EXPECT_EQ(table[promise.drawn], promise.guarantee);
        if (promise.drawn == promise.guarantee) {
            EXPECT_TRUE(wheelcheck::CoversEvery(tickets, entry.size, promise.guarantee));
            EXPECT_FALSE(wheelcheck::CoversEvery(tickets, entry.size, promise.guarantee + 1));
        }
        EXPECT_EQ(entry.line1, wheelcheck::SizeLine(entry.size, entry.ticketCount));
        EXPECT_EQ(entry.line2, wheelcheck::GuaranteeLine(entry.size, table, promise.drawn));
        EXPECT_LE(entry.line1.size(), 78u);
        EXPECT_LE(entry.line2.size(), 78u);
    }
}

INSTANTIATE_TEST_SUITE_P(PickSizes, ShippedWheelDirectory, testing::Values(3, 4, 5, 6, 7));

using Key = std::tuple<int, int, int, int>;  // pick size, guarantee, drawn, numbers

std::map<Key, Wheel> AllShipped() {
    std::map<Key, Wheel> shipped;
    for (int pickSize = 3; pickSize <= 7; ++pickSize)
        for (const Wheel& wheel : ReadDirectory(pickSize)) {
            const Key key{pickSize, wheel.promise.guarantee, wheel.promise.drawn,
                          wheel.promise.numbers};
            EXPECT_TRUE(shipped.emplace(key, wheel).second)
                << "two wheels for " << wheel.entry.name;
        }
    return shipped;
}

struct Figures {
    double mean = 0;
    double largest = 0;
    int atBest = 0;
    int rows = 0;
};

// Prints each row against its shipped wheel and sums up the ratios.
Figures HoldAgainst(const std::vector<wheelcheck::ReferenceRow>& rows,
                    const std::map<Key, Wheel>& shipped, double largestAllowed) {
    Figures figures;
    double sum = 0;
    std::printf("%-3s %-3s %-3s %-3s %-8s %6s %10s %11s %6s\n", "k", "t", "m", "v", "name", "size",
                "best_known", "lower_bound", "ratio");
    for (const wheelcheck::ReferenceRow& row : rows) {
        const auto found = shipped.find(Key{row.pickSize, row.guarantee, row.drawn, row.numbers});
        if (found == shipped.end()) {
            ADD_FAILURE() << "no wheel for C(" << row.numbers << "," << row.pickSize << ","
                          << row.guarantee << "," << row.drawn << ")";
            continue;
        }
        const wheelcheck::DirectoryEntry& entry = found->second.entry;
        const double ratio = static_cast<double>(entry.ticketCount) / row.bestKnown;
        std::printf("%-3d %-3d %-3d %-3d %-8s %6d %10d %11d %6.3f\n", row.pickSize, row.guarantee,
                    row.drawn, row.numbers, entry.name.c_str(), entry.ticketCount, row.bestKnown,
                    row.lowerBound, ratio);
        // Below the lower bound would mean the checker passed a wheel that cannot exist.
        EXPECT_GE(entry.ticketCount, row.lowerBound) << entry.name;
        EXPECT_LE(ratio, largestAllowed) << entry.name;
        sum += ratio;
        figures.largest = std::max(figures.largest, ratio);
        figures.atBest += entry.ticketCount <= row.bestKnown;
        ++figures.rows;
    }
    figures.mean = figures.rows == 0 ? 0 : sum / figures.rows;
    std::printf("%d rows: mean size / best known %.4f, largest %.4f, %d at the best known size\n",
                figures.rows, figures.mean, figures.largest, figures.atBest);
    return figures;
}

TEST(ShippedWheels, EveryCoveringRowHasAWheelCloseToTheBestKnownSize) {
    const std::vector<wheelcheck::ReferenceRow> rows =
        wheelcheck::ParseReferenceTable(Read("covering-best-known.csv"));
    ASSERT_FALSE(rows.empty());
    const std::map<Key, Wheel> shipped = AllShipped();
    const Figures figures = HoldAgainst(rows, shipped, kCoveringLargest);
    EXPECT_LE(figures.mean, kCoveringMean);
    const auto coverings = std::count_if(shipped.begin(), shipped.end(), [](const auto& wheel) {
        return std::get<1>(wheel.first) == std::get<2>(wheel.first);
    });
    EXPECT_EQ(coverings, static_cast<long>(rows.size())) << "a covering has no reference row";
}

TEST(ShippedWheels, EveryLotteryRowHasAWheelCloseToTheBestKnownSize) {
    const std::vector<wheelcheck::ReferenceRow> rows =
        wheelcheck::ParseReferenceTable(Read("lottery-best-known.csv"));
    ASSERT_FALSE(rows.empty());
    const Figures figures = HoldAgainst(rows, AllShipped(), kLotteryLargest);
    EXPECT_LE(figures.mean, kLotteryMean);
    EXPECT_GE(figures.atBest, kLotteryAtBest);
}

TEST(ShippedWheels, ALotteryWheelCostsNoMoreThanAStrongerPromiseOnTheSameNumbers) {
    // "t if m" follows from "t if m - 1" and from the covering "t if t", so a wheel for it
    // that is larger than either of those is no use.
    const std::map<Key, Wheel> shipped = AllShipped();
    std::set<Key> listed;
    for (const wheelcheck::ReferenceRow& row :
         wheelcheck::ParseReferenceTable(Read("lottery-best-known.csv")))
        listed.insert({row.pickSize, row.guarantee, row.drawn, row.numbers});
    int compared = 0;
    for (const auto& [key, wheel] : shipped) {
        const auto [pickSize, t, m, v] = key;
        if (m == t) continue;
        // Beyond the table, only wheels a store can hold are shipped.
        if (!listed.contains(key)) {
            EXPECT_LE(wheel.entry.ticketCount, kStoreSize) << wheel.entry.name;
        }
        for (int stronger = t; stronger < m; ++stronger) {
            const auto other = shipped.find(Key{pickSize, t, stronger, v});
            if (other == shipped.end()) continue;
            ++compared;
            EXPECT_LE(wheel.entry.ticketCount, other->second.entry.ticketCount)
                << wheel.entry.name << " of Pick " << pickSize << " against "
                << other->second.entry.name;
        }
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
