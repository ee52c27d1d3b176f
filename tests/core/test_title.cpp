/*
 * Checks the title drawing cell by cell against a picture of the block letters, and checks when
 * the custom glyphs are switched on and off. The drawing test runs once for each pairing of colour
 * scheme and glyph flag, setting both on the rig before it draws, because the expected characters
 * and attributes depend on them. The glyph tests work through the display type instead and compare
 * two flags that must agree, one in the program's kit and one on the console.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Program.h"
#include "core/TitleScreen.h"
#include "kit/ColorScheme.h"
#include "kit/Screen.h"
#include "support/Rig.h"

namespace {

// The block letters as they stand on rows 2 to 7 from column 1, '#' for a
// cell of a letter.
// The name's leftmost cells (the foot of the V) stand in column 4.
const std::vector<std::string> kTitlePicture{
    "     ###    ###    ######    #########   ####   ###  ##########  ###   ###",
    "    ###    ###   ###  ###   ###    ###  #####  ###  ###         ###  ###",
    "    ###  ###   ###    ###  ###    ###  ### ## ###  ########    ######",
    "   ###  ###   ##########  #########   ###  #####  ###         ######",
    "   ######    ###    ###  ###   ###   ###   ####  ###         ###  ###",
    "   ####     ###    ###  ###    ###  ###    ###  ##########  ###   ###",
};

struct TitleCase {
    std::string name;
    bool colour;
    bool glyphs;
};

// The name must match the first argument of TEST_P and the second of INSTANTIATE_TEST_SUITE_P,
// which tie the cases to the test.
class TitleScreen : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleScreen, LettersRuleAndVersionLine) {
    const TitleCase& c = GetParam();
    Rig r;
    r.p.kit.scheme = c.colour ? ColourVariant() : MonochromeVariant();
    // Set directly, not through LoadCustomGlyphs, so the glyph flag varies without regard to the
    // display type.
    r.p.kit.customGlyphs = c.glyphs;
    // Whatever was on the screen goes.
    PrintAt(r.p.kit, 12, 5, "leftover");

    DrawTitleScreen(r.p);

    const ColorScheme& s = r.p.kit.scheme;
    const unsigned char leftEnd = c.glyphs ? 222 : 219;
    const unsigned char rightEnd = c.glyphs ? 129 : 219;
    const int letterAttr = c.colour ? 0x1A : 0x70;  // 10 on 9 shows on blue; 0 on 7
    // A cell holds the attribute in its high byte and the character in its low byte. Comparing
    // whole cells means a space in another attribute does not count as blank.
    const Cell blank = static_cast<Cell>((s.screenAttr << 8) | ' ');

    for (int row = 2; row <= 7; ++row) {
        std::string shape;
        for (int col = 1; col <= kScreenCols; ++col) {
            const Cell cell = r.p.kit.screen.At(row, col);
            if (cell == blank) {
                shape += ' ';
                continue;
            }
            shape += '#';
            EXPECT_EQ(cell >> 8, letterAttr) << row << "," << col;
            const bool starts = col == 1 || r.p.kit.screen.At(row, col - 1) == blank;
            const bool ends = col == kScreenCols || r.p.kit.screen.At(row, col + 1) == blank;
            // The left end is tested first. With glyphs a run of six cells reads 222, four times
            // 219, then 129; without them all six are 219.
            const unsigned char expected = starts ? leftEnd : ends ? rightEnd : 219;
            EXPECT_EQ(r.p.kit.screen.CharAt(row, col), expected) << row << "," << col;
        }
        // The picture rows have no trailing spaces, so the scanned row must lose its own before
        // the comparison.
        while (!shape.empty() && shape.back() == ' ')
            shape.pop_back();
        EXPECT_EQ(shape, kTitlePicture[row - 2]) << "row " << row;
    }

    const unsigned char rule = c.glyphs ? 203 : 196;
    // Only three bits hold the background, so a bright background such as 9 comes out as 1.
    const int ruleAttr = (s.screenBg & 7) << 4 | s.textFg;
    EXPECT_EQ(r.p.kit.screen.At(9, 14), blank);
    for (int col = 15; col <= 72; ++col) {
        EXPECT_EQ(r.p.kit.screen.CharAt(9, col), rule) << col;
        EXPECT_EQ(r.p.kit.screen.AttrAt(9, col), ruleAttr) << col;
    }
    EXPECT_EQ(r.p.kit.screen.At(9, 73), blank);

    const std::string version = kVersionLine;
    // Centres the line on 80 columns: 10 characters start at 36 and end at 45, 11 start at 35 and
    // also end at 45.
    const int versionCol = 41 - static_cast<int>(version.size() + 1) / 2;
    EXPECT_TRUE(r.TextAt(10, versionCol, version)) << r.Dump();
    EXPECT_EQ(r.p.kit.screen.AttrAt(10, versionCol), ruleAttr);
    // Holds only if nothing follows the version text on its row.
    EXPECT_EQ(r.Trimmed(10).size(), static_cast<size_t>(versionCol - 1) + version.size());

    // Row 12 is where the leftover text stood, so this also proves that drawing clears the screen.
    for (int row : {1, 8, 11, 12, 25})
        for (int col = 1; col <= kScreenCols; ++col)
            ASSERT_EQ(r.p.kit.screen.At(row, col), blank) << row << "," << col;
}

INSTANTIATE_TEST_SUITE_P(Title, TitleScreen,
                         ::testing::Values(TitleCase{"ColourWithGlyphs", true, true},
                                           TitleCase{"ColourPlain", true, false},
                                           TitleCase{"MonochromeWithGlyphs", false, true},
                                           TitleCase{"MonochromePlain", false, false}),
                         [](const auto& info) { return info.param.name; });

TEST(CustomGlyphs, LoadedForEgaAndVgaKindsOnly) {
    for (int kind = 0; kind <= 11; ++kind) {
        Rig r;
        r.p.kit.displayType = kind;
        LoadCustomGlyphs(r.p);
        const bool loads = kind >= 4 && kind <= 7;
        EXPECT_EQ(r.p.kit.customGlyphs, loads) << kind;
        EXPECT_EQ(r.console.customGlyphs, loads) << kind;
        // A kind that does not load is reset to 0, so each kind needs a fresh rig.
        EXPECT_EQ(r.p.kit.displayType, loads ? kind : 0) << kind;
    }
}

TEST(CustomGlyphs, NotLoadedWhereTheConsoleCannotShowThem) {
    Rig r;
    r.console.canShowGlyphs = false;
    // Kind 7 would otherwise load, which leaves the console as the only reason for the refusal.
    r.p.kit.displayType = 7;
    LoadCustomGlyphs(r.p);
    EXPECT_FALSE(r.p.kit.customGlyphs);
    EXPECT_FALSE(r.console.customGlyphs);
    EXPECT_EQ(r.p.kit.displayType, 0);
}

TEST(CustomGlyphs, RestoreSwitchesTheConsoleBack) {
    Rig r;
    r.p.kit.displayType = 7;
    LoadCustomGlyphs(r.p);
    RestoreStandardGlyphs(r.p);
    EXPECT_FALSE(r.console.customGlyphs);
    EXPECT_FALSE(r.p.kit.customGlyphs);
}

}  // namespace
