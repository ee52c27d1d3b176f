/*
 * Checks how a failure number and a file name turn into a message box, a change of program state
 * and a way back for the user, first through HandleFailure and HandleFailureHere, then through a
 * whole RunProgram. Each run gets a fresh Rig with scripted keys, sounds and files, so nothing
 * carries over. A wait for input with an empty script throws ScriptExhausted, which the tests use
 * to stop at a chosen screen and read its cells. That is why the same failure is often run twice:
 * without a key to see the box, then with one to see what follows.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Failures.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/TitleScreen.h"
#include "kit/ColorScheme.h"
#include "kit/Screen.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"

namespace {

// The inside of the message box row as a person reads it: 45 cells from
// column 18 with the text centred on the screen.
std::string BoxRow(const std::string& text) {
    // An odd length is centred exactly: 21 characters give column 41 - 11 = 30, with 12 blanks on
    // either side. An even length sits one cell to the right: 26 characters start at column 28,
    // with 10 blanks before and 9 after. The text may have at most 45 characters. From 47 on, the
    // column falls below 18 and the offset would wrap to a huge value.
    std::string row(45, ' ');
    if (!text.empty()) {
        const int col = 41 - static_cast<int>(text.size() + 1) / 2;
        row.replace(static_cast<size_t>(col - 18), text.size(), text);
    }
    return row;
}

struct FailureCase {
    std::string name;
    int number;
    std::string fileName;
    ScreenContext contextBefore;
    // A message of one line goes in the middle row. An empty string stands for a row that must be
    // blank inside the box, not for a row that is skipped.
    std::array<std::string, 3> lines;  // rows 12, 13 and 14
    ScreenContext contextAfter;
    // True when the failure must set the store's viewCount to 0. This is separate from the change
    // of screen: system error 53 goes to the main menu and keeps the count, while the text file
    // failure clears it and stays on Utility.
    bool viewReset;
};

// clang-format off
const std::vector<FailureCase> kFailureCases{
    {"DiskFull", 61, "6-TIX.LOG", ScreenContext::Tickets, {"DISK SPACE IS FULL", "File: 6-TIX.LOG may have been", "Saved Incorrectly"}, ScreenContext::Tickets, false},
    {"WriteProtected", 70, "6-TIX.LOG", ScreenContext::Utility, {"", "THE DISK IS WRITE PROTECTED", ""}, ScreenContext::Utility, false},
    {"NotReady", 71, "VARNEK.SET", ScreenContext::Setup, {"", "THE DISK IS NOT READY", ""}, ScreenContext::Setup, false},
    {"TooManyFiles", 67, "6-TIX.TXT", ScreenContext::Tickets, {"", "TOO MANY FILES ON DISK", ""}, ScreenContext::Tickets, false},
    {"PrinterFault", 25, "PRN", ScreenContext::Tickets, {"", "PRINTER NOT RESPONDING", ""}, ScreenContext::Tickets, false},
    {"PrinterTimeout", 24, "PRN", ScreenContext::Winnings, {"", "PRINTER NOT RESPONDING", ""}, ScreenContext::Winnings, false},
    {"OutOfPaper", 27, "PRN", ScreenContext::Tickets, {"", "PRINTER NOT RESPONDING", ""}, ScreenContext::Tickets, false},
    {"SystemError53", 53, "6-TIX.LOG", ScreenContext::Setup, {"", "SYSTEM ERROR 53", ""}, ScreenContext::MainMenu, false},
    {"SystemError57", 57, "6-TIX.LOG", ScreenContext::Tickets, {"", "SYSTEM ERROR 57", ""}, ScreenContext::MainMenu, false},
    {"InvalidLogFile", 54, "6-TIX.LOG", ScreenContext::Tickets, {"6-TIX.LOG is an invalid LOG File", "Try using UTILITY - LOAD TEXT FILE", "You may have to use DELETE LOG FILE"}, ScreenContext::MainMenu, true},
    {"LogPastItsEnd", 62, "5-LOTTO.LOG", ScreenContext::Winnings, {"5-LOTTO.LOG is an invalid LOG File", "Try using UTILITY - LOAD TEXT FILE", "You may have to use DELETE LOG FILE"}, ScreenContext::MainMenu, true},
    {"TextFileOnTheUtilityScreen", 62, "NOTES.TXT", ScreenContext::Utility, {"", "FILE CANNOT BE LOADED AS TEXT", ""}, ScreenContext::Utility, true},
    {"WheelDataFile", 59, "WHEELS-6.DAT", ScreenContext::Tickets, {"", "INVALID WHEEL DATA FILE", ""}, ScreenContext::Tickets, false},
    {"WheelFile", 54, "ABC.6WL", ScreenContext::Tickets, {"", "INVALID WHEEL FILE", ""}, ScreenContext::Tickets, false},
    {"WheelFileInLowerCase", 54, "abc.6wl", ScreenContext::Tickets, {"", "INVALID WHEEL FILE", ""}, ScreenContext::Tickets, false},
};
// clang-format on

// A screen under the message box that shows whether it comes back.
void DrawSomethingUnder(Rig& r) {
    // The screen needs varied content, or a box that restored only blanks would pass. The text at
    // row 13, column 20 lies inside the area the message box covers.
    DrawTitleScreen(r.p);
    SetColor(r.p.kit, r.p.kit.scheme.textFg, r.p.kit.scheme.windowBg);
    DrawBox(r.p.kit, 8, 10, 60, 14, 2, 1);
    PrintAt(r.p.kit, 13, 20, "under the message box");
    SetColor(r.p.kit, 14, 1);
    PrintAt(r.p.kit, 3, 3, "");
    // Turned on so that the restore test can tell whether the cursor is visible again after the
    // message.
    SetCursorVisible(r.p.kit, true);
}

class HandleFailureCase : public ::testing::TestWithParam<FailureCase> {};

// The script holds no key, so HandleFailure throws while it waits and the box stays on the screen.
// The checks on screenContext and viewCount also show that both are set before the wait, not after
// the key.
TEST_P(HandleFailureCase, ShowsTheMessageOfItsClass) {
    const FailureCase& c = GetParam();
    Rig r;
    r.p.settings.soundOn = 0;
    r.p.screenContext = c.contextBefore;
    // Any count other than 0 would do. It only has to make a reset visible.
    r.p.store.viewCount = 12;
    DrawSomethingUnder(r);

    EXPECT_THROW(HandleFailure(r.p, Failure{c.number, c.fileName}), ScriptExhausted);

    // The low tone sounds even with sound off.
    EXPECT_EQ(r.sound.tones, (std::vector<ScriptedSound::Played>{{80, 2}}));
    const ColorScheme& s = r.p.kit.scheme;
    EXPECT_EQ(r.p.kit.screen.CharAt(10, 17), 201) << r.Dump();
    EXPECT_EQ(r.p.kit.screen.CharAt(10, 63), 187);
    EXPECT_EQ(r.p.kit.screen.CharAt(17, 17), 200);
    EXPECT_EQ(r.p.kit.screen.CharAt(17, 63), 188);
    // The shadow is the frame moved one row down and two columns right. The frame spans columns 17
    // to 63 and ends at row 17, so the shadow's last row is 18, from column 19 to 65, and column
    // 64 is already shadow at row 11.
    EXPECT_EQ(r.p.kit.screen.At(18, 19), 0x0020);
    EXPECT_EQ(r.p.kit.screen.At(18, 65), 0x0020);
    EXPECT_EQ(r.p.kit.screen.At(11, 64), 0x0020);
    EXPECT_EQ(r.Fg(11, 18), s.textFg);
    // Only the low three bits of the scheme's colour are compared, which limits the background to
    // 0 to 7.
    EXPECT_EQ(r.Bg(11, 18), s.alertBg & 7);
    EXPECT_EQ(r.Row(11, 18, 45), BoxRow(""));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.Row(12 + i, 18, 45), BoxRow(c.lines[i])) << "row " << 12 + i << "\n"
                                                             << r.Dump();
    EXPECT_EQ(r.Row(15, 18, 45), BoxRow(""));
    EXPECT_EQ(r.Row(16, 18, 45), BoxRow("Strike any key to continue"));
    EXPECT_EQ(r.Fg(13, 40), s.textFg);
    EXPECT_EQ(r.Bg(13, 40), s.alertBg & 7);
    EXPECT_EQ(r.p.screenContext, c.contextAfter);
    EXPECT_EQ(r.p.store.viewCount, c.viewReset ? 0 : 12);
}

// A mouse click must answer the message just as a key does. The whole screen is compared, so the
// cells under the shadow have to come back as well as those under the box.
TEST_P(HandleFailureCase, PutsTheScreenBackAfterAKey) {
    const FailureCase& c = GetParam();
    Rig r;
    r.p.screenContext = c.contextBefore;
    DrawSomethingUnder(r);
    // Taken after the drawing and before the failure. A later copy would already contain the box.
    const auto before = r.p.kit.screen.cells;
    r.input.Click(20, 20);

    HandleFailure(r.p, Failure{c.number, c.fileName});

    EXPECT_TRUE(r.input.Done());
    EXPECT_EQ(r.p.kit.screen.cells, before) << r.Dump();
    EXPECT_TRUE(r.p.kit.screen.cursorVisible);
}

INSTANTIATE_TEST_SUITE_P(Failures, HandleFailureCase, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return info.param.name; });

// With an empty name in the Failure, the message falls back on fileNameText of the program.
TEST(HandleFailure, NamesTheFileLastSetWhenTheFailureNamesNone) {
    Rig r;
    r.p.fileNameText = "4-PICK.LOG";
    EXPECT_THROW(HandleFailure(r.p, Failure{61, ""}), ScriptExhausted);
    EXPECT_EQ(r.Row(13, 18, 45), BoxRow("File: 4-PICK.LOG may have been")) << r.Dump();
}

// For the settings file these three numbers only mark it Unreadable. The low tone still sounds,
// but there is no box and no wait, so the empty script does not throw. The state starts as Found
// to make the change visible.
TEST(HandleFailure, DamagedSettingsFileShowsNothing) {
    for (int number : {54, 59, 62}) {
        Rig r;
        r.p.settings.settingsFileState = SettingsFileState::Found;
        DrawSomethingUnder(r);
        const auto before = r.p.kit.screen.cells;
        HandleFailure(r.p, Failure{number, "VARNEK.SET"});
        EXPECT_EQ(r.p.settings.settingsFileState, SettingsFileState::Unreadable);
        EXPECT_EQ(r.p.kit.screen.cells, before);
        EXPECT_EQ(r.sound.tones, (std::vector<ScriptedSound::Played>{{80, 2}}));
        EXPECT_EQ(r.input.waits, 0);
    }
}

// Write protection says nothing about the content of the settings file, so the message appears as
// for other files and the state stays Found.
TEST(HandleFailure, OtherFailureOfTheSettingsFileIsShown) {
    Rig r;
    r.p.settings.settingsFileState = SettingsFileState::Found;
    EXPECT_THROW(HandleFailure(r.p, Failure{70, "VARNEK.SET"}), ScriptExhausted);
    EXPECT_TRUE(r.TextAt(13, 27, "THE DISK IS WRITE PROTECTED"));
    EXPECT_EQ(r.p.settings.settingsFileState, SettingsFileState::Found);
}

// HandleFailureHere returns when the screen can go on and throws BackToMainMenu when it cannot.
// The choice depends on the file as well: 54 leaves the screen for a LOG file but not for a wheel
// file.
TEST(HandleFailureHere, GoesBackToTheMainMenuOnlyWhenTheScreenCannotGoOn) {
    struct Case {
        int number;
        std::string fileName;
        bool backToMenu;
    };
    const std::vector<Case> cases{
        {25, "PRN", false},      {61, "6-TIX.LOG", false}, {70, "6-TIX.LOG", false},
        {53, "6-TIX.LOG", true}, {54, "6-TIX.LOG", true},  {54, "ABC.6WL", false},
        {64, "6-TIX.LOG", true},
    };
    for (const Case& c : cases) {
        Rig r;
        r.p.screenContext = ScreenContext::Tickets;
        // Answers the message box. Without it ScriptExhausted would come out first and both kinds
        // of expectation would fail.
        r.input.Key(' ');
        SCOPED_TRACE(c.number);
        if (c.backToMenu)
            EXPECT_THROW(HandleFailureHere(r.p, Failure{c.number, c.fileName}), BackToMainMenu);
        else
            EXPECT_NO_THROW(HandleFailureHere(r.p, Failure{c.number, c.fileName}));
    }
}

// A failure while VARNEK.SET is read at start-up: its message, then the title
// and the setup screen, since the run has no settings it could read.
struct StartCase {
    int number;
    std::array<std::string, 3> lines;  // empty: no message
};

class StartupFailure : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartupFailure, EndsAtTheTitleAndTheSetupScreen) {
    const StartCase& c = GetParam();
    // Two lines are enough to decide, because each message in the table fills at least the middle
    // row.
    const bool message = !(c.lines[0].empty() && c.lines[1].empty());
    Rig r;
    r.files.Put(kSettingsFileName,
                "LOTTO\r\n5 1 39\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n");
    // The file exists with content, so the failure comes from the scripted number and not from a
    // missing file.
    r.files.FailNext(c.number);
    if (message) {
        EXPECT_THROW(RunProgram(r.p), ScriptExhausted);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.Row(12 + i, 18, 45), BoxRow(c.lines[i])) << r.Dump();
        EXPECT_EQ(r.Row(16, 18, 45), BoxRow("Strike any key to continue"));
    }

    // The second run gets past the message, if there is one, and stops at the setup screen. The
    // file content is copied from the first Rig, which is filled even when that Rig is not run.
    Rig k;
    k.files.Put(kSettingsFileName, r.files.Content(kSettingsFileName));
    k.files.FailNext(c.number);
    if (message) k.input.Key(key::kEnter);
    EXPECT_THROW(RunProgram(k.p), ScriptExhausted);
    // Only the message box may add to the count. Failures 54 and 62 must reach the setup screen
    // without asking for a key.
    EXPECT_EQ(k.input.waits, message ? 1 : 0);
    EXPECT_FALSE(k.OnScreen("Strike any key")) << k.Dump();
    EXPECT_EQ(k.p.kit.screen.CharAt(9, 15), 196);
    EXPECT_TRUE(k.TextAt(16, 36, "S E T U P")) << k.Dump();
    EXPECT_TRUE(k.TextAt(18, 30, "Enter File Name"));
    // The setup screen offers TIX, not the LOTTO stored in the file, so nothing of the failed file
    // has been taken over.
    EXPECT_TRUE(k.TextAt(18, 46, "TIX   "));
    EXPECT_FALSE(k.OnScreen("M E N U"));
    EXPECT_EQ(k.p.screenContext, ScreenContext::Setup);
    EXPECT_EQ(k.p.settings.settingsFileState, SettingsFileState::Unreadable);
    EXPECT_EQ(k.p.kit.scheme, MonochromeVariant());
    EXPECT_EQ(k.sound.tones, (std::vector<ScriptedSound::Played>{{80, 2}}));
}

// Each number may appear only once here, since the test name is made from it alone, for example
// Failure54. Number 53 also ends at the setup screen, although HandleFailure by itself would
// choose the main menu.
INSTANTIATE_TEST_SUITE_P(
    Failures, StartupFailure,
    ::testing::Values(StartCase{54, {"", "", ""}}, StartCase{62, {"", "", ""}},
                      StartCase{61,
                                {"DISK SPACE IS FULL", "File: VARNEK.SET may have been",
                                 "Saved Incorrectly"}},
                      StartCase{70, {"", "THE DISK IS WRITE PROTECTED", ""}},
                      StartCase{71, {"", "THE DISK IS NOT READY", ""}},
                      StartCase{67, {"", "TOO MANY FILES ON DISK", ""}},
                      StartCase{25, {"", "PRINTER NOT RESPONDING", ""}},
                      StartCase{53, {"", "SYSTEM ERROR 53", ""}}),
    [](const auto& info) { return "Failure" + std::to_string(info.param.number); });

}  // namespace

namespace {

// A failure that the screen does not handle itself ends in RunProgram: the
// message, then the title and main menu with the first item highlighted.
TEST(RunProgram, LogFileThatIsATextFileEndsAtTheTitleAndMainMenu) {
    // The name and the numbers 6 and 49 from these lines come back in the menu entry " TIX  6 /49"
    // checked below.
    const std::string settings = "TIX\r\n6 1 49\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n";
    Rig r;
    r.files.Put(kSettingsFileName, settings);
    // Lines of plain text under a LOG name are what makes the reading fail.
    r.files.Put("6-TIX.LOG", "1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n");
    r.input.Key(key::kEnter);
    EXPECT_THROW(RunProgram(r.p), ScriptExhausted);
    EXPECT_EQ(r.Row(12, 18, 45), BoxRow("6-TIX.LOG is an invalid LOG File")) << r.Dump();
    EXPECT_EQ(r.Row(13, 18, 45), BoxRow("Try using UTILITY - LOAD TEXT FILE"));
    EXPECT_EQ(r.Row(14, 18, 45), BoxRow("You may have to use DELETE LOG FILE"));

    // The same run with the message answered by a space, so that it stops at the main menu.
    Rig k;
    k.files.Put(kSettingsFileName, settings);
    k.files.Put("6-TIX.LOG", r.files.Content("6-TIX.LOG"));
    k.input.Key(key::kEnter);
    k.input.Key(' ');
    EXPECT_THROW(RunProgram(k.p), ScriptExhausted);
    EXPECT_FALSE(k.OnScreen("invalid LOG File")) << k.Dump();
    EXPECT_TRUE(k.TextAt(9, 15, std::string(58, '\xCB')));
    EXPECT_TRUE(k.TextAt(15, 37, "M E N U"));
    EXPECT_TRUE(k.TextAt(17, 33, " TIX  6 /49"));
    // These colours mark the highlighted entry, which must be the first one again.
    EXPECT_EQ(k.Fg(17, 33), k.p.kit.scheme.inputFg);
    EXPECT_EQ(k.Bg(17, 33), 0);
    // HandleFailure sets MainMenu for this failure. By the time the menu waits for a key the
    // context is Tickets again.
    EXPECT_EQ(k.p.screenContext, ScreenContext::Tickets);
    EXPECT_EQ(k.p.store.viewCount, 0);

    // The menu goes on as usual.
    Rig q;
    q.files.Put(kSettingsFileName, settings);
    q.files.Put("6-TIX.LOG", r.files.Content("6-TIX.LOG"));
    q.input.Key(key::kEnter);
    q.input.Key(' ');
    q.input.Key(key::kEsc);
    // Esc at the menu ends the program normally. If the menu needed any further key,
    // ScriptExhausted would escape and the test would fail.
    EXPECT_EQ(RunProgram(q.p), 0);
}

}  // namespace
