// The shipped Pick 6 wheels as the player meets them: listed after COMPLETE with their
// lines, and wheeled through the real dialog into tickets that keep their guarantee.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "operations/Wheel.h"
#include "operations/WheelFiles.h"
#include "operations/WheelFixtures.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "wheelcheck/WheelCheck.h"

namespace {

using Numbers = std::vector<int>;

const std::string kDir = VARNEK_WHEELS_DIR;

// The file is read as raw bytes, so its line endings reach the reader unchanged. A file that
// cannot be opened gives an empty string and no error; callers notice only through what is missing
// from the result.
std::string ReadShipped(const std::string& name) {
    std::ifstream in(kDir + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The data folder beside the program, holding the shipped Pick 6 files.
void PutShippedPick6(Rig& r) {
    for (const auto& file : std::filesystem::directory_iterator(kDir)) {
        const std::string name = file.path().filename().string();
        // The match is case sensitive and leaves out every other file in the folder, so a Rig
        // holds just the Pick 6 directory and its patterns.
        if (name == "WHEELS-6.DAT" || name.ends_with(".6WL"))
            r.files.PutData(name, ReadShipped(name));
    }
}

// Expected values come from the wheelcheck parser, while the tests look at what the program itself
// lists, so two readings of one directory are compared. The order of the entries matters: their
// index is used to find the wheel in the program's list.
std::vector<wheelcheck::DirectoryEntry> ShippedEntries() {
    return wheelcheck::ParseDirectory(ReadShipped("WHEELS-6.DAT")).entries;
}

// The game and the files come first, because the wheel list is expected to be filled once
// PrepareWheeling returns.
void PreparePick6(Rig& r) {
    wheelfixture::UseGame(r.p, 6, 49);
    PutShippedPick6(r);
    wheelfixture::PrepareWheeling(r.p);
}

TEST(ShippedWheelList, OffersEveryShippedWheelAfterComplete) {
    const std::vector<wheelcheck::DirectoryEntry> shipped = ShippedEntries();
    // Without this floor an empty or unreadable directory would let the loop below pass without
    // checking anything.
    ASSERT_GE(shipped.size(), 10u);
    Rig r;
    PreparePick6(r);
    // The list counts from 1 and COMPLETE takes the first place, so shipped[0] is Entry(2) and the
    // length is one more than the directory's.
    ASSERT_EQ(r.p.wheels.Length(), static_cast<int>(shipped.size()) + 1);
    EXPECT_EQ(r.p.wheels.Entry(1).name, "COMPLETE");
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        SCOPED_TRACE(shipped[i].name);
        const WheelEntry& listed = r.p.wheels.Entry(static_cast<int>(i) + 2);
        EXPECT_EQ(listed.name, shipped[i].name);
        EXPECT_EQ(listed.size, shipped[i].size);
        EXPECT_EQ(listed.ticketCount, shipped[i].ticketCount);
        // An empty text means there is no complaint about the wheel's file; otherwise the message
        // itself shows up in the failure.
        EXPECT_EQ(CheckWheelFile(r.p, static_cast<int>(i) + 2), "");
    }
}

TEST(ShippedWheelList, TheHighlightedWheelShowsItsLinesOnTheLastTwoRows) {
    const std::vector<wheelcheck::DirectoryEntry> shipped = ShippedEntries();
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        SCOPED_TRACE(shipped[i].name);
        Rig r;
        PreparePick6(r);
        // The highlight starts on COMPLETE, so wheel i needs i + 1 presses: one for the first
        // shipped wheel.
        for (std::size_t down = 0; down <= i; ++down)
            r.input.Key(key::kDown);
        // No key ends the selection. SelectWheel runs out of script and throws, which leaves the
        // list on the screen for the checks that follow.
        EXPECT_THROW(SelectWheel(r.p), ScriptExhausted);
        EXPECT_TRUE(r.OnScreen("SELECT A WHEEL"));
        EXPECT_NE(r.Row(23).find(shipped[i].line1), std::string::npos) << r.Dump();
        EXPECT_NE(r.Row(24).find(shipped[i].line2), std::string::npos) << r.Dump();
    }
}

// Every `drawn` of the numbers meet one of the tickets in at least `match` of them.
bool EveryDrawMatches(const std::vector<Numbers>& tickets, const Numbers& numbers, int drawn,
                      int match) {
    // The mask runs parallel to the numbers. With its true values in front it is the highest
    // arrangement, so prev_permutation reaches each draw exactly once before it returns false: 220
    // draws for 3 of 12 numbers. From another starting order some draws would be skipped.
    std::vector<bool> take(numbers.size(), false);
    std::fill(take.begin(), take.begin() + drawn, true);
    do {
        const bool matched = std::any_of(tickets.begin(), tickets.end(), [&](const Numbers& t) {
            int found = 0;
            for (std::size_t i = 0; i < numbers.size(); ++i)
                found += take[i] && std::find(t.begin(), t.end(), numbers[i]) != t.end();
            return found >= match;
        });
        // One draw without a matching ticket settles it. An empty ticket list fails here on the
        // first draw.
        if (!matched) return false;
    } while (std::prev_permutation(take.begin(), take.end()));
    return true;
}

// The wheel's name carries its promise: W12-3 matches 3 if 3 of the 12 are drawn, W16-4IF5
// matches 4 if 5 are drawn.
std::pair<int, int> PromiseOf(const std::string& name) {
    const std::size_t dash = name.find('-');
    // stoi stops at the first character that is not a digit. In W16-4IF5 it reads "4IF5" as 4, and
    // the text after IF gives 5, so the result is {4, 5}. W12-3 has no IF and gives {3, 3}.
    const int match = std::stoi(name.substr(dash + 1));
    const std::size_t ifAt = name.find("IF");
    return {match, ifAt == std::string::npos ? match : std::stoi(name.substr(ifAt + 2))};
}

// Picks the listed wheel at `index` (0 = the first after COMPLETE), types the numbers,
// logs the tickets and returns them.
std::vector<Numbers> WheelThrough(Rig& r, std::size_t index, const Numbers& numbers) {
    for (std::size_t down = 0; down <= index; ++down)
        r.input.Key(key::kDown);
    r.input.Key(key::kEnter);
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        r.input.Type(std::to_string(numbers[n]));
        if (n + 1 < numbers.size()) r.input.Key(key::kEnter);
    }
    // Esc closes the number entry, which is why the last number gets no Enter, and 'y' agrees to
    // the wheel. If the dialog asked for anything more, the script would run out and the check
    // below would report the throw.
    r.input.Key(key::kEsc);
    r.input.Key('y');
    EXPECT_NO_THROW(WheelNumbers(r.p)) << r.Dump();
    const std::set<int> chosen(numbers.begin(), numbers.end());
    std::vector<Numbers> tickets;
    // Tickets and their positions both count from 1. Reading from ticket 1 relies on a Rig whose
    // log was empty before the wheel.
    for (int t = 1; t <= r.p.store.loggedCount; ++t) {
        Numbers ticket;
        for (int k = 1; k <= 6; ++k)
            ticket.push_back(r.p.store.At(t, k));
        // Sorted and without equal neighbours means six distinct numbers in rising order.
        EXPECT_TRUE(std::is_sorted(ticket.begin(), ticket.end()));
        EXPECT_EQ(std::adjacent_find(ticket.begin(), ticket.end()), ticket.end());
        for (int n : ticket)
            EXPECT_TRUE(chosen.contains(n)) << n << " on ticket " << t;
        tickets.push_back(ticket);
    }
    return tickets;
}

