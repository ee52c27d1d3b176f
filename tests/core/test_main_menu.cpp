/*
 * Drives the main menu with scripted keys and clicks on an in-memory rig, then checks the screen
 * cells, the highlighted item, the screen context and the beeps. A test queues its whole script
 * first. It then either runs the program through RunProgram, which loads the settings and draws
 * the title itself, or calls AtTitle and then MainMenu when state has to be set between those
 * steps. A run still waiting for input when the script is used up ends in ScriptExhausted, which
 * leaves the screen as the player would see it. Runs left by Esc or the QUIT item return 0
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainMenu.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/TitleScreen.h"
#include "kit/ColorScheme.h"
#include "kit/Screen.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"

namespace {

// A settings file of the default game with sound on, so refusals are heard.
const std::string kSoundOnSettings =
    "TIX\r\n6 1 49\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n";

struct MenuRig : Rig {
    // The file is put before anything is read, so a test that needs another game just puts its own
    // under the same name before the run.
    MenuRig() { files.Put(kSettingsFileName, kSoundOnSettings); }

    // The item shown with the highlight bar, 0 when none.
    int Highlighted() const {
        int found = 0;
        // Item n stands on row 16 + n, so TIX is row 17 and QUIT row 22. Both ends of the row,
        // columns 33 and 47, must be in the bar's colours, so a bar drawn only part of the way
        // does not count.
        for (int item = 1; item <= 6; ++item) {
            const int row = 16 + item;
            if (Fg(row, 33) == p.kit.scheme.inputFg && Bg(row, 33) == 0 &&
                Fg(row, 47) == p.kit.scheme.inputFg && Bg(row, 47) == 0) {
                // Two highlighted rows give -1, which equals no item number, so a bar left behind
                // on the old row fails the comparison.
                if (found != 0) return -1;
                found = item;
            }
        }
        return found;
    }

    // Runs the program until the script is used up while it waits.
    void RunUntilWaiting() { EXPECT_THROW(RunProgram(p), ScriptExhausted); }

    // Starts as the program does and leaves the title on the screen, for
    // driving MainMenu itself.
    void AtTitle() {
        DetectDisplay(p.kit);
        LoadSettings(p);
        DrawTitleScreen(p);
        // MainMenu puts its highlight on the item of this context, here the first. A test that
        // wants another starting item sets it after this call, or it is overwritten.
        p.screenContext = ScreenContext::Tickets;
    }
};

TEST(MainMenu, SixItemsInTheMenuBoxOverTheTitle) {
    MenuRig r;
    r.RunUntilWaiting();

    // Inside the box: its frame is in the raised glyphs of the title screen.
    EXPECT_TRUE(RowsAre(r.p, 15, 33, R"(
        |    M E N U    |
        |───────────────|
        | TIX  6 /49    |
        | SETUP         |
        | WINNINGS      |
        | UTILITY       |
        | HELP (F1)     |
        | QUIT (Esc)    |
    )"));
    // Column 37 is the M of the heading, four blanks in from column 33. Row 18 is SETUP, checked
    // below as an item without the bar.
    EXPECT_EQ(r.Fg(15, 37), r.p.kit.scheme.titleFg);
    EXPECT_EQ(r.Highlighted(), 1);
    EXPECT_EQ(r.Fg(18, 33), r.p.kit.scheme.textFg);
    EXPECT_EQ(r.Bg(18, 33), r.p.kit.scheme.windowBg);
    // The box is the style-2 frame from row 14, column 32 to row 23, column 48.
    EXPECT_EQ(r.p.kit.screen.CharAt(14, 32), 201);
    EXPECT_EQ(r.p.kit.screen.CharAt(23, 48), 215);
    // The clock and the date wait with the menu on row 24.
    EXPECT_TRUE(RowsAre(r.p, 24, 1, R"(
        |             10:05 a.m.                                  December 20, 2026      |
    )"));
    // The title stands behind it.
    EXPECT_TRUE(r.TextAt(10, 41 - (static_cast<int>(std::string(kVersionLine).size()) + 1) / 2,
                         kVersionLine));
    EXPECT_EQ(r.Beeps(), 0);
}

// The label takes the name and the first and third numbers of the game line: "3 0 9" shows as 3
// /9, and the 0 between them is not shown.
TEST(MainMenu, FirstItemNamesTheCurrentGame) {
    MenuRig r;
    r.files.Put(kSettingsFileName,
                "LOTTO\r\n3 0 9\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n");
    r.RunUntilWaiting();
    EXPECT_TRUE(r.TextAt(17, 33, " LOTTO  3 /9 ")) << r.Dump();
}

// The keys start from the first item. End goes to item 6, so End, Up, Up reaches item 4, UTILITY.
// The expected context serves twice, as the value of screenContext and as the row of the bar.
struct ReturnCase {
    std::string name;
    std::vector<int> keys;
    bool logFile;         // 6-TIX.LOG exists
    bool changedWinRule;  // the working rule of pick 6 differs from the saved one
    ScreenContext highlighted;
    int beeps;
};

// Where the highlight stands when the menu waits again after a screen.
// clang-format off
const std::vector<ReturnCase> kReturnCases{
    {"TicketsScreen", {key::kEnter, 'Q'}, false, false, ScreenContext::Tickets, 0},
    {"WinningsWithoutLogFiles", {key::kDown, key::kDown, key::kEnter, ' '}, false, false, ScreenContext::Tickets, 1},
    {"WinningsScreen", {key::kDown, key::kDown, key::kEnter, key::kEsc}, true, false, ScreenContext::Tickets, 0},
    {"WinningsWithAChangedWinRule", {key::kDown, key::kDown, key::kEnter, key::kEsc}, true, true, ScreenContext::Setup, 0},
    {"HelpKeepsItsItem", {key::kUp, key::kUp, key::kEnter, key::kEsc}, false, false, ScreenContext::Help, 0},
    {"SetupScreenLeftByEsc", {key::kDown, key::kEnter, key::kEsc}, false, false, ScreenContext::Tickets, 0},
    {"UtilityWithOptionsUnchanged", {key::kEnd, key::kUp, key::kUp, key::kEnter, key::kEsc}, false, false, ScreenContext::Tickets, 0},
    {"UtilityAfterSoundSwitchedOff", {key::kEnd, key::kUp, key::kUp, key::kEnter, key::kDown, key::kEnter, key::kEsc, ' '}, false, false, ScreenContext::Setup, 0},
};
// clang-format on

class MainMenuReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(MainMenuReturn, HighlightsTheItemOfTheReturnRule) {
    const ReturnCase& c = GetParam();
    MenuRig r;
    if (c.logFile) r.files.Put("6-TIX.LOG", std::string(100, '\0'));
    for (int k : c.keys)
        r.input.Key(k);
    if (c.changedWinRule) {
        // As DEFINE A WIN leaves it: the working rule is not the saved one.
        r.AtTitle();
        // Has to follow AtTitle, whose LoadSettings reads the saved rules. This is also why the
        // case cannot go through RunProgram, which loads the settings itself after the test has
        // set its state.
        r.p.settings.winRules[6] = "4000";
        // Stands in for the program's own loop: the title is drawn again each time a screen comes
        // back through it. Any other exit would end the loop without the exception and fail the
        // test.
        EXPECT_THROW(
            {
                while (MainMenu(r.p) == MenuExit::Title)
                    DrawTitleScreen(r.p);
            },
            ScriptExhausted);
    } else {
        r.RunUntilWaiting();
    }
    // The cast needs the ScreenContext values to equal the item positions, with Tickets as 1 and
    // Help as 5.
    EXPECT_EQ(r.Highlighted(), static_cast<int>(c.highlighted)) << r.Dump();
    EXPECT_EQ(r.p.screenContext, c.highlighted);
    EXPECT_EQ(r.Beeps(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MainMenuReturn, ::testing::ValuesIn(kReturnCases),
                         [](const auto& info) { return info.param.name; });

TEST(MainMenu, TicketsAndWinningsComeBackThroughTheTitle) {
    {
        MenuRig r;
        r.AtTitle();
        r.input.Key(key::kEnter);
        r.input.Key('Q');
        EXPECT_EQ(MainMenu(r.p), MenuExit::Title);
        EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
    }
    {
        MenuRig r;
        // The name is in lower case on purpose: the search for saved LOG files has to find it
        // whatever its case, or the message about missing files would come up instead of the
        // winnings screen.
        r.files.Put("6-tix.log", std::string(100, '\0'));
        r.AtTitle();
        // Each space moves the highlight down one item, so two of them lead from item 1 to
        // WINNINGS, item 3.
        r.input.Type(std::string{' ', ' '});
        r.input.Key(key::kEnter);
        r.input.Key(key::kEsc);
        EXPECT_EQ(MainMenu(r.p), MenuExit::Title);
        EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
    }
}

// Up from item 1 lands on item 6. Six Downs pass 2, 3, 4, 5 and 6 and end on 1 again.
TEST(MainMenu, MovingTheHighlightWrapsAround) {
    MenuRig r;
    r.input.Key(key::kUp);
    r.RunUntilWaiting();
    EXPECT_EQ(r.Highlighted(), 6);

    MenuRig down;
    for (int i = 0; i < 6; ++i)
        down.input.Key(key::kDown);
    down.RunUntilWaiting();
    EXPECT_EQ(down.Highlighted(), 1);
}

class MainMenuHelpKey : public ::testing::TestWithParam<ScreenContext> {};

// F1 has to work wherever the bar stands, so the test runs once for each of the six contexts.
// Leaving help does not return from MainMenu: the menu waits again, now on HELP, and the script
// runs out there.
TEST_P(MainMenuHelpKey, ChoosesHelpFromAnyItem) {
    MenuRig r;
    r.AtTitle();
    r.p.screenContext = GetParam();
    r.input.Key(key::kF1);
    r.input.Key(key::kEsc);  // leaves the topic menu
    EXPECT_THROW(MainMenu(r.p), ScriptExhausted);
    EXPECT_EQ(r.p.screenContext, ScreenContext::Help);
    EXPECT_EQ(r.Highlighted(), 5) << r.Dump();
    // With no LOG file present, choosing WINNINGS would show this message. Its absence shows that
    // F1 did not choose the item under the bar.
    EXPECT_FALSE(r.OnScreen("No Saved Pick"));
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MainMenuHelpKey,
                         ::testing::Values(ScreenContext::Tickets, ScreenContext::Setup,
                                           ScreenContext::Winnings, ScreenContext::Utility,
                                           ScreenContext::Help, ScreenContext::Quit));

TEST(MainMenu, ClickOnAnItemChoosesIt) {
    MenuRig r;
    // Row 19 is 16 + 3, the WINNINGS item. No LOG file exists, so the message about it proves
    // which item the click chose.
    r.input.Click(19, 40);
    r.RunUntilWaiting();
    EXPECT_TRUE(r.TextAt(19, 28, "No Saved Pick 6 LOG Files")) << r.Dump();
}

TEST(MainMenu, NoSavedLogFilesMessage) {
    MenuRig r;
    // A LOG file of another pick size does not count.
    r.files.Put("5-TIX.LOG", std::string(100, '\0'));
    r.input.Key(key::kDown);
    r.input.Key(key::kDown);
    r.input.Key(key::kEnter);
    r.RunUntilWaiting();

    // The box at row 17, column 26, 30 wide and 7 high, with its shadow.
    EXPECT_EQ(r.p.kit.screen.CharAt(17, 26), 201) << r.Dump();
    // The far corner follows from the size: column 26 + 30 - 1 = 55 and row 17 + 7 - 1 = 23.
    EXPECT_EQ(r.p.kit.screen.CharAt(17, 55), 216);
    EXPECT_EQ(r.p.kit.screen.CharAt(23, 26), 200);
    EXPECT_EQ(r.p.kit.screen.CharAt(23, 55), 215);
    EXPECT_EQ(r.p.kit.screen.CharAt(20, 26), 204);
    EXPECT_EQ(r.p.kit.screen.CharAt(20, 55), 214);
    // The shadow lies one row below and two columns to the right of the box: row 24 from column 28
    // to 57, and columns 56 and 57 from row 18 down. Its cells are blanks with attribute 0, black
    // on black.
    for (int col = 28; col <= 57; ++col)
        EXPECT_EQ(r.p.kit.screen.At(24, col), 0x0020) << col;
    for (int row = 18; row <= 24; ++row) {
        EXPECT_EQ(r.p.kit.screen.At(row, 56), 0x0020) << row;
        EXPECT_EQ(r.p.kit.screen.At(row, 57), 0x0020) << row;
    }
    EXPECT_EQ(r.Fg(18, 27), r.p.kit.scheme.textFg);
    EXPECT_EQ(r.Bg(18, 27), r.p.kit.scheme.windowBg);
    // The texts, centred.
    EXPECT_TRUE(r.TextAt(19, 28, "No Saved Pick 6 LOG Files"));
    EXPECT_TRUE(r.TextAt(21, 28, "Strike any key to continue"));
    // The clock line is gone while the message waits.
    EXPECT_EQ(r.Row(24, 2, 26), std::string(26, ' '));
    // Row 24 is checked in two pieces, columns 2 to 27 and 58 to 79, because the shadow fills the
    // columns between them.
    EXPECT_EQ(r.Row(24, 58, 22), std::string(22, ' '));
    EXPECT_EQ(r.Beeps(), 1);
}

// The pick size comes from the settings, here 5, so the 6-TIX.LOG file does not count and the
// message names 5.
TEST(MainMenu, NoSavedLogFilesMessageNamesThePickSize) {
    MenuRig r;
    r.files.Put(kSettingsFileName,
                "TIX\r\n5 1 39\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n");
    r.files.Put("6-TIX.LOG", std::string(100, '\0'));
    r.input.Key(key::kDown);
    r.input.Key(key::kDown);
    r.input.Key(key::kEnter);
    r.RunUntilWaiting();
    EXPECT_TRUE(r.TextAt(19, 28, "No Saved Pick 5 LOG Files")) << r.Dump();
}

TEST(MainMenu, AfterTheNoLogMessageTheMenuIsAsBefore) {
    MenuRig before;
    before.RunUntilWaiting();

    MenuRig r;
    r.input.Key(key::kDown);
    r.input.Key(key::kDown);
    r.input.Key(key::kEnter);
    // A click away from the menu's items dismisses the message just as a key does.
    r.input.Click(5, 5);
    r.RunUntilWaiting();
    // The rows are compared first because a difference in text is readable when it fails. The
    // comparison of cells after them also covers the colours.
    for (int row = 1; row <= kScreenRows; ++row)
        EXPECT_EQ(r.Row(row), before.Row(row)) << "row " << row << "\n" << r.Dump();
    EXPECT_EQ(r.p.kit.screen.cells, before.p.kit.screen.cells);
}

TEST(RunProgram, EscEndsTheRunAtOnce) {
    for (int item = 1; item <= 6; ++item) {
        MenuRig r;
        for (int i = 1; i < item; ++i)
            r.input.Key(key::kDown);
        // Esc is the last key, so an empty script together with a normal return shows that nothing
        // more was asked, whichever item had the bar.
        r.input.Key(key::kEsc);
        EXPECT_EQ(RunProgram(r.p), 0);
        EXPECT_TRUE(r.input.Done());
        for (Cell cell : r.p.kit.screen.cells)
            ASSERT_EQ(cell, 0x0720) << "from item " << item;
        // Compares what the console last received, since clearing the screen's cells alone would
        // leave the old picture in front of the player.
        EXPECT_EQ(r.console.lastPresented, std::vector<Cell>(kScreenCells, 0x0720));
        EXPECT_TRUE(r.p.kit.screen.cursorVisible);
        EXPECT_EQ(r.p.kit.screen.cursorRow, 1);
        EXPECT_EQ(r.p.kit.screen.cursorCol, 1);
        EXPECT_FALSE(r.console.customGlyphs);
        EXPECT_EQ(r.Beeps(), 0);
    }
}

TEST(RunProgram, QuitItemEndsTheRun) {
    MenuRig r;
    r.input.Key(key::kEnd);
    r.input.Key(key::kEnter);
    EXPECT_EQ(RunProgram(r.p), 0);
    EXPECT_EQ(r.p.kit.screen.At(12, 40), 0x0720);
}

TEST(RunProgram, StartsWithTheCustomGlyphsAndTheColourScheme) {
    MenuRig r;
    r.RunUntilWaiting();
    EXPECT_TRUE(r.console.customGlyphs);
    EXPECT_TRUE(r.p.kit.customGlyphs);
    EXPECT_EQ(r.p.kit.scheme, ColourVariant());
    EXPECT_EQ(r.p.settings.settingsFileState, SettingsFileState::Found);
}

TEST(RunProgram, ConsoleWithoutCustomGlyphs) {
    MenuRig r;
    r.console.displayKind = 3;
    // Cleared so that the start asks the console for its display again and sees the kind set
    // above.
    r.p.kit.displayDetected = false;
    r.input.Key(key::kEsc);
    EXPECT_EQ(RunProgram(r.p), 0);
    EXPECT_EQ(r.p.kit.displayType, 0);
    // Nothing was loaded, so the end of the run resets nothing either.
    EXPECT_EQ(r.console.glyphSwitches, 0);
}

TEST(RunProgram, EndOfTheRunRestoresTheStandardGlyphs) {
    MenuRig r;
    r.input.Key(key::kEsc);
    EXPECT_EQ(RunProgram(r.p), 0);
    // One switch turns the custom glyphs on at the start and one turns them off at the end.
    EXPECT_EQ(r.console.glyphSwitches, 2);
    EXPECT_FALSE(r.console.customGlyphs);
}

TEST(RunProgram, SeedsTheRandomNumbersFromTheTimeOfDay) {
    MenuRig a, b, c;
    b.clock.now.second = 1;
    for (MenuRig* r : {&a, &b, &c}) {
        r->input.Key(key::kEsc);
        RunProgram(r->p);
    }
    // Each rig gives its first number after the run, so the comparison holds only as long as a run
    // ended at once by Esc draws none itself.
    const double x = a.p.Random();
    EXPECT_EQ(x, c.p.Random());
    EXPECT_NE(x, b.p.Random());
    // The seed is the seconds since midnight: 10:05:00 gives 36000 + 300 = 36300, and the rig one
    // second later gets 36301. The expected number is computed rather than written out because the
    // distribution's results may differ between standard libraries.
    std::mt19937 expected(10 * 3600 + 5 * 60);
    EXPECT_EQ(std::uniform_real_distribution<double>(0.0, 1.0)(expected), x);
}

}  // namespace

// What the help pages say of the top line: on the screens and in the dialogs
// a click there opens help; the menus take clicks on their items only.
TEST(MainMenu, AClickOnTheTopLineOpensHelpOffTheMenusOnly) {
    struct Case {
        const char* where;
        std::vector<int> keys;  // from the main menu
        bool opensHelp;
    };
    const std::vector<Case> cases{
        {"the main menu", {}, false},
        {"the utility menu", {key::kDown, key::kDown, key::kDown, key::kEnter}, false},
        {"the help menu", {key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter}, false},
        {"the setup screen", {key::kDown, key::kEnter}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        MenuRig r;
        for (int k : c.keys)
            r.input.Key(k);
        r.input.Click(1, 40);
        r.RunUntilWaiting();
        // This character on the top row marks an open help page. No key follows the click, so a
        // page that opened is still up when the script ends.
        const bool pageShown = r.Row(1).find('\xAF') != std::string::npos;
        EXPECT_EQ(pageShown, c.opensHelp) << r.Dump();
        EXPECT_EQ(r.Beeps(), 0);
    }
}
