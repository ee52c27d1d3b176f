/*
 * Drives PickFromList with scripted keys and clicks and checks the result, the screen, the tones
 * and the elapsed ticks. Files and input are set up before the call, because the picker runs until
 * something is chosen or cancelled. To look at an open list, a test lets the script run out, and
 * the exception leaves the list in the kit's screen. After a normal return the screen has been
 * restored, so the list is read from what the console last presented.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/ColorScheme.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/ListPicker.h"
#include "kit/Screen.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"

namespace {

// The file list's box at row 5, column 30: bottom row 15, right column 45,
// "Up" rows 5-6, entries on rows 8-12 from column 32, "Dn" rows 14-15.
constexpr int kTop = 5;
constexpr int kLeft = 30;
constexpr int kBottom = 15;
constexpr int kRight = 45;

// Scan codes negated, as GetKeyEvent returns them. The plain numbers 13, 27 and 32 in the tests
// are Enter, Esc and Space.
constexpr int kUp = -72, kDown = -80, kPgUp = -73, kPgDn = -81, kHome = -71, kEnd = -79;

// View rows count from 1 to 5, so view row 1 is screen row 5 + 2 + 1 = 8. This holds for a box at
// kTop only.
int EntryRow(int viewRow) {
    return kTop + 2 + viewRow;
}

// The zero keeps the names up to 99 equally long, so their alphabetical and numerical order agree.
std::string FileName(int i) {
    return (i < 10 ? "F0" : "F") + std::to_string(i) + ".LOG";
}

// Also cuts a text that is longer than n.
std::string Padded(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

// Fills every cell with a pattern of characters and colours, so that a
// restore that misses a cell or an attribute shows.
void PaintBackground(Rig& r) {
    for (int row = 1; row <= kScreenRows; ++row)
        for (int col = 1; col <= kScreenCols; ++col) {
            // Neighbouring cells differ in letter and colours, so a restore that is shifted by one
            // row or column shows as well.
            SetColor(r.p.kit, (row + col) % 16, (row * 3 + col) % 8);
            PrintAt(r.p.kit, row, col,
                    std::string(1, static_cast<char>('a' + (row * 7 + col) % 26)));
        }
    // Leaves a known colour pair, which the cancel test expects to find again afterwards.
    SetColor(r.p.kit, 14, 1);
}

// n LOG files F01.LOG..., plus files the pattern must not list.
void PutLogFiles(Rig& r, int n) {
    for (int i = 1; i <= n; ++i)
        r.files.Put(FileName(i), "x");
    r.files.Put("NOTES.TXT", "x");
    // The name fits "*.LOG", so it stays out of the list only because it is a directory.
    r.files.PutDirectory("X.LOG");
}

PickResult PickLogFile(Rig& r) {
    return PickFromList(r.p.kit, kTop, kLeft, FileList("*.LOG"));
}

// The screen as the console last showed it, while the list waited.
struct Shown {
    // Borrowed from the screen or the console, so it is valid only as long as that buffer is
    // neither resized nor destroyed.
    const Cell* cells;
    std::string Text(int row, int col, int count) const {
        std::string out;
        // Rows and columns count from 1 and the cells from 0, row after row. The low byte of a
        // cell is the character and the high byte the attribute.
        for (int c = col; c < col + count; ++c)
            out += static_cast<char>(cells[(row - 1) * kScreenCols + c - 1] & 0xFF);
        return out;
    }
    int Attr(int row, int col) const { return cells[(row - 1) * kScreenCols + col - 1] >> 8; }
};

// The first visible entry and the highlighted view row, read off the screen.
struct View {
    std::string firstEntry;
    // Stays 0 when no row is highlighted.
    int highlightedRow = 0;
};

// A row counts as highlighted when both ends of the bar, columns 31 and 44, have the input colour
// on black. A bar that is only partly drawn is therefore not accepted. If two rows were
// highlighted, the lower one would be reported.
View ReadView(const Rig& r, const Shown& s) {
    View v;
    v.firstEntry = s.Text(EntryRow(1), kLeft + 2, 12);
    const int highlight = MakeAttr(r.p.kit.scheme.inputFg, 0);
    for (int q = 1; q <= 5; ++q)
        if (s.Attr(EntryRow(q), kLeft + 1) == highlight &&
            s.Attr(EntryRow(q), kRight - 1) == highlight)
            v.highlightedRow = q;
    return v;
}

// Counts the tone of 80 Hz for one tick that marks either end of the list. Beeps for wrong keys
// are counted separately by Beeps.
int EndTones(const Rig& r) {
    int n = 0;
    for (const auto& t : r.sound.tones)
        if (t.hz == 80 && t.ticks == 1) ++n;
    return n;
}

// A scripted input that lets a test mark the screen once the list is drawn,
// just before the first key is typed.
class MarkingInput : public ScriptedInput {
public:
    std::function<void()> beforeFirstKey;
    void Waiting() override {
        if (beforeFirstKey) {
            // The function is taken out and the member cleared before the call, so the mark is set
            // once even if it leads to another wait. A moved-from std::function need not be empty,
            // hence the explicit nullptr.
            auto mark = std::move(beforeFirstKey);
            beforeFirstKey = nullptr;
            mark();
        }
        // The key is delivered after the mark is set, so the picker handles the key with the mark
        // already on the screen.
        ScriptedInput::Waiting();
    }
};

// Members are built in the order written: sound needs the clock, and p needs all the devices, so p
// has to stay last. The constructor then sets the colours, turns the sound on for the tones the
// test counts, and resets the display and the mouse.
struct MarkingRig {
    ScriptedConsole console;
    MarkingInput input;
    InstantClock clock;
    ScriptedSound sound{clock};
    MemoryFileSystem files;
    CapturedPrinter printer;
    Program p{Platform{console, input, sound, clock, files, printer}};
    MarkingRig() {
        p.kit.scheme = ColourVariant();
        p.settings.soundOn = 1;
        DetectDisplay(p.kit);
        MouseReset(p.kit);
    }
};

}  // namespace

TEST(ListPicker, DrawsTheBoxWithItsScrollArrowsAndTheMatchingFiles) {
    Rig r;
    PutLogFiles(r, 3);
    // No key is queued, so the exception comes at the first wait, with the list drawn and not yet
    // closed.
    EXPECT_THROW(PickFromList(r.p.kit, kTop, kLeft, FileList("*.LOG")), ScriptExhausted);
    const auto& s = r.p.kit.screen;
    // The character codes are those of code page 437: 201, 187 and 200 are double-line corners,
    // 0xC4 is a single horizontal line, and 24 and 25 are the arrows.
    EXPECT_EQ(s.CharAt(kTop, kLeft), 201);
    EXPECT_EQ(s.CharAt(kTop, kRight), 187);
    EXPECT_EQ(s.CharAt(kBottom, kLeft), 200);
    EXPECT_EQ(r.Row(kTop + 2, kLeft + 1, 14), std::string(14, '\xC4'));
    EXPECT_EQ(r.Row(kBottom - 2, kLeft + 1, 14), std::string(14, '\xC4'));
    EXPECT_TRUE(r.TextAt(kTop + 1, 36, "Up"));
    EXPECT_TRUE(r.TextAt(kBottom - 1, 36, "Dn"));
    EXPECT_EQ(s.CharAt(kTop + 1, 39), 24);
    EXPECT_EQ(s.CharAt(kBottom - 1, 39), 25);
    EXPECT_EQ(r.Fg(kTop + 1, 39), r.p.kit.scheme.hotKeyFg);
    EXPECT_EQ(r.Bg(kTop + 1, 39), r.p.kit.scheme.arrowBg);
    for (int q = 1; q <= 3; ++q)
        EXPECT_TRUE(r.TextAt(EntryRow(q), 32, Padded(FileName(q), 12)));
    // The inside of the box is 45 - 30 - 1 = 14 columns wide, and view row 4 has no entry to show.
    EXPECT_TRUE(r.TextAt(EntryRow(4), 31, std::string(14, ' '))) << "no directory, no other files";
    EXPECT_EQ(r.Bg(EntryRow(1), 31), 0) << "entry 1 starts highlighted";
    EXPECT_EQ(r.Fg(EntryRow(1), 32), r.p.kit.scheme.inputFg);
    EXPECT_EQ(r.Bg(EntryRow(2), 32), r.p.kit.scheme.windowBg);
    EXPECT_EQ(r.Bg(kBottom + 1, kLeft + 2), 0) << "the shadow";
}

TEST(ListPicker, ThreeEntriesDownAtTheLastOnlySoundsTheEndTone) {
    Rig r;
    PutLogFiles(r, 3);
    // The first two steps go from entry 1 to 3. The third has nowhere to go, so it sounds the tone
    // and leaves the highlight in place.
    for (int k : {kDown, kDown, kDown})
        r.input.Key(k);
    EXPECT_THROW(PickFromList(r.p.kit, kTop, kLeft, FileList("*.LOG")), ScriptExhausted);
    const View v = ReadView(r, Shown{r.p.kit.screen.cells.data()});
    EXPECT_EQ(v.highlightedRow, 3);
    EXPECT_EQ(v.firstEntry, Padded(FileName(1), 12));
    EXPECT_EQ(EndTones(r), 1);
    EXPECT_EQ(r.Beeps(), 0);
}

TEST(ListPicker, ThreeEntriesPgDnMovesTheHighlightWithoutRedrawingTheView) {
    MarkingRig r;
    for (int i = 1; i <= 3; ++i)
        r.files.Put(FileName(i), "x");
    // A mark inside entry 2's row: drawing the view again would blank it.
    r.input.beforeFirstKey = [&] { r.p.kit.screen.At(EntryRow(2), kLeft + 1) = '#' | (0x3F << 8); };
    // All three entries are in view, so the first PgDn jumps from entry 1 to 3 without scrolling,
    // and the second sounds the end tone.
    r.input.Key(kPgDn);
    r.input.Key(kPgDn);
    EXPECT_THROW(PickFromList(r.p.kit, kTop, kLeft, FileList("*.LOG")), ScriptExhausted);
    // Moving the highlight repaints the rows of the old and the new entry, here 1 and 3, so the
    // mark in row 2 survives.
    EXPECT_EQ(r.p.kit.screen.CharAt(EntryRow(2), kLeft + 1), '#');
    EXPECT_EQ(r.p.kit.screen.AttrAt(EntryRow(3), kLeft + 1), MakeAttr(r.p.kit.scheme.inputFg, 0));
    EXPECT_EQ(r.p.kit.screen.AttrAt(EntryRow(1), kLeft + 1),
              MakeAttr(r.p.kit.scheme.textFg, r.p.kit.scheme.windowBg));
    ASSERT_EQ(r.sound.tones.size(), 1u) << "the second PgDn is at the last entry";
    EXPECT_EQ(r.sound.tones[0], (ScriptedSound::Played{80, 1}));
}

// Four steps bring the highlight to the bottom view row, and from there each step scrolls by one.
// After 7 steps entry 8 is highlighted, and the first entry in view is 8 - 4 = 4.
TEST(ListPicker, TwelveEntriesScrollOnTheFifthDown) {
    struct Case {
        int downs;
        int first;
        int highlightedRow;
    };
    for (const Case c :
         {Case{1, 1, 2}, Case{4, 1, 5}, Case{5, 2, 5}, Case{7, 4, 5}, Case{11, 8, 5}}) {
        SCOPED_TRACE(std::to_string(c.downs) + " Downs");
        Rig r;
        PutLogFiles(r, 12);
        for (int i = 0; i < c.downs; ++i)
            r.input.Key(kDown);
        EXPECT_THROW(PickFromList(r.p.kit, kTop, kLeft, FileList("*.LOG")), ScriptExhausted);
        for (int q = 1; q <= 5; ++q)
            EXPECT_TRUE(r.TextAt(EntryRow(q), 32, Padded(FileName(c.first + q - 1), 12))) << q;
        // All five rows are checked, so a highlight left behind at its old place fails too.
        for (int q = 1; q <= 5; ++q) {
            const bool highlighted = q == c.highlightedRow;
            EXPECT_EQ(r.Bg(EntryRow(q), kLeft + 1), highlighted ? 0 : r.p.kit.scheme.windowBg) << q;
            EXPECT_EQ(r.Fg(EntryRow(q), 32),
                      highlighted ? r.p.kit.scheme.inputFg : r.p.kit.scheme.textFg)
                << q;
        }
        EXPECT_EQ(r.sound.tones.size(), 0u);
    }
}

// PgDn puts the entry below the view on top and highlights it: from entries 1 to 5 the view goes
// to 6 to 10. The top stops at 12 - 4 = 8. PgUp puts the old top entry on the bottom row and
// highlights it: from a top of 8 the view becomes 4 to 8. Once the first or last entry is in view,
// paging moves just the highlight, and the tone comes when that cannot move either.
TEST(ListPicker, PagingHomeAndEndWithTwelveEntries) {
    struct Case {
        std::string name;
        std::vector<int> keys;
        int first;        // first visible entry
        int highlighted;  // the entry Enter then chooses
        int endTones;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"PgDn from 2", {kDown, kPgDn}, 6, 6, 0},
        {"PgDn again stops at 12 - 4", {kDown, kPgDn, kPgDn}, 8, 8, 0},
        {"PgDn with the last entry in view", {kDown, kPgDn, kPgDn, kPgDn}, 8, 12, 0},
        {"PgDn at the last entry", {kDown, kPgDn, kPgDn, kPgDn, kPgDn}, 8, 12, 1},
        {"End", {kEnd}, 8, 12, 0},
        {"End, Home", {kEnd, kHome}, 1, 1, 0},
        {"End, PgUp", {kEnd, kPgUp}, 4, 8, 0},
        {"End, PgUp twice", {kEnd, kPgUp, kPgUp}, 1, 5, 0},
        {"PgUp with entry 1 in view", {kEnd, kPgUp, kPgUp, kPgUp}, 1, 1, 0},
        {"PgUp at entry 1", {kPgUp}, 1, 1, 1},
        {"Up at entry 1", {kUp}, 1, 1, 1},
        {"Up within the view", {kEnd, kPgUp, kUp}, 4, 7, 0},
        {"Up on view row 1 scrolls back", {kDown, kDown, kDown, kDown, kDown, kDown, kUp, kUp, kUp, kUp, kUp}, 2, 2, 0},
        {"Home in view", {kDown, kDown, kHome}, 1, 1, 0},
        {"End in view", {kEnd, kUp, kEnd}, 8, 12, 0},
        {"Space is Down", {32, 32}, 1, 3, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        PutLogFiles(r, 12);
        for (int k : c.keys)
            r.input.Key(k);
        r.input.Key(13);
        const PickResult pick = PickLogFile(r);
        EXPECT_EQ(r.p.kit.keyEvent, 13);
        EXPECT_TRUE(pick.chosen);
        EXPECT_EQ(pick.pickIndex, c.highlighted);
        EXPECT_EQ(pick.name, FileName(c.highlighted));
        // The kit's screen has been restored by now, but the console still holds the list as it
        // was while waiting for Enter.
        const View v = ReadView(r, Shown{r.console.lastPresented.data()});
        EXPECT_EQ(v.firstEntry, Padded(FileName(c.first), 12));
        // With entry 12 highlighted and entry 8 on top, the view row is 12 - 8 + 1 = 5.
        EXPECT_EQ(v.highlightedRow, c.highlighted - c.first + 1);
        EXPECT_EQ(EndTones(r), c.endTones);
    }
}

TEST(ListPicker, CancellingRestoresTheScreenExactly) {
    struct Case {
        std::string name;
        int key;  // 0: a click at row, col
        int row, col;
    };
    const std::vector<Case> cases = {
        {"Esc", 27, 0, 0},
        {"F2", -60, 0, 0},
        {"click above the box", 0, kTop - 1, 35},
        {"click left of the box", 0, 10, kLeft - 1},
        {"click on the shadow", 0, 10, kRight + 1},
        {"click below the box", 0, kBottom + 1, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        PutLogFiles(r, 12);
        PaintBackground(r);
        // Prints no character but moves the cursor to row 2, column 7, which is checked after the
        // list closes.
        PrintAt(r.p.kit, 2, 7, "");
        SetCursorVisible(r.p.kit, true);
        const auto before = r.p.kit.screen.cells;
        r.p.fileNameText = "6-TIX.LOG";
        // Six steps lead to entry 7 with entry 3 on top, so the restore is tested after scrolling
        // and not just after the first drawing.
        for (int i = 0; i < 6; ++i)
            r.input.Key(kDown);  // scrolled, highlight moved
        if (c.key != 0)
            r.input.Key(c.key);
        else
            r.input.Click(c.row, c.col);
        const PickResult pick = PickLogFile(r);
        // F2 and clicks outside the box are turned into Esc as well, so a caller has one value to
        // test for. The shadow counts as outside.
        EXPECT_EQ(r.p.kit.keyEvent, 27);
        EXPECT_FALSE(pick.chosen);
        EXPECT_EQ(pick.pickIndex, 0);
        EXPECT_EQ(pick.name, "");
        EXPECT_EQ(r.p.fileNameText, "6-TIX.LOG");
        // The comparison is made inside EXPECT_TRUE, so a failure prints the readable dump instead
        // of two full cell arrays.
        EXPECT_TRUE(r.p.kit.screen.cells == before) << r.Dump();
        EXPECT_EQ(r.p.kit.screen.fg, 14);
        EXPECT_EQ(r.p.kit.screen.bg, 1);
        EXPECT_EQ(r.p.kit.screen.cursorRow, 2);
        EXPECT_EQ(r.p.kit.screen.cursorCol, 7);
        EXPECT_TRUE(r.p.kit.screen.cursorVisible);
    }
}

// One step down from entry 1 makes entry 2 the choice. The screen is put back just as after a
// cancel.
TEST(ListPicker, EnterChoosesTheHighlightedFileAndRestoresTheScreen) {
    Rig r;
    PutLogFiles(r, 12);
    PaintBackground(r);
    const auto before = r.p.kit.screen.cells;
    r.input.Key(kDown);
    r.input.Key(13);
    const PickResult pick = PickLogFile(r);
    EXPECT_EQ(r.p.kit.keyEvent, 13);
    EXPECT_TRUE(pick.chosen);
    EXPECT_EQ(pick.pickIndex, 2);
    EXPECT_EQ(pick.name, "F02.LOG") << "without the padding blanks";
    EXPECT_TRUE(r.p.kit.screen.cells == before);
}

TEST(ListPicker, ClickOnAnEntryChoosesItAfterAFourTickHighlight) {
    Rig r;
    PutLogFiles(r, 12);
    // The clock is read before the call, so the difference covers the whole life of the list. The
    // click costs 4 ticks, during which the chosen entry is shown highlighted.
    const auto ticks = r.clock.ticks;
    r.input.Click(EntryRow(3), 35);
    const PickResult pick = PickLogFile(r);
    // A click on an entry is reported as Enter, so callers need not tell the two apart.
    EXPECT_EQ(r.p.kit.keyEvent, 13);
    EXPECT_TRUE(pick.chosen);
    EXPECT_EQ(pick.pickIndex, 3);
    EXPECT_EQ(pick.name, "F03.LOG");
    EXPECT_EQ(r.clock.ticks - ticks, 4u);
    // What the user saw during those ticks.
    const View v = ReadView(r, Shown{r.console.lastPresented.data()});
    EXPECT_EQ(v.highlightedRow, 3);
}

// Such a click neither chooses nor cancels, unlike a click outside the box. The Enter that follows
// still finds entry 1 highlighted.
TEST(ListPicker, ClicksInsideTheBoxOffEntriesAndArrowsDoNothing) {
    // Three entries: rows 8-10; row 11 is an empty view row.
    const std::vector<std::pair<int, int>> clicks = {
        {kTop + 2, 35},         // the rule under "Up"
        {EntryRow(2), kLeft},   // the frame beside an entry
        {EntryRow(2), kRight},  // the other frame
        {EntryRow(4), 35},      // below the last entry
        {kBottom - 2, 35},      // the rule over "Dn"
    };
    for (const auto& [row, col] : clicks) {
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
        Rig r;
        PutLogFiles(r, 3);
        r.input.Click(row, col);
        r.input.Key(13);
        EXPECT_EQ(PickLogFile(r).pickIndex, 1);
        EXPECT_TRUE(r.sound.tones.empty());
    }
}

// The frame rows 5 and 15 work like the rows with the arrows, and column 33 shows that the click
// need not hit the arrow itself. From entry 2, a click at the bottom leads to 3 and one at the top
// to 1.
TEST(ListPicker, ClicksOnTheArrowRowsStepOneEntry) {
    struct Case {
        int row;
        int entry;
    };
    for (const Case c :
         {Case{kBottom, 3}, Case{kBottom - 1, 3}, Case{kTop, 1}, Case{kTop + 1, 1}}) {
        SCOPED_TRACE(c.row);
        Rig r;
        PutLogFiles(r, 12);
        r.input.Key(kDown);
        r.input.Click(c.row, 33);
        r.input.Key(13);
        EXPECT_EQ(PickLogFile(r).pickIndex, c.entry);
    }
}

TEST(ListPicker, HoldingTheButtonOnDnScrollsEveryThreeTicks) {
    Rig r;
    PutLogFiles(r, 12);
    const auto ticks = r.clock.ticks;
    r.input.Click(kBottom - 1, 37, 4);  // the button is seen held four times
    r.input.Key(13);
    // Four steps from entry 1 lead to entry 5, and 4 * 3 ticks make the 12 checked below.
    EXPECT_EQ(PickLogFile(r).pickIndex, 5);
    EXPECT_EQ(r.clock.ticks - ticks, 12u);

    Rig scrolls;
    PutLogFiles(scrolls, 12);
    // Eight steps lead to entry 9. That is beyond the first view, so the list scrolls while the
    // button is held and ends with entry 9 - 4 = 5 on top.
    scrolls.input.Click(kBottom - 1, 37, 8);
    scrolls.input.Key(13);
    EXPECT_EQ(PickLogFile(scrolls).pickIndex, 9);
    const View v = ReadView(scrolls, Shown{scrolls.console.lastPresented.data()});
    EXPECT_EQ(v.firstEntry, Padded(FileName(5), 12));
    EXPECT_EQ(v.highlightedRow, 5);
}

// The button is seen held three times. The highlight cannot move, but the repeat goes on and gives
// one tone for each time.
TEST(ListPicker, HoldingUpAtTheFirstEntrySoundsTheEndToneEachTime) {
    Rig r;
    PutLogFiles(r, 12);
    r.input.Click(kTop + 1, 37, 3);
    r.input.Key(13);
    EXPECT_EQ(PickLogFile(r).pickIndex, 1);
    EXPECT_EQ(EndTones(r), 3);
}

// Both keys are refused with a beep, and the highlight stays on entry 1 for Enter to choose.
TEST(ListPicker, OtherKeysBeep) {
    Rig r;
    PutLogFiles(r, 3);
    r.input.Type("a");
    r.input.Key(-77);
    r.input.Key(13);
    const PickResult pick = PickLogFile(r);
    EXPECT_EQ(r.Beeps(), 2);
    EXPECT_EQ(pick.pickIndex, 1);
}

TEST(ListPicker, NothingToListCancelsAtOnce) {
    // No file matches (one the caller counted may have gone since), or no wheels.
    for (const PickRequest& request : {FileList("*.LOG"), WheelList({})}) {
        Rig r;
        r.files.Put("NOTES.TXT", "x");
        const PickResult pick = PickFromList(r.p.kit, kTop, kLeft, request);
        EXPECT_EQ(r.p.kit.keyEvent, 27);
        EXPECT_FALSE(pick.chosen);
        EXPECT_EQ(pick.pickIndex, 0);
        // No input is queued, so a wait would have thrown. The cancel has to come before the first
        // wait.
        EXPECT_EQ(r.input.waits, 0);
        EXPECT_EQ(r.p.kit.screen.At(kTop, kLeft), 0) << "nothing drawn";
    }
}

// Entries are 8 wide here instead of 12, so the right frame is at 37 + 8 + 3 = 48, where the file
// list has 30 + 12 + 3 = 45. The first entry is on row 11 + 3 = 14.
TEST(ListPicker, WheelsShowEightWideEntriesAndTheirDescriptions) {
    Rig r;
    // A LOG file that the wheel list must not offer.
    r.files.Put("6-TIX.LOG", "x");
    const PickRequest wheels =
        WheelList({{"COMPLETE", {"Every combination", "of the numbers chosen"}},
                   {"W6-10", {"10 numbers", "guarantee 3 if 6"}},
                   {"BIG", {"Big", "wheel"}}});
    // Box at 11, 37: right column 48, middle 42.
    r.input.Key(kDown);
    r.input.Key(13);
    const PickResult pick = PickFromList(r.p.kit, 11, 37, wheels);
    EXPECT_TRUE(pick.chosen);
    EXPECT_EQ(pick.pickIndex, 2);
    EXPECT_EQ(pick.name, "W6-10");
    const Shown s{r.console.lastPresented.data()};
    EXPECT_EQ(s.Text(11, 48, 1), "\xBB") << "the narrower box";
    EXPECT_EQ(s.Text(12, 41, 2), "Up");
    EXPECT_EQ(s.Text(12, 44, 1), "\x18");
    EXPECT_EQ(s.Text(14, 39, 8), "COMPLETE");
    EXPECT_EQ(s.Text(15, 39, 8), "W6-10   ");
    EXPECT_EQ(s.Attr(15, 38), MakeAttr(r.p.kit.scheme.inputFg, 0));
    // The highlight runs from column 38 to 47, one column beyond the entry on either side.
    EXPECT_EQ(s.Attr(15, 47), MakeAttr(r.p.kit.scheme.inputFg, 0));
    // "10 numbers" is 10 long: columns 36-45; "guarantee 3 if 6" is 16: 33-48.
    EXPECT_EQ(s.Text(23, 2, 78), Padded(std::string(34, ' ') + "10 numbers", 78));
    // Descriptions are centred by starting at column 41 minus half their length: 41 - 5 = 36 for
    // 10 characters and 41 - 8 = 33 for 16. The check of all 78 columns in row 23 also shows that
    // the longer text of the first wheel has been cleared.
    EXPECT_EQ(s.Text(24, 33, 16), "guarantee 3 if 6");
    EXPECT_EQ(s.Attr(23, 36), MakeAttr(r.p.kit.scheme.textFg, r.p.kit.scheme.screenBg));
    EXPECT_EQ(s.Attr(23, 2), r.p.kit.scheme.screenAttr);
}

TEST(ListPicker, NamesLongerThanTheEightDotThreeFormAreNotListed) {
    // A name past 8.3 would run over the box's frame and beyond the cells
    // the list puts back when it closes.
    Rig r;
    // The one name of the three that fits 8.3: the second has a stem of 16 characters and the
    // third an extension of 4.
    r.files.Put("6-TIX.LOG", "x");
    r.files.Put("6-MYTICKETS-2024.LOG", "x");
    r.files.Put("6-A.LOGS", "x");
    EXPECT_EQ(CountFiles(r.p.kit, "6*.LOG"), 1);
    PaintBackground(r);
    const auto before = r.p.kit.screen.cells;
    // With a single entry Down cannot move, so the end tone below confirms that the long names are
    // not in the list.
    r.input.Key(kDown);
    r.input.Key(key::kEsc);
    PickFromList(r.p.kit, kTop, kLeft, FileList("6*.LOG"));
    const Shown s{r.console.lastPresented.data()};
    EXPECT_EQ(s.Text(EntryRow(1), kLeft + 2, 12), "6-TIX.LOG   ");
    EXPECT_EQ(s.Text(EntryRow(2), kLeft + 1, 14), std::string(14, ' '));
    for (int row = kTop + 1; row < kBottom; ++row)
        EXPECT_EQ(s.Text(row, kRight, 1), "\xBA") << "right frame on row " << row;
    EXPECT_EQ(EndTones(r), 1) << "Down at the only entry";
    EXPECT_EQ(r.p.kit.screen.cells, before);
}
