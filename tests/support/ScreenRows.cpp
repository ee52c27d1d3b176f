/*
 * Compares a block of screen cells with rows drawn as text in a test, and describes the first
 * difference. The expected rows come as UTF-8 and are turned into code page 437 bytes, because a
 * cell keeps its character as one such byte. The comparison is made on the bytes, and both blocks
 * are turned back into UTF-8 for the message. One glyph table serves both directions, so a
 * character missing from it is refused in an expected row and shown as a question mark in a
 * message.
 */
#include "support/ScreenRows.h"

#include <stdexcept>

namespace {

// One pairing of a screen byte with its Unicode character. The table is searched by either field.
struct Glyph {
    unsigned char code;
    char32_t unicode;
};

// The code page 437 characters the screens draw besides printable ASCII:
// arrows, the title bar's heads, the box and block range, marks.
constexpr Glyph kGlyphs[] = {
    {16, U'\u25BA'},  {17, U'\u25C4'},  {24, U'\u2191'},  {25, U'\u2193'},  {26, U'\u2192'},
    {27, U'\u2190'},  {30, U'\u25B2'},  {31, U'\u25BC'},  {174, U'\u00AB'}, {175, U'\u00BB'},
    {176, U'\u2591'}, {177, U'\u2592'}, {178, U'\u2593'}, {179, U'\u2502'}, {180, U'\u2524'},
    {181, U'\u2561'}, {182, U'\u2562'}, {183, U'\u2556'}, {184, U'\u2555'}, {185, U'\u2563'},
    {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'}, {189, U'\u255C'}, {190, U'\u255B'},
    {191, U'\u2510'}, {192, U'\u2514'}, {193, U'\u2534'}, {194, U'\u252C'}, {195, U'\u251C'},
    {196, U'\u2500'}, {197, U'\u253C'}, {198, U'\u255E'}, {199, U'\u255F'}, {200, U'\u255A'},
    {201, U'\u2554'}, {202, U'\u2569'}, {203, U'\u2566'}, {204, U'\u2560'}, {205, U'\u2550'},
    {206, U'\u256C'}, {207, U'\u2567'}, {208, U'\u2568'}, {209, U'\u2564'}, {210, U'\u2565'},
    {211, U'\u2559'}, {212, U'\u2558'}, {213, U'\u2552'}, {214, U'\u2553'}, {215, U'\u256B'},
    {216, U'\u256A'}, {217, U'\u2518'}, {218, U'\u250C'}, {219, U'\u2588'}, {220, U'\u2584'},
    {221, U'\u258C'}, {222, U'\u2590'}, {223, U'\u2580'}, {249, U'\u2219'}, {250, U'\u00B7'},
    {251, U'\u221A'}, {254, U'\u25A0'},
};

// Leaves out 0x7F, which is a control character in ASCII although it follows the printable range.
bool Printable(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

// Writes one to three bytes, which is enough up to U+FFFF and so for the whole table. U+2551, the
// double upright bar, becomes E2 95 91.
void PutUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Decodes one UTF-8 character at text[i] and steps past it; 0 when malformed.
char32_t NextUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    // The first byte tells how many more follow: none for ASCII, one after 110xxxxx, two after
    // 1110xxxx. Anything else, such as a stray continuation byte or the start of a four-byte
    // character, gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : -1;
    // Also catches a character cut off by the end of the text. Only one byte is skipped, so the
    // caller's loop moves on even through malformed text.
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return 0;
    }
    // Keeps the payload bits of the first byte, five of them for a two-byte character and four for
    // a three-byte one. Each further byte then adds six.
    char32_t u = extra == 0 ? b : extra == 1 ? (b & 0x1F) : (b & 0x0F);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0;
        }
        u = (u << 6) | (byte(i + k) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return u;
}

std::string Hex(char32_t u) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "U+";
    // Four digits are enough, since NextUtf8 decodes at most three bytes: 0x20AC gives U+20AC.
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(u >> shift) & 0xF];
    return out;
}

// The bytes of a line's text, or the reason it has none.
bool ToCp437(std::string_view utf8, std::string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < utf8.size();) {
        // This call moves i forward, which is why the loop has no step of its own.
        const char32_t u = NextUtf8(utf8, i);
        if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
            continue;
        }
        bool found = false;
        for (const Glyph& g : kGlyphs)
            if (g.unicode == u) {
                out += static_cast<char>(g.code);
                found = true;
                break;
            }
        // Tabs and other control characters end up here too, as they are neither printable ASCII
        // nor in the table. The bytes converted before the failure stay in out.
        if (!found) {
            error = u == 0 ? "malformed UTF-8" : Hex(u) + " has no code page 437 entry";
            return false;
        }
    }
    return true;
}

// Adds the code to the character, as in '║' (186), so that bytes which all show as a question mark
// can still be told apart.
std::string Shown(unsigned char c) {
    std::string out = "'" + Utf8(std::string(1, static_cast<char>(c))) + "' (";
    return out + std::to_string(c) + ")";
}

bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == line.npos;
}

// Makes a label of seven characters: two for the mark, four for the number and one blank. The
// caret line in Mismatch counts on this width. The row must have at most four digits, or the
// padding would wrap round.
std::string RowLabel(int row, bool marked) {
    std::string n = std::to_string(row);
    return (marked ? "> " : "  ") + std::string(4 - n.size(), ' ') + n + " ";
}

}  // namespace

std::string Cp437(std::string_view utf8) {
    std::string out, error;
    // Throws on text that cannot be converted, unlike Mismatch, which returns the reason as its
    // result.
    if (!ToCp437(utf8, out, error)) throw std::invalid_argument(error);
    return out;
}

std::string Utf8(std::string_view cp437) {
    std::string out;
    for (char ch : cp437) {
        const auto c = static_cast<unsigned char>(ch);
        // Line feeds pass through, so a text of several rows keeps its line breaks.
        if (Printable(c) || c == '\n') {
            out += ch;
            continue;
        }
        char32_t u = U'?';
        for (const Glyph& g : kGlyphs)
            if (g.code == c) u = g.unicode;
        PutUtf8(out, u);
    }
    return out;
}

namespace screenrows {

std::optional<std::string> Mismatch(const Cell* cells, int top, int left,
                                    std::string_view expected) {
    std::vector<std::string_view> lines;
    // Running up to and including the size takes in a last line without a line feed. Blank lines
    // are dropped, so a raw string may start and end on lines of its own, but an empty row has to
    // be drawn with its bars.
    for (size_t start = 0; start <= expected.size();) {
        size_t end = expected.find('\n', start);
        if (end == expected.npos) end = expected.size();
        if (!Blank(expected.substr(start, end - start)))
            lines.push_back(expected.substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty()) return "the expected block has no rows";

    std::vector<std::string> want;
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string_view line = lines[k];
        const size_t first = line.find_first_not_of(" \t");
        const size_t last = line.find_last_not_of(" \t\r");
        const std::string where = "the expected row " + std::to_string(top + static_cast<int>(k));
        // Blanks outside the bars are indentation and are ignored; those between them count as
        // cells. A lone bar is refused too, as first and last are then the same character.
        if (line[first] != '|' || last == first || line[last] != '|')
            return where + " does not stand between two bars: " + std::string(line);
        std::string bytes, error;
        if (!ToCp437(line.substr(first + 1, last - first - 1), bytes, error))
            return where + ": " + error;
        want.push_back(bytes);
    }

    // Eight rows from row 10 end at 17. The bounds are checked before a cell is read.
    const int bottom = top + static_cast<int>(want.size()) - 1;
    if (top < 1 || left < 1 || bottom > kScreenRows)
        return "rows " + std::to_string(top) + " to " + std::to_string(bottom) + " from column " +
               std::to_string(left) + " are not all on the screen";
    std::vector<std::string> got;
    int diffRow = 0, diffCol = 0;
    for (int k = 0; k < static_cast<int>(want.size()); ++k) {
        const int row = top + k;
        // One byte stands for one cell, so the length in bytes is the width in columns. A row of
        // 46 from column 17 ends at 62. Rows may differ in width, so each is checked by itself.
        const int width = static_cast<int>(want[k].size());
        if (left + width - 1 > kScreenCols)
            return "row " + std::to_string(row) + " runs past column " +
                   std::to_string(kScreenCols);
        std::string shown;
        // Only the low byte is compared, so a difference in colour is not reported.
        for (int c = 0; c < width; ++c)
            shown += static_cast<char>(cells[(row - 1) * kScreenCols + left - 1 + c] & 0xFF);
        // Rows count from 1, so 0 means that no difference has been found. Once one is, later rows
        // are still read for the message but no longer change the place.
        for (int c = 0; c < width && diffRow == 0; ++c)
            if (shown[c] != want[k][c]) {
                diffRow = row;
                diffCol = left + c;
            }
        got.push_back(shown);
    }
    if (diffRow == 0) return std::nullopt;

    const int at = diffCol - left;
    std::string out = "rows " + std::to_string(top) + " to " + std::to_string(bottom) +
                      " from column " + std::to_string(left) + " differ first at row " +
                      std::to_string(diffRow) + ", column " + std::to_string(diffCol) +
                      ": the screen has " +
                      Shown(static_cast<unsigned char>(got[diffRow - top][at])) + ", expected " +
                      Shown(static_cast<unsigned char>(want[diffRow - top][at])) + "\n";
    const auto block = [&](const char* title, const std::vector<std::string>& rows) {
        out += title;
        for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
            out += RowLabel(top + k, top + k == diffRow) + "|" + Utf8(rows[k]) + "|\n";
            // The label and the opening bar take 8 characters, so the caret stands under the
            // differing column. It is drawn in both blocks.
            if (top + k == diffRow) out += std::string(8 + at, ' ') + "^\n";
        }
    };
    block("the screen:\n", got);
    block("expected:\n", want);
    return out;
}

}  // namespace screenrows
