/*
 * Checks how the settings file is turned into a running setup and written back, using files held
 * in memory. A test arranges the display, the file and any forced failure in a Rig, calls
 * LoadSettings or SaveSettings, and then looks at the settings, the colour scheme, the glyphs, the
 * tones and the screen. Three outcomes are kept apart: a file that was found, where a bad item
 * falls back by itself, a missing file, and an unreadable one, which brings the defaults in
 * monochrome. Round trips load into a second Rig, so a value can only have come through the file.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "kit/ColorScheme.h"
#include "kit/Screen.h"
#include "support/Rig.h"

namespace {

// Every line gets the ending, the last one too, so a case that needs an open last line has to cut
// it off again.
std::string Lines(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string out;
    for (const auto& l : lines)
        out += l + end;
    return out;
}

// The order of the file: base name, game as pick size, smallest and largest number, options, then
// the win rules for pick sizes 3 to 7. The rule for pick size p is thus on line p + 1. In the
// options, 101 means colour, sound off and printer 1. The case table below is built from this list
// at start-up, so the list has to stay above it.
const std::vector<std::string> kDefaultLines{"TIX",  "6 1 49", "101",  "2022",
                                             "2022", "3033",   "3033", "3033"};

// Lines count from 1 to 8 as in the file, and the number is not checked. DefaultsWith(2, "3 0 9")
// changes the game and leaves the other seven lines alone.
std::vector<std::string> DefaultsWith(int line, const std::string& text) {
    std::vector<std::string> lines = kDefaultLines;
    lines[line - 1] = text;
    return lines;
}

// The values in use and the saved lines are expected separately, because a refused item is still
// remembered as it was read: "7 1 5" gives the game 6 1 49 but stays in the second saved line. In
// an unreadable file the saved lines hold what was read before the failure. A fourth line of 256
// bytes leaves all three filled, an overlong first line leaves none.
struct LoadCase {
    std::string name;
    // An empty string here is a file that exists with no bytes, and that counts as unreadable, not
    // as missing.
    std::optional<std::string> file;  // no VARNEK.SET when empty
    int displayKind;
    // Expected after LoadSettings.
    std::string base;
    int pick, smallest, largest;
    bool colour;
    int sound;
    int printer;
    int state;                         // the SettingsFileState as its number: -1, 0 or 1
    std::array<std::string, 5> rules;  // pick sizes 3 to 7
    std::array<std::string, 3> savedLines;
};

// Has to agree with the last five of kDefaultLines, since the same rules are expected with the
// default file and with no file at all.
const std::array<std::string, 5> kDefaultRules{"2022", "2022", "3033", "3033", "3033"};

// Sound is switched on before each load: a file sets it, a missing file
// switches it off, and an unreadable file leaves it as it was.
// clang-format off
const std::vector<LoadCase> kLoadCases{
    {"NoFileOnColourDisplay", std::nullopt, 7, "TIX", 6, 1, 49, true, 0, 1, 0, kDefaultRules, {"", "", ""}},
    {"NoFileOnEgaColour", std::nullopt, 5, "TIX", 6, 1, 49, true, 0, 1, 0, kDefaultRules, {"", "", ""}},
    {"NoFileOnMonochromeVga", std::nullopt, 6, "TIX", 6, 1, 49, false, 0, 1, 0, kDefaultRules, {"", "", ""}},
    {"NoFileOnCga", std::nullopt, 3, "TIX", 6, 1, 49, false, 0, 1, 0, kDefaultRules, {"", "", ""}},
    {"Defaults", Lines(kDefaultLines), 7, "TIX", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"TIX", "6 1 49", "101"}},
    {"PickThreeZeroToNine", Lines(DefaultsWith(2, "3 0 9")), 7, "TIX", 3, 0, 9, true, 0, 1, 1, kDefaultRules, {"TIX", "3 0 9", "101"}},
    {"LargestFiveResetsTheGame", Lines(DefaultsWith(2, "7 1 5")), 7, "TIX", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"TIX", "7 1 5", "101"}},
    {"SmallestZeroAboveNineIsKept", Lines(DefaultsWith(2, "5 0 39")), 7, "TIX", 5, 0, 39, true, 0, 1, 1, kDefaultRules, {"TIX", "5 0 39", "101"}},
    {"SmallestTwoResetsTheGame", Lines(DefaultsWith(2, "5 2 39")), 7, "TIX", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"TIX", "5 2 39", "101"}},
    {"BaseNameOfSevenCharacters", Lines(DefaultsWith(1, "ABCDEFG")), 7, "TIX", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"ABCDEFG", "6 1 49", "101"}},
    {"BaseNameOfSixCharacters", Lines(DefaultsWith(1, "ABCDEF")), 7, "ABCDEF", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"ABCDEF", "6 1 49", "101"}},
    {"EmptyBaseName", Lines(DefaultsWith(1, "")), 7, "TIX", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"", "6 1 49", "101"}},
    {"OptionsWithANonDigit", Lines(DefaultsWith(3, "1x2")), 7, "TIX", 6, 1, 49, true, 0, 2, 1, kDefaultRules, {"TIX", "6 1 49", "1x2"}},
    {"PrinterOutOfRange", Lines(DefaultsWith(3, "103")), 7, "TIX", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"TIX", "6 1 49", "103"}},
    {"MonochromeSoundOnLaser", Lines(DefaultsWith(3, "012")), 7, "TIX", 6, 1, 49, false, 1, 2, 1, kDefaultRules, {"TIX", "6 1 49", "012"}},
    {"ShortOptionsLine", Lines(DefaultsWith(3, "1")), 7, "TIX", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"TIX", "6 1 49", "1"}},
    {"WinRulesFromTheFile", Lines({"LOTTO", "5 1 39", "110", "2111", "2022", "4122", "3033", "5234"}), 7, "LOTTO", 5, 1, 39, true, 1, 1, 1, {"2111", "2022", "4122", "3033", "5234"}, {"LOTTO", "5 1 39", "110"}},
    {"BareLineFeeds", Lines(DefaultsWith(2, "4 0 9"), "\n"), 7, "TIX", 4, 0, 9, true, 0, 1, 1, kDefaultRules, {"TIX", "4 0 9", "101"}},
    {"LastLineWithoutLineEnd", Lines(kDefaultLines).substr(0, Lines(kDefaultLines).size() - 2), 7, "TIX", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"TIX", "6 1 49", "101"}},
    {"ItemsSkipLeadingBlanksAndEndAtAComma", Lines({"  WIN,NER", "   6 1 49", "101,9", "2022", "2022", "3033", "3033", "3033"}), 7, "WIN", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"WIN", "6 1 49", "101"}},
    // The quoted name holds a comma, which would not read back as written.
    {"QuotedItemRunsToTheNextQuote", Lines({"\"A,B\" rest", "6 1 49", "101", "2022", "2022", "3033", "3033", "3033"}), 7, "TIX", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"A,B", "6 1 49", "101"}},
    {"LinesAfterTheEighthAreIgnored", Lines(kDefaultLines) + "extra\r\n\x01\x02\r\n", 7, "TIX", 6, 1, 49, true, 0, 1, 1, kDefaultRules, {"TIX", "6 1 49", "101"}},
    // Unreadable files: monochrome, defaults, sound as it was.
    {"OnlyThreeLines", Lines({"ABC", "5 1 39", "101"}), 7, "TIX", 6, 1, 49, false, 1, 1, -1, kDefaultRules, {"ABC", "5 1 39", "101"}},
    {"EmptyFile", std::string(), 7, "TIX", 6, 1, 49, false, 1, 1, -1, kDefaultRules, {"", "", ""}},
    {"GarbageBytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), 7, "TIX", 6, 1, 49, false, 1, 1, -1, kDefaultRules, {"\x89PNG", "", ""}},

    {"HugeLine", Lines(DefaultsWith(1, std::string(100000, 'A'))), 7, "TIX", 6, 1, 49, false, 1, 1, -1, kDefaultRules, {"", "", ""}},
    {"LineOf256Bytes", Lines(DefaultsWith(4, std::string(256, '2'))), 7, "TIX", 6, 1, 49, false, 1, 1, -1, kDefaultRules, {"TIX", "6 1 49", "101"}},
};
// clang-format on

class LoadSettingsCase : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadSettingsCase, FillsEveryField) {
    const LoadCase& c = GetParam();
    Rig r;
    r.console.displayKind = c.displayKind;
    // The new display kind must be set and the flag cleared before DetectDisplay runs. Without a
    // file the colour choice follows the display: kinds 5 and 7 give colour, 3 and 6 monochrome.
    r.p.kit.displayDetected = false;
    DetectDisplay(r.p.kit);
    r.p.settings.soundOn = 1;
    if (c.file) r.files.Put(kSettingsFileName, *c.file);

    LoadSettings(r.p);

    const Settings& s = r.p.settings;
    EXPECT_EQ(s.logBaseName, c.base);
    EXPECT_EQ(s.game.pickSize, c.pick);
    EXPECT_EQ(s.game.smallestNumber, c.smallest);
    EXPECT_EQ(s.game.largestNumber, c.largest);
    EXPECT_EQ(s.pickText, std::to_string(c.pick));
    EXPECT_EQ(s.largestText, std::to_string(c.largest));
    EXPECT_EQ(r.p.kit.scheme, c.colour ? ColourVariant() : MonochromeVariant());
    EXPECT_EQ(s.soundOn, c.sound);
    EXPECT_EQ(s.printerType, c.printer);
    // Missing is 0, found is 1 and unreadable is -1.
    EXPECT_EQ(static_cast<int>(s.settingsFileState), c.state);
    // The settings index their rules by pick size, the table from 0, so pick size 5 is compared
    // with c.rules[2]. After a load the working and the saved rules must be equal, or the setup
    // would count as changed at once.
    for (int pick = 3; pick <= 7; ++pick) {
        EXPECT_EQ(s.winRules[pick], c.rules[pick - 3]) << "pick " << pick;
        EXPECT_EQ(s.savedWinRules[pick], c.rules[pick - 3]) << "pick " << pick;
    }
    for (int line = 1; line <= 3; ++line)
        EXPECT_EQ(s.savedLines[line], c.savedLines[line - 1]) << "line " << line;
    // Reading the settings never leaves a message on the screen.
    EXPECT_FALSE(r.OnScreen(r.p.kit.continuePrompt));
}

// The case name becomes part of the test name, so GoogleTest wants it unique and made of letters,
// digits and underscores only. The cases of the next test may have blanks because they are used
// just as trace text.
INSTANTIATE_TEST_SUITE_P(Settings, LoadSettingsCase, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return info.param.name; });

// A damaged item costs its own value only: the rest of the file still counts.
TEST(LoadSettings, ADamagedItemFallsBackAloneAndTheFileStaysReadable) {
    struct Case {
        std::string name;
        int line;
        std::string text;
        std::string base;
        std::array<std::string, 5> rules;  // pick sizes 3 to 7
    };
    // The cases show how a rule is judged. Its first digit may be neither 0 nor above the pick
    // size, and the second says how many bonus numbers count, at most two. The third digit matters
    // only with a bonus and the fourth only with two. So "41X2" is refused, as its one bonus lacks
    // a digit, while "30X9" has no bonus and is kept as it stands.
    const std::array<std::string, 5> given{"2111", "2022", "4122", "3122", "5234"};
    // Works on a copy, so the given rules stay whole for the other cases. Pick size 6 changes
    // index 3.
    auto rulesWith = [&given](int pick, const std::string& rule) {
        std::array<std::string, 5> r = given;
        r[static_cast<size_t>(pick - 3)] = rule;
        return r;
    };
    // Names and rules with a NUL are built with an explicit length, since a plain literal would
    // end at the NUL and test something else. A quoted item ends at the next quote even if another
    // follows, so "A""B" gives A.
    const std::vector<Case> cases{
        {"wildcard star", 1, "MY*", "TIX", given},
        {"wildcard query", 1, "A?B", "TIX", given},
        {"slash", 1, "A/B", "TIX", given},
        {"backslash", 1, "A\\B", "TIX", given},
        {"quoted blank", 1, "\"A B\"", "TIX", given},
        {"quoted leading blanks", 1, "\"  AB\"", "TIX", given},
        {"quoted quote mark", 1, "\"A\"\"B\"", "A", given},
        {"picked from the LOG list", 1, "MY-X", "MY-X", given},
        {"NUL in the name", 1, std::string("AB\0", 3), "TIX", given},
        {"NUL padding in a rule", 7, std::string("31\0\0", 4), "LOTTO", rulesWith(6, "3033")},
        {"letter first", 7, "X122", "LOTTO", rulesWith(6, "3033")},
        {"no matches win", 7, "0033", "LOTTO", rulesWith(6, "3033")},
        {"more matches than numbers", 4, "4022", "LOTTO", rulesWith(3, "2022")},
        {"three bonus numbers", 8, "5334", "LOTTO", rulesWith(7, "3033")},
        {"one bonus without its matches", 6, "41X2", "LOTTO", rulesWith(5, "3033")},
        {"two bonus without the last", 8, "523", "LOTTO", rulesWith(7, "3033")},
        {"digits without meaning stay", 7, "30X9", "LOTTO", rulesWith(6, "30X9")},
        {"empty rule", 5, "", "LOTTO", rulesWith(4, "2022")},
        // Written back unquoted, the comma would end the item.
        {"quoted comma in a rule", 5, "\"21222,x\"", "LOTTO", rulesWith(4, "2022")},
        {"unclosed quote over a comma", 5, "\"2122,x", "LOTTO", rulesWith(4, "2022")},
        {"comma after the quote", 5, "\"2122\",x", "LOTTO", rulesWith(4, "2122")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The base name, game, options and most of the rules differ from the defaults. A value
        // that fell back without cause therefore shows up, and so does a load that gave up on the
        // whole file.
        std::vector<std::string> lines{"LOTTO", "5 1 39", "110"};
        lines.insert(lines.end(), given.begin(), given.end());
        lines[static_cast<size_t>(c.line - 1)] = c.text;
        Rig r;
        r.files.Put(kSettingsFileName, Lines(lines));
        LoadSettings(r.p);
        const Settings& s = r.p.settings;
        // Found, although one item was refused: only a file that cannot be read as eight lines, or
        // a failing read, counts as unreadable.
        EXPECT_EQ(s.settingsFileState, SettingsFileState::Found);
        EXPECT_EQ(s.logBaseName, c.base);
        EXPECT_EQ(s.game.pickSize, 5);
        EXPECT_EQ(s.game.largestNumber, 39);
        EXPECT_EQ(r.p.kit.scheme, ColourVariant());
        EXPECT_EQ(s.soundOn, 1);
        for (int pick = 3; pick <= 7; ++pick)
            EXPECT_EQ(s.winRules[pick], c.rules[static_cast<size_t>(pick - 3)]) << "pick " << pick;
    }
}

// The file is read no further than eight lines of 255 characters reach, so
// whatever follows them costs nothing.
TEST(LoadSettings, ReadsNoMoreThanEightLinesCanHold) {
    Rig r;
    r.files.Put(kSettingsFileName, Lines(DefaultsWith(1, "MY-X")) + std::string(1 << 20, 'z'));
    LoadSettings(r.p);
    EXPECT_EQ(r.p.settings.settingsFileState, SettingsFileState::Found);
    EXPECT_EQ(r.p.settings.logBaseName, "MY-X");
    // The values above would be the same without a limit, since text after the eighth line is
    // ignored anyway. The size asked for is what proves it: eight times 255 characters plus two
    // for the line end, 2056 bytes.
    EXPECT_EQ(r.files.lastReadLimit, 8u * 257);
}

TEST(LoadSettings, LoadsTheCustomGlyphsOnlyWhenTheFileCouldBeRead) {
    struct Case {
        std::optional<std::string> file;
        int displayKind;
        bool canShow;
        bool glyphs;
        int displayType;
    };
    // The glyphs need a display of a fitting kind that can also show them. Kinds 4, 6 and 7 fit, 3
    // and 9 do not. A missing file does not stand in the way. Where the display rules them out the
    // type becomes 0, but after an unreadable file it keeps the detected 7.
    const std::vector<Case> cases{
        {Lines(kDefaultLines), 7, true, true, 7},
        {Lines(kDefaultLines), 4, true, true, 4},
        {std::nullopt, 6, true, true, 6},
        {Lines(kDefaultLines), 7, false, false, 0},
        {Lines(kDefaultLines), 3, true, false, 0},
        {std::nullopt, 9, true, false, 0},
        // An unreadable file skips the glyphs, as it skips the colour choice.
        {Lines({"TIX"}), 7, true, false, 7},
    };
    for (const Case& c : cases) {
        Rig r;
        r.console.displayKind = c.displayKind;
        r.console.canShowGlyphs = c.canShow;
        r.p.kit.displayDetected = false;
        DetectDisplay(r.p.kit);
        if (c.file) r.files.Put(kSettingsFileName, *c.file);
        LoadSettings(r.p);
        SCOPED_TRACE("display kind " + std::to_string(c.displayKind));
        // The flag in the kit and the state of the console are both checked, because the program
        // would draw the wrong characters if they differed.
        EXPECT_EQ(r.p.kit.customGlyphs, c.glyphs);
        EXPECT_EQ(r.console.customGlyphs, c.glyphs);
        EXPECT_EQ(r.p.kit.displayType, c.displayType);
    }
}

TEST(LoadSettings, UnreadableFileSoundsTheLowToneOnly) {
    Rig r;
    // Sound is off, yet the tone is expected: the warning does not depend on the setting, and the
    // setting must still be 0 afterwards.
    r.p.settings.soundOn = 0;
    r.files.Put(kSettingsFileName, Lines({"TIX", "6 1 49", "101"}));
    LoadSettings(r.p);
    EXPECT_EQ(r.sound.tones, (std::vector<ScriptedSound::Played>{{80, 2}}));
    EXPECT_EQ(r.p.settings.soundOn, 0);
}

TEST(LoadSettings, FileFoundUnderAnotherCase) {
    Rig r;
    // LOW tells a file that was read from one that was not found, which would give TIX.
    r.files.Put("varnek.set", Lines(DefaultsWith(1, "LOW")));
    LoadSettings(r.p);
    EXPECT_EQ(r.p.settings.settingsFileState, SettingsFileState::Found);
    EXPECT_EQ(r.p.settings.logBaseName, "LOW");
}

TEST(LoadSettings, ReadFailureOtherThanFormatShowsItsMessageAndCountsAsUnreadable) {
    Rig r;
    r.files.Put(kSettingsFileName, Lines(kDefaultLines));
    r.files.FailNext(57);
    // No key is waiting, so the message cannot be closed and the script runs out. That leaves the
    // message on the screen, where its place can be checked.
    EXPECT_THROW(LoadSettings(r.p), ScriptExhausted);
    EXPECT_TRUE(r.TextAt(13, 33, "SYSTEM ERROR 57")) << r.Dump();

    Rig k;
    k.files.Put(kSettingsFileName, Lines(DefaultsWith(1, "ABC")));
    k.files.FailNext(57);
    // With one key to close the message the load runs to its end. The file itself is good and
    // names ABC, so TIX below shows that nothing is taken from it after a failed read.
    k.input.Key(' ');
    LoadSettings(k.p);
    EXPECT_EQ(k.p.settings.settingsFileState, SettingsFileState::Unreadable);
    EXPECT_EQ(k.p.settings.logBaseName, "TIX");
    EXPECT_EQ(k.p.kit.scheme, MonochromeVariant());
    EXPECT_FALSE(k.OnScreen("SYSTEM ERROR"));
}

// Whatever failed while the file was read, and whatever the record held
// before, every value is one the program can run with.
TEST(LoadSettings, EveryValueIsInRangeAfterAnyReadFailure) {
    for (int number : {24, 53, 54, 57, 59, 61, 62, 64, 67, 70, 71, 76}) {
        SCOPED_TRACE(number);
        Rig r;
        Settings& s = r.p.settings;
        // Each of these values is out of range, so one that LoadSettings merely left alone would
        // be noticed. Sound is not among them because an unreadable file keeps it as it was.
        s.logBaseName = "TOOLONGNAME";
        s.game = GameDefinition{9, 5, 200};
        s.printerType = 7;
        s.winRules[6] = "0999";
        s.savedWinRules[6] = "0999";
        r.files.Put(kSettingsFileName, Lines(DefaultsWith(1, "ABC")));
        r.files.FailNext(number);
        // Ready for a failure that shows a message. Without it the load would end in
        // ScriptExhausted.
        r.input.Key(' ');
        LoadSettings(r.p);
        EXPECT_EQ(s.settingsFileState, SettingsFileState::Unreadable);
        EXPECT_EQ(s.logBaseName, "TIX");
        EXPECT_EQ(s.game.pickSize, 6);
        EXPECT_EQ(s.game.smallestNumber, 1);
        EXPECT_EQ(s.game.largestNumber, 49);
        EXPECT_EQ(s.pickText, "6");
        EXPECT_EQ(s.largestText, "49");
        EXPECT_EQ(s.printerType, 1);
        EXPECT_EQ(r.p.kit.scheme.colorDisplay, 0);
        for (int pick = 3; pick <= 7; ++pick) {
            EXPECT_EQ(s.winRules[pick], DefaultWinRule(pick)) << pick;
            EXPECT_EQ(s.savedWinRules[pick], DefaultWinRule(pick)) << pick;
        }
    }
}

TEST(FormatLines, GameAndOptions) {
    Rig r;
    r.p.settings.game = {3, 0, 9};
    // The texts are kept beside the numbers and do not follow a direct assignment to game, so they
    // are refreshed before a line is formatted.
    UpdateGameTexts(r.p.settings);
    r.p.kit.scheme = MonochromeVariant();
    r.p.settings.soundOn = 1;
    r.p.settings.printerType = 2;
    EXPECT_EQ(FormatGameLine(r.p), "3 0 9");
    // One digit each for colour, sound and printer: monochrome 0, sound on 1, printer 2.
    EXPECT_EQ(FormatOptionsLine(r.p), "012");

    r.p.settings.game = {6, 1, 49};
    UpdateGameTexts(r.p.settings);
    r.p.kit.scheme = ColourVariant();
    r.p.settings.soundOn = 0;
    r.p.settings.printerType = 1;
    EXPECT_EQ(FormatGameLine(r.p), "6 1 49");
    EXPECT_EQ(FormatOptionsLine(r.p), "101");
}

TEST(SaveSettings, WritesTheEightLinesAndReadsBackTheSame) {
    Rig r;
    Settings& s = r.p.settings;
    s.logBaseName = "LOTTO";
    s.game = {5, 1, 39};
    UpdateGameTexts(s);
    r.p.kit.scheme = ColourVariant();
    s.soundOn = 1;
    s.printerType = 2;
    s.winRules[5] = "4122";
    s.winRules[7] = "5234";
    // Set to Missing so that the change to Found can be seen to come from the save.
    s.settingsFileState = SettingsFileState::Missing;

    SaveSettings(r.p);

    const std::string expected =
        "LOTTO\r\n5 1 39\r\n112\r\n2022\r\n2022\r\n4122\r\n3033\r\n5234\r\n";
    EXPECT_EQ(r.files.Content(kSettingsFileName), expected);
    EXPECT_EQ(s.settingsFileState, SettingsFileState::Found);
    // After a successful write the saved copies equal what is in the file, so the setup no longer
    // counts as changed.
    EXPECT_EQ(s.savedLines[1], "LOTTO");
    EXPECT_EQ(s.savedLines[2], "5 1 39");
    EXPECT_EQ(s.savedLines[3], "112");
    EXPECT_EQ(s.savedWinRules, s.winRules);
    // "Saving SETUP" blinks in the cleared lower part of the setup window.
    EXPECT_TRUE(r.TextAt(20, 35, "Saving SETUP")) << r.Dump();
    EXPECT_TRUE(r.Blinks(20, 35));
    // The mask drops the top bit, which makes a character blink in text mode, and leaves the
    // colours to compare. The two cells are near opposite corners of the cleared part.
    EXPECT_EQ(r.p.kit.screen.AttrAt(19, 15) & 0x7F, r.p.kit.scheme.windowAttr);
    EXPECT_EQ(r.p.kit.screen.AttrAt(22, 65) & 0x7F, r.p.kit.scheme.windowAttr);

    Rig again;
    again.files.Put(kSettingsFileName, expected);
    LoadSettings(again.p);
    const Settings& t = again.p.settings;
    EXPECT_EQ(t.logBaseName, s.logBaseName);
    EXPECT_EQ(t.game.pickSize, 5);
    EXPECT_EQ(t.game.smallestNumber, 1);
    EXPECT_EQ(t.game.largestNumber, 39);
    EXPECT_EQ(again.p.kit.scheme, ColourVariant());
    EXPECT_EQ(t.soundOn, 1);
    EXPECT_EQ(t.printerType, 2);
    EXPECT_EQ(t.winRules, s.winRules);
    EXPECT_EQ(t.savedLines, s.savedLines);
    EXPECT_EQ(FormatGameLine(again.p), s.savedLines[2]);
    EXPECT_EQ(FormatOptionsLine(again.p), s.savedLines[3]);

    // Saving what was loaded must give the same bytes, so that repeated loads and saves never
    // alter the file.
    SaveSettings(again.p);
    EXPECT_EQ(again.files.Content(kSettingsFileName), expected);
}

TEST(SaveSettings, FailedWriteKeepsTheOldFileAndTheSetupStillChanged) {
    Rig r;
    r.files.Put(kSettingsFileName, Lines(kDefaultLines));
    LoadSettings(r.p);
    r.p.settings.logBaseName = "NEW";
    r.p.settings.winRules[6] = "4000";
    // Set only after the load, because the next file operation takes the failure and that has to
    // be the write.
    r.files.FailNext(61);
    try {
        SaveSettings(r.p);
        // Reached only if nothing was thrown. FAIL ends the test here, so the checks below never
        // run on a save that succeeded.
        FAIL() << "the write should fail";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number, 61);
        EXPECT_EQ(f.fileName, kSettingsFileName);
    }
    EXPECT_EQ(r.files.Content(kSettingsFileName), Lines(kDefaultLines));
    // The saved copies may change only once the write has succeeded. Here they still hold the old
    // values while the settings hold NEW and 4000, and that difference is what marks the setup as
    // not yet saved.
    EXPECT_EQ(r.p.settings.savedLines[1], "TIX");
    EXPECT_EQ(r.p.settings.savedWinRules[6], "3033");
}

// What VARNEK.SET gives back for a base name written into it. A name comes
// back as written exactly when the one predicate calls it usable.
std::string BaseNameReadBack(const std::string& name) {
    Rig r;
    r.p.settings.logBaseName = name;
    SaveSettings(r.p);
    // A fresh Rig, so the name can come back only through the file and not from the settings that
    // were just saved.
    Rig again;
    again.files.Put(kSettingsFileName, r.files.Content(kSettingsFileName));
    LoadSettings(again.p);
    return again.p.settings.logBaseName;
}

TEST(SaveSettings, EveryBaseNameTheProgramMayWriteReadsBackAsWritten) {
    std::vector<std::string> names;
    // Each byte from 1 to 255 is tried alone and between two letters, as a blank or a quote can
    // act differently at the start of an item than inside it. The cast is needed because codes
    // above 127 may not fit a plain char.
    for (int c = 1; c <= 255; ++c) {
        names.push_back(std::string(1, static_cast<char>(c)));
        names.push_back("A" + std::string(1, static_cast<char>(c)) + "B");
    }
    // clang-format off
    for (const char* n : {"TIX", "WEEK12", "A-B", "A.B", "A_B", "1", "999999", "A,B", "AB CD",
                          "\"Q\"", "Q\"", " A", "A ", "ABCDEFG", "A*", "A?", "A/B", "A\\B",
                          "\xC4\xD6", "ABCDE\x7F"})
        names.push_back(n);
    // clang-format on
    int usable = 0;
    for (const std::string& name : names) {
        const std::string back = BaseNameReadBack(name);
        // Tested in both directions. A usable name must survive the file, and a refused one must
        // really be changed by it, as "A,B" is when it ends at the comma. A predicate that is too
        // strict fails here just as one that is too lax.
        if (IsUsableBaseName(name)) {
            ++usable;
            EXPECT_EQ(back, name) << "a usable name did not come back";
        } else {
            EXPECT_NE(back, name) << "'" << name << "' reads back as written, yet is refused";
        }
    }
    // If the predicate and the load both refused nearly everything, the loop would still pass,
    // since each refused name would come back changed. The lower bound rules that out. Names that
    // occur twice in the list count twice.
    EXPECT_GT(usable, 150) << "letters, digits and most signs are usable";
    for (const char* refused : {"A,B", "AB CD", "\"Q\"", "ABCDEFG", ""})
        EXPECT_FALSE(IsUsableBaseName(refused)) << refused;
}

}  // namespace
