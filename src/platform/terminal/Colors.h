#pragma once
// The program's attribute bytes as terminal colours and attributes.

namespace terminal {

// What the terminal can show: no colours, the eight ANSI colours (bright
// foregrounds through bold), or sixteen and more.
enum class ColorDepth { kMono, kEight, kSixteen };

// The PC numbers colours blue 1, red 4; ANSI numbers them red 1, blue 4.
// Swapping the red and blue bits turns one into the other (both ways).
constexpr int PcToAnsi(int color) {
    return (color & 0b1010) | ((color & 0b0001) << 2) | ((color & 0b0100) >> 2);
}

struct CellStyle {
    int fg = 7;  // ANSI colour: 0-15 with sixteen colours, else 0-7
    int bg = 0;  // ANSI colour 0-7
    bool bold = false;
    bool blink = false;
    bool reverse = false;  // monochrome terminals only
};

// An attribute byte: foreground in bits 0-3, background in bits 4-6, blink in bit 7.
constexpr CellStyle StyleOf(int attr, ColorDepth depth) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    CellStyle s;
    s.blink = (attr & 0x80) != 0;
    switch (depth) {
        case ColorDepth::kSixteen:
            s.fg = PcToAnsi(fg);
            s.bg = PcToAnsi(bg);
            break;
        case ColorDepth::kEight:
            s.fg = PcToAnsi(fg & 0x07);
            s.bg = PcToAnsi(bg);
            s.bold = (fg & 0x08) != 0;
            break;
        case ColorDepth::kMono:
            // The monochrome scheme pairs black on light grey (shown reversed)
            // with light grey on black; bright foregrounds show bold.
            s.fg = 7;
            s.bg = 0;
            s.reverse = bg != 0;
            s.bold = (fg & 0x08) != 0;
            break;
    }
    return s;
}

// The colour pair that shows fg on bg (ANSI numbers), for a terminal with
// fgCount foregrounds (8 or 16). Pair 0 is the terminal's own pair, set up as
// light grey on black, so it takes that combination and pair 7 takes black on
// black: all 64 combinations then fit even a terminal with only 64 pairs.
constexpr int PairIndex(int fg, int bg, int fgCount) {
    const int index = bg * fgCount + fg;
    return index == 7 ? 0 : index == 0 ? 7 : index;
}

// How many colour pairs PairIndex needs.
constexpr int PairsNeeded(int fgCount) {
    return 8 * fgCount;
}

}  // namespace terminal
