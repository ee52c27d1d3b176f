#pragma once
// How the program's code page 437 characters appear on a terminal.

namespace cp437 {

// The Unicode character that shows a code (graphic forms for 1-31 and 127;
// 0 and 255 show as blanks).
char32_t ToUnicode(unsigned char code);

// Whether the code is one of the sixteen that the title, frames and pointer
// redefine: 128, 129, 191, 192, 196, 200-204, 214-218 and 222.
bool IsRedefined(unsigned char code);

// The shape shown for a code while the redefined glyphs are on: close Unicode
// forms for the sixteen redefined codes, the normal character for the rest.
char32_t ToCustomUnicode(unsigned char code);

// The code page 437 code typed as a Unicode character, 0 when it has none.
unsigned char FromUnicode(char32_t ch);

// For terminals without UTF-8: the line-drawing character (the VT100
// alternate set letter, as ncurses' ACS names it) or else the plain ASCII
// character that stands in for a code.
struct Fallback {
    char acs = 0;  // 0: use ascii
    char ascii = ' ';
};
Fallback ToFallback(unsigned char code);

}  // namespace cp437
