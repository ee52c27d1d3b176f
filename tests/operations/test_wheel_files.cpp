// The wheel list: the wheel directory, COMPLETE, "SELECT A WHEEL" and the
// checks of the pattern files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Failures.h"
#include "kit/Screen.h"
#include "operations/WheelFiles.h"
#include "operations/WheelFixtures.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"

namespace {

using wheelfixture::PutWheels;
using wheelfixture::UseGame;

// Collects the names in list order, the COMPLETE entry's included. The vector counts from 0 while
// Entry() counts from 1, so element 1 here is Entry(2).
std::vector<std::string> Names(const Program& p) {
    std::vector<std::string> out;
    for (const WheelEntry& w : p.wheels.entries)
        out.push_back(w.name);
    return out;
}

TEST(WheelDirectory, ListsItsWheelsAfterComplete) {
    Rig r;
    PutWheels(r);
    // The text of entry 1 comes from this call, not from the directory file. LoadWheelDirectory
    // puts the file's wheels behind it, so W8, the file's first wheel, is Entry(2).
    PrepareCompleteEntry(r.p);
    LoadWheelDirectory(r.p);
    EXPECT_EQ(Names(r.p), (std::vector<std::string>{"COMPLETE", "W8", "W9", "W12"}));
    const WheelEntry& w8 = r.p.wheels.Entry(2);
    EXPECT_EQ(w8.size, 8);
    EXPECT_EQ(w8.ticketCount, 3);
    EXPECT_EQ(w8.description[0], "Eight numbers in 3 tickets");
    EXPECT_EQ(w8.description[1], "a 3 if 4 win, mostly");
    const WheelEntry& w9 = r.p.wheels.Entry(3);
    EXPECT_EQ(w9.size, 9);
    EXPECT_EQ(w9.ticketCount, 2);
    EXPECT_EQ(w9.description[1], "for a 4 if 6 win");
    EXPECT_EQ(r.p.wheels.Entry(4).size, 12);
}

TEST(WheelDirectory, WithoutADirectoryCompleteStandsAloneWithTheGamesLines) {
    struct Case {
        int pick, largest;
        const char* line1;
        const char* line2;
    };
    // The number in the first line is the game's largest number held between 10 and 50: 80 becomes
    // 50, 9 becomes 10, while 49 and 15 stay as they are. The pick goes into the second line
    // unchanged.
    const std::vector<Case> cases{
        {6, 49, "Choose up to 49 numbers to wheel", "for a 6 out of 6 win"},
        {7, 80, "Choose up to 50 numbers to wheel", "for a 7 out of 7 win"},
        {3, 9, "Choose up to 10 numbers to wheel", "for a 3 out of 3 win"},
        {5, 15, "Choose up to 15 numbers to wheel", "for a 5 out of 5 win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        Rig r;
        UseGame(r.p, c.pick, c.largest);
        PrepareCompleteEntry(r.p);
        LoadWheelDirectory(r.p);
        // A missing directory leaves the list with entry 1 alone. The ASSERT stops the test before
        // Entry(1) is read from a list of another length.
        ASSERT_EQ(r.p.wheels.Length(), 1);
        EXPECT_EQ(r.p.wheels.Entry(1).name, "COMPLETE");
        EXPECT_EQ(r.p.wheels.Entry(1).description[0], c.line1);
        EXPECT_EQ(r.p.wheels.Entry(1).description[1], c.line2);
    }
}

TEST(WheelDirectory, OnlyTheFirstHundredWheelsAreListed) {
    Rig r;
    // The header and the lines agree on 120 wheels, so the list can be cut short only by the
    // loader's own limit.
    std::string dat = "120\n";
    for (int i = 1; i <= 120; ++i)
        dat += "W" + std::to_string(i) + ",8,3,one,two\n";
    r.files.Put("WHEELS-6.DAT", dat);
    LoadWheelDirectory(r.p);
    // 101 is COMPLETE plus 100 wheels. W100 at the end shows that the first hundred are kept, in
    // file order.
    ASSERT_EQ(r.p.wheels.Length(), 101);
    EXPECT_EQ(r.p.wheels.Entry(101).name, "W100");
}

TEST(WheelDirectory, ADamagedDirectoryIsToldOfAndItsSoundWheelsAreListed) {
    struct Case {
        const char* why;
        std::string dat;
        std::vector<std::string> listed;  // after COMPLETE
    };
    // A sound W8 before the damage and a sound W9 after it, where there is an after.
    auto around = [](const std::string& bad) {
        // The header of 3 counts the bad wheel too. W9 is therefore the third wheel, and is listed
        // only if the reader gets past the bad one's items and goes on.
        return "3\nW8,8,3,one,two\n" + bad + "\nW9,9,2,three,four\n";
    };
    using List = std::vector<std::string>;
    // clang-format off
    const std::vector<Case> cases{
        {"the last wheel lacks its second line", "2\nW8,8,3,one,two\nW9,9,2,one\n", List{"W8"}},
        {"the file ends after the name",         "1\nW8",                            List{}},
        {"an empty file",                        "",                                 List{}},
        {"a header that is no number",           "three\nW8,8,3,one,two\n",          List{"W8"}},
        {"a size of 0",                          around("W0,0,3,one,two"),           List{"W8", "W9"}},
        {"a negative size",                      around("WN,-6,3,one,two"),          List{"W8", "W9"}},
        {"a size beyond a 16-bit number",        around("WB,40000,3,one,two"),       List{"W8", "W9"}},
        {"a count of 0",                         around("WC,8,0,one,two"),           List{"W8", "W9"}},
        {"a count of -1",                        around("WC,8,-1,one,two"),          List{"W8", "W9"}},
        {"more tickets than a count can hold",   around("WC,8,40000,one,two"),       List{"W8", "W9"}},
        {"a size that is no number",             around("WE,eight,3,one,two"),       List{"W8", "W9"}},
        {"a name that reaches another folder",   around("../W8,8,3,one,two"),        List{"W8", "W9"}},
        {"a name of 10 characters",              around("WHEEL12345,8,3,one,two"),   List{"W8", "W9"}},
        {"an empty name",                        around(",8,3,one,two"),             List{"W8", "W9"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Rig r;
        // Has to be set before the load: ScreensShowing counts over the kept frames, so it still
        // finds a message that the key has since dismissed.
        r.console.keepFrames = true;
        r.files.Put("WHEELS-6.DAT", c.dat);
        r.input.Key('x');  // the message
        LoadWheelDirectory(r.p);
        EXPECT_EQ(r.ScreensShowing("INVALID WHEEL DATA FILE"), 1);
        List expected{"COMPLETE"};
        expected.insert(expected.end(), c.listed.begin(), c.listed.end());
        // Here the entry is filled in after the load, which works as well because the load keeps
        // the first place in the list for it, even when the file is damaged.
        PrepareCompleteEntry(r.p);
        EXPECT_EQ(Names(r.p), expected);
        // Two listed wheels mean that W9 followed the damage. Its count of 2 and its last text
        // "four" show that the reader was in step again and took none of W9's items for the bad
        // wheel's.
        if (c.listed.size() == 2) {
            EXPECT_EQ(r.p.wheels.Entry(3).ticketCount, 2);
            EXPECT_EQ(r.p.wheels.Entry(3).description[1], "four");
        }
        // Not marked loaded, so the next entry to the tickets screen reads it again.
        EXPECT_EQ(r.p.wheels.loadedPick, 0);
        EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
    }
}

TEST(WheelDirectory, ASizeAboveTheGameIsNoDamage) {
    // Such a wheel is refused when chosen, with its own message.
    Rig r;
    r.console.keepFrames = true;
    // A size of 60 is a sound number for the directory, unlike 0 or 40000, so W60 keeps its place
    // as Entry(2) and no key is needed for a message.
    r.files.Put("WHEELS-6.DAT", "2\nW60,60,3,Sixty numbers,two\nW8,8,3,one,two\n");
    LoadWheelDirectory(r.p);
    EXPECT_EQ(r.ScreensShowing("INVALID WHEEL DATA FILE"), 0);
    ASSERT_EQ(r.p.wheels.Length(), 3);
    EXPECT_EQ(r.p.wheels.Entry(2).size, 60);
    // A load without damage records the pick it was made for. After a damaged one this is 0.
    EXPECT_EQ(r.p.wheels.loadedPick, 6);
}

TEST(WheelDirectory, ADamagedDirectoryIsReadAgainSoAMendedOneIsSeen) {
    Rig r;
    r.console.keepFrames = true;
    r.files.Put("WHEELS-6.DAT", "2\nW8,8,3,one,two\nW0,0,3,one,two\n");
    // One key for two loads: the first load's message uses it up, and the second load is expected
    // to show none.
    r.input.Key('x');
    LoadWheelDirectory(r.p);
    // COMPLETE and W8; the wheel of size 0 is dropped.
    EXPECT_EQ(r.p.wheels.Length(), 2);
    r.files.Put("WHEELS-6.DAT", "2\nW8,8,3,one,two\nW9,9,2,one,two\n");
    // The pick has not changed, so the file is read again only because the damaged load left
    // loadedPick at 0.
    LoadWheelDirectory(r.p);
    // The count covers the frames of both loads, so 1 means that the second added no message.
    EXPECT_EQ(r.ScreensShowing("INVALID WHEEL DATA FILE"), 1);
    EXPECT_EQ(r.p.wheels.Length(), 3);
    EXPECT_EQ(r.p.wheels.loadedPick, 6);
}

TEST(WheelDirectory, TheFailureHandlerTellsOfTheDataFileAndMarksTheListNotLoaded) {
    Rig r;
    r.console.keepFrames = true;
    // Sets up a list that looks loaded, with two entries beyond the first, so that the handler has
    // something to undo. Afterwards just the first entry is left and the pick is 0.
    r.p.wheels.entries.resize(3);
    r.p.wheels.loadedPick = 6;
    r.input.Key('x');
    HandleFailureHere(r.p, Failure{failure::kPastEndOfFile, "WHEELS-6.DAT"});
    EXPECT_EQ(r.ScreensShowing("INVALID WHEEL DATA FILE"), 1);
    EXPECT_EQ(r.p.wheels.Length(), 1);
    EXPECT_EQ(r.p.wheels.loadedPick, 0);
    EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
}

TEST(WheelDirectory, ANewPickSizeReadsItsOwnDirectory) {
    Rig r;
    PutWheels(r);
    r.files.Put("WHEELS-5.DAT", "1\nP5,7,2,five,wheel\n");
    LoadWheelDirectory(r.p);
    EXPECT_EQ(r.p.wheels.Length(), 4);
    // The list was loaded for pick 6. With the pick now 5, the next load goes to WHEELS-5.DAT
    // instead of keeping what it has.
    UseGame(r.p, 5, 39);
    LoadWheelDirectory(r.p);
    // The first name is empty because PrepareCompleteEntry was not called in this test. The wheels
    // of pick 6 are replaced, not added to.
    EXPECT_EQ(Names(r.p), (std::vector<std::string>{"", "P5"}));
}

TEST(WheelDirectory, PatternFilesComeFromTheFolderOfTheirDirectory) {
    // Shipped wheels in the data folder are found from any folder; a wheel
    // of the current folder's directory is not taken from the data folder.
    Rig shipped;
    shipped.files.PutData("WHEELS-6.DAT", wheelfixture::kDirectory);
    shipped.files.PutData("W8.6WL", wheelfixture::kW8);
    LoadWheelDirectory(shipped.p);
    ASSERT_EQ(shipped.p.wheels.Length(), 4);
    // An empty text means that the wheel can be used; otherwise the result is the message to show.
    // Index 2 is W8, whose pattern file is named from the wheel and the pick: W8.6WL.
    EXPECT_EQ(CheckWheelFile(shipped.p, 2), "");
    // 3 tickets of 6 positions each, held as one flat list.
    EXPECT_EQ(OpenWheelFile(shipped.p, 2).positions.size(), 18u);

    Rig local;
    local.files.Put("WHEELS-6.DAT", wheelfixture::kDirectory);
    local.files.PutData("W8.6WL", wheelfixture::kW8);
    LoadWheelDirectory(local.p);
    EXPECT_EQ(CheckWheelFile(local.p, 2), "Cannot find Wheel File: W8.6WL");
}

TEST(CheckWheelFile, NamesAMissingFileOrTooFewNumbersInTheGame) {
    Rig r;
    PutWheels(r);
    r.files.Put("W12.6WL", "1 2 3 4 5 6");
    LoadWheelDirectory(r.p);
    EXPECT_EQ(CheckWheelFile(r.p, 2), "");
    // The file goes after the directory has been loaded, so the check has to look for it at the
    // time of the call. Entry 4 is W12.
    r.files.DeleteFile("W12.6WL");
    EXPECT_EQ(CheckWheelFile(r.p, 4), "Cannot find Wheel File: W12.6WL");

    Rig small;
    UseGame(small.p, 6, 15);
    small.files.Put("WHEELS-6.DAT", "1\nW20,20,1,one,two\n");
    // The pattern file is there, so the message can only come from the size: 20 numbers in a game
    // of 15.
    small.files.Put("W20.6WL", "1 2 3 4 5 6");
    LoadWheelDirectory(small.p);
    EXPECT_EQ(CheckWheelFile(small.p, 2), "Wheel 'W20' requires 20 numbers.");

    // A game of 99 has the numbers, but the number entry has 50 fields.
    Rig large;
    UseGame(large.p, 6, 99);
    large.files.Put("WHEELS-6.DAT", "1\nW60,60,1,one,two\n");
    large.files.Put("W60.6WL", "1 2 3 4 5 60");
    LoadWheelDirectory(large.p);
    EXPECT_EQ(CheckWheelFile(large.p, 2),
              "Wheel 'W60' requires 60 numbers.\nAt most 50 numbers can be wheeled");
}

TEST(OpenWheelFile, ReadsEveryTicketsPositions) {
    Rig r;
    PutWheels(r);
    LoadWheelDirectory(r.p);
    WheelFile file = OpenWheelFile(r.p, 2);
    // Positions are stored from index 1: a ticket of pick 6 fills at[1] to at[6], and the copy
    // below ends before at[7]. ReadWheelTicket returns false once the tickets are used up, which
    // ends the loop.
    std::array<int, 8> at{};
    std::vector<std::vector<int>> tickets;
    while (ReadWheelTicket(file, at))
        tickets.push_back({at.begin() + 1, at.begin() + 7});
    EXPECT_EQ(tickets, (std::vector<std::vector<int>>{
                           {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}, {1, 2, 3, 6, 7, 8}}));
}

TEST(OpenWheelFile, ADamagedPatternIsRefusedWhole) {
    struct Case {
        const char* why;
        std::string pattern;
        int failure;
    };
    // W8 has 3 tickets of 6, so 18 positions are needed, each from 1 to 8. The first case stops
    // after 15 and counts as a file that ended early; 9, 0 and a word count as bad content.
    const std::vector<Case> cases{
        {"cut short", "1 2 3 4 5 6 3 4 5 6 7 8 1 2 3", failure::kPastEndOfFile},
        {"a position above the size", "1 2 3 4 5 6 3 4 5 6 7 9 1 2 3 6 7 8", failure::kBadFileMode},
        {"a position of 0", "0 2 3 4 5 6 3 4 5 6 7 8 1 2 3 6 7 8", failure::kBadFileMode},
        {"a word among the numbers", "1 2 3 4 5 six", failure::kBadFileMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Rig r;
        PutWheels(r);
        // Replaces the sound pattern that PutWheels stored, so it must come after that call.
        r.files.Put("W8.6WL", c.pattern);
        LoadWheelDirectory(r.p);
        try {
            OpenWheelFile(r.p, 2);
            // Reached only if the file was accepted. The damage has to show on opening, before a
            // single ticket is read, even where the first tickets are sound.
            ADD_FAILURE() << "taken";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number, c.failure);
            EXPECT_EQ(f.fileName, "W8.6WL");
        }
    }
}

TEST(OpenWheelFile, ALongFileIsReadOnlyAsFarAsTheWheelNeeds) {
    Rig r;
    PutWheels(r);
    std::string pattern = wheelfixture::kW8;
    pattern += std::string(4 * 1024 * 1024, '9');
    r.files.Put("W8.6WL", pattern);
    LoadWheelDirectory(r.p);
    // Taken after the directory is loaded, so that the difference holds the bytes read for the
    // pattern alone. The limit of 1 MiB leaves room for reading in chunks but not for the 4 MiB
    // tail.
    const std::uint64_t before = r.files.dataBytesRead;
    EXPECT_EQ(OpenWheelFile(r.p, 2).positions.size(), 18u);
    EXPECT_LT(r.files.dataBytesRead - before, 1024u * 1024u);
}

TEST(SelectWheel, ShowsTheListWithTheLinesOfTheHighlightedWheel) {
    Rig r;
    PutWheels(r);
    wheelfixture::PrepareWheeling(r.p);
    r.input.Key(key::kDown);
    // The one key moves the highlight from COMPLETE to W8. The next request for a key finds the
    // script empty and throws, which leaves the list on the screen to be examined.
    EXPECT_THROW(SelectWheel(r.p), ScriptExhausted);
    EXPECT_TRUE(r.TextAt(12, 53, "SELECT A WHEEL")) << r.Dump();
    EXPECT_EQ(r.Fg(12, 53), r.p.kit.scheme.titleFg);
    EXPECT_TRUE(r.TextAt(14, 39, "COMPLETE"));
    EXPECT_TRUE(r.TextAt(15, 39, "W8      "));
    // Entry n stands on row 13 + n, so W12, entry 4, is on row 17.
    EXPECT_TRUE(r.TextAt(17, 39, "W12"));
    EXPECT_NE(r.Row(23).find("Eight numbers in 3 tickets"), std::string::npos) << r.Dump();
    EXPECT_NE(r.Row(24).find("a 3 if 4 win, mostly"), std::string::npos);
    EXPECT_EQ(r.p.helpTopic, HelpTopic::Wheeling);
}

TEST(SelectWheel, ReturnsTheChosenIndexOrNoneAndClearsItsRows) {
    // The highlight starts on entry 1, so two downs and Enter give 3, and Enter alone gives 1. Esc
    // gives 0, which is free to mean no choice because entries count from 1.
    for (auto [keys, index] : {std::pair{std::vector<int>{key::kDown, key::kDown, key::kEnter}, 3},
                               {std::vector<int>{key::kEnter}, 1},
                               {std::vector<int>{key::kEsc}, 0}}) {
        SCOPED_TRACE(index);
        Rig r;
        PutWheels(r);
        wheelfixture::PrepareWheeling(r.p);
        // Blanks the screen first, so that any text found on rows 23 and 24 afterwards was left
        // there by SelectWheel.
        ClearBlock(r.p.kit, 1, 1, 25, 80, r.p.kit.scheme.screenAttr);
        for (int k : keys)
            r.input.Key(k);
        EXPECT_EQ(SelectWheel(r.p), index);
        EXPECT_FALSE(r.OnScreen("SELECT A WHEEL"));
        EXPECT_EQ(r.Trimmed(23), "");
        EXPECT_EQ(r.Trimmed(24), "");
    }
}

}  // namespace
