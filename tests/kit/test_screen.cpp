/*
 * Checks the drawing routines cell by cell on an in-memory screen, where a cell holds its
 * character in the low byte and its colour attribute in the high byte. The block and box tests
 * fill the screen with a pattern, copy it, make one call and then walk the whole screen, so damage
 * outside the target area fails as surely as a wrong result inside it. Other tests start from an
 * empty screen, where a cell of 0 means untouched. Colours come from the rig's scheme or from
 * SetColor, so both must be set before drawing.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "kit/ColorScheme.h"
#include "kit/Screen.h"
#include "support/Rig.h"

namespace {

// Fills every cell with a character and colour of its own, so a misplaced
// copy shows.
void FillPattern(Rig& r) {
    for (int row = 1; row <= kScreenRows; ++row)
        for (int col = 1; col <= kScreenCols; ++col) {
            // Neighbouring cells differ in letter and attribute, and no cell is blank, so shifted
            // and cleared cells both show up. Row 1, column 1 gets 'A' + 8 = 'I' with attribute
            // 17.
            int ch = 'A' + (row * 7 + col) % 26;
            // The mask keeps the attribute within seven bits, leaving the blink bit clear.
            int attr = (row * 16 + col) & 0x7F;
            r.p.kit.screen.At(row, col) = static_cast<Cell>(ch | (attr << 8));
        }
}

// The background keeps its low three bits, so 9 becomes 1 and 12 becomes 4. A foreground of 16 or
// more sets the blink bit: 31 on 3 gives 0x80 + 0x30 + 0x0F = 0xBF.
TEST(Screen, MakeAttrPacksColoursAndBlink) {
    struct Case {
        int fg, bg, attr;
    } cases[] = {
        {15, 1, 0x1F}, {0, 7, 0x70},  {15, 9, 0x1F},      {14, 12, 0x4E},
        {7, 15, 0x77}, {31, 0, 0x8F}, {16 + 15, 3, 0xBF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeAttr(c.fg, c.bg), c.attr) << c.fg << " on " << c.bg;

    Rig r;
    SetColor(r.p.kit, r.p.kit.scheme.inputFg + 16, 0);
    PrintAt(r.p.kit, 3, 3, "N");
    EXPECT_TRUE(r.Blinks(3, 3));
    // The 16 added for blinking does not come back in the foreground, which reads as plain 15.
    EXPECT_EQ(r.Fg(3, 3), 15);
    EXPECT_EQ(r.Bg(3, 3), 0);
}

// The start column is 41 minus half the length, rounded up: 10 characters start at 36 and 11 at
// 35, so an odd length leans left. Empty text still returns a column, 41.
TEST(Screen, PrintCenteredColumns) {
    struct Case {
        std::string text;
        int col;
    } cases[] = {{"0123456789", 36}, {"0123456789A", 35}, {"X", 40}, {"", 41}};
    for (const Case& c : cases) {
        Rig r;
        int col = PrintCentered(r.p.kit, 5, c.text);
        EXPECT_EQ(col, c.col) << c.text.size() << " characters";
        EXPECT_TRUE(r.TextAt(5, c.col, c.text));
        // Nothing else on the row.
        std::string expected(80, '\0');
        // Columns count from 1 and string positions from 0, hence the minus one. The rest of the
        // expected row stays zero, as in an untouched screen.
        expected.replace(c.col - 1, c.text.size(), c.text);
        EXPECT_EQ(r.Row(5), expected);
    }
    Rig r;
    PrintCentered(r.p.kit, 5, "0123456789A");
    EXPECT_TRUE(r.TextAt(5, 45, "A"));
    // The cursor ends one past the text: 35 + 11 = 46.
    EXPECT_EQ(r.p.kit.screen.cursorCol, 46);
}

TEST(Screen, ClearBlockWith255KeepsColours) {
    Rig r;
    FillPattern(r);
    Screen before = r.p.kit.screen;
    // 255 is not used as an attribute here: it blanks the characters and leaves the colours alone.
    // Both corners belong to the block.
    ClearBlock(r.p.kit, 3, 10, 6, 20, 255);
    for (int row = 1; row <= kScreenRows; ++row)
        for (int col = 1; col <= kScreenCols; ++col) {
            bool inside = row >= 3 && row <= 6 && col >= 10 && col <= 20;
            EXPECT_EQ(r.p.kit.screen.AttrAt(row, col), before.AttrAt(row, col));
            EXPECT_EQ(r.p.kit.screen.CharAt(row, col), inside ? ' ' : before.CharAt(row, col));
        }
}

TEST(Screen, ClearBlockWithAttribute) {
    Rig r;
    FillPattern(r);
    Screen before = r.p.kit.screen;
    ClearBlock(r.p.kit, 2, 2, 24, 79, 31);
    for (int row = 1; row <= kScreenRows; ++row)
        for (int col = 1; col <= kScreenCols; ++col) {
            bool inside = row >= 2 && row <= 24 && col >= 2 && col <= 79;
            if (inside)
                EXPECT_EQ(r.p.kit.screen.At(row, col), (31 << 8) | ' ');
            else
                EXPECT_EQ(r.p.kit.screen.At(row, col), before.At(row, col));
        }
    // The attribute goes straight into the cells; the current drawing colour and the cursor row do
    // not move.
    EXPECT_EQ(r.p.kit.screen.fg, before.fg);
    EXPECT_EQ(r.p.kit.screen.cursorRow, before.cursorRow);
}

TEST(Screen, SaveDrawRestoreGivesBackExactCells) {
    Rig r;
    FillPattern(r);
    Screen before = r.p.kit.screen;
    CellBuffer buffer;
    // The block is the box plus its shadow. A box 47 by 8 at row 10, column 17 ends at row 17,
    // column 63, and the shadow adds one row and two columns.
    SaveBlock(r.p.kit, 10, 17, 18, 65, buffer);
    EXPECT_EQ(buffer.size(), 9u * 49u);
    EXPECT_EQ(buffer[0], before.At(10, 17));
    // The buffer is packed row by row at the block's own width, so its second row starts at 49 and
    // not at 80.
    EXPECT_EQ(buffer[49], before.At(11, 17));

    SetColor(r.p.kit, r.p.kit.scheme.textFg, r.p.kit.scheme.alertBg);
    DrawBox(r.p.kit, 10, 17, 47, 8, 2, 1);
    PrintCentered(r.p.kit, 13, "SYSTEM ERROR 53");
    // Without this check the final comparison would also pass if nothing had been drawn.
    ASSERT_NE(r.p.kit.screen.cells, before.cells);

    RestoreBlock(r.p.kit, 10, 17, 18, 65, buffer);
    EXPECT_EQ(r.p.kit.screen.cells, before.cells);
}

TEST(Screen, PutBlockCopiesFromAFullScreenSave) {
    Rig r;
    FillPattern(r);
    Screen before = r.p.kit.screen;
    CellBuffer full;
    SaveBlock(r.p.kit, 1, 1, 25, 80, full);
    // Leaves each cell a blank with attribute 0, the value expected outside the copied area.
    ClearBlock(r.p.kit, 1, 1, 25, 80, 0);
    // The 80 is the row width of the saved buffer and the last argument the cell to start from: 7
    // * 80 + 35 = 595 is row 8, column 36.
    PutBlock(r.p.kit, 8, 36, 22, 78, 80, full, 7 * 80 + 35);
    for (int row = 1; row <= kScreenRows; ++row)
        for (int col = 1; col <= kScreenCols; ++col) {
            bool inside = row >= 8 && row <= 22 && col >= 36 && col <= 78;
            EXPECT_EQ(r.p.kit.screen.At(row, col), inside ? before.At(row, col) : Cell(' '));
        }
}

TEST(Screen, ScrollBlockByTwoMovesTheBlockAndBlanksTheRowsLeft) {
    struct Case {
        const char* name;
        // Holding the routine in the table lets both directions share one set of checks.
        void (*scroll)(Kit&, int, int, int, int, int);
        // Scrolling up by 2 makes row 5 show old row 7, so the offset is 2. Scrolling down makes
        // row 7 show old row 5, so it is -2.
        int from;                   // a row inside the block shows the row this far below it
        int firstBlank, lastBlank;  // the rows left, blanked with their colours kept
    };
    // clang-format off
    const Case cases[] = {
        {"up",   ScrollBlockUp,    2, 20, 21},
        {"down", ScrollBlockDown, -2,  5,  6},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        FillPattern(r);
        Screen before = r.p.kit.screen;
        c.scroll(r.p.kit, 5, 4, 21, 34, 2);
        for (int row = 1; row <= kScreenRows; ++row)
            for (int col = 1; col <= kScreenCols; ++col) {
                bool inside = row >= 5 && row <= 21 && col >= 4 && col <= 34;
                Cell got = r.p.kit.screen.At(row, col);
                // Outside cells are ruled out first, then moved rows. What remains is the two
                // vacated rows, which keep their own old attributes instead of taking those of the
                // rows that moved.
                if (!inside)
                    EXPECT_EQ(got, before.At(row, col)) << row << "," << col;
                else if (row < c.firstBlank || row > c.lastBlank)
                    EXPECT_EQ(got, before.At(row + c.from, col)) << row << "," << col;
                else
                    EXPECT_EQ(got, (before.At(row, col) & 0xFF00) | ' ') << row << "," << col;
            }
    }
}

TEST(Screen, ScrollByZeroDoesNothing) {
    Rig r;
    FillPattern(r);
    Screen before = r.p.kit.screen;
    ScrollBlockUp(r.p.kit, 5, 4, 21, 34, 0);
    ScrollBlockDown(r.p.kit, 5, 4, 21, 34, 0);
    EXPECT_EQ(r.p.kit.screen.cells, before.cells);
}

// Which cells the style-2 box at row 15, column 26, 30 by 8, covers.
enum class Part { Outside, Frame, Inside, Shadow };
// The box spans rows 15 to 22 and columns 26 to 55. Its shadow is the same rectangle moved down
// one and right two, less what the box covers, which leaves row 23 from column 28 and columns 56
// and 57 from row 16.
Part BoxPart(int row, int col) {
    if (row >= 15 && row <= 22 && col >= 26 && col <= 55)
        return (row == 15 || row == 22 || col == 26 || col == 55) ? Part::Frame : Part::Inside;
    if (row == 23 && col >= 28 && col <= 57) return Part::Shadow;
    if (row >= 16 && row <= 23 && (col == 56 || col == 57)) return Part::Shadow;
    return Part::Outside;
}

TEST(Screen, DoubleBoxWithShadowGeometry) {
    struct Variant {
        bool colour;
        int shadowAttr;
    } variants[] = {{true, 0x00}, {false, 0x07}};
    for (const Variant& v : variants) {
        Rig r;
        // The scheme has to be swapped before the colours are set, since SetColor below reads its
        // roles.
        if (!v.colour) r.p.kit.scheme = MonochromeVariant();
        FillPattern(r);
        Screen before = r.p.kit.screen;
        SetColor(r.p.kit, r.p.kit.scheme.textFg, r.p.kit.scheme.windowBg);
        DrawBox(r.p.kit, 15, 26, 30, 8, 2, 1);
        const int boxAttr = MakeAttr(r.p.kit.scheme.textFg, r.p.kit.scheme.windowBg);
        for (int row = 1; row <= kScreenRows; ++row)
            for (int col = 1; col <= kScreenCols; ++col) {
                Cell got = r.p.kit.screen.At(row, col);
                switch (BoxPart(row, col)) {
                    case Part::Outside:
                        EXPECT_EQ(got, before.At(row, col)) << row << "," << col;
                        break;
                    case Part::Inside:
                        EXPECT_EQ(got, (boxAttr << 8) | ' ') << row << "," << col;
                        break;
                    case Part::Frame:
                        // Only the colour is compared here, because the character depends on the
                        // side; the corners and edges are sampled after the loop.
                        EXPECT_EQ(got >> 8, boxAttr) << row << "," << col;
                        break;
                    case Part::Shadow:
                        EXPECT_EQ(got, (v.shadowAttr << 8) | ' ') << row << "," << col;
                        break;
                }
            }
        EXPECT_EQ(r.p.kit.screen.CharAt(15, 26), 201);
        EXPECT_EQ(r.p.kit.screen.CharAt(15, 40), 205);
        EXPECT_EQ(r.p.kit.screen.CharAt(15, 55), 187);
        EXPECT_EQ(r.p.kit.screen.CharAt(18, 26), 186);
        EXPECT_EQ(r.p.kit.screen.CharAt(18, 55), 186);
        EXPECT_EQ(r.p.kit.screen.CharAt(22, 26), 200);
        EXPECT_EQ(r.p.kit.screen.CharAt(22, 40), 205);
        EXPECT_EQ(r.p.kit.screen.CharAt(22, 55), 188);
        // After a shadow the dialog colours are current.
        EXPECT_EQ(r.p.kit.screen.fg, r.p.kit.scheme.textFg);
        EXPECT_EQ(r.p.kit.screen.bg, r.p.kit.scheme.windowBg);
    }
}

// Custom glyphs change nothing for style 1. For style 2 they replace the edges and the right-hand
// corners, while both left-hand corners stay the same.
TEST(Screen, BoxPiecesByStyleAndGlyphSet) {
    struct Case {
        int style;
        bool glyphs;
        unsigned char tl, top, tr, left, right, bl, bottom, br;
    } cases[] = {
        {1, false, 218, 196, 191, 179, 179, 192, 196, 217},
        {1, true, 218, 196, 191, 179, 179, 192, 196, 217},
        {2, false, 201, 205, 187, 186, 186, 200, 205, 188},
        {2, true, 201, 203, 216, 204, 214, 200, 202, 215},
    };
    for (const Case& c : cases) {
        Rig r;
        r.p.kit.customGlyphs = c.glyphs;
        SetColor(r.p.kit, 15, 1);
        DrawBox(r.p.kit, 3, 5, 10, 4, c.style, 0);
        const Screen& s = r.p.kit.screen;
        EXPECT_EQ(s.CharAt(3, 5), c.tl);
        EXPECT_EQ(s.CharAt(3, 9), c.top);
        EXPECT_EQ(s.CharAt(3, 14), c.tr);
        EXPECT_EQ(s.CharAt(4, 5), c.left);
        EXPECT_EQ(s.CharAt(5, 14), c.right);
        EXPECT_EQ(s.CharAt(6, 5), c.bl);
        EXPECT_EQ(s.CharAt(6, 9), c.bottom);
        EXPECT_EQ(s.CharAt(6, 14), c.br);
        EXPECT_EQ(r.Row(4, 6, 8), std::string(8, ' '));
        // Without a shadow the colour stays and nothing is drawn beside the box.
        EXPECT_EQ(s.fg, 15);
        EXPECT_EQ(s.bg, 1);
        // These two cells are where a shadow would begin: one row below the box and two columns
        // in, and one column right of it and one row down.
        EXPECT_EQ(s.At(7, 7), 0);
        EXPECT_EQ(s.At(4, 15), 0);
    }
}

TEST(Screen, YesNoButtonInColour) {
    Rig r;
    DrawButton(r.p.kit, 21, 35, -9, "Yes/ No", 3);
    EXPECT_TRUE(r.TextAt(21, 35, " Yes/ No "));
    for (int col = 35; col <= 43; ++col) {
        // The text starts one column into the face, so Y is at column 36 and N at 41; only these
        // two are highlighted.
        bool hot = col == 36 || col == 41;
        EXPECT_EQ(r.Fg(21, col), hot ? 14 : 15) << col;
        EXPECT_EQ(r.Bg(21, col), 7) << col;
    }
    // The lower shadow has the face's nine-cell width but sits one column to the right, so column
    // 35 stays empty beneath the button.
    for (int col = 36; col <= 44; ++col) {
        EXPECT_EQ(r.p.kit.screen.CharAt(22, col), 223) << col;
        EXPECT_EQ(r.p.kit.screen.AttrAt(22, col), MakeAttr(0, 3)) << col;
    }
    EXPECT_EQ(r.p.kit.screen.CharAt(21, 44), 220);
    EXPECT_EQ(r.p.kit.screen.AttrAt(21, 44), MakeAttr(0, 3));
    EXPECT_EQ(r.p.kit.screen.At(22, 35), 0);
    EXPECT_EQ(r.p.kit.screen.At(22, 45), 0);
    EXPECT_FALSE(r.p.kit.screen.cursorVisible);
}

TEST(Screen, YesNoButtonInMonochrome) {
    struct Case {
        bool glyphs;
        unsigned char face, below;
    } cases[] = {{false, ' ', 223}, {true, 204, 203}};
    for (const Case& c : cases) {
        Rig r;
        r.p.kit.scheme = MonochromeVariant();
        r.p.kit.customGlyphs = c.glyphs;
        DrawButton(r.p.kit, 21, 35, -9, "Yes/ No", 7);
        const int shadow = MakeAttr(0, 7);
        // The raised left edge replaces the face's first cell with custom glyphs.
        EXPECT_EQ(r.p.kit.screen.CharAt(21, 35), c.face);
        EXPECT_TRUE(r.TextAt(21, 36, "Yes/ No "));
        // In monochrome the cell under the face's first column is drawn as well, so the lower edge
        // starts at 35 and not at 36.
        EXPECT_EQ(r.p.kit.screen.CharAt(22, 35), c.below);
        EXPECT_EQ(r.p.kit.screen.AttrAt(22, 35), shadow);
        EXPECT_EQ(r.p.kit.screen.AttrAt(21, 36), MakeAttr(0, 7));
        // The N has the same 0 on 7 as the shadow, so hot letters do not stand out in this scheme.
        EXPECT_EQ(r.p.kit.screen.AttrAt(21, 41), shadow);
        for (int col = 36; col <= 44; ++col)
            EXPECT_EQ(r.p.kit.screen.CharAt(22, col), 223);
        EXPECT_EQ(r.p.kit.screen.CharAt(21, 44), 220);
    }
}

TEST(Screen, FunctionKeyButtonHighlightsBothCharacters) {
    Rig r;
    DrawButton(r.p.kit, 20, 35, -4, "F2", 3);
    EXPECT_TRUE(r.TextAt(20, 35, " F2 "));
    EXPECT_EQ(r.Fg(20, 36), 14);
    // Both characters of the key name are highlighted, unlike "Yes/ No", where only the first
    // letter of each word is.
    EXPECT_EQ(r.Fg(20, 37), 14);
    EXPECT_EQ(r.Fg(20, 38), 15);
    EXPECT_EQ(r.p.kit.screen.CharAt(20, 39), 220);
}

// The rig starts in colour, so one toggle gives monochrome and the second must restore the
// starting scheme exactly.
TEST(Screen, ToggleSchemeTwiceComesBack) {
    for (bool glyphs : {false, true}) {
        Rig r;
        r.p.kit.customGlyphs = glyphs;
        const ColorScheme start = r.p.kit.scheme;
        const MouseLayer mouseBefore = r.p.kit.mouse;
        ToggleColorScheme(r.p.kit);
        EXPECT_EQ(r.p.kit.scheme, MonochromeVariant());
        EXPECT_EQ(r.p.kit.scheme.colorDisplay, 0);
        // The pointer masks follow the scheme only with custom glyphs; otherwise the checks expect
        // the masks from before the first toggle.
        if (glyphs) {
            EXPECT_EQ(r.p.kit.mouse.screenMask, 0x7700);
            EXPECT_EQ(r.p.kit.mouse.cursorMask, 0x0080);
        } else {
            EXPECT_EQ(r.p.kit.mouse.screenMask, mouseBefore.screenMask);
        }
        ToggleColorScheme(r.p.kit);
        EXPECT_EQ(r.p.kit.scheme, start);
        if (glyphs) {
            EXPECT_EQ(r.p.kit.mouse.screenMask, 0x7000);
            // Only the high byte of this mask changes between the schemes; the low byte stays
            // 0x80.
            EXPECT_EQ(r.p.kit.mouse.cursorMask, 0x0A80);
        } else {
            EXPECT_EQ(r.p.kit.mouse.cursorMask, mouseBefore.cursorMask);
        }
    }
}

TEST(Screen, SchemeVariantsHoldTheRoles) {
    const ColorScheme c = ColourVariant();
    // Fields and numbers pair up by position, so both lists must keep the same order. The packed
    // attributes agree with the roles: windowAttr 63 is textFg 15 on windowBg 3, and screenAttr 31
    // is 15 on screenBg 9, which packs as 1.
    EXPECT_EQ(
        (std::array{c.colorDisplay, c.screenAttr, c.windowAttr, c.inputFg, c.textFg, c.titleFg,
                    c.countFg, c.alertBg, c.windowBg, c.screenBg, c.hotKeyFg, c.arrowBg}),
        (std::array{1, 31, 63, 15, 15, 14, 10, 12, 3, 9, 14, 3}));
    const ColorScheme m = MonochromeVariant();
    // Both packed attributes are 112, or 0x70: foreground 0 on background 7, matching textFg,
    // windowBg and screenBg.
    EXPECT_EQ(
        (std::array{m.colorDisplay, m.screenAttr, m.windowAttr, m.inputFg, m.textFg, m.titleFg,
                    m.countFg, m.alertBg, m.windowBg, m.screenBg, m.hotKeyFg, m.arrowBg}),
        (std::array{0, 112, 112, 7, 0, 0, 0, 7, 7, 7, 7, 0}));
}

}  // namespace
