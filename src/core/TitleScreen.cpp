#include "core/TitleScreen.h"

#include <algorithm>
#include <array>

#include "core/Program.h"
#include "kit/Screen.h"

namespace {

constexpr int kLetterRows = 6;
constexpr int kLetterPitch = 12;  // letter width 10 and a gap of 2

// The letters upright; every run of '#' becomes one strip. Each row is drawn
// one column further right than the row below it, so the letters lean.
constexpr std::array<std::array<const char*, kLetterRows>, 6> kLetters{{
    {"###    ###", "###    ###", " ###  ###", " ###  ###", "  ######", "   ####"},
    {"  ######", " ###  ###", "###    ###", "##########", "###    ###", "###    ###"},
    {"#########", "###    ###", "###    ###", "#########", "###   ###", "###    ###"},
    {"####   ###", "#####  ###", "### ## ###", "###  #####", "###   ####", "###    ###"},
    {"##########", "###", "########", "###", "###", "##########"},
    {"###   ###", "###  ###", "######", "######", "###  ###", "###   ###"},
}};

constexpr int kTitleRow = 2;
constexpr int kTitleCol = 4;  // the name's leftmost cell

// How far right of the letters' origin the leaning name's leftmost cell lies.
int LeftmostOffset() {
    int offset = kLetterPitch;
    for (int r = 0; r < kLetterRows; ++r) {
        const std::string shape = kLetters[0][r];
        const int lean = kLetterRows - 1 - r;
        offset = std::min(offset, lean + static_cast<int>(shape.find('#')));
    }
    return offset;
}
constexpr int kRuleRow = 9;
constexpr int kRuleCol = 15;
constexpr int kRuleLength = 58;

constexpr char kFullBlock = static_cast<char>(219);

// One strip: a left end, full blocks, a right end.
void DrawStrip(Program& p, int row, int col, int length, char leftEnd, char rightEnd) {
    std::string strip(static_cast<size_t>(length), kFullBlock);
    strip.front() = leftEnd;
    strip.back() = rightEnd;
    PrintAt(p.kit, row, col, strip);
}

}  // namespace

void DrawTitleScreen(Program& p) {
    const ColorScheme& c = p.kit.scheme;
    ClearBlock(p.kit, 1, 1, 25, 80, c.screenAttr);

    // With the custom shapes the strip ends are slanted and the rule is heavy.
    const char leftEnd = p.kit.customGlyphs ? static_cast<char>(222) : kFullBlock;
    const char rightEnd = p.kit.customGlyphs ? static_cast<char>(129) : kFullBlock;
    const char ruleChar = p.kit.customGlyphs ? static_cast<char>(203) : static_cast<char>(196);

    if (c.colorDisplay == 1)
        SetColor(p.kit, 10, 9);
    else
        SetColor(p.kit, 0, 7);
    const int origin = kTitleCol - LeftmostOffset();
    for (int letter = 0; letter < static_cast<int>(kLetters.size()); ++letter) {
        for (int r = 0; r < kLetterRows; ++r) {
            const std::string shape = kLetters[letter][r];
            const int rowCol = origin + letter * kLetterPitch + (kLetterRows - 1 - r);
            size_t start = shape.find('#');
            while (start != std::string::npos) {
                size_t end = shape.find(' ', start);
                if (end == std::string::npos) end = shape.size();
                DrawStrip(p, kTitleRow + r, rowCol + static_cast<int>(start),
                          static_cast<int>(end - start), leftEnd, rightEnd);
                start = shape.find('#', end);
            }
        }
    }

    SetColor(p.kit, c.textFg, c.screenBg);
    PrintAt(p.kit, kRuleRow, kRuleCol, std::string(kRuleLength, ruleChar));
    PrintCentered(p.kit, kRuleRow + 1, kVersionLine);
}

void LoadCustomGlyphs(Program& p) {
    if (p.kit.displayType >= 4 && p.kit.displayType <= 7 && p.os.console.CanShowCustomGlyphs()) {
        p.os.console.SetCustomGlyphs(true);
        p.kit.customGlyphs = true;
    } else {
        p.kit.displayType = 0;
        p.kit.customGlyphs = false;
    }
}

void RestoreStandardGlyphs(Program& p) {
    p.os.console.SetCustomGlyphs(false);
    p.kit.customGlyphs = false;
}
