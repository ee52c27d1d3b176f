/*
 * Runs EditFields over scripted forms and checks the typed text, the current field, colours, beeps
 * and the key handed back to the caller. FormRig carries the caller's switches, and RulesOf turns
 * them and the game settings into rules at each Edit call, so both must be set before editing
 * starts. A one-field form returns on Enter without judging the number, while a grid checks
 * numbers, moves between its fields and keeps waiting for input. Tests of input that does not end
 * the edit let the script run out, then inspect the form and screen as the waiting editor left
 * them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "kit/FieldEditor.h"
#include "support/Rig.h"

namespace {

// A form on the scripted platform with the rules its caller would give.
struct FormRig : Rig {
    // When true, Up and Down go back to the caller instead of moving between rows of fields.
    bool browseKeys = false;
    // How many numbers the L command copies out; 0 makes the form refuse L.
    int logPickSize = 0;
    // Picks the background for a field that has been left: the screen's when true, the window's
    // when false.
    bool leftOnScreenBg = false;
    std::optional<bool> refuseRepeats;  // the game's rule unless set
};

// A number grid of the game, as the ticket dialogs give it: the game's range,
// repeats refused in a sorted game, VARNEK Number drawing from the range.
FieldRules RulesOf(FormRig& r) {
    const GameDefinition& g = r.p.game();
    FieldRules rules;
    rules.smallestNumber = g.smallestNumber;
    rules.largestNumber = g.largestNumber;
    // An unset option follows the game, while a set one wins even when it is false, which is how
    // the winnings case allows repeats in a game up to 49.
    rules.refuseRepeats = r.refuseRepeats.value_or(!IsUnsortedGame(g));
    rules.leftOnScreenBg = r.leftOnScreenBg;
    rules.browseKeys = r.browseKeys;
    rules.logPickSize = r.logPickSize;
    // The editor writes logged numbers directly into the program's work ticket, which is where the
    // tests look for them.
    rules.logInto = r.p.workTicket;
    // The lambda holds a reference to the rig's program, so the rules must not outlive the rig. It
    // reads the range at each draw.
    rules.randomNumber = [&p = r.p] {
        return p.RandomIn(p.game().smallestNumber, p.game().largestNumber);
    };
    return rules;
}

int Edit(FormRig& r) {
    return EditFields(r.p.kit, r.p.kit.form, RulesOf(r));
}

// Number grids as the screens lay them out: ten two-wide fields to a row,
// four columns apart, rows three apart, starting at row 11, column 39.
constexpr int kGridRow = 11;
constexpr int kGridCol = 39;
// Fields count from 1, so one is subtracted before dividing. Field 10 is still on row 11, and
// field 12 is on row 14, column 43.
int GridRow(int i) {
    return kGridRow + 3 * ((i - 1) / 10);
}
int GridCol(int i) {
    return kGridCol + 4 * ((i - 1) % 10);
}

// Leaves empty digit fields with field 1 current. Tests that start elsewhere change currentField
// afterwards.
void Grid(FormRig& r, int count) {
    r.p.kit.form.fieldCount = count;
    r.p.kit.form.currentField = 1;
    for (int i = 1; i <= count; ++i)
        r.p.kit.form.Set(i, GridRow(i), GridCol(i), 2, "N");
}

// A one-field form: a count of tickets, a largest number, a file name.
void OneField(FormRig& r, int len, const std::string& mode, const std::string& text = "") {
    // The count of 1 is what makes Enter return to the caller; a grid cut down to one field
    // behaves the same way.
    r.p.kit.form.fieldCount = 1;
    r.p.kit.form.currentField = 1;
    r.p.kit.form.Set(1, 13, 52, len, mode, text);
}

// Fills field i as if the user had typed it and moved on.
void Fill(FormRig& r, int i, int value) {
    // Set takes a whole field, so the place, length and mode are handed back as they were. The
    // editor's range and repeat checks do not run here.
    const FieldForm& f = r.p.kit.form;
    r.p.kit.form.Set(i, f.fieldRow[i], f.fieldCol[i], f.fieldLen[i], f.fieldMode[i],
                     std::to_string(value));
}

// Runs the editor until the script is used up while it still waits.
void EditUntilScriptEnds(FormRig& r) {
    // The expected exception also proves that the editor did not return: if Edit came back by
    // itself, this check would fail.
    EXPECT_THROW(Edit(r), ScriptExhausted);
}

const std::string& Text(const FormRig& r, int i) {
    return r.p.kit.form.fieldText[i];
}

}  // namespace

// A full field puts the cursor back at column 52 but keeps its text. The next digit then starts
// afresh, so 4, 9, 5 leaves "5" with the old 9 wiped from the screen and the cursor at 53.
TEST(FieldEditorOneField, FullFieldReturnsToItsStartAndTheNextDigitReplacesIt) {
    FormRig r;
    OneField(r, 2, "N");
    r.input.Type("49");
    EditUntilScriptEnds(r);
    EXPECT_EQ(Text(r, 1), "49");
    EXPECT_TRUE(r.TextAt(13, 52, "49"));
    EXPECT_EQ(r.p.kit.screen.cursorCol, 52) << "the cursor goes back to the field's start";
    EXPECT_TRUE(r.p.kit.screen.cursorVisible);
    EXPECT_EQ(r.Beeps(), 0);

    FormRig again;
    OneField(again, 2, "N");
    again.input.Type("495");
    EditUntilScriptEnds(again);
    EXPECT_EQ(Text(again, 1), "5");
    EXPECT_TRUE(again.TextAt(13, 52, "5 "));
    EXPECT_EQ(again.p.kit.screen.cursorCol, 53);
    EXPECT_EQ(again.p.kit.form.currentField, 1) << "the editor never moves on by itself";
}

// 999 is above the game's range, 0 is below it, and the last entry is empty, yet all three come
// back silently. Judging the number is left to the caller.
TEST(FieldEditorOneField, EnterReturns13WithoutAnyRangeCheck) {
    for (const std::string typed : {"999", "0", ""}) {
        SCOPED_TRACE("typed '" + typed + "'");
        FormRig r;
        OneField(r, 4, "N");
        r.input.Type(typed + "\r");
        Edit(r);
        EXPECT_EQ(r.p.kit.keyEvent, 13);
        EXPECT_EQ(Text(r, 1), typed);
        EXPECT_EQ(r.Beeps(), 0);
        EXPECT_FALSE(r.p.kit.screen.cursorVisible);
    }
}

TEST(FieldEditorOneField, LettersFieldTakesLettersAndDigitsInCapitals) {
    FormRig r;
    OneField(r, 6, "AN");
    r.input.Type("tix6q\r");
    Edit(r);
    EXPECT_EQ(r.p.kit.keyEvent, 13);
    EXPECT_EQ(Text(r, 1), "TIX6Q") << "Q is content in a letters field, not a command";
    EXPECT_EQ(r.Beeps(), 0);

    // Typing at the first position replaces the old "TIX". Esc then returns with the new text
    // still in the field, so a caller that wants the old value back has to keep it itself.
    FormRig esc;
    OneField(esc, 6, "AN", "TIX");
    esc.input.Type("AB-");
    esc.input.Key(27);
    Edit(esc);
    EXPECT_EQ(esc.p.kit.keyEvent, 27);
    EXPECT_EQ(Text(esc, 1), "AB");
    EXPECT_EQ(esc.Beeps(), 1) << "the dash is refused";
}

// A refused key beeps and the editor goes on waiting, so each case ends with the script running
// out and not with a return.
TEST(FieldEditorOneField, RefusedKeysBeepAndLeaveTheContent) {
    struct Case {
        std::string mode;
        std::string typed;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"N", "a", 1},  // a letter in a digits field
        {"N", "V", 1},  // "VARNEK Number" needs a grid
        {"N", "L", 1},  // logging only while building or editing
        {"N", "*", 1},  // punctuation
        {"X", "5", 1},  // a mode that takes nothing
        {"X", "A", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + c.mode + " key " + c.typed);
        FormRig r;
        OneField(r, 2, c.mode, "");
        r.input.Type(c.typed);
        EditUntilScriptEnds(r);
        EXPECT_EQ(Text(r, 1), "");
        EXPECT_EQ(r.Beeps(), c.beeps);
    }
}

// A digits field has no use for letters, so q is free to mean quit. It is reported as 27, which
// lets the caller handle it together with Esc.
TEST(FieldEditorOneField, QuitLetterReturnsEscInADigitsField) {
    FormRig r;
    OneField(r, 4, "N");
    r.input.Type("12q");
    Edit(r);
    EXPECT_EQ(r.p.kit.keyEvent, 27);
    EXPECT_EQ(Text(r, 1), "12");
}

// Column 52 is on the field and 40 is beside it. With one field there is nowhere to move, so both
// clicks go to the caller, with their position left in the kit.
TEST(FieldEditorOneField, ClickAnywhereReturns1000EvenOnTheField) {
    for (int col : {52, 40}) {
        FormRig r;
        OneField(r, 4, "N");
        r.input.Type("7");
        r.input.Click(13, col);
        Edit(r);
        EXPECT_EQ(r.p.kit.keyEvent, 1000);
        EXPECT_EQ(r.p.kit.mouseRow, 13);
        EXPECT_EQ(r.p.kit.mouseCol, col);
        EXPECT_EQ(Text(r, 1), "7");
    }
}

// The first Backspace does nothing because the cursor is at the start. The 3 then replaces "12",
// the 4 makes "34", and the second Backspace leaves "3" with the cursor at column 53.
TEST(FieldEditorOneField, BackspaceRemovesTheLastDigitAndIsSilentAtTheStart) {
    FormRig r;
    OneField(r, 4, "N", "12");
    r.input.Key(8);  // at the first position: nothing
    r.input.Type("34");
    r.input.Key(8);
    EditUntilScriptEnds(r);
    EXPECT_EQ(Text(r, 1), "3");
    EXPECT_TRUE(r.TextAt(13, 52, "3   "));
    EXPECT_EQ(r.p.kit.screen.cursorCol, 53);
    EXPECT_EQ(r.Beeps(), 0);

    FormRig start;
    OneField(start, 4, "N", "12");
    start.input.Key(8);
    start.input.Key(8);
    EditUntilScriptEnds(start);
    EXPECT_EQ(Text(start, 1), "12") << "Backspace at the first position keeps the content";
    EXPECT_EQ(start.Beeps(), 0);
}

// Unlike a refused key, F2 ends the edit at once and reaches the caller as its own code, -60.
TEST(FieldEditorOneField, F2ReturnsAtOnceKeepingTheTypedText) {
    FormRig r;
    OneField(r, 6, "AN");
    r.p.kit.form.pendingKey = "";
    r.input.Type("AB");
    r.input.Key(-60);
    Edit(r);
    EXPECT_EQ(r.p.kit.keyEvent, -60);
    EXPECT_EQ(Text(r, 1), "AB");
    EXPECT_FALSE(r.p.kit.screen.cursorVisible);
}

TEST(FieldEditorColours, EditingShowsInputColoursAndTheCursorAtTheNextPosition) {
    FormRig r;
    Grid(r, 6);
    r.input.Type("4");
    EditUntilScriptEnds(r);
    const int row = GridRow(1), col = GridCol(1);
    EXPECT_TRUE(r.TextAt(row, col, "4 "));
    for (int c = col; c <= col + 1; ++c) {
        EXPECT_EQ(r.Fg(row, c), r.p.kit.scheme.inputFg);
        EXPECT_EQ(r.Bg(row, c), 0);
    }
    EXPECT_EQ(r.p.kit.screen.cursorRow, row);
    EXPECT_EQ(r.p.kit.screen.cursorCol, col + 1);
    EXPECT_TRUE(r.p.kit.screen.cursorVisible);
}

// The background of a left field cannot be worked out from the number of fields, so both settings
// are tried with one field and with six.
TEST(FieldEditorColours, LeftFieldIsRedrawnOnTheBackgroundOfItsScreen) {
    struct Case {
        int fields;
        bool onScreenBg;
    };
    const std::vector<Case> cases = {
        {6, false},  // a dialog window
        {6, true},   // numbers that stand on the screen: the wheel, the winning numbers
        {1, true},
        {1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fields " + std::to_string(c.fields) + " on screen " +
                     std::to_string(c.onScreenBg));
        FormRig r;
        r.leftOnScreenBg = c.onScreenBg;
        Grid(r, c.fields);
        r.input.Type("7\r");
        // After Enter a single field returns, while a grid moves to field 2 and waits for more
        // input. Each needs its own way of running.
        if (c.fields == 1)
            Edit(r);
        else
            EditUntilScriptEnds(r);
        const int row = GridRow(1), col = GridCol(1);
        // The shift exists only on the screen; the stored text keeps its single digit with no
        // blank in front.
        EXPECT_TRUE(r.TextAt(row, col, " 7")) << "a single digit stands right-aligned";
        const int bg = c.onScreenBg ? r.p.kit.scheme.screenBg : r.p.kit.scheme.windowBg;
        for (int cc = col; cc <= col + 1; ++cc) {
            EXPECT_EQ(r.Fg(row, cc), r.p.kit.scheme.titleFg);
            EXPECT_EQ(r.Bg(row, cc), bg & 7);
        }
    }
}

// Only the two-wide number fields are shifted; in a four-wide field the digit stays at the left.
TEST(FieldEditorColours, WideFieldsAreNotRightAligned) {
    FormRig r;
    OneField(r, 4, "N");
    r.input.Type("7\r");
    Edit(r);
    EXPECT_TRUE(r.TextAt(13, 52, "7   "));
}

// A six-field ticket grid of a game from 1 to 49.
TEST(FieldEditorGrid, NumbersOutOfRangeOrRepeatedAreRefusedAndEmptied) {
    // A number is judged when its last digit fills the field or when the field is left. So 50 is
    // refused at once, but a lone 0 only when Right is pressed. The two refusals then differ: a
    // number out of range is emptied and the move still goes on to field 2, while a repeat is
    // emptied and holds the cursor in its field.
    struct Case {
        std::string name;
        std::vector<int> keys;
        int field;  // the field to look at
        std::string text;
        int beeps;
        int currentField;
    };
    const int right = -77;
    const std::vector<Case> cases = {
        {"50 fills the field and is above 49", {'5', '0'}, 1, "", 1, 1},
        {"49 is the largest", {'4', '9'}, 1, "49", 0, 1},
        {"0 below the smallest, judged when leaving", {'0', right}, 1, "", 1, 2},
        {"a repeat of field 1 in field 2", {'1', '2', right, '1', '2'}, 2, "", 1, 2},
        {"a repeat left with Enter stays in its field", {'7', right, '7', '\r'}, 2, "", 1, 2},
        {"a repeat left with a move stays in its field", {'7', right, '7', right}, 2, "", 1, 2},
        {"a different number", {'1', '2', right, '1', '3'}, 2, "13", 0, 2},
        {"a single digit left with Enter", {'9', '\r'}, 1, "9", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormRig r;
        Grid(r, 6);
        for (int k : c.keys)
            r.input.Key(k);
        EditUntilScriptEnds(r);
        EXPECT_EQ(Text(r, c.field), c.text);
        EXPECT_EQ(r.Beeps(), c.beeps);
        EXPECT_EQ(r.p.kit.form.currentField, c.currentField);
    }
}

// The text keeps its leading zero while the checked value is the plain number 7, so the two must
// not be compared as strings.
TEST(FieldEditorGrid, CheckedFieldKeepsItsValue) {
    FormRig r;
    Grid(r, 6);
    r.input.Type("07");
    EditUntilScriptEnds(r);
    EXPECT_EQ(Text(r, 1), "07");
    EXPECT_EQ(r.p.kit.form.fieldValue[1], 7);
}

// The border lies between 15 and 16: up to 15 the game allows repeats, from 16 it refuses them.
// The last case sets the rule directly, which overrides a game that would refuse.
TEST(FieldEditorGrid, RepeatsAreAllowedInSmallGamesAndOnTheWinningsScreen) {
    struct Case {
        std::string name;
        int largest;
        std::optional<bool> refuseRepeats;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"largest number 15", 15, {}, 0},
        {"largest number 16", 16, {}, 1},
        {"winnings screen", 49, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormRig r;
        // RulesOf reads the game when the edit starts, so the size has to be changed before then.
        r.p.settings.game.largestNumber = c.largest;
        r.refuseRepeats = c.refuseRepeats;
        Grid(r, 6);
        r.input.Type("12");
        r.input.Key(-77);
        r.input.Type("12");
        EditUntilScriptEnds(r);
        EXPECT_EQ(r.Beeps(), c.beeps);
        EXPECT_EQ(Text(r, 2), c.beeps == 0 ? "12" : "");
    }
}

// Zero is an ordinary number in this game and must not be taken for an empty field or for one
// below the range. The second 0 also passes as a repeat, since 9 is within the small-game limit.
TEST(FieldEditorGrid, GameFromZeroToNineTakesZero) {
    FormRig r;
    r.p.settings.game = {4, 0, 9};
    r.p.kit.form.fieldCount = 4;
    r.p.kit.form.currentField = 1;
    // One-wide fields at columns 45, 50, 55 and 60, each full after a single digit.
    for (int i = 1; i <= 4; ++i)
        r.p.kit.form.Set(i, 15, 40 + 5 * i, 1, "N");
    r.input.Type("0");
    r.input.Key(-77);
    r.input.Type("0");
    EditUntilScriptEnds(r);
    EXPECT_EQ(Text(r, 1), "0");
    EXPECT_EQ(Text(r, 2), "0") << "a game up to 15 allows repeats";
    EXPECT_EQ(r.p.kit.form.currentField, 2) << "a full field is checked but not left";
    EXPECT_EQ(r.Beeps(), 0);
    EXPECT_TRUE(r.TextAt(15, 45, "0")) << "one-wide fields are not shifted";
}

// Left and Right wrap round the ends, but Up and Down do not. A row holds ten fields, so Down
// takes 2 to 12, while from 5 it would need field 15 of a twelve-field grid and beeps instead.
TEST(FieldEditorGrid, MovesBetweenFields) {
    struct Case {
        std::string name;
        int fields;
        int from;
        int key;
        int to;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"Right from the last wraps to 1", 6, 6, -77, 1, 0},
        {"Left from the first wraps to the last", 6, 1, -75, 6, 0},
        {"Right", 6, 3, -77, 4, 0},
        {"Home", 6, 4, -71, 1, 0},
        {"End", 6, 2, -79, 6, 0},
        {"Down by a row", 12, 2, -80, 12, 0},
        {"Down without a field below", 12, 5, -80, 5, 1},
        {"Up by a row", 12, 12, -72, 2, 0},
        {"Up from the first row", 12, 5, -72, 5, 1},
        {"Up in a small grid that does not browse", 6, 5, -72, 5, 1},
        {"Down in a small grid that does not browse", 6, 5, -80, 5, 1},
        {"another extended key", 6, 3, -73, 3, 1},
        {"F3 is no move", 6, 3, -61, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormRig r;
        Grid(r, c.fields);
        r.p.kit.form.currentField = c.from;
        r.input.Key(c.key);
        EditUntilScriptEnds(r);
        EXPECT_EQ(r.p.kit.form.currentField, c.to);
        EXPECT_EQ(r.Beeps(), c.beeps);
        // The field now being edited shows the editing colours.
        EXPECT_EQ(r.Bg(GridRow(c.to), GridCol(c.to)), 0);
        EXPECT_EQ(r.p.kit.screen.cursorCol, GridCol(c.to));
    }
}

TEST(FieldEditorGrid, MoveRedrawsTheFieldLeftInTheLeavingColours) {
    FormRig r;
    Grid(r, 6);
    r.input.Type("8");
    r.input.Key(-77);
    EditUntilScriptEnds(r);
    EXPECT_TRUE(r.TextAt(GridRow(1), GridCol(1), " 8"));
    EXPECT_EQ(r.Fg(GridRow(1), GridCol(1) + 1), r.p.kit.scheme.titleFg);
    EXPECT_EQ(r.Bg(GridRow(1), GridCol(1) + 1), r.p.kit.scheme.windowBg);
}

// With browseKeys set the key goes back unused: the current field and its typed digit stay, so the
// caller can show another ticket and resume at the same place.
TEST(FieldEditorGrid, UpAndDownOnTheTicketsScreenReturnForBrowsing) {
    for (int k : {-72, -80}) {
        SCOPED_TRACE(k);
        FormRig r;
        r.browseKeys = true;
        Grid(r, 10);
        r.p.kit.form.currentField = 3;
        r.input.Type("5");
        r.input.Key(k);
        Edit(r);
        EXPECT_EQ(r.p.kit.keyEvent, k);
        EXPECT_EQ(r.p.kit.form.currentField, 3);
        EXPECT_EQ(Text(r, 3), "5");
        EXPECT_EQ(r.Beeps(), 0);
        EXPECT_FALSE(r.p.kit.screen.cursorVisible);
    }
}

// Enter in a grid acts as a move and never returns to the caller, even from the last field.
TEST(FieldEditorGrid, EnterGoesToTheNextFieldAndWraps) {
    FormRig r;
    Grid(r, 3);
    r.p.kit.form.currentField = 3;
    r.input.Type("33\r");
    EditUntilScriptEnds(r);
    EXPECT_EQ(r.p.kit.form.currentField, 1);
    EXPECT_EQ(Text(r, 3), "33");
}

TEST(FieldEditorGrid, ClickOnAFieldBoxMovesThereAndElsewhereReturns1000) {
    // Field 4 is at row 11, columns 51-52; its box runs from row 10 to 12 and
    // from column 50 to 53. Field 5's box starts at column 54.
    struct Case {
        int row, col;
        int field;  // 0: no field, the click comes back
    };
    // Each box reaches one cell beyond its two digits, so neighbouring boxes touch: column 53
    // belongs to field 4 and column 54 to field 5. Row 13 is just below the box. Row 14, column 40
    // would be field 11, which a six-field grid does not have.
    const std::vector<Case> cases = {
        {11, 51, 4}, {10, 50, 4}, {12, 53, 4}, {11, 54, 5}, {13, 51, 0},
        {9, 51, 0},  {11, 38, 1}, {11, 37, 0}, {14, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("click at " + std::to_string(c.row) + "," + std::to_string(c.col));
        FormRig r;
        Grid(r, 6);
        r.p.kit.form.currentField = 2;
        r.input.Type("3");
        r.input.Click(c.row, c.col);
        if (c.field == 0) {
            Edit(r);
            EXPECT_EQ(r.p.kit.keyEvent, 1000);
            EXPECT_EQ(r.p.kit.form.currentField, 2);
        } else {
            // Typing after the click shows that the clicked field is really being edited, not
            // merely marked as current.
            r.input.Type("7");
            EditUntilScriptEnds(r);
            EXPECT_EQ(r.p.kit.form.currentField, c.field);
            EXPECT_EQ(Text(r, c.field), "7");
        }
        // The field left by the click is checked and shown in the leaving colours.
        EXPECT_EQ(Text(r, 2), "3");
        EXPECT_EQ(r.Fg(GridRow(2), GridCol(2) + 1), r.p.kit.scheme.titleFg);
    }
}

// Field 5's box would normally take the cursor. The repeat in field 2 blocks that move, and the
// click is then returned instead of being dropped.
TEST(FieldEditorGrid, ClickAfterARepeatedNumberReturns1000) {
    FormRig r;
    Grid(r, 6);
    Fill(r, 1, 5);
    r.p.kit.form.currentField = 2;
    r.input.Type("5");
    r.input.Click(GridRow(5), GridCol(5));
    Edit(r);
    EXPECT_EQ(r.p.kit.keyEvent, 1000) << "a repeated number keeps the click for the caller";
    EXPECT_EQ(r.p.kit.form.currentField, 2);
    EXPECT_EQ(Text(r, 2), "");
    EXPECT_EQ(r.Beeps(), 1);
}

// A single 0 has not filled the field, so it is still unchecked when quit is pressed. Quitting
// counts as leaving: the number is judged, emptied with a beep, and the edit ends all the same.
TEST(FieldEditorGrid, QuitChecksTheFieldAndReturnsEsc) {
    for (int k : {int{'q'}, int{'Q'}, 27}) {
        FormRig r;
        Grid(r, 6);
        r.input.Type("0");
        r.input.Key(k);
        Edit(r);
        EXPECT_EQ(r.p.kit.keyEvent, 27);
        EXPECT_EQ(Text(r, 1), "");
        EXPECT_EQ(r.Beeps(), 1);
        EXPECT_FALSE(r.p.kit.screen.cursorVisible);
    }
}

// Building a Pick 6 ticket on the tickets screen.
struct FieldEditorLog : ::testing::Test {
    FormRig r;
    void SetUp() override {
        // All six fields must hold a number before L succeeds.
        r.logPickSize = 6;
        Grid(r, 6);
    }
};

// L looks for a gap before it copies anything. Field 3 is the only empty one, so the cursor jumps
// there from field 6 and the work ticket stays untouched, instead of receiving half a ticket.
TEST_F(FieldEditorLog, EmptyFieldBecomesCurrentWithABeep) {
    for (int i : {1, 2, 4, 5, 6})
        Fill(r, i, 5 * i);
    r.p.kit.form.currentField = 6;
    r.input.Type("l");
    EditUntilScriptEnds(r);
    EXPECT_EQ(r.p.kit.form.currentField, 3);
    EXPECT_EQ(r.Beeps(), 1);
    EXPECT_EQ(r.p.kit.screen.cursorCol, GridCol(3));
    EXPECT_EQ(r.Bg(GridRow(3), GridCol(3)), 0) << "field 3 is being edited";
    EXPECT_EQ(r.Fg(GridRow(6), GridCol(6)), r.p.kit.scheme.titleFg) << "field 6 was left";
    EXPECT_EQ(r.p.workTicket[1], 0);
}

TEST_F(FieldEditorLog, AllFieldsFilledCopiesTheNumbersAndReturnsL) {
    // The numbers are deliberately out of order, since the copy has to keep field order and leave
    // any sorting to others.
    const std::vector<int> numbers = {44, 3, 17, 9, 28, 31};
    for (int i = 1; i <= 6; ++i)
        Fill(r, i, numbers[static_cast<size_t>(i - 1)]);
    r.input.Type("L");
    Edit(r);
    EXPECT_EQ(r.p.kit.keyEvent, 'L');
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(r.p.workTicket[i], numbers[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(r.Beeps(), 0);
    EXPECT_FALSE(r.p.kit.screen.cursorVisible);
}

// The first beep is for the repeated 3 and the second for the gap it leaves. If L looked for gaps
// before checking the current field, the grid would seem full and the repeat would be logged.
TEST_F(FieldEditorLog, TheFieldBeingTypedIsCheckedFirst) {
    for (int i = 1; i <= 5; ++i)
        Fill(r, i, i);
    r.p.kit.form.currentField = 6;
    r.input.Type("3L");  // 3 repeats field 3: emptied, and then it is the empty one
    EditUntilScriptEnds(r);
    EXPECT_EQ(r.p.kit.form.currentField, 6);
    EXPECT_EQ(Text(r, 6), "");
    EXPECT_EQ(r.Beeps(), 2);
}

// Both grids are completely filled, so the only difference is logPickSize; with 0 the letter is
// refused like any other wrong key.
TEST(FieldEditorLogCommand, FormsThatDoNotLogRefuseL) {
    for (const bool logs : {true, false}) {
        FormRig t;
        t.logPickSize = logs ? 6 : 0;
        Grid(t, 6);
        for (int i = 1; i <= 6; ++i)
            Fill(t, i, i + 20);
        t.input.Type("L");
        if (logs) {
            Edit(t);
            EXPECT_EQ(t.p.kit.keyEvent, 'L');
        } else {
            EditUntilScriptEnds(t);
            EXPECT_EQ(t.Beeps(), 1);
        }
    }
}

// A caller can leave a command here for the editor to carry out on entry. The script is empty, so
// reading a key first would throw. The command is cleared once used, otherwise the next edit would
// run it again.
TEST_F(FieldEditorLog, PendingLIsProcessedBeforeAnyKey) {
    for (int i = 1; i <= 6; ++i)
        Fill(r, i, 7 * i);
    r.p.kit.form.pendingKey = "L";
    Edit(r);  // no key is typed
    EXPECT_EQ(r.p.kit.keyEvent, 'L');
    EXPECT_EQ(r.p.workTicket[6], 42);
    EXPECT_TRUE(r.p.kit.form.pendingKey.empty());
}

TEST(FieldEditorRandomNumber, PendingVFillsANumberNoOtherFieldHoldsAndMovesOn) {
    // Eleven of the sixteen numbers are taken, so most draws must be repeated.
    for (int run = 0; run < 20; ++run) {
        FormRig r;
        // A fixed seed for each run gives twenty different draw sequences that repeat exactly from
        // one test run to the next.
        r.p.rng.seed(static_cast<unsigned>(run));
        r.p.settings.game.largestNumber = 16;
        Grid(r, 12);
        // Fields 2 to 12 take the numbers 1 to 11, which leaves only 12 to 16 for field 1.
        for (int i = 2; i <= 12; ++i)
            Fill(r, i, i - 1);
        r.p.kit.form.pendingKey = "V";
        // V moves on to field 2 without returning, so the edit ends when the editor asks for a key
        // that the script does not have.
        EditUntilScriptEnds(r);
        const int value = std::stoi(Text(r, 1));
        EXPECT_GE(value, 12);
        EXPECT_LE(value, 16);
        EXPECT_EQ(r.p.kit.form.fieldValue[1], value);
        EXPECT_EQ(r.p.kit.form.currentField, 2);
        EXPECT_TRUE(r.p.kit.form.pendingKey.empty());
        EXPECT_EQ(r.Beeps(), 0) << "the program's own draws are not refusals";
        EXPECT_EQ(r.Fg(GridRow(1), GridCol(1)), r.p.kit.scheme.titleFg);
    }
}

// Each v fills the current field and steps on, so six of them go round the grid and end at field
// 1. The set of six different texts shows that later draws avoid the numbers already placed,
// whatever comes up.
TEST(FieldEditorRandomNumber, VPressedSixTimesFillsAWholeTicket) {
    FormRig r;
    Grid(r, 6);
    r.input.Type("vvvvvv");
    EditUntilScriptEnds(r);
    std::set<std::string> seen;
    for (int i = 1; i <= 6; ++i) {
        ASSERT_FALSE(Text(r, i).empty());
        const int value = std::stoi(Text(r, i));
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 49);
        seen.insert(Text(r, i));
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(r.p.kit.form.currentField, 1);
}

// Drawing again until a free number turns up would never end here, so the editor has to notice
// that none is left. It then treats V as a refused key: one beep, field 1 still empty and still
// current.
TEST(FieldEditorRandomNumber, VWithEveryNumberTakenBeepsAndStays) {
    // A wheel grid of 17 fields in a game of 1 to 16: once the other fields
    // hold all sixteen numbers there is none left to draw.
    FormRig r;
    r.p.settings.game.largestNumber = 16;
    Grid(r, 17);
    for (int i = 2; i <= 17; ++i)
        Fill(r, i, i - 1);
    r.input.Type("V");
    EditUntilScriptEnds(r);
    EXPECT_EQ(Text(r, 1), "");
    EXPECT_EQ(r.p.kit.form.currentField, 1);
    EXPECT_EQ(r.Beeps(), 1);
    EXPECT_EQ(r.Bg(GridRow(1), GridCol(1)), 0) << "field 1 is still being edited";
}
