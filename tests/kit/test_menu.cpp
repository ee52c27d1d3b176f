/*
 * Scripts keys and clicks into a Rig, runs a menu, a Yes/No question or a message box on its kit,
 * then checks the cells, colours, returned code, beeps and clock ticks. Input is queued before the
 * call, because the call itself consumes it. A script that ends in a deciding event lets the call
 * return. One that runs dry throws ScriptExhausted, and the screen can then be inspected as it
 * stood while the widget waited. Rows and columns count from 1, while the presented frame is a
 * flat array counted from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"

namespace {

// The main menu's box: rows 14-23, columns 32-48, items on rows 17-22.
struct MainMenuRig : Rig {
    // The empty first entry makes an item's index equal its number, so item n sits on row 16 + n:
    // item 1 on row 17, item 6 on row 22.
    Menu menu{
        .top = 14,
        .left = 32,
        .bottom = 23,
        .right = 48,
        .title = "M E N U",
        .menuItems = {"", "6 - TIX", "SETUP", "WINNINGS", "UTILITY", "HELP (F1)", "QUIT (Esc)"}};
    // Kit and menu both live in the rig, so a second Run on the same rig starts from the screen,
    // choice and drawing state the first one left.
    int Run() { return RunMenu(p.kit, menu); }
    // Which item rows show the highlight bar.
    std::vector<int> Highlighted() const {
        // Collecting a list rather than one number lets a test tell no bar, one bar and a leftover
        // second bar apart.
        std::vector<int> items;
        for (int item = 1; item <= 6; ++item) {
            bool bar = true;
            // All 15 inner columns, 33 to 47, must match, so a partly drawn bar does not count. A
            // plain item is 15 on 3 here, which leaves background 0 as the telling difference.
            for (int col = 33; col <= 47; ++col)
                bar = bar && Fg(16 + item, col) == p.kit.scheme.inputFg && Bg(16 + item, col) == 0;
            if (bar) items.push_back(item);
        }
        return items;
    }
    void Keys(const std::vector<int>& keys) {
        for (int k : keys)
            input.Key(k);
    }
};

// Builds the full 15-cell inner row: one blank, the text, then padding. "SETUP" gives a blank,
// five letters and nine blanks, so comparing whole rows also catches stray characters after the
// text.
std::string ItemRow(const std::string& text) {
    std::string row = " " + text;
    row.resize(15, ' ');
    return row;
}

TEST(Menu, DrawsBoxTitleSeparatorAndItems) {
    MainMenuRig r;
    // Esc is queued so that Run returns; the drawing is done by then and stays on the screen.
    r.input.Key(key::kEsc);
    r.Run();
    const Screen& s = r.p.kit.screen;
    EXPECT_EQ(s.CharAt(14, 32), 201);
    EXPECT_EQ(s.CharAt(14, 48), 187);
    EXPECT_EQ(s.CharAt(23, 32), 200);
    EXPECT_EQ(s.CharAt(23, 48), 188);
    EXPECT_EQ(s.CharAt(17, 32), 186);
    EXPECT_EQ(s.CharAt(17, 48), 186);
    // Seven characters centred in the inner columns 33 to 47 leave four blanks on either side,
    // hence column 37.
    EXPECT_TRUE(r.TextAt(15, 37, "M E N U"));
    EXPECT_EQ(r.Fg(15, 37), 14);
    EXPECT_EQ(r.Bg(15, 37), 3);
    EXPECT_EQ(r.Row(16, 33, 15), std::string(15, '\xC4'));
    EXPECT_EQ(r.Fg(16, 40), 15);
    EXPECT_EQ(r.Bg(16, 40), 3);
    const char* items[] = {"6 - TIX", "SETUP", "WINNINGS", "UTILITY", "HELP (F1)", "QUIT (Esc)"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r.Row(17 + i, 33, 15), ItemRow(items[i])) << i + 1;
    // Row 18 is item 2, which the bar does not cover, so it shows the plain item colours.
    EXPECT_EQ(r.Fg(18, 33), 15);
    EXPECT_EQ(r.Bg(18, 33), 3);
    // The shadow below and right of the box.
    EXPECT_EQ(r.p.kit.screen.AttrAt(24, 34), 0);
    EXPECT_EQ(r.p.kit.screen.AttrAt(20, 49), 0);
    // Esc leaves the bar on item 1, where a fresh menu starts.
    EXPECT_EQ(r.Highlighted(), std::vector<int>{1});
}

// Each case checks the wrap at both ends as well as the final choice. Backspace twice from item 2,
// for example, goes to 1 and then round to 6 before Enter takes it.
TEST(Menu, KeysMoveAndChoose) {
    struct Case {
        const char* name;
        int start;
        std::vector<int> keys;
        // The event is expected twice: as the result of Run and in the kit's keyEvent.
        int choice, event;
    } cases[] = {
        {"down wraps", 6, {key::kDown, key::kEnter}, 1, 13},
        {"up wraps", 1, {key::kUp, key::kEnter}, 6, 13},
        {"space steps down", 3, {key::kSpace, key::kSpace, key::kEnter}, 5, 13},
        {"backspace steps up", 2, {key::kBackspace, key::kBackspace, key::kEnter}, 6, 13},
        {"home", 4, {key::kHome, key::kEnter}, 1, 13},
        {"end", 2, {key::kEnd, key::kEnter}, 6, 13},
        {"F1 chooses", 3, {key::kF1}, 3, -59},
        {"Esc takes the last item", 2, {key::kDown, key::kEsc}, 6, 27},
        {"no choice yet starts on 1", 0, {key::kEnter}, 1, 13},
        {"a longer menu's choice starts on 1", 9, {key::kEnter}, 1, 13},
    };
    for (const Case& c : cases) {
        MainMenuRig r;
        // menuChoice is input and output at once: the starting item before Run, the chosen one
        // after. Values outside 1 to 6, such as 0 and 9, start on item 1.
        r.menu.menuChoice = c.start;
        r.Keys(c.keys);
        EXPECT_EQ(r.Run(), c.event) << c.name;
        EXPECT_EQ(r.menu.menuChoice, c.choice) << c.name;
        EXPECT_EQ(r.p.kit.keyEvent, c.event) << c.name;
        // An empty script proves that the last key ended the menu, not an earlier one.
        EXPECT_TRUE(r.input.Done()) << c.name;
        EXPECT_EQ(r.Beeps(), 0) << c.name;
    }
}

TEST(Menu, EnterAndF1LeaveTheItemUnhighlighted) {
    for (int k : {key::kEnter, key::kF1}) {
        MainMenuRig r;
        r.menu.menuChoice = 4;
        r.input.Key(k);
        r.Run();
        EXPECT_TRUE(r.Highlighted().empty()) << k;
        // Item 4 is on row 16 + 4 = 20, and must be back in plain colours, not merely without a
        // full bar.
        EXPECT_EQ(r.Fg(20, 33), 15);
        EXPECT_EQ(r.Bg(20, 33), 3);
    }
}

// The reported choice and the bar part ways here: Down moves both from 2 to 3, then Esc reports
// item 6 while the bar stays on 3.
TEST(Menu, EscKeepsTheBarWhereItWas) {
    MainMenuRig r;
    r.menu.menuChoice = 2;
    r.Keys({key::kDown, key::kEsc});
    EXPECT_EQ(r.Run(), 27);
    EXPECT_EQ(r.menu.menuChoice, 6);
    EXPECT_EQ(r.p.kit.keyEvent, 27);
    EXPECT_EQ(r.Highlighted(), std::vector<int>{3});
}

TEST(Menu, MovingShowsOneBar) {
    MainMenuRig r;
    r.menu.menuChoice = 5;
    r.Keys({key::kDown, key::kDown});
    // No key chooses, so the exception leaves the menu mid-wait. The bar has gone from 5 to 6 and
    // round to 1, and menuChoice has followed it without an Enter.
    EXPECT_THROW(r.Run(), ScriptExhausted);
    EXPECT_EQ(r.Highlighted(), std::vector<int>{1});
    EXPECT_EQ(r.menu.menuChoice, 1);
}

TEST(Menu, ClickChoosesAfterAFourTickHighlight) {
    struct Case {
        // The item follows from the row, 19 - 16 = 3. Columns 47 and 33 are the last and first
        // inside the frame, so the clickable width is tested at both edges.
        int row, col, item;
    } cases[] = {{19, 40, 3}, {17, 47, 1}, {22, 33, 6}};
    for (const Case& c : cases) {
        MainMenuRig r;
        r.menu.menuChoice = 5;
        r.input.Click(c.row, c.col);
        // Read just before Run, so the difference afterwards is the time spent inside the call.
        const auto start = r.clock.ticks;
        EXPECT_EQ(r.Run(), key::kEnter);
        EXPECT_EQ(r.menu.menuChoice, c.item);
        EXPECT_EQ(r.p.kit.keyEvent, key::kEnter);
        EXPECT_EQ(static_cast<int>(r.clock.ticks - start), 4);
        // What the user saw during the pause: the clicked item in the bar.
        const int row = 16 + c.item;
        // Turns a 1-based row and column 33 into a flat index; row 19 gives 18 * 80 + 32 = 1472.
        // The shift by 8 drops the character and leaves the attribute.
        EXPECT_EQ(r.console.lastPresented[(row - 1) * 80 + 32] >> 8, MakeAttr(15, 0));
        // Row 20 is item 4, neither the starting item nor a clicked one, so it must look plain
        // during the pause.
        EXPECT_EQ(r.console.lastPresented[(20 - 1) * 80 + 32] >> 8, MakeAttr(15, 3));
        // The bar is already gone when Run returns, which is why the pause has to be checked in
        // the last presented frame.
        EXPECT_TRUE(r.Highlighted().empty());
    }
}

TEST(Menu, ClicksOutsideTheItemsAreIgnored) {
    MainMenuRig r;
    r.menu.menuChoice = 2;
    // Title, separator, the four frame sides, the shadow, row 1 and elsewhere.
    for (auto [row, col] : std::vector<std::pair<int, int>>{
             {15, 40}, {16, 40}, {14, 40}, {23, 40}, {17, 32}, {17, 48}, {24, 40}, {1, 40}, {5, 5}})
        r.input.Click(row, col);
    const auto start = r.clock.ticks;
    // Reaching the end of the script shows that none of the clicks ended the menu.
    EXPECT_THROW(r.Run(), ScriptExhausted);
    EXPECT_TRUE(r.input.Done());
    EXPECT_EQ(r.menu.menuChoice, 2);
    EXPECT_EQ(r.Highlighted(), std::vector<int>{2});
    // An unchanged clock means no click set off the four-tick highlight pause.
    EXPECT_EQ(r.clock.ticks, start);
    EXPECT_TRUE(r.sound.tones.empty());
}

TEST(Menu, LettersBeep) {
    MainMenuRig r;
    r.menu.menuChoice = 3;
    // The Q does not pick "QUIT (Esc)": each letter costs one beep and leaves the choice alone.
    r.input.Type("xQ");
    EXPECT_THROW(r.Run(), ScriptExhausted);
    EXPECT_EQ(r.Beeps(), 2);
    EXPECT_EQ(r.menu.menuChoice, 3);
    EXPECT_EQ(r.Highlighted(), std::vector<int>{3});
}

TEST(Menu, ShowsTheClockWhileWaiting) {
    MainMenuRig r;
    r.clock.now = LocalTime{1994, 3, 9, 13, 30, 0};
    // An earlier menu showed this time, and a screen has written over the
    // line since; this menu draws its own.
    r.input.Key(key::kEsc);
    r.Run();
    SetColor(r.p.kit, 0, 7);
    // Filling all 80 columns means any clock text found on row 24 later was drawn by the second
    // Run.
    PrintAt(r.p.kit, 24, 1, std::string(80, 'x'));
    // The only key went to the first Run, so this one throws at its first wait.
    EXPECT_THROW(r.Run(), ScriptExhausted);
    EXPECT_TRUE(r.TextAt(24, 14, " 1:30 p.m."));
    // The trailing blanks are part of the check: the 13-character date is padded to 20, which
    // wipes the x's beneath it.
    EXPECT_TRUE(r.TextAt(24, 58, "March 9, 1994       "));
    EXPECT_EQ(r.Fg(24, 14), 15);
    EXPECT_EQ(r.Bg(24, 14), 1);
    // And the user sees it, with the menu, before the first key.
    ASSERT_FALSE(r.console.lastPresented.empty());
    EXPECT_EQ(r.console.lastPresented,
              std::vector<Cell>(r.p.kit.screen.cells.begin(), r.p.kit.screen.cells.end()));
    EXPECT_TRUE(r.console.pointerVisible);
}

TEST(Menu, HidesThePointerWhenItReturns) {
    MainMenuRig r;
    r.input.Key(key::kEsc);
    r.Run();
    EXPECT_FALSE(r.console.pointerVisible);
    EXPECT_EQ(r.p.kit.mouse.pointerLevel, -1);
}

TEST(Menu, SecondEntryOnlyMovesTheBar) {
    MainMenuRig r;
    r.input.Key(key::kEsc);
    r.Run();
    // Something drawn over the title stays: the box is not drawn again.
    PrintAt(r.p.kit, 15, 37, "marker!");
    r.menu.menuChoice = 4;
    r.input.Key(key::kEnd);
    r.input.Key(key::kEnter);
    r.Run();
    EXPECT_TRUE(r.TextAt(15, 37, "marker!"));
    EXPECT_EQ(r.menu.menuChoice, 6);
}

TEST(Menu, AMenuOnTheScreenDrawsNoBox) {
    MainMenuRig r;
    r.menu.menuChoice = 2;
    // Tells RunMenu that the box is already up, though this rig's screen is still empty. A cell
    // that reads 0 below was therefore never drawn.
    r.menu.menuNeedsDrawing = false;
    EXPECT_THROW(r.Run(), ScriptExhausted);
    EXPECT_EQ(r.p.kit.screen.At(14, 32), 0);
    EXPECT_EQ(r.p.kit.screen.At(15, 37), 0);
    EXPECT_EQ(r.p.kit.screen.At(17, 33), 0);
    // Item 2 is painted as part of placing the bar, while item 1 on row 17 stays untouched.
    EXPECT_EQ(r.Row(18, 33, 15), ItemRow("SETUP"));
    EXPECT_EQ(r.Highlighted(), std::vector<int>{2});
}

// The Yes/No question with its button at row 21, column 35 and N as the default.
struct QuestionCase {
    const char* name;
    std::vector<int> keys;  // a key, or -1000 - (row * 100 + col) for a click
    Answer answer;
    int beeps;
};

void Script(Rig& r, const std::vector<int>& events) {
    for (int e : events) {
        // Clicks are encoded at -1000 and below, which keeps them clear of negative key codes such
        // as -59 for F1.
        if (e <= -1000) {
            int cell = -1000 - e;
            r.input.Click(cell / 100, cell % 100);
        } else {
            r.input.Key(e);
        }
    }
}

// Row 21, column 35 becomes -1000 - 2135 = -3135; Script recovers 2135 and splits it into 21 and
// 35. The column must stay below 100 for the split to work.
constexpr int ClickAt(int row, int col) {
    return -1000 - (row * 100 + col);
}

// The clicks pin down the hit areas: columns 35 to 38 answer Yes, 40 to 43 answer No, and 39
// between them does nothing. In the help cases an 'x' that would otherwise beep costs nothing,
// which shows that the help page took it.
TEST(YesNo, Answers) {
    // clang-format off
    const QuestionCase cases[] = {
        {"y", {'y'}, Answer::Yes, 0},
        {"Y", {'Y'}, Answer::Yes, 0},
        {"N", {'N'}, Answer::No, 0},
        {"n", {'n'}, Answer::No, 0},
        {"Esc", {key::kEsc}, Answer::No, 0},
        {"click on the blank before Yes", {ClickAt(21, 35)}, Answer::Yes, 0},
        {"click on s of Yes", {ClickAt(21, 38)}, Answer::Yes, 0},
        {"click before No", {ClickAt(21, 40)}, Answer::No, 0},
        {"click after No", {ClickAt(21, 43)}, Answer::No, 0},
        {"other keys beep", {'x', key::kEnter, key::kDown, 'y'}, Answer::Yes, 3},
        {"other clicks are ignored", {ClickAt(21, 39), ClickAt(21, 44), ClickAt(22, 36), ClickAt(20, 36), ClickAt(5, 5), 'n'}, Answer::No, 0},
        // The key after help closes its page.
        {"F1 then y", {key::kF1, 'x', 'y'}, Answer::Yes, 0},
        {"a click on row 1 then N", {ClickAt(1, 40), 'x', 'N'}, Answer::No, 0},
    };
    // clang-format on
    for (const QuestionCase& c : cases) {
        Rig r;
        r.p.helpTopic = HelpTopic::Winnings;
        Script(r, c.keys);
        // The default letter does not make Enter an answer: in the "other keys beep" case Enter
        // beeps like any other wrong key.
        EXPECT_EQ(AskYesNo(r.p.kit, {21, 35}, 3, {.defaultLetter = 'N'}), c.answer) << c.name;
        EXPECT_TRUE(r.input.Done()) << c.name;
        EXPECT_EQ(r.Beeps(), c.beeps) << c.name;
        EXPECT_FALSE(r.console.pointerVisible) << c.name;
    }
}

TEST(YesNo, HelpKeepsTheQuestionWaiting) {
    Rig r;
    r.p.helpTopic = HelpTopic::OddsAndStatistics;
    r.input.Key(key::kF1);
    r.input.Key('x');  // closes the page
    EXPECT_THROW(AskYesNo(r.p.kit, {21, 35}, 3, {.defaultLetter = 'N'}), ScriptExhausted);
    EXPECT_TRUE(r.TextAt(21, 35, " Yes/ No "));
    EXPECT_EQ(r.p.helpTopic, HelpTopic::OddsAndStatistics);
}

TEST(YesNo, DrawsTheButtonAndTheBlinkingDefault) {
    Rig r;
    // Switched on first, so that finding the cursor hidden afterwards is the question's doing.
    SetCursorVisible(r.p.kit, true);
    EXPECT_THROW(AskYesNo(r.p.kit, {21, 35}, 3, {.defaultLetter = 'N'}), ScriptExhausted);
    EXPECT_TRUE(r.TextAt(21, 35, " Yes/ No "));
    EXPECT_EQ(r.Fg(21, 36), 14);
    EXPECT_EQ(r.Fg(21, 41), 14);
    EXPECT_EQ(r.p.kit.screen.CharAt(22, 36), 223);
    // The default letter stands 11 columns right of the button's own column: 35 + 11 = 46.
    EXPECT_TRUE(r.TextAt(21, 46, "N"));
    EXPECT_TRUE(r.Blinks(21, 46));
    EXPECT_EQ(r.Fg(21, 46), 15);
    EXPECT_EQ(r.Bg(21, 46), 0);
    EXPECT_FALSE(r.p.kit.screen.cursorVisible);
    EXPECT_TRUE(r.console.pointerVisible);
}

TEST(YesNo, NoDefaultLetterWithoutADefault) {
    Rig r;
    EXPECT_THROW(AskYesNo(r.p.kit, {14, 36}, 3), ScriptExhausted);
    EXPECT_TRUE(r.TextAt(14, 36, " Yes/ No "));
    // Column 36 + 11 = 47 is where a default letter would stand.
    EXPECT_EQ(r.p.kit.screen.At(14, 47), 0);
}

// Two rigs are needed: the first runs out of input and shows the box while it waits, the second
// gets a key and shows what is left after the box closes.
TEST(MessageBox, ErrorBoxShowsAndRestores) {
    Rig r;
    SetColor(r.p.kit, 15, 1);
    for (int row = 1; row <= 25; ++row)
        PrintAt(r.p.kit, row, 1, std::string(80, '.'));
    SetColor(r.p.kit, 14, 3);
    PrintAt(r.p.kit, 5, 30, "typing");
    SetCursorVisible(r.p.kit, true);
    // A full copy taken before the box opens, used both as the second rig's starting screen and as
    // the expected result.
    const Screen before = r.p.kit.screen;

    EXPECT_THROW(ShowErrorBox(r.p.kit, {"PRINTER NOT RESPONDING"}), ScriptExhausted);
    EXPECT_EQ(r.p.kit.screen.CharAt(10, 17), 201);
    EXPECT_EQ(r.p.kit.screen.CharAt(17, 63), 188);
    EXPECT_TRUE(r.TextAt(13, 30, "PRINTER NOT RESPONDING"));
    EXPECT_EQ(r.Fg(13, 30), 15);
    EXPECT_EQ(r.Bg(13, 30), 4);
    EXPECT_EQ(r.Bg(11, 18), 4);
    EXPECT_TRUE(r.TextAt(16, 28, "Strike any key to continue"));
    EXPECT_EQ(r.Bg(16, 28), 4);
    // A single message line goes on row 13, so row 12 must be blank across all 45 inner columns,
    // with no dots showing through.
    EXPECT_TRUE(r.TextAt(12, 18, std::string(45, ' ')));
    EXPECT_EQ(r.p.kit.screen.AttrAt(18, 19), 0);
    EXPECT_FALSE(r.p.kit.screen.cursorVisible);

    Rig r2;
    r2.p.kit.screen = before;
    r2.input.Key('x');
    ShowErrorBox(r2.p.kit, {"PRINTER NOT RESPONDING"});
    EXPECT_EQ(r2.p.kit.screen.cells, before.cells);
    EXPECT_EQ(r2.p.kit.screen.cursorRow, before.cursorRow);
    EXPECT_EQ(r2.p.kit.screen.cursorCol, before.cursorCol);
    EXPECT_TRUE(r2.p.kit.screen.cursorVisible);
    EXPECT_TRUE(r2.input.Done());
}

TEST(MessageBox, ErrorLinesFillRows12To14) {
    Rig r;
    EXPECT_THROW(ShowErrorBox(r.p.kit, {"DISK SPACE IS FULL", "File: 6-TIX.LOG may have been",
                                        "Saved Incorrectly"}),
                 ScriptExhausted);
    // Three lines start on row 12, one row above where a single line goes. Each is centred by
    // itself, and lengths 18 and 17 both start at column 32.
    EXPECT_TRUE(r.TextAt(12, 32, "DISK SPACE IS FULL"));
    EXPECT_TRUE(r.TextAt(13, 26, "File: 6-TIX.LOG may have been"));
    EXPECT_TRUE(r.TextAt(14, 32, "Saved Incorrectly"));
}

TEST(MessageBox, ClickAlsoAcknowledges) {
    Rig r;
    r.input.Click(13, 40);
    ShowErrorBox(r.p.kit, {"SYSTEM ERROR 53"});
    EXPECT_TRUE(r.input.Done());
    // The text crossed this cell while the box was up; reading 0 again shows that the empty screen
    // came back.
    EXPECT_EQ(r.p.kit.screen.At(13, 40), 0);
}

TEST(MessageBox, NoticeColours) {
    Rig r;
    EXPECT_THROW(ShowNoticeBox(r.p.kit, " XY.LOG is not a correct LOG File ",
                               "Try using LOAD TEXT FILE in UTILITY"),
                 ScriptExhausted);
    EXPECT_TRUE(r.TextAt(12, 24, " XY.LOG is not a correct LOG File "));
    EXPECT_EQ(r.Bg(12, 30), 4);
    EXPECT_EQ(r.Fg(12, 30), 15);
    EXPECT_TRUE(r.TextAt(14, 23, "Try using LOAD TEXT FILE in UTILITY"));
    EXPECT_EQ(r.Bg(14, 30), 3);
    EXPECT_TRUE(r.TextAt(16, 28, "Strike any key to continue"));
    EXPECT_EQ(r.Fg(16, 30), 14);
    EXPECT_EQ(r.Bg(16, 30), 3);
    // Rows 11 and 13 keep background 3, so the alert background belongs to the first message and
    // not to the whole box.
    EXPECT_EQ(r.Bg(11, 18), 3);
    EXPECT_EQ(r.Bg(13, 18), 3);
}

TEST(MessageBox, BusyNoticeDoesNotWait) {
    Rig r;
    ShowBusyNotice(r.p.kit, 14, "One Moment Please...");
    EXPECT_TRUE(r.TextAt(14, 31, "One Moment Please..."));
    EXPECT_EQ(r.Fg(14, 31), 14);
    EXPECT_EQ(r.Bg(14, 31), 3);
    EXPECT_EQ(r.input.waits, 0);
    // The notice has to present the frame itself, since it never waits for input. Index 13 * 80 +
    // 30 is row 14, column 31, and the mask keeps only the character.
    EXPECT_EQ(r.console.lastPresented[13 * 80 + 30] & 0xFF, 'O');
}

}  // namespace
