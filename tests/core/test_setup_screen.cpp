#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/MainMenu.h"
#include "core/Settings.h"
#include "core/SetupScreen.h"
#include "core/Startup.h"
#include "core/TitleScreen.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "tickets/LogFile.h"

namespace {

// The default game with sound on, so refusals are heard.
const std::string kSettings = "TIX\r\n6 1 49\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n";
// What a first run on a colour display writes when every proposal is taken.
const std::string kFirstRunSettings =
    "TIX\r\n6 1 49\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n";
// Three lines only: unreadable, so the run starts on the setup screen.
const std::string kUnreadableSettings = "TIX\r\n6 1 49\r\n111\r\n";

struct SetupRig : Rig {
    explicit SetupRig(std::optional<std::string> settings = kSettings) {
        if (settings) files.Put(kSettingsFileName, *settings);
    }

    void Keys(const std::vector<int>& keys) {
        for (int k : keys)
            input.Key(k);
    }
    // Main menu item 2.
    void ChooseSetup() { Keys({key::kDown, key::kEnter}); }

    // Runs the program until the script is used up while it waits.
    void RunUntilWaiting() { EXPECT_THROW(RunProgram(p), ScriptExhausted) << Dump(); }

    // As the program starts: the settings read, the title on the screen.
    void AtTitle() {
        LoadSettings(p);
        DrawTitleScreen(p);
        p.screenContext = ScreenContext::Tickets;
    }