TEST(ShippedWheelList, WheelingTwelveNumbersLogsTheDirectorysTicketsOfThoseNumbers) {
    const std::vector<wheelcheck::DirectoryEntry> shipped = ShippedEntries();
    // Typed out of order, as a player might.
    const Numbers numbers{44, 3, 17, 29, 8, 36, 12, 41, 21, 5, 33, 49};
    int wheeled = 0;
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        // The list above has twelve numbers, one for each field, so wheels of another size are
        // skipped. The count at the end makes sure that the skipping left at least two wheels to
        // test.
        if (shipped[i].size != 12) continue;
        SCOPED_TRACE(shipped[i].name);
        ++wheeled;
        Rig r;
        PreparePick6(r);
        const std::vector<Numbers> tickets = WheelThrough(r, i, numbers);
        ASSERT_EQ(r.p.store.loggedCount, shipped[i].ticketCount);
        const auto [match, drawn] = PromiseOf(shipped[i].name);
        EXPECT_TRUE(EveryDrawMatches(tickets, numbers, drawn, match));
    }
    EXPECT_GE(wheeled, 2);
}

TEST(ShippedWheelList, FourIfFiveOnSixteenNumbersIsListedAndKeepsItsPromise) {
    const std::vector<wheelcheck::DirectoryEntry> shipped = ShippedEntries();
    const auto found = std::find_if(shipped.begin(), shipped.end(),
                                    [](const auto& entry) { return entry.name == "W16-4IF5"; });
    ASSERT_NE(found, shipped.end());
    // Zero-based from the first wheel after COMPLETE, as WheelThrough expects.
    const std::size_t index = static_cast<std::size_t>(found - shipped.begin());
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the line begins with this text.
    EXPECT_EQ(
        found->line1.rfind("16 numbers, " + std::to_string(found->ticketCount) + " tickets", 0),
        0u);
    EXPECT_EQ(found->line2.rfind("Guarantee: 4 if 5 of your 16 are drawn", 0), 0u);
    {
        // This Rig ends with its script used up inside the list, so the wheeling below starts on a
        // fresh one.
        Rig r;
        PreparePick6(r);
        for (std::size_t down = 0; down <= index; ++down)
            r.input.Key(key::kDown);
        EXPECT_THROW(SelectWheel(r.p), ScriptExhausted);
        EXPECT_NE(r.Row(23).find(found->line1), std::string::npos) << r.Dump();
        EXPECT_NE(r.Row(24).find(found->line2), std::string::npos) << r.Dump();
    }
    Rig r;
    PreparePick6(r);
    const Numbers numbers{38, 4, 22, 11, 47, 30, 2, 19, 43, 27, 8, 35, 15, 49, 24, 6};
    const std::vector<Numbers> tickets = WheelThrough(r, index, numbers);
    EXPECT_EQ(r.p.store.loggedCount, found->ticketCount);
    // A fraction of the tickets of the covering that matches 4 if 4.
    const auto covering = std::find_if(shipped.begin(), shipped.end(),
                                       [](const auto& entry) { return entry.name == "W16-4"; });
    ASSERT_NE(covering, shipped.end());
    EXPECT_LT(found->ticketCount * 2, covering->ticketCount);
    // All 4368 ways to draw 5 of the 16 are tried, on the numbers as typed and the tickets as
    // logged.
    EXPECT_TRUE(EveryDrawMatches(tickets, numbers, 5, 4));
    // Not a covering: some 4 of the 16 lie on no ticket together.
    EXPECT_FALSE(EveryDrawMatches(tickets, numbers, 4, 4));
}

}  // namespace
