/*
 * Checks the translation of code page 437 bytes to Unicode, and back again for typed characters.
 * ToUnicode gives the plain picture of a code, and ToCustomUnicode differs from it just where
 * IsRedefined says so. FromUnicode runs the other way and answers 0 when no code fits. ToFallback
 * serves terminals without UTF-8 and gives a line drawing letter or a plain character.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/terminal/CodePage437.h"

TEST(CodePage437, GraphicFormsBoxesBlocksAndLetters) {
    struct Case {
        unsigned char code;
        char32_t shown;
    };
    const Case cases[] = {
        {0, U' '},       {1, U'\u263A'},   {24, U'\u2191'}, {25, U'\u2193'}, {26, U'\u2192'},
        {27, U'\u2190'}, {16, U'\u25BA'},  {17, U'\u25C4'}, {30, U'\u25B2'}, {31, U'\u25BC'},
        {65, U'A'},      {127, U'\u2302'}, {128, U'Ç'},     {130, U'é'},     {156, U'£'},
        {174, U'«'},     {175, U'»'},      {176, U'░'},     {179, U'│'},     {186, U'║'},
        {187, U'╗'},     {188, U'╝'},      {191, U'┐'},     {192, U'└'},     {196, U'─'},
        {200, U'╚'},     {201, U'╔'},      {205, U'═'},     {217, U'┘'},     {218, U'┌'},
        {219, U'█'},     {220, U'▄'},      {223, U'▀'},     {225, U'ß'},     {251, U'√'},
        {254, U'■'},     {255, U' '},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437::ToUnicode(c.code), c.shown) << "code " << int(c.code);
    }
}

TEST(CodePage437, CustomGlyphsChangeExactlyTheSixteenRedefinedCodes) {
    const std::set<int> redefined = {128, 129, 191, 192, 196, 200, 201, 202,
                                     203, 204, 214, 215, 216, 217, 218, 222};
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int code = 0; code < 256; ++code) {
        auto c = static_cast<unsigned char>(code);
        // Comparing with the set in both directions catches a missing code as well as one
        // redefined by mistake.
        EXPECT_EQ(cp437::IsRedefined(c), redefined.count(code) == 1) << "code " << code;
        if (redefined.count(code) == 0) {
            EXPECT_EQ(cp437::ToCustomUnicode(c), cp437::ToUnicode(c)) << "code " << code;
        }
    }
    // What the redefined codes depict.
    EXPECT_EQ(cp437::ToCustomUnicode(128), U'↖');  // pointer arrow
    EXPECT_EQ(cp437::ToCustomUnicode(222), U'◢');  // title strip, left end
    EXPECT_EQ(cp437::ToCustomUnicode(129), U'◤');  // title strip, right end
    EXPECT_EQ(cp437::ToCustomUnicode(218), U'╭');
    EXPECT_EQ(cp437::ToCustomUnicode(191), U'╮');
    EXPECT_EQ(cp437::ToCustomUnicode(192), U'╰');
    EXPECT_EQ(cp437::ToCustomUnicode(217), U'╯');
    // The raised frame differs from the double frame the plain set shows.
    for (int code : {200, 201, 202, 203, 204, 214, 215, 216}) {
        auto c = static_cast<unsigned char>(code);
        EXPECT_NE(cp437::ToCustomUnicode(c), cp437::ToUnicode(c)) << "code " << code;
    }
}

TEST(CodePage437, TypedCharactersFindTheirCodes) {
    // The control range is left out because the way back is not unique there: 0 shows a blank just
    // as 32 does, and a typed blank must come back as 32.
    for (int code = 32; code < 255; ++code) {
        auto c = static_cast<unsigned char>(code);
        if (code == 127) continue;
        EXPECT_EQ(cp437::FromUnicode(cp437::ToUnicode(c)), c) << "code " << code;
    }
    EXPECT_EQ(cp437::FromUnicode(U'€'), 0);
}

TEST(CodePage437, WithoutUtf8FramesUseTheLineDrawingSet) {
    struct Case {
        unsigned char code;
        char acs;
    };
    // VT100 letters: l top left, k top right, m bottom left, j bottom right, q and x lines.
    const Case cases[] = {{218, 'l'}, {191, 'k'}, {192, 'm'}, {217, 'j'}, {196, 'q'},
                          {179, 'x'}, {201, 'l'}, {187, 'k'}, {200, 'm'}, {188, 'j'},
                          {205, 'q'}, {186, 'x'}, {197, 'n'}, {195, 't'}, {180, 'u'},
                          {194, 'w'}, {193, 'v'}, {219, '0'}, {24, '-'},  {25, '.'}};
    // Double and single frames fall together here: 201 and 218 both become 'l'.
    for (const Case& c : cases) {
        EXPECT_EQ(cp437::ToFallback(c.code).acs, c.acs) << "code " << int(c.code);
    }
    // An acs of 0 means there is no line drawing letter, so the ascii field counts: 'A' stays
    // itself, while 130 (é) has no ASCII form and becomes '?'.
    EXPECT_EQ(cp437::ToFallback('A').acs, 0);
    EXPECT_EQ(cp437::ToFallback('A').ascii, 'A');
    EXPECT_EQ(cp437::ToFallback(130).ascii, '?');
}