    bool InMainMenu() const { return TextAt(15, 37, "M E N U") && !OnScreen("S E T U P"); }
    bool OnSetupScreen() const { return TextAt(16, 36, "S E T U P"); }
    // The menu item with the highlight bar, 0 when none.
    int Highlighted() const {
        for (int item = 1; item <= 6; ++item)
            if (Fg(16 + item, 33) == p.kit.scheme.inputFg && Bg(16 + item, 33) == 0) return item;
        return 0;
    }
    std::string SettingsFile() const { return files.Content(kSettingsFileName); }
    LocalTime SettingsWritten() { return files.Find(kSettingsFileName).at(0).modified; }
};

// A key that closes the welcome page a first run shows before the setup screen.
constexpr int kCloseWelcome = 'w';

TEST(SetupScreen, FirstRunGreetsThePlayerBeforeTheSetupScreen) {
    SetupRig r(std::nullopt);
    r.RunUntilWaiting();
    EXPECT_TRUE(r.OnScreen("\xAF W E L C O M E \xAE")) << r.Dump();
    EXPECT_FALSE(r.OnSetupScreen());
    SetupRig k(std::nullopt);
    k.Keys({kCloseWelcome});
    k.RunUntilWaiting();
    EXPECT_TRUE(k.OnSetupScreen()) << k.Dump();
    EXPECT_FALSE(k.OnScreen("W E L C O M E"));
}

TEST(SetupScreen, FirstRunSavesOnAnyKeyAndReachesTheMainMenu) {
    SetupRig r(std::nullopt);
    // The proposals as they are: the name, the pick size, the largest number.
    r.Keys({kCloseWelcome, key::kEnter, key::kEnter, key::kEnter});
    r.RunUntilWaiting();
    EXPECT_TRUE(r.TextAt(12, 28, "THIS IS THE CURRENT SETUP")) << r.Dump();
    // No question: the settings must be written.
    EXPECT_TRUE(r.TextAt(20, 28, "Strike any key to continue")) << r.Dump();
    EXPECT_FALSE(r.OnScreen("Want to save"));
    EXPECT_FALSE(r.files.Exists(kSettingsFileName));

    SetupRig k(std::nullopt);
    k.Keys({kCloseWelcome, key::kEnter, key::kEnter, key::kEnter, 'x'});
    k.RunUntilWaiting();
    EXPECT_EQ(k.SettingsFile(), kFirstRunSettings);
    EXPECT_EQ(k.p.settings.settingsFileState, SettingsFileState::Found);
    EXPECT_TRUE(k.InMainMenu()) << k.Dump();
    EXPECT_TRUE(k.TextAt(17, 33, " TIX  6 /49"));
    EXPECT_EQ(k.Highlighted(), 1);
    // The title stands behind the menu again.
    EXPECT_EQ(k.p.kit.screen.CharAt(9, 15), 203);
}

// Esc at each step of a first run stays on that step; at the end it saves.
TEST(SetupScreen, FirstRunCannotBeLeftWithoutSaving) {
    struct Case {
        std::vector<int> keys;
        std::string stillShown;
    };
    const std::vector<Case> cases{
        {{key::kEsc}, "Enter File Name"},
        {{key::kEnter, key::kEsc}, "Choose a Lottery Game"},
        {{key::kEnter, key::kEnter, key::kEsc}, "Enter the largest possible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stillShown);
        SetupRig r(std::nullopt);
        r.Keys({kCloseWelcome});
        r.Keys(c.keys);
        r.RunUntilWaiting();
        EXPECT_TRUE(r.OnScreen(c.stillShown)) << r.Dump();
        EXPECT_FALSE(r.OnScreen("M E N U"));
        EXPECT_FALSE(r.files.Exists(kSettingsFileName));
    }
    SetupRig r(std::nullopt);
    r.Keys({kCloseWelcome, key::kEsc, key::kEnter, key::kEsc, key::kEnter, key::kEsc, key::kEnter,
            key::kEsc});
    r.RunUntilWaiting();
    EXPECT_EQ(r.SettingsFile(), kFirstRunSettings);
    EXPECT_TRUE(r.InMainMenu()) << r.Dump();
}

struct EscCase {
    std::string name;
    std::optional<std::string> settings;
    std::vector<int> toStep;  // the keys that reach the step, from the setup screen
    bool leaves;
};

const std::vector<EscCase> kEscCases{
    {"FoundAtTheName", kSettings, {}, true},
    {"FoundAtTheGame", kSettings, {key::kEnter}, true},
    {"FoundAtTheLargestNumber", kSettings, {key::kEnter, key::kEnter}, true},
    {"UnreadableAtTheName", kUnreadableSettings, {}, false},
    {"UnreadableAtTheGame", kUnreadableSettings, {key::kEnter}, true},
    {"UnreadableAtTheLargestNumber", kUnreadableSettings, {key::kEnter, key::kEnter}, false},
};

class SetupEsc : public ::testing::TestWithParam<EscCase> {};

TEST_P(SetupEsc, LeavesOnlyWhereTheSettingsFileAllows) {
    const EscCase& c = GetParam();
    SetupRig r(c.settings);
    // With a readable file the run starts at the menu; else on the setup screen.
    if (c.settings == kSettings) r.ChooseSetup();
    r.Keys(c.toStep);
    r.input.Key(key::kEsc);
    r.RunUntilWaiting();
    // An unreadable file sounds the low tone at start-up, as a refusal does.
    const int startTone = c.settings == kUnreadableSettings ? 1 : 0;
    if (c.leaves) {
        EXPECT_TRUE(r.InMainMenu()) << r.Dump();
        EXPECT_EQ(r.Highlighted(), 1);
        EXPECT_EQ(r.p.screenContext, ScreenContext::Tickets);
        EXPECT_EQ(r.Beeps(), startTone);
    } else {
        EXPECT_TRUE(r.OnSetupScreen()) << r.Dump();
        EXPECT_EQ(r.Beeps(), startTone + 1);
    }
    // Nothing was written either way.
    EXPECT_EQ(r.SettingsFile(), *c.settings);
}

INSTANTIATE_TEST_SUITE_P(SetupScreen, SetupEsc, ::testing::ValuesIn(kEscCases),
                         [](const auto& info) { return info.param.name; });

TEST(SetupScreen, FromTheMenuLeavesTheMenuAsItWasWithTheNewGame) {
    SetupRig before;
    before.RunUntilWaiting();

    SetupRig r;
    r.ChooseSetup();
    r.Keys({key::kEnter, key::kEnter, key::kEnter, 'N'});
    r.RunUntilWaiting();
    EXPECT_TRUE(r.InMainMenu()) << r.Dump();
    // Unchanged: the continue prompt, then the screen as the menu left it.
    for (int row = 1; row <= 23; ++row)
        EXPECT_EQ(r.Row(row), before.Row(row)) << "row " << row << "\n" << r.Dump();
}

struct GameCase {
    std::string name;
    std::vector<int> gameKeys;  // at the game step: a pick key, Enter or a click
    std::string proposed;       // the largest number the field starts with
    std::string typed;          // typed over it; empty keeps it
    std::string game;           // row 15 of the current-setup box
    int beeps = 0;
};

const std::vector<GameCase> kGameCases{
    {"PickFive", {'5'}, "39", "", "Pick 5 (1 to 39) Sorted"},
    {"PickThree", {'3'}, "9 ", "", "Pick 3 (0 to 9) UnSorted"},
    {"PickFour", {'4'}, "9 ", "", "Pick 4 (0 to 9) UnSorted"},
    {"PickSeven", {'7'}, "49", "", "Pick 7 (1 to 49) Sorted"},
    {"EnterKeepsPickSix", {key::kEnter}, "49", "", "Pick 6 (1 to 49) Sorted"},
    {"TwelveIsStillUnsorted", {key::kEnter}, "49", "12", "Pick 6 (1 to 12) UnSorted"},
    {"FifteenIsStillUnsorted", {'4'}, "9 ", "15", "Pick 4 (1 to 15) UnSorted"},
    {"SixteenIsSorted", {'4'}, "9 ", "16", "Pick 4 (1 to 16) Sorted"},
    {"ClickOnTheFiveButton", {-1}, "39", "", "Pick 5 (1 to 39) Sorted"},
    {"OtherClickKeepsThePick", {-2}, "49", "", "Pick 6 (1 to 49) Sorted"},
    {"WrongKeysAreRefused", {'2', '8', 'x', '7'}, "49", "", "Pick 7 (1 to 49) Sorted", 3},
};

class SetupGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(SetupGame, ShowsTheGameInTheCurrentSetup) {
    const GameCase& c = GetParam();
    // Up to the largest-number step.
    auto toLargest = [&c](SetupRig& rig) {
        rig.ChooseSetup();
        rig.input.Type("LOTTO");
        rig.input.Key(key::kEnter);
        for (int k : c.gameKeys) {
            if (k == -1)
                rig.input.Click(20, 40);  // the "5" button
            else if (k == -2)
                rig.input.Click(18, 30);  // beside the buttons
            else
                rig.input.Key(k);
        }
    };
    SetupRig atLargest;
    toLargest(atLargest);
    atLargest.RunUntilWaiting();
    EXPECT_TRUE(atLargest.TextAt(19, 47, c.proposed)) << atLargest.Dump();
    EXPECT_TRUE(atLargest.TextAt(19, 33, "PICK " + c.game.substr(5, 1) + " number "));

    SetupRig r;
    toLargest(r);
    r.input.Type(c.typed);
    r.input.Key(key::kEnter);
    r.RunUntilWaiting();
    EXPECT_TRUE(r.TextAt(15, 21, c.game)) << r.Dump();
    EXPECT_TRUE(r.TextAt(14, 21, c.game.substr(5, 1) + "-LOTTO.LOG"));
    EXPECT_TRUE(r.TextAt(19, 18, "Want to save these settings in the SETUP file?"));
    EXPECT_EQ(r.Beeps(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(SetupScreen, SetupGame, ::testing::ValuesIn(kGameCases),
                         [](const auto& info) { return info.param.name; });

// The saved game is the one the tickets screen opens.
TEST(SetupScreen, SavedGameOpensOnTheTicketsScreen) {
    struct Case {
        int pickKey;
        std::string title;
    };
    for (const Case& c : {Case{'5', "Pick 5 (1 to 39) Sorted    File: 5-LOTTO.LOG"},
                          Case{'3', "Pick 3 (0 to 9) UnSorted    File: 3-LOTTO.LOG"}}) {
        SCOPED_TRACE(c.title);
        SetupRig r;
        r.ChooseSetup();
        r.input.Type("lotto");
        r.Keys({key::kEnter, c.pickKey, key::kEnter, 'y'});
        r.Keys({key::kEnter});  // main menu item 1
        r.RunUntilWaiting();
        EXPECT_NE(r.Row(1).find(c.title), std::string::npos) << r.Dump();
        const std::string gameLine = c.pickKey == '5' ? "5 1 39" : "3 0 9";
        EXPECT_EQ(r.SettingsFile(),
                  "LOTTO\r\n" + gameLine + "\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n");
        EXPECT_EQ(r.p.settings.logBaseName, "LOTTO");
    }
}

struct BoxCase {
    std::string name;
    std::string settings;
    std::string win;        // row 16 from column 21
    std::string withBonus;  // row 17 from column 21
    std::string colour, sound, printer;
};

// clang-format off
const std::vector<BoxCase> kBoxCases{
    {"NoBonus", kSettings, "Match 3 of 6 (No bonus numbers)", "", "YES", "ON", "LINE"},
    {"OneBonus", "TIX\r\n6 1 49\r\n012\r\n2022\r\n2022\r\n3033\r\n4122\r\n3033\r\n", "Match 4 of 6 (No bonus numbers)", "2 of 6 (1 bonus)", "NO", "ON", "LASER"},
    {"TwoBonus", "TIX\r\n6 1 49\r\n100\r\n2022\r\n2022\r\n3033\r\n4232\r\n3033\r\n", "Match 4 of 6 (No bonus numbers)", "3 of 6 (1 bonus), 2 of 6 (2 bonus)", "YES", "OFF", "LINE"},
    // A rule no win definition could give falls back to the pick size's own.
    {"DamagedRuleFallsBack", "TIX\r\n6 1 49\r\n101\r\n2022\r\n2022\r\n3033\r\nx2y5\r\n3033\r\n", "Match 3 of 6 (No bonus numbers)", "", "YES", "OFF", "LINE"},
};
// clang-format on

class SetupBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(SetupBox, ShowsEveryLineOfTheCurrentSetup) {
    const BoxCase& c = GetParam();
    SetupRig r(c.settings);
    r.ChooseSetup();
    r.Keys({key::kEnter, key::kEnter, key::kEnter});
    r.RunUntilWaiting();
    const std::string gap(33, ' ');
    EXPECT_TRUE(r.TextAt(14, 15, "FILE: 6-TIX.LOG")) << r.Dump();
    EXPECT_TRUE(r.TextAt(14, 53, "COLOR  : " + c.colour));
    EXPECT_TRUE(r.TextAt(15, 15, "GAME: Pick 6 (1 to 49) Sorted"));
    EXPECT_TRUE(r.TextAt(15, 53, "SOUND  : " + c.sound));
    EXPECT_TRUE(r.TextAt(16, 15, "WIN : " + c.win));
    EXPECT_TRUE(r.TextAt(16, 53, "PRINTER: " + c.printer));
    std::string bonusRow = c.withBonus;
    bonusRow.resize(40, ' ');
    EXPECT_EQ(r.Row(17, 21, 40), bonusRow);
    // The box: row 11, column 13, 56 wide and 13 high.
    EXPECT_EQ(r.p.kit.screen.CharAt(11, 13), 201);
    EXPECT_EQ(r.p.kit.screen.CharAt(23, 68), 215);
    EXPECT_EQ(r.Fg(14, 21), r.p.kit.scheme.titleFg);
}

INSTANTIATE_TEST_SUITE_P(SetupScreen, SetupBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return info.param.name; });

struct AnswerCase {
    std::string name;
    std::vector<int> answer;  // keys; 0 is a click on (21, 36), -1 a click elsewhere
    bool saved;
    int beeps;
};

const std::vector<AnswerCase> kAnswerCases{
    {"Y", {'Y'}, true, 0},
    {"y", {'y'}, true, 0},
    {"ClickOnYes", {0}, true, 0},
    {"N", {'N'}, false, 0},
    {"n", {'n'}, false, 0},
    {"EnterIsNo", {key::kEnter}, false, 0},
    {"EscIsNo", {key::kEsc}, false, 0},
    {"OtherClickIsNo", {-1}, false, 0},
    {"OtherKeysAreRefused", {'x', key::kDown, 'Y'}, true, 2},
};

class SetupAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SetupAnswer, SavesOnlyOnYes) {
    const AnswerCase& c = GetParam();
    SetupRig r;
    r.ChooseSetup();
    r.input.Type("NEW");
    r.Keys({key::kEnter, key::kEnter, key::kEnter});
    SetupRig asked;
    asked.ChooseSetup();
    asked.input.Type("NEW");
    asked.Keys({key::kEnter, key::kEnter, key::kEnter});
    asked.RunUntilWaiting();
    EXPECT_TRUE(asked.TextAt(21, 35, " Yes/ No")) << asked.Dump();
    EXPECT_TRUE(asked.TextAt(21, 46, "N"));
    EXPECT_TRUE(asked.Blinks(21, 46));

    for (int k : c.answer) {
        if (k == 0)
            r.input.Click(21, 36);
        else if (k == -1)
            r.input.Click(13, 20);
        else
            r.input.Key(k);
    }
    r.RunUntilWaiting();
    EXPECT_TRUE(r.InMainMenu()) << r.Dump();
    EXPECT_EQ(
        r.SettingsFile(),
        c.saved ? "NEW\r\n6 1 49\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n" : kSettings);
    // Saved or not, the new name stays in use for the run.
    EXPECT_TRUE(r.TextAt(17, 33, " NEW  6 /49"));
    EXPECT_EQ(r.Beeps(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(SetupScreen, SetupAnswer, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return info.param.name; });

TEST(SetupScreen, UnchangedSetupAnyKeyLeavesWithoutWriting) {
    SetupRig r;
    r.ChooseSetup();
    r.Keys({key::kEnter, key::kEnter, key::kEnter});
    SetupRig k;
    k.ChooseSetup();
    k.Keys({key::kEnter, key::kEnter, key::kEnter, 'x'});

    r.RunUntilWaiting();
    EXPECT_TRUE(r.TextAt(20, 28, "Strike any key to continue")) << r.Dump();
    EXPECT_FALSE(r.OnScreen("Yes/ No"));
    k.RunUntilWaiting();
    EXPECT_TRUE(k.InMainMenu()) << k.Dump();
    EXPECT_EQ(k.SettingsWritten().year, 1993);
    EXPECT_EQ(k.Beeps(), 0);
}

TEST(SetupScreen, ChangedWinRuleOrOptionsAskToSave) {
    // As DEFINE A WIN or the utility screen leave them: only in memory.
    for (int what = 0; what < 2; ++what) {
        SetupRig r;
        r.AtTitle();
        if (what == 0)
            r.p.settings.winRules[4] = "3000";
        else
            r.p.settings.printerType = 2;
        r.ChooseSetup();
        r.Keys({key::kEnter, key::kEnter, key::kEnter, 'Y'});
        EXPECT_THROW(MainMenu(r.p), ScriptExhausted);
        EXPECT_EQ(r.SettingsFile(),
                  what == 0 ? "TIX\r\n6 1 49\r\n111\r\n2022\r\n3000\r\n3033\r\n3033\r\n3033\r\n"
                            : "TIX\r\n6 1 49\r\n112\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n")
            << what;
        EXPECT_EQ(r.p.settings.savedWinRules, r.p.settings.winRules);
    }
}

TEST(SetupScreen, EmptiesTheTicketStoreOnEntry) {
    SetupRig r;
    r.AtTitle();
    r.p.store.loggedCount = 12;
    r.p.store.viewCount = 12;
    r.p.store.ticketsChanged = ChangeMark::Changed;
    r.ChooseSetup();
    r.input.Key(key::kEsc);
    EXPECT_THROW(MainMenu(r.p), ScriptExhausted);
    EXPECT_EQ(r.p.store.loggedCount, 0);
    EXPECT_EQ(r.p.store.viewCount, 0);
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
    EXPECT_EQ(r.p.helpTopic, HelpTopic::Setup);
}

// What the winnings numbers and the filter marks keep when the game changes.
TEST(SetupScreen, ChangedGameDropsWhatNoLongerFits) {
    struct Case {
        std::string name;
        std::vector<int> keys;  // from the game step
        bool winningNumbersKept;
        bool marksKept;
        GameDefinition game;
    };
    const std::vector<Case> cases{
        {"SameGame", {key::kEnter, key::kEnter}, true, true, {6, 1, 49}},
        {"OtherLargestNumber", {key::kEnter, '4', '0', key::kEnter}, true, false, {6, 1, 40}},
        {"OtherPickSize", {'7', key::kEnter}, false, true, {7, 1, 49}},
        {"OtherPickSizeAndLargest", {'5', key::kEnter}, false, false, {5, 1, 39}},
        // Esc leaves the proposed game whole: from 0 for a largest number of 9.
        {"EscAfterPickThree", {'3', key::kEsc}, false, true, {3, 0, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupRig r;
        r.AtTitle();
        r.p.win.winningNumbersComplete = true;
        r.p.filter.markedCount = 2;
        r.p.filter.marked[1] = 7;
        r.p.filter.marked[2] = 44;
        r.p.filter.active = true;
        r.ChooseSetup();
        r.input.Key(key::kEnter);
        r.Keys(c.keys);
        r.input.Key('N');
        EXPECT_THROW(MainMenu(r.p), ScriptExhausted);
        EXPECT_TRUE(r.InMainMenu()) << r.Dump();
        EXPECT_EQ(r.p.win.winningNumbersComplete, c.winningNumbersKept);
        EXPECT_EQ(r.p.filter.markedCount, c.marksKept ? 2 : 0);
        if (!c.marksKept) {
            EXPECT_FALSE(r.p.filter.active);
        }
        EXPECT_EQ(r.p.game().pickSize, c.game.pickSize);
        EXPECT_EQ(r.p.game().smallestNumber, c.game.smallestNumber);
        EXPECT_EQ(r.p.game().largestNumber, c.game.largestNumber);
    }
}

TEST(SetupScreen, LargestNumberOutsideNineToNinetyNineIsRefused) {
    SetupRig r;
    r.ChooseSetup();
    r.Keys({key::kEnter, key::kEnter});
    r.input.Type("8");
    r.input.Key(key::kEnter);
    r.input.Type("0");
    r.input.Key(key::kEnter);
    r.input.Type("99");
    r.input.Key(key::kEnter);
    r.RunUntilWaiting();
    EXPECT_TRUE(r.TextAt(15, 21, "Pick 6 (1 to 99) Sorted")) << r.Dump();
    EXPECT_EQ(r.Beeps(), 2);
}

TEST(SetupScreen, PickedLogFileGivesTheNameAndThePickSize) {
    SetupRig r;
    r.files.Put("5-LUCKY.LOG", std::string(100, '\0'));
    r.ChooseSetup();
    r.input.Key(key::kF2);
    r.input.Key(key::kEnter);  // the only file in the list
    r.RunUntilWaiting();
    // No game step: straight to the largest number, with pick 5's default.
    EXPECT_FALSE(r.OnScreen("Choose a Lottery Game"));
    EXPECT_TRUE(r.TextAt(19, 33, "PICK 5 number ")) << r.Dump();
    EXPECT_TRUE(r.TextAt(19, 47, "39"));
    EXPECT_EQ(r.p.settings.logBaseName, "LUCKY");
    EXPECT_FALSE(r.p.win.winningNumbersComplete);
}

// Every cell of row 20 across the buttons, and the rows beside it. The game
// starts at Pick 5, so a click that counts as Enter keeps 5.
TEST(SetupScreen, AClickOnRowTwentyChoosesThePickOfItsColumnsOrCountsAsEnter) {
    struct Case {
        int row, col, pick;
    };
    // clang-format off
    const Case cases[] = {
        {20, 28, 5}, {20, 29, 3}, {20, 30, 3}, {20, 31, 3}, {20, 32, 5}, {20, 33, 5},
        {20, 34, 4}, {20, 36, 4}, {20, 37, 5}, {20, 38, 5},
        {20, 39, 5}, {20, 41, 5}, {20, 42, 5}, {20, 43, 5},
        {20, 44, 6}, {20, 46, 6}, {20, 47, 5}, {20, 48, 5},
        {20, 49, 7}, {20, 50, 7}, {20, 51, 7}, {20, 52, 7}, {20, 53, 5}, {20, 54, 5},
        {19, 50, 5}, {21, 52, 5}, {19, 30, 5},
    };
    // clang-format on
    const std::string pickFive = "TIX\r\n5 1 39\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.col);
        SetupRig r(pickFive);
        r.ChooseSetup();
        r.Keys({key::kEnter});
        r.input.Click(c.row, c.col);
        r.RunUntilWaiting();
        EXPECT_TRUE(r.TextAt(19, 33, "PICK " + std::to_string(c.pick) + " number ")) << r.Dump();
        EXPECT_EQ(r.p.settings.game.pickSize, c.pick);
        EXPECT_EQ(r.Beeps(), 0) << "a click is never refused here";
    }
}

// A picked LOG file whose base name VARNEK.SET could not give back is refused
// on the setup screen; the one picked next is the one the next run opens.
TEST(SetupScreen, PickedLogFileIsTheOneTheNextRunOpens) {
    SetupRig r;
    r.files.Put("6-A,B.LOG", std::string(100, '\0'));
    r.files.Put("7-A-B.LOG", std::string(100, '\0'));
    r.ChooseSetup();
    r.Keys({key::kF2, key::kEnter});  // 6-A,B.LOG
    r.RunUntilWaiting();
    EXPECT_TRUE(r.OnScreen(" 6-A,B.LOG has a name VARNEK cannot keep ")) << r.Dump();
    EXPECT_TRUE(r.OnScreen("Rename it with 1 to 6 letters or digits"));

    SetupRig k;
    k.files.Put("6-A,B.LOG", std::string(100, '\0'));
    k.files.Put("7-A-B.LOG", std::string(100, '\0'));
    k.ChooseSetup();
    k.Keys({key::kF2, key::kEnter, ' '});         // refused
    k.Keys({key::kF2, key::kDown, key::kEnter});  // 7-A-B.LOG
    k.Keys({key::kEnter, 'Y'});                   // its default 49, saved
    k.RunUntilWaiting();
    EXPECT_TRUE(k.InMainMenu()) << k.Dump();
    EXPECT_EQ(k.SettingsFile().substr(0, 13), "A-B\r\n7 1 49\r\n");

    SetupRig next(k.SettingsFile());
    LoadSettings(next.p);
    EXPECT_EQ(LogFileName(next.p, ".LOG"), "7-A-B.LOG");
}

// A first run in a folder that cannot be written: after the message the
// setup screen comes again, and there Esc leaves, at any step, to the main
// menu with the game chosen for this run, nothing saved; QUIT ends the run.
TEST(SetupScreen, FirstRunWhoseSaveFailedCanBeLeftWithEscAndQuit) {
    struct Case {
        const char* step;
        std::vector<int> toStep;  // from the setup screen shown again
    };
    const std::vector<Case> cases{
        {"the name", {}},
        {"the game", {key::kEnter}},
        {"the largest number", {key::kEnter, key::kEnter}},
        {"the current setup", {key::kEnter, key::kEnter, key::kEnter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        auto failedFirstRun = [&c](SetupRig& rig) {
            rig.files.FailOn(kSettingsFileName, 70, MemoryFileSystem::Op::Write);
            rig.Keys({kCloseWelcome});
            rig.input.Type("LUCK");
            rig.Keys({key::kEnter, '5', key::kEnter});
            rig.Keys({' '});  // the save, which fails
            rig.Keys({' ', kCloseWelcome});
            rig.Keys(c.toStep);
            rig.Keys({key::kEsc});
        };
        SetupRig r(std::nullopt);
        failedFirstRun(r);
        r.RunUntilWaiting();
        EXPECT_TRUE(r.InMainMenu()) << r.Dump();
        EXPECT_TRUE(r.TextAt(17, 33, " LUCK  5 /39 ")) << "the game chosen for this run";
        EXPECT_EQ(r.Highlighted(), 1);
        EXPECT_FALSE(r.files.Exists(kSettingsFileName));
        EXPECT_EQ(r.p.settings.settingsFileState, SettingsFileState::Missing);

        // QUIT ends the run; so does SETUP left once more with Esc, then Esc.
        SetupRig q(std::nullopt);
        failedFirstRun(q);
        q.Keys({key::kEnd, key::kEnter});
        EXPECT_EQ(RunProgram(q.p), 0) << q.Dump();
        EXPECT_EQ(q.Trimmed(17), "");
        SetupRig s(std::nullopt);
        failedFirstRun(s);
        s.ChooseSetup();
        s.Keys({key::kEsc, key::kEsc});
        EXPECT_EQ(RunProgram(s.p), 0) << s.Dump();
        EXPECT_FALSE(s.files.Exists(kSettingsFileName));
    }
}

// A settings file that cannot be written: its message, the old file kept.
TEST(SetupScreen, FailedSaveKeepsTheOldFile) {
    SetupRig r;
    r.AtTitle();
    r.files.FailNext(70);
    r.ChooseSetup();
    r.input.Type("NEW");
    r.Keys({key::kEnter, key::kEnter, key::kEnter, 'Y'});
    try {
        MainMenu(r.p);
        ADD_FAILURE() << "the save did not fail\n" << r.Dump();
    } catch (const Failure& f) {
        EXPECT_EQ(f.number, 70);
        EXPECT_EQ(f.fileName, kSettingsFileName);
    }
    EXPECT_EQ(r.SettingsFile(), kSettings);
    EXPECT_EQ(r.SettingsWritten().year, 1993);
    // Still unsaved: the next setup asks again.
    EXPECT_EQ(r.p.settings.savedLines[1], "TIX");
    EXPECT_EQ(r.p.settings.settingsFileState, SettingsFileState::Found);
}

TEST(SetupScreen, FailedFirstSaveShowsTheMessageAndSetupAgain) {
    SetupRig r(std::nullopt);
    r.files.FailOn(kSettingsFileName, 70, MemoryFileSystem::Op::Write);
    r.Keys({kCloseWelcome, key::kEnter, key::kEnter, key::kEnter, ' '});
    r.RunUntilWaiting();
    EXPECT_TRUE(r.TextAt(13, 27, "THE DISK IS WRITE PROTECTED")) << r.Dump();
    EXPECT_TRUE(r.TextAt(16, 28, "Strike any key to continue"));

    // Still without a settings file, the title greets again before setup.
    SetupRig k(std::nullopt);
    k.files.FailOn(kSettingsFileName, 70, MemoryFileSystem::Op::Write);
    k.Keys({kCloseWelcome, key::kEnter, key::kEnter, key::kEnter, ' ', ' ', kCloseWelcome});
    k.RunUntilWaiting();
    EXPECT_FALSE(k.OnScreen("WRITE PROTECTED")) << k.Dump();
    EXPECT_TRUE(k.OnSetupScreen());
    EXPECT_TRUE(k.TextAt(18, 30, "Enter File Name"));
    EXPECT_EQ(k.p.kit.screen.CharAt(9, 15), 203);  // the title behind it
    EXPECT_FALSE(k.files.Exists(kSettingsFileName));
    EXPECT_EQ(k.p.settings.settingsFileState, SettingsFileState::Missing);

    // The second try writes it.
    SetupRig w(std::nullopt);
    w.files.FailOn(kSettingsFileName, 70, MemoryFileSystem::Op::Write);
    w.Keys({kCloseWelcome, key::kEnter, key::kEnter, key::kEnter, ' ', ' ', kCloseWelcome});
    w.Keys({key::kEnter, key::kEnter, key::kEnter, ' '});
    w.RunUntilWaiting();
    EXPECT_EQ(w.SettingsFile(), kFirstRunSettings);
    EXPECT_TRUE(w.InMainMenu()) << w.Dump();
}

}  // namespace

TEST(SetupScreen, F1ShowsTheSetupPageAndTheScreenComesBackWhole) {
    SetupRig before;
    before.ChooseSetup();
    before.RunUntilWaiting();
    ASSERT_TRUE(before.OnSetupScreen());

    SetupRig r;
    r.console.keepFrames = true;
    r.ChooseSetup();
    r.Keys({key::kF1, 'x'});
    r.RunUntilWaiting();
    bool pageShown = false;
    for (const std::vector<Cell>& frame : r.console.frames) {
        std::string row1;
        for (int c = 0; c < kScreenCols; ++c)
            row1 += static_cast<char>(frame[static_cast<size_t>(c)] & 0xFF);
        pageShown = pageShown || row1.find("\xAF SETUP \xAE") != std::string::npos;
    }
    EXPECT_TRUE(pageShown);
    EXPECT_EQ(r.p.kit.screen.cells, before.p.kit.screen.cells) << r.Dump();
    EXPECT_EQ(r.p.helpTopic, HelpTopic::Setup);
}
