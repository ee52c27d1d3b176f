/*
 * Turns the front of a run of raw curses input into one token and says how many inputs it used up.
 * Curses key codes and plain characters are translated one at a time, while input that begins with
 * ESC is matched against a table of sequences or read as a mouse report. Unknown input still
 * yields a token with a count, so it can be stepped over, and a run that ends inside a sequence is
 * reported as incomplete. Nothing is remembered between calls, so the unfinished run must be
 * passed again from its ESC.
 */
#include "platform/terminal/KeyDecoder.h"

#include <curses.h>

#include <charconv>
#include <string>

#include "platform/KeyCodes.h"
#include "platform/terminal/CodePage437.h"

namespace terminal {
namespace {

constexpr int kEsc = 27;

struct Sequence {
    std::string_view text;  // after ESC
    int key;
};

// Sequences that terminal descriptions often leave out or describe for
// another terminal than the one in use.
constexpr Sequence kSequences[] = {
    {"[A", key::kUp},    {"[B", key::kDown}, {"[C", key::kRight}, {"[D", key::kLeft},
    {"[H", key::kHome},  {"[F", key::kEnd},  {"[1~", key::kHome}, {"[7~", key::kHome},
    {"[4~", key::kEnd},  {"[8~", key::kEnd}, {"[5~", key::kPgUp}, {"[6~", key::kPgDn},
    {"[11~", key::kF1},  {"[12~", key::kF2}, {"[[A", key::kF1},   {"[[B", key::kF2},
    {"OA", key::kUp},    {"OB", key::kDown}, {"OC", key::kRight}, {"OD", key::kLeft},
    {"OH", key::kHome},  {"OF", key::kEnd},  {"OP", key::kF1},    {"OQ", key::kF2},
    {"OM", key::kEnter},
};

// Curses key codes share their numbers with wide characters, so a value means nothing until this
// flag has been looked at.
bool IsChar(const RawInput& in) {
    return !in.keyCode;
}

// The sequences end in a printable ASCII letter; a wide character must not be
// cut down to one (ESC O followed by U+0150 is no F1).
bool IsAsciiFinal(const RawInput& in) {
    // U+0150 has the low byte 0x50, 'P', so without the upper bound the callers' cast to char
    // would make "OP" of it, which is F1.
    return IsChar(in) && in.value >= 0x20 && in.value <= 0x7E;
}

// Key 0 becomes kNothing but keeps its count, which includes the ESC, so an unknown sequence is
// consumed instead of being read as typed letters.
Token Key(int key, std::size_t used) {
    Token t;
    t.kind = key != 0 ? TokenKind::kKey : TokenKind::kNothing;
    t.key = key;
    t.used = used;
    return t;
}

Token Incomplete() {
    Token t;
    t.kind = TokenKind::kIncomplete;
    return t;
}

int SequenceKey(std::string_view text) {
    for (const Sequence& s : kSequences) {
        if (s.text == text) return s.key;
    }
    return 0;
}

// ESC [ ...: parameter bytes, intermediate bytes, one final byte.
Token DecodeCsi(std::span<const RawInput> codes) {
    std::string text = "[";
    std::size_t i = 2;
    // The Linux console's function keys: ESC [ [ letter.
    if (i < codes.size() && IsChar(codes[i]) && codes[i].value == '[') {
        if (i + 1 >= codes.size()) return Incomplete();
        // Uses up ESC [ [ only; the input that does not fit is left to start the next token.
        if (!IsAsciiFinal(codes[i + 1])) return Key(0, i + 1);
        text += '[';
        text += static_cast<char>(codes[i + 1].value);
        return Key(SequenceKey(text), i + 2);
    }
    // Parameter and intermediate bytes are gathered together, without checking their order. For
    // ESC [ 5 ~ the loop stops at i = 3 with "[5"; the final byte then makes "[5~", Page Up, with
    // 4 inputs used.
    while (i < codes.size() && IsChar(codes[i]) && codes[i].value >= 0x20 &&
           codes[i].value <= 0x3F) {
        text += static_cast<char>(codes[i].value);
        ++i;
    }
    if (i >= codes.size()) return Incomplete();
    // A key code, control character or new ESC in the middle breaks the sequence off. It is not
    // counted, so in ESC [ 5 ESC three inputs are dropped and the second ESC is decoded afresh.
    if (!IsChar(codes[i]) || codes[i].value < 0x40 || codes[i].value > 0x7E) return Key(0, i);
    text += static_cast<char>(codes[i].value);
    const std::size_t used = i + 1;
    if (text.size() > 2 && text[1] == '<' && (text.back() == 'M' || text.back() == 'm')) {
        Token t;
        // Set before parsing, so a report that is refused, such as one from the wheel, is still
        // used up whole.
        t.used = used;
        if (auto report = ParseSgrMouse(std::string_view(text).substr(2))) {
            t.kind = TokenKind::kMouse;
            t.mouse = *report;
        }
        return t;
    }
    return Key(SequenceKey(text), used);
}

}  // namespace

std::optional<MouseReport> ParseSgrMouse(std::string_view body) {
    if (body.empty() || (body.back() != 'M' && body.back() != 'm')) return std::nullopt;
    int numbers[3];
    const char* p = body.data();
    // Leaves out the closing letter, so the third number has to end exactly here.
    const char* end = body.data() + body.size() - 1;
    for (int n = 0; n < 3; ++n) {
        auto [next, ec] = std::from_chars(p, end, numbers[n]);
        if (ec != std::errc() || next == p) return std::nullopt;
        p = next;
        if (n < 2) {
            if (p == end || *p != ';') return std::nullopt;
            ++p;
        }
    }
    if (p != end || numbers[1] < 1 || numbers[2] < 1) return std::nullopt;
    const int b = numbers[0];
    if (b & 64) return std::nullopt;  // the wheel
    MouseReport r;
    // The low two bits are the button and 32 marks motion: 35 is motion with button 3. Bits 4, 8
    // and 16 are ignored, so 16 reads as button 0.
    r.button = b & 3;
    r.motion = (b & 32) != 0;
    r.press = body.back() == 'M';
    r.col = numbers[1];
    r.row = numbers[2];
    return r;
}

int KeyFromCurses(int code) {
    switch (code) {
        case KEY_F(1):
            return key::kF1;
        case KEY_F(2):
            return key::kF2;
        case KEY_HOME:
        case KEY_A1:
            return key::kHome;
        case KEY_UP:
            return key::kUp;
        case KEY_PPAGE:
        case KEY_A3:
            return key::kPgUp;
        case KEY_LEFT:
            return key::kLeft;
        case KEY_RIGHT:
            return key::kRight;
        case KEY_END:
        case KEY_C1:
            return key::kEnd;
        case KEY_DOWN:
            return key::kDown;
        case KEY_NPAGE:
        case KEY_C3:
            return key::kPgDn;
        case KEY_IC:
            return key::kInsert;
        case KEY_DC:
            return key::kDelete;
        case KEY_BTAB:
            return key::kBackTab;
        case KEY_F(11):
            return key::kF11;
        case KEY_F(12):
            return key::kF12;
        case KEY_ENTER:
            return key::kEnter;
        case KEY_BACKSPACE:
            return key::kBackspace;
        // The key numbers fall as the function keys rise: F3 gives kF1 - 2 and F10 gives kF1 - 9.
        // F11 and F12 lie outside this run and have their own cases above.
        default:
            // F3 to F10 follow F1 and F2 in the scan codes.
            if (code >= KEY_F(3) && code <= KEY_F(10)) return key::kF1 - (code - KEY_F(1));
            return 0;
    }
}

int KeyFromChar(int ch) {
    // Enter and Backspace are tested first because 8, 10 and 13 would otherwise pass through the
    // range below as plain control characters.
    if (ch == '\n' || ch == '\r') return key::kEnter;
    if (ch == 127 || ch == 8) return key::kBackspace;
    if (ch > 0 && ch < 127) return ch;
    if (ch >= 128) return cp437::FromUnicode(static_cast<char32_t>(ch));
    return 0;
}

Token DecodeInput(std::span<const RawInput> codes) {
    if (codes.empty()) return Incomplete();
    const RawInput& first = codes[0];
    if (first.keyCode) {
        if (first.value == KEY_RESIZE) {
            Token t;
            t.kind = TokenKind::kResize;
            t.used = 1;
            return t;
        }
        return Key(KeyFromCurses(first.value), 1);
    }
    if (first.value != kEsc) return Key(KeyFromChar(first.value), 1);
    // A lone ESC is the Esc key at once, never incomplete, so the rest of a sequence must already
    // be in the run when this is called.
    if (codes.size() == 1) return Key(key::kEsc, 1);
    const RawInput& second = codes[1];
    // Only the first ESC is used up: ESC ESC [ A gives Esc, then Up on the next call.
    if (!IsChar(second) || second.value == kEsc) return Key(key::kEsc, 1);
    if (second.value == '[') return DecodeCsi(codes);
    if (second.value == 'O') {
        if (codes.size() < 3) return Incomplete();
        if (!IsAsciiFinal(codes[2])) return Key(0, 2);
        return Key(SequenceKey(std::string("O") + static_cast<char>(codes[2].value)), 3);
    }
    return Key(0, 2);  // Alt with a key: nothing the program knows
}

}  // namespace terminal
