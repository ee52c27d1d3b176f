/*
 * Checks how a PC attribute byte becomes a terminal style, and how colour pairs are numbered.
 * StyleOf splits the byte into foreground, background and blink, and reports colours in the ANSI
 * order that PcToAnsi gives. Bright foregrounds keep their own numbers at sixteen colours and turn
 * into bold at eight. PairIndex gives a foreground and background their place among the pairs that
 * PairsNeeded counts.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/terminal/Colors.h"

using terminal::ColorDepth;
using terminal::StyleOf;

TEST(Colors, PcNumbersSwapRedAndBlueForAnsi) {
    // PC: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 light grey, +8 bright.
    // ANSI: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white, +8 bright.
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(terminal::PcToAnsi(pc), ansi[pc]) << "PC colour " << pc;
        // The swap of bits 0 and 2 undoes itself, so one function serves both ways: 3 becomes 6
        // and 6 becomes 3; 9 becomes 12 and 12 becomes 9.
        EXPECT_EQ(terminal::PcToAnsi(ansi[pc]), pc) << "back from ANSI " << ansi[pc];
    }
}

TEST(Colors, SixteenForegroundsWithBlinkOnBothKindsOfTerminal) {
    struct Case {
        int fg;  // PC colour
        int sixteenFg;
        int eightFg;
        bool eightBold;
    };
    const Case cases[] = {
        {0, 0, 0, false}, {1, 4, 4, false},  {2, 2, 2, false},  {3, 6, 6, false},
        {4, 1, 1, false}, {5, 5, 5, false},  {6, 3, 3, false},  {7, 7, 7, false},
        {8, 8, 0, true},  {9, 12, 4, true},  {10, 10, 2, true}, {11, 14, 6, true},
        {12, 9, 1, true}, {13, 13, 5, true}, {14, 11, 3, true}, {15, 15, 7, true},
    };
    for (const Case& c : cases) {
        for (bool blink : {false, true}) {
            // Blue background (1), which is ANSI 4.
            const int attr = (blink ? 0x80 : 0) | 0x10 | c.fg;
            auto s16 = StyleOf(attr, ColorDepth::kSixteen);
            EXPECT_EQ(s16.fg, c.sixteenFg) << "fg " << c.fg;
            EXPECT_EQ(s16.bg, 4);
            EXPECT_FALSE(s16.bold) << "fg " << c.fg;
            EXPECT_EQ(s16.blink, blink) << "fg " << c.fg;
            // Eight colours leave no number for a bright one, so 8 comes off and bold stands in:
            // PC 12 is ANSI 9, shown as 1 with bold.
            auto s8 = StyleOf(attr, ColorDepth::kEight);
            EXPECT_EQ(s8.fg, c.eightFg) << "fg " << c.fg;
            EXPECT_EQ(s8.bg, 4);
            EXPECT_EQ(s8.bold, c.eightBold) << "fg " << c.fg;
            EXPECT_EQ(s8.blink, blink) << "fg " << c.fg;
        }
    }
}

TEST(Colors, BackgroundsAreTheLowThreeBitsAndBlinkIsBitSeven) {
    // 63 white on cyan, 112 black on light grey, 0x9F blinking white on blue.
    EXPECT_EQ(StyleOf(63, ColorDepth::kSixteen).bg, 6);
    EXPECT_EQ(StyleOf(112, ColorDepth::kSixteen).bg, 7);
    EXPECT_EQ(StyleOf(0x4E, ColorDepth::kEight).bg, 1);  // yellow on red
    // 0x9F has bit 7 set, background bits 001 and foreground 15. If bit 7 were left in the
    // background it would read 9, not 1.
    auto blinking = StyleOf(0x9F, ColorDepth::kSixteen);
    EXPECT_TRUE(blinking.blink);
    EXPECT_EQ(blinking.bg, 4);
    EXPECT_EQ(blinking.fg, 15);
}

TEST(Colors, MonochromeShowsLightBackgroundsReversed) {
    // 112 is 0x70, foreground 0 on background 7. Without reverse it would look like ordinary text
    // in monochrome.
    auto blackOnGrey = StyleOf(112, ColorDepth::kMono);
    EXPECT_TRUE(blackOnGrey.reverse);
    EXPECT_FALSE(blackOnGrey.bold);
    auto greyOnBlack = StyleOf(0x07, ColorDepth::kMono);
    EXPECT_FALSE(greyOnBlack.reverse);
    auto blinkingWhite = StyleOf(0x8F, ColorDepth::kMono);
    EXPECT_TRUE(blinkingWhite.bold);
    EXPECT_TRUE(blinkingWhite.blink);
}

TEST(Colors, EveryCombinationHasItsOwnPairWithinWhatTheTerminalOffers) {
    for (int fgCount : {8, 16}) {
        std::set<int> pairs;
        for (int bg = 0; bg < 8; ++bg) {
            for (int fg = 0; fg < fgCount; ++fg) {
                int pair = terminal::PairIndex(fg, bg, fgCount);
                EXPECT_GE(pair, 0);
                EXPECT_LT(pair, terminal::PairsNeeded(fgCount));
                pairs.insert(pair);
            }
        }
        // The set drops repeats, so equal counts mean the indexes fill the range from 0 without a
        // gap.
        EXPECT_EQ(static_cast<int>(pairs.size()), terminal::PairsNeeded(fgCount));
        // The terminal's own pair 0 is set up as white on black.
        EXPECT_EQ(terminal::PairIndex(7, 0, fgCount), 0);
    }
}
