#pragma once
// Terminal input as the program's key codes and clicks. Pure: it works on the
// codes ncurses returned, so it is tested without a terminal.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace terminal {

// One code from ncurses' wget_wch: a KEY_* code, or a typed Unicode character.
struct RawInput {
    bool keyCode = false;
    int value = 0;
};

// One xterm SGR mouse report ("\x1b[<b;col;rowM" on press or motion, "m" on release).
struct MouseReport {
    int button = 0;  // 0 left, 1 middle, 2 right, 3 none
    bool press = false;
    bool motion = false;
    int row = 0;  // 1-based text cell
    int col = 0;
};

// The body of an SGR report after "\x1b[<", final letter included ("0;12;5M").
// Wheel reports and malformed ones give nothing.
std::optional<MouseReport> ParseSgrMouse(std::string_view body);

// An ncurses KEY_* code as the program's key code (F1 -59, Down -80...),
// 0 for keys that have no equivalent.
int KeyFromCurses(int code);

// A typed character as the program's key code: Enter 13, Backspace 8, code
// page 437 codes for the rest; 0 when code page 437 lacks it.
int KeyFromChar(int ch);

enum class TokenKind {
    kNothing,     // consumed and ignored
    kKey,         // key holds the program's key code
    kMouse,       // mouse holds the report
    kResize,      // the terminal changed its size
    kIncomplete,  // a sequence whose rest has not arrived yet
};

struct Token {
    TokenKind kind = TokenKind::kNothing;
    int key = 0;
    MouseReport mouse;
    std::size_t used = 0;  // codes consumed
};

// Decodes the first event of the codes read so far. Escape sequences that
// ncurses did not recognise arrive as single characters and are decoded here:
// the mouse reports and the few keys some terminal descriptions lack. A lone
// Esc is complete: ncurses has already waited for a following character.
Token DecodeInput(std::span<const RawInput> codes);

}  // namespace terminal
