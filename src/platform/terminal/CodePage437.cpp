/*
 * Maps the program's bytes to what a terminal can show, and typed characters back to bytes. One
 * table indexed by byte gives the normal Unicode character and is searched by value for typed
 * input; a switch overrides it for the redefined codes, and a result of 0 there means the table
 * still applies. Terminals without UTF-8 take a separate path through a string of line-drawing
 * letters and a switch of its own, so a shape changed in one path does not carry over to the
 * other.
 */
#include "platform/terminal/CodePage437.h"

#include <array>

namespace cp437 {
namespace {

// The position is the code, eight to a row: 130 is the third entry of the seventeenth row, U+00E9.
// An entry left out would shift all that follow, and the compiler would accept it, since a short
// list is filled up with zeros.
constexpr std::array<char32_t, 256> kUnicode = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U' ',
};

// The redefined shapes. The raised frame is lit from the top left: heavy
// lines above and to the left, light ones below and to the right.
char32_t Custom(unsigned char code) {
    // 0 stands for a code that keeps its normal character. Both callers test for it, so no shape
    // here can be U+0000.
    switch (code) {
        case 128:
            return U'\u2196';  // ↖ mouse pointer arrow
        case 129:
            return U'\u25E4';  // ◤ right end of a title letter strip
        case 222:
            return U'\u25E2';  // ◢ left end of a title letter strip
        case 201:
            return U'\u250F';  // ┏ raised frame, top left
        case 203:
            return U'\u2501';  // ━ raised frame, top edge; the title rule
        case 216:
            return U'\u2511';  // ┑ raised frame, top right
        case 204:
            return U'\u2503';  // ┃ raised frame, left edge
        case 214:
            return U'\u2502';  // │ raised frame, right edge
        case 200:
            return U'\u2516';  // ┖ raised frame, bottom left
        case 202:
            return U'\u2500';  // ─ raised frame, bottom edge
        case 215:
            return U'\u2518';  // ┘ raised frame, bottom right
        case 218:
            return U'\u256D';  // ╭ rounded corners
        case 191:
            return U'\u256E';  // ╮
        case 192:
            return U'\u2570';  // ╰
        case 217:
            return U'\u256F';  // ╯
        // The single rule is redrawn as thick as the frame's verticals; a
        // terminal's light rule already is, and it meets the rounded corners.
        case 196:
            // kUnicode holds the same U+2500 for 196, so this case changes no shape; it only makes
            // IsRedefined answer true.
            return U'\u2500';  // ─
        default:
            return 0;
    }
}

// Line pieces of 179-218 as VT100 line-drawing letters (double lines drawn single).
constexpr char kLines[] = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
// ToFallback indexes the string with code - 179 up to 218, so it needs 40 letters; sizeof also
// counts the closing null. Only the length is checked here, and the letters must stay in code
// order: 179 takes letter 0, 'x', and 196 takes letter 17, 'q'.
static_assert(sizeof kLines - 1 == 218 - 179 + 1);

}  // namespace

char32_t ToUnicode(unsigned char code) {
    return kUnicode[code];
}

bool IsRedefined(unsigned char code) {
    return Custom(code) != 0;
}

char32_t ToCustomUnicode(unsigned char code) {
    char32_t c = Custom(code);
    return c != 0 ? c : kUnicode[code];
}

unsigned char FromUnicode(char32_t ch) {
    // ASCII comes back unchanged, control characters included, so the graphics of 1-31 and 127 are
    // not found by their Unicode form: U+2665 gives 0 although code 3 shows it.
    if (ch < 128) return static_cast<unsigned char>(ch);
    for (int code = 128; code < 256; ++code) {
        // Only the normal table counts: U+00E9 gives 130, while U+2196, the redefined shape of
        // 128, gives 0.
        if (kUnicode[code] == ch) return static_cast<unsigned char>(code);
    }
    return 0;
}

Fallback ToFallback(unsigned char code) {
    if (code >= 32 && code < 127) return {0, static_cast<char>(code)};
    // Redefined frame codes are taken by their normal shape too: 201 gives letter 22, 'l', an
    // upper left corner. The ASCII form is '+' even for straight pieces.
    if (code >= 179 && code <= 218) return {kLines[code - 179], '+'};
    switch (code) {
        case 24:
            return {'-', '^'};
        case 25:
            return {'.', 'v'};
        case 26:
            return {'+', '>'};
        case 27:
            return {',', '<'};
        case 16:
            return {0, '>'};
        case 17:
            return {0, '<'};
        case 30:
            return {0, '^'};
        case 31:
            return {0, 'v'};
        case 7:
        case 249:
        case 250:
        case 254:
            return {'~', 'o'};
        case 176:
            return {'h', '#'};
        case 177:
        case 178:
            return {'a', '#'};
        // Full and half blocks all become one solid cell. 222 counts as a half block here, not as
        // the strip end that Custom makes of it.
        case 219:
        case 220:
        case 221:
        case 222:
        case 223:
            return {'0', '#'};
        case 156:
            return {'}', 'L'};
        case 227:
            return {'{', 'n'};
        case 241:
            return {'g', '#'};
        case 242:
            return {'z', '>'};
        case 243:
            return {'y', '<'};
        case 248:
            return {'f', 'o'};
        case 174:
            return {0, '<'};
        case 175:
            return {0, '>'};
        case 251:
            return {0, 'v'};
        default:
            return {0, code == 0 || code == 255 ? ' ' : '?'};
    }
}

}  // namespace cp437
