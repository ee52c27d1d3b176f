/*
 * Drives the LOG file name dialog with scripted keys and clicks, and checks the name it returns,
 * the key it leaves in keyEvent and what it does to the settings. A test puts file names in place
 * and queues its input first. It then calls Run, which needs a script that ends the dialog, or
 * RunWaiting, which lets the script run dry so that the screen can be examined while the dialog
 * waits. A name is typed into the field or picked from the list behind F2, and a picked one also
 * sets the pick size.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Settings.h"
#include "kit/Screen.h"
#include "platform/FilePattern.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "tickets/LogFileNameDialog.h"

namespace {

// A caller's window as the setup screen draws it, with the pattern set.
struct NameRig : Rig {
    int top;
    int listTop;
    std::string result;

    explicit NameRig(int top = 15, int listTop = 14) : top(top), listTop(listTop) {
        p.screenContext = ScreenContext::Setup;
        // A pick from the list replaces this pattern with the picked name, so a test that still
        // finds *.LOG afterwards knows that nothing was picked.
        p.fileNameText = "*.LOG";
        ClearBlock(p.kit, 1, 1, 25, 80, p.kit.scheme.screenAttr);
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
        DrawBox(p.kit, top, 20, 42, 8, 2, 1);
    }
    void PutLogs(std::initializer_list<const char*> names) {
        for (const char* n : names)
            files.Put(n, "x");
    }
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys)
            input.Key(k);
    }
    void Run() { result = EnterLogFileName(p, top, listTop); }
    // Passes when the dialog asks for more input than was queued. The exception leaves result
    // unset.
    void RunWaiting() {
        EXPECT_THROW(EnterLogFileName(p, top, listTop), ScriptExhausted) << Dump();
    }
};

}  // namespace

// The first key typed replaces the TIX that the field starts with, and typed letters come back in
// capitals.
TEST(LogFileNameDialog, TypedNameIsTheResult) {
    NameRig r;
    r.PutLogs({"6-TIX.LOG"});
    r.Keys({'a', 'b', '1', '2', key::kEnter});
    r.Run();
    EXPECT_EQ(r.result, "AB12");
    EXPECT_EQ(r.p.kit.keyEvent, key::kEnter);
    EXPECT_EQ(r.p.fileNameText, "*.LOG") << "nothing was picked";
    EXPECT_EQ(r.p.settings.game.pickSize, 6);
}

TEST(LogFileNameDialog, LayoutWithFilesToList) {
    // Rows are measured from top, so both placements must give the same layout.
    for (auto [top, listTop] : {std::pair{15, 14}, {3, 2}}) {
        NameRig r(top, listTop);
        r.PutLogs({"6-TIX.LOG"});
        r.RunWaiting();
        EXPECT_TRUE(r.TextAt(top + 3, 30, "Enter File Name")) << r.Dump();
        EXPECT_TRUE(r.TextAt(top + 3, 46, "TIX   ")) << "the field starts with the base name";
        EXPECT_TRUE(r.TextAt(top + 5, 29, "Press ")) << r.Dump();
        EXPECT_TRUE(r.TextAt(top + 5, 35, " F2 "));
        EXPECT_TRUE(r.TextAt(top + 5, 40, "key for List"));
        // The button text starts at column 35 with a blank, which puts the 2 of F2 at column 37.
        EXPECT_EQ(r.Fg(top + 5, 37), r.p.kit.scheme.hotKeyFg) << "F2 is the hot key";
    }
}

TEST(LogFileNameDialog, WithoutFilesNoListIsOfferedAndF2Beeps) {
    NameRig r;
    r.files.Put("6-TIX.TXT", "x");  // not a match for the pattern
    r.Keys({key::kF2});
    // Row 20 is top + 5. With no button there the click beeps just as the key does, which makes
    // two beeps.
    r.input.Click(20, 36);  // where the F2 button would be
    r.RunWaiting();
    EXPECT_FALSE(r.OnScreen("Press")) << r.Dump();
    EXPECT_FALSE(r.OnScreen("F2"));
    EXPECT_EQ(r.Beeps(), 2);

    NameRig done;
    done.Keys({key::kF2, key::kEnter});
    done.Run();
    EXPECT_EQ(done.result, "TIX");
    EXPECT_EQ(done.Beeps(), 1);
}

// 2-AB.LOG has a pick size that is refused, and XY.LOG has none in front.
TEST(LogFileNameDialog, PickedNamesThatAreNotLogFilesOfTheProgramAreRefused) {
    // The list shows 2-AB.LOG, 5-AB.LOG, XY.LOG in that order.
    for (int downs : {0, 2}) {
        const std::string name = downs == 0 ? "2-AB.LOG" : "XY.LOG";
        NameRig r;
        r.PutLogs({"2-AB.LOG", "5-AB.LOG", "XY.LOG"});
        r.Keys({key::kF2});
        for (int i = 0; i < downs; ++i)
            r.Keys({key::kDown});
        r.Keys({key::kEnter});
        r.RunWaiting();
        const std::string line = " " + name + " is not a correct LOG File ";
        // The line is centred: for 2-AB.LOG it has 36 characters, so it starts at column 41 - 37 /
        // 2 = 23.
        EXPECT_TRUE(r.TextAt(12, 41 - static_cast<int>(line.size() + 1) / 2, line)) << r.Dump();
        // A text cell has three bits for its background colour, so the scheme's value is cut to
        // those.
        EXPECT_EQ(r.Bg(12, 40), r.p.kit.scheme.alertBg & 7);
        EXPECT_TRUE(r.TextAt(14, 23, "Try using LOAD TEXT FILE in UTILITY"));
        EXPECT_TRUE(r.TextAt(16, 28, "Strike any key to continue"));
        EXPECT_EQ(r.p.kit.screen.CharAt(10, 17), 201);
        EXPECT_EQ(r.Beeps(), 1);
        EXPECT_EQ(r.p.settings.game.pickSize, 6);
    }
}

TEST(LogFileNameDialog, RefusedPickGoesBackToTheFieldAndAGoodPickSetsTheGame) {
    NameRig r;
    r.PutLogs({"2-AB.LOG", "5-AB.LOG", "XY.LOG"});
    // The blank dismisses the notice. After a refusal the list opens at its first entry again, so
    // the Down keys count from the top.
    r.Keys({key::kF2, key::kEnter, ' '});                          // 2-AB.LOG, refused
    r.Keys({key::kF2, key::kDown, key::kDown, key::kEnter, ' '});  // XY.LOG, refused
    r.Keys({key::kF2, key::kDown, key::kEnter});                   // 5-AB.LOG
    r.Run();
    EXPECT_EQ(r.result, "AB");
    EXPECT_EQ(r.p.kit.keyEvent, key::kEnter);
    EXPECT_EQ(r.p.fileNameText, "5-AB.LOG");
    EXPECT_EQ(r.p.settings.game.pickSize, 5);
    EXPECT_EQ(r.p.settings.pickText, "5");
    EXPECT_EQ(r.Beeps(), 2);
    EXPECT_FALSE(r.OnScreen("not a correct LOG File"));
}

// Enter in the list ends the dialog as if the name had been entered in the field; no second Enter
// is queued.
TEST(LogFileNameDialog, PickedBaseNameIsTheMiddleOfTheName) {
    NameRig r;
    r.PutLogs({"7-WEEK12.LOG"});
    r.input.Click(20, 38);  // the F2 button
    r.Keys({key::kEnter});
    r.Run();
    EXPECT_EQ(r.result, "WEEK12");
    EXPECT_EQ(r.p.settings.game.pickSize, 7);
}

// Esc closes just the list, and the field then takes a new name over the old one.
TEST(LogFileNameDialog, EscInTheListGoesBackToTheField) {
    NameRig r;
    r.PutLogs({"6-TIX.LOG"});
    r.Keys({key::kF2, key::kEsc, 'n', 'e', 'w', key::kEnter});
    r.Run();
    EXPECT_EQ(r.result, "NEW");
    EXPECT_EQ(r.p.fileNameText, "*.LOG");
}

TEST(LogFileNameDialog, AClickAwayFromF2ActsAsEnter) {
    NameRig r;
    r.PutLogs({"6-TIX.LOG"});
    r.Keys({'Q', 'Z'});
    r.input.Click(5, 5);
    r.Run();
    EXPECT_EQ(r.result, "QZ");
    EXPECT_EQ(r.p.kit.keyEvent, key::kEnter);
    EXPECT_EQ(r.p.fileNameText, "*.LOG");
}

// A types over TIX and Backspace removes it, so Enter meets an empty field. The second rig shows
// that the field then accepts the next name.
TEST(LogFileNameDialog, EmptyNameBeepsAndIsAskedAgain) {
    NameRig r;
    r.Keys({'A', key::kBackspace, key::kEnter});
    r.RunWaiting();
    EXPECT_EQ(r.Beeps(), 1);

    NameRig again;
    again.Keys({'A', key::kBackspace, key::kEnter, 'X', key::kEnter});
    again.Run();
    EXPECT_EQ(again.result, "X");
}

// The caller tells a cancelled dialog by keyEvent.
TEST(LogFileNameDialog, EscLeavesWithEsc) {
    NameRig r;
    r.Keys({key::kEsc});
    r.Run();
    EXPECT_EQ(r.p.kit.keyEvent, key::kEsc);
    EXPECT_EQ(r.p.settings.game.pickSize, 6);
}

namespace {

// Lists show names of the 8.3 form only, so a picked base name has at most
// six characters and no dot.
struct PickedNameCase {
    const char* file;
    const char* base;  // nullptr: refused
};

// clang-format off
const PickedNameCase kPickedNames[] = {
    {"6-AB.LOG",      "AB"},
    {"5-WEEK12.LOG",  "WEEK12"},
    {"7-A-B.LOG",     "A-B"},
    {"6-A_1.LOG",     "A_1"},
    {"3-x.log",       "x"},
    {"6-A,B.LOG",     nullptr},
    {"6-AB CD.LOG",   nullptr},
    {"6-\"Q\".LOG",   nullptr},
    {"6-Q\".LOG",     nullptr},
    {"6- AB.LOG",     nullptr},
    {"6-A*.LOG",      nullptr},
    {"6-A?.LOG",      nullptr},
};
// clang-format on

}  // namespace

// A hyphen or underscore inside the base name is kept, while a comma, blank, quote or wildcard is
// refused and leaves the game as it was.
TEST(LogFileNameDialog, PickedNameIsTakenOnlyWhenVarnekSetGivesItsBaseNameBack) {
    for (const PickedNameCase& c : kPickedNames) {
        SCOPED_TRACE(c.file);
        NameRig r;
        r.PutLogs({c.file});
        r.Keys({key::kF2, key::kEnter});
        if (c.base == nullptr) {
            r.RunWaiting();
            const std::string line = std::string(" ") + c.file + " has a name VARNEK cannot keep ";
            EXPECT_TRUE(r.TextAt(12, 41 - static_cast<int>(line.size() + 1) / 2, line)) << r.Dump();
            EXPECT_EQ(r.Bg(12, 40), r.p.kit.scheme.alertBg & 7);
            EXPECT_TRUE(r.TextAt(14, 21, "Rename it with 1 to 6 letters or digits")) << r.Dump();
            EXPECT_TRUE(r.TextAt(16, 28, "Strike any key to continue"));
            EXPECT_EQ(r.Beeps(), 1);
            EXPECT_EQ(r.p.settings.game.pickSize, 6) << "nothing changes";

            // The notice gone, the field is asked again and a typed name is taken.
            NameRig again;
            again.PutLogs({c.file});
            again.Keys({key::kF2, key::kEnter, ' '});
            again.input.Type("OK");
            again.Keys({key::kEnter});
            again.Run();
            EXPECT_EQ(again.result, "OK");
            EXPECT_EQ(again.p.fileNameText, "*.LOG");
            EXPECT_EQ(again.p.settings.game.pickSize, 6);
            EXPECT_FALSE(again.OnScreen("cannot keep"));
            continue;
        }
        r.Run();
        EXPECT_EQ(r.result, c.base);
        EXPECT_EQ(r.Beeps(), 0);
        // The first character is the pick size as a digit: '5' - '0' is 5.
        EXPECT_EQ(r.p.settings.game.pickSize, c.file[0] - '0');

        // As the setup screen keeps it: in capitals, through VARNEK.SET and back.
        r.p.settings.logBaseName = UpperName(r.result);
        SaveSettings(r.p);
        Rig next;
        // A fresh Rig loads a copy of the settings file, so the name it ends up with has been
        // through that file; the picked x comes back as X.
        next.files.Put(kSettingsFileName, r.files.Content(kSettingsFileName));
        LoadSettings(next.p);
        EXPECT_EQ(next.p.settings.logBaseName, UpperName(c.base));
    }
}
