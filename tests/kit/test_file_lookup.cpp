/*
 * Checks wildcard file lookup against the in-memory files of a Rig. Pattern matching is tested
 * alone first, then through counting, listing and reading the details of a match. A test puts its
 * files into its own Rig before the lookup, so no state carries over. ListFiles and GetFileInfo
 * write into storage the caller supplies, so several tests fill that storage beforehand and check
 * which parts stay as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/FileLookup.h"
#include "support/Rig.h"

namespace {

// Letter case is ignored, and the name and the extension are matched as separate parts. "*.*"
// therefore takes README, whose extension is empty, while "*" has no extension part and refuses
// A.LOG. A "?" takes at most one character, so "?-TIX.LOG" refuses 16-TIX.LOG.
TEST(FileLookup, PatternMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.LOG", "6-TIX.LOG", true},
        {"*.LOG", "6-tix.log", true},
        {"*.log", "6-TIX.LOG", true},
        {"*.LOG", "6-TIX.BAK", false},
        {"6*.LOG", "6-TIX.LOG", true},
        {"6*.LOG", "5-TIX.LOG", false},
        {"?-TIX.LOG", "6-TIX.LOG", true},
        {"?-TIX.LOG", "16-TIX.LOG", false},
        {"6-TIX.LOG", "6-TIX.LOG", true},
        {"6-TIX.LOG", "6-TIXX.LOG", false},
        {"6-TIX.LOG", "6-TI.LOG", false},
        // "?" also takes no character at the end of a part, as on the 8.3 file system.
        {"A?.LOG", "A.LOG", true},
        {"A?C.LOG", "A.LOG", false},
        {"*.*", "README", true},
        {"*.*", "VARNEK.SET", true},
        {"*", "README", true},
        {"*", "A.LOG", false},
        {"*.W?", "PICK6.WL", true},
        {"", "A.LOG", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
    // The limit lies between these two lengths: 65 characters are refused, while 60 question marks
    // plus ".LOG" make 64 and still match. The 59 surplus question marks take no character.
    EXPECT_FALSE(MatchesPattern(std::string(65, '*'), "A.LOG"));
    EXPECT_TRUE(MatchesPattern(std::string(60, '?') + ".LOG", "A.LOG"));
}

TEST(FileLookup, CountFilesLeavesOutDirectories) {
    Rig r;
    r.files.Put("6-TIX.LOG", "a");
    r.files.Put("5-ab.log", "b");
    r.files.Put("7-XY.LOG", "c");
    r.files.Put("6-TIX.BAK", "d");
    // The directory's name fits "*.LOG", so a count of 4 below would mean that directories are
    // counted.
    r.files.PutDirectory("X.LOG");
    EXPECT_EQ(CountFiles(r.p.kit, "*.LOG"), 3);
    EXPECT_EQ(CountFiles(r.p.kit, "6*.LOG"), 1);
    EXPECT_EQ(CountFiles(r.p.kit, "*.*"), 4);
    EXPECT_EQ(CountFiles(r.p.kit, "*.WL"), 0);
    EXPECT_EQ(CountFiles(r.p.kit, ""), 0);
    EXPECT_EQ(CountFiles(r.p.kit, std::string(65, '*')), 0);
}

// Two of the seven names fit: ABCDEFGH.LOG with 8 and 3 characters, and README without an
// extension. The others have a stem or extension that is too long, or a second dot.
TEST(FileLookup, OnlyNamesOfTheEightDotThreeFormAreCountedAndListed) {
    Rig r;
    r.files.Put("ABCDEFGH.LOG", "a");
    r.files.Put("ABCDEFGHI.LOG", "b");
    r.files.Put("A.B.LOG", "c");
    r.files.Put(".6-TIX.LOG", "d");
    r.files.Put("A.LOGX", "e");
    r.files.Put("README", "f");
    r.files.Put("LONGREADME", "g");
    EXPECT_EQ(CountFiles(r.p.kit, "*.LOG"), 1);
    EXPECT_EQ(CountFiles(r.p.kit, "*.*"), 2);
    // Entry 0 is not used, so four entries give room for three names. An entry is 12 wide because
    // 8 + 1 + 3 = 12.
    std::vector<std::string> names(4, std::string(12, ' '));
    EXPECT_EQ(ListFiles(r.p.kit, "*.*", names), 2);
    EXPECT_EQ(names[1], "ABCDEFGH.LOG");
    EXPECT_EQ(names[2], "README      ");
    // A named lookup still finds the file.
    FileInfo info{};
    GetFileInfo(r.p.kit, "ABCDEFGHI.LOG", info);
    EXPECT_NE(info[0], 0);
}

TEST(FileLookup, FileInfoOfTheFirstMatch) {
    Rig r;
    r.files.Put("6-TIX.LOG", std::string(70000, 'x'), LocalTime{1993, 12, 5, 21, 47, 59});
    FileInfo info{};
    GetFileInfo(r.p.kit, "6-tix.log", info);
    // The size is split into a low and a high word: 70000 = 1 * 65536 + 4464. Seconds are kept in
    // steps of two, so 59 reads back as 58.
    EXPECT_EQ(info, (FileInfo{1993, 12, 5, 21, 47, 58, 4464, 1, 32}));
}

TEST(FileLookup, FileInfoSizeLowIsUnsigned) {
    Rig r;
    r.files.Put("BIG.TXT", std::string(40000, 'x'));
    FileInfo info{};
    GetFileInfo(r.p.kit, "BIG.TXT", info);
    // 40000 is above 32767, so a signed 16-bit value would hold it as -25536. The cast brings back
    // the unsigned value, and the high word stays 0.
    EXPECT_EQ(static_cast<std::uint16_t>(info[6]), 40000);
    EXPECT_EQ(info[7], 0);
}

// Unlike CountFiles and ListFiles, GetFileInfo does not skip directories.
TEST(FileLookup, FileInfoFindsDirectories) {
    Rig r;
    r.files.PutDirectory("X.LOG");
    FileInfo info{};
    GetFileInfo(r.p.kit, "X.LOG", info);
    EXPECT_EQ(info[8], 16);
    EXPECT_NE(info[0], 0);
}

TEST(FileLookup, MissingFileSetsOnlyTheYear) {
    Rig r;
    FileInfo info{1993, 12, 5, 9, 30, 2, 100, 0, 32};
    GetFileInfo(r.p.kit, "6-TIX.LOG", info);
    // A year of 0 is the sign of a missing file. The other eight values are left over from before
    // the call and say nothing about it.
    EXPECT_EQ(info, (FileInfo{0, 12, 5, 9, 30, 2, 100, 0, 32}));
}

TEST(FileLookup, UnusablePatternLeavesInfoUntouched) {
    Rig r;
    r.files.Put("A.LOG", "x");
    const FileInfo before{1993, 12, 5, 9, 30, 2, 100, 0, 32};
    // An empty or overlong pattern does not even clear the year, so a reused info still looks like
    // a found file.
    for (const std::string& pattern : {std::string(), std::string(65, '*')}) {
        FileInfo info = before;
        GetFileInfo(r.p.kit, pattern, info);
        EXPECT_EQ(info, before) << pattern.size();
    }
}

std::vector<std::string> Entries(int count) {
    // One entry more than asked for, because listing starts at entry 1.
    std::vector<std::string> names(count + 1, std::string(12, ' '));
    return names;
}

TEST(FileLookup, ListFilesPadsEachEntryTo12) {
    Rig r;
    r.files.Put("A.LOG", "x");
    r.files.Put("b.log", "y");
    r.files.PutDirectory("X.LOG");
    r.files.Put("C.TXT", "z");
    std::vector<std::string> names = Entries(4);
    names[3] = "untouched!!!";
    EXPECT_EQ(ListFiles(r.p.kit, "*.LOG", names), 2);
    EXPECT_EQ(names[1], "A.LOG       ");
    EXPECT_EQ(names[2], "b.log       ");
    EXPECT_EQ(names[3], "untouched!!!");
    EXPECT_EQ(names[0], std::string(12, ' '));
}

TEST(FileLookup, ListFilesStopsAtAShortEntryOrTheEnd) {
    Rig r;
    r.files.Put("A.LOG", "x");
    r.files.Put("B.LOG", "y");
    r.files.Put("C.LOG", "z");

    std::vector<std::string> names = Entries(3);
    // The entry of 5 characters cannot hold a padded name, so listing ends there although entry 3
    // has room.
    names[2] = "short";
    EXPECT_EQ(ListFiles(r.p.kit, "*.LOG", names), 1);
    EXPECT_EQ(names[1], "A.LOG       ");
    EXPECT_EQ(names[2], "short");
    EXPECT_EQ(names[3], std::string(12, ' '));

    std::vector<std::string> two = Entries(2);
    // Three files match but two entries are usable, and the result counts the names written, not
    // the matches.
    EXPECT_EQ(ListFiles(r.p.kit, "*.LOG", two), 2);
    EXPECT_EQ(two[2], "B.LOG       ");

    std::vector<std::string> none = Entries(2);
    EXPECT_EQ(ListFiles(r.p.kit, "*.WL", none), 0);
    EXPECT_EQ(none, Entries(2));
    EXPECT_EQ(ListFiles(r.p.kit, "", none), 0);
}

}  // namespace
