/*
 * Draws text, boxes, buttons and title bars into the cell array of k.screen, which stays unseen
 * until PresentScreen hands it to the console. Colour is state: SetColor sets the pair that each
 * later PrintAt stamps on its cells, so the order of colour and print calls matters, and several
 * drawing functions leave their own colour behind. PrintAt clips to the screen, while the block
 * functions take their rectangle as given. Rows and columns count from 1.
 */
#include "kit/Screen.h"

#include <algorithm>

#include "kit/Kit.h"

std::string Screen::Text(int row, int col, int count) const {
    std::string out;
    for (int c = col; c < col + count && c <= kScreenCols; ++c)
        out += static_cast<char>(CharAt(row, c));
    return out;
}

// Foreground 30 on background 1 gives 0x10 | 14 = 0x1E, and the 16 in the foreground turns that
// into 0x9E. The top bit is the blink flag, so a background keeps only its low three bits and 9
// comes out as 1.
int MakeAttr(int fg, int bg) {
    int attr = ((bg & 7) << 4) | (fg & 15);
    if (fg & 16) attr |= 0x80;
    return attr;
}

// The character is taken unsigned so that codes from 128 up do not spread their sign into the
// attribute byte above it.
static Cell MakeCell(unsigned char ch, int attr) {
    return static_cast<Cell>(ch | ((attr & 0xFF) << 8));
}

void SetColor(Kit& k, int fg, int bg) {
    k.screen.fg = fg;
    k.screen.bg = bg;
}

void SetCursorVisible(Kit& k, bool on) {
    k.screen.cursorVisible = on;
}

void PrintAt(Kit& k, int row, int col, std::string_view text) {
    Screen& s = k.screen;
    int attr = MakeAttr(s.fg, s.bg);
    int c = col;
    for (char ch : text) {
        // Clipped characters still advance the column: "abc" at column 79 shows "ab" and leaves
        // the cursor at column 80.
        if (row >= 1 && row <= kScreenRows && c >= 1 && c <= kScreenCols)
            s.At(row, c) = MakeCell(static_cast<unsigned char>(ch), attr);
        ++c;
    }
    s.cursorRow = row;
    s.cursorCol = std::min(c, kScreenCols);
}

int PrintCentered(Kit& k, int row, std::string_view text) {
    int n = static_cast<int>(text.size());
    int even = n + (n % 2);
    // Odd lengths are rounded up to even: 5 characters give 41 - 3 = 38, and 6 start there too.
    int col = 41 - even / 2;
    PrintAt(k, row, col, text);
    return col;
}

void ClearBlock(Kit& k, int top, int left, int bottom, int right, int attr) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            Cell& cell = k.screen.At(r, c);
            // 255 keeps each cell's own attribute, so it cannot be asked for as a colour.
            int a = attr == 255 ? (cell >> 8) : attr;
            cell = MakeCell(' ', a);
        }
}

void SaveBlock(Kit& k, int top, int left, int bottom, int right, CellBuffer& buffer) {
    buffer.clear();
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            buffer.push_back(k.screen.At(r, c));
}

void RestoreBlock(Kit& k, int top, int left, int bottom, int right, const CellBuffer& buffer) {
    // The buffer's rows are taken to be as wide as this rectangle, so it must be the one SaveBlock
    // was given.
    PutBlock(k, top, left, bottom, right, right - left + 1, buffer, 0);
}

void ClearBlock(Kit& k, const Block& b, int attr) {
    ClearBlock(k, b.top, b.left, b.bottom, b.right, attr);
}

void SaveBlock(Kit& k, const Block& b, CellBuffer& buffer) {
    SaveBlock(k, b.top, b.left, b.bottom, b.right, buffer);
}

void RestoreBlock(Kit& k, const Block& b, const CellBuffer& buffer) {
    RestoreBlock(k, b.top, b.left, b.bottom, b.right, buffer);
}

void PutBlock(Kit& k, int top, int left, int bottom, int right, int rowStride,
              const CellBuffer& buffer, int first) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            // With top 5, left 20, stride 80 and first 10, the cell at row 6, column 22 comes from
            // index 10 + 80 + 2 = 92. Cells past the end of the buffer are left as they are, so an
            // empty buffer changes nothing.
            size_t i = static_cast<size_t>(first + (r - top) * rowStride + (c - left));
            if (i < buffer.size()) k.screen.At(r, c) = buffer[i];
        }
}

static void BlankRowKeepingAttr(Kit& k, int row, int left, int right) {
    for (int c = left; c <= right; ++c) {
        Cell& cell = k.screen.At(row, c);
        cell = static_cast<Cell>((cell & 0xFF00) | ' ');
    }
}

void ScrollBlockUp(Kit& k, int top, int left, int bottom, int right, int lines) {
    if (lines <= 0) return;
    // Top row first, so each source row is read before it is overwritten.
    for (int r = top; r <= bottom - lines; ++r)
        for (int c = left; c <= right; ++c)
            k.screen.At(r, c) = k.screen.At(r + lines, c);
    for (int r = std::max(top, bottom - lines + 1); r <= bottom; ++r)
        BlankRowKeepingAttr(k, r, left, right);
}

void ScrollBlockDown(Kit& k, int top, int left, int bottom, int right, int lines) {
    if (lines <= 0) return;
    // Bottom row first, the reverse of ScrollBlockUp, for the same reason.
    for (int r = bottom; r >= top + lines; --r)
        for (int c = left; c <= right; ++c)
            k.screen.At(r, c) = k.screen.At(r - lines, c);
    for (int r = top; r <= std::min(bottom, top + lines - 1); ++r)
        BlankRowKeepingAttr(k, r, left, right);
}

// The frame takes the current colour. With a shadow the colour ends as textFg on windowBg; without
// one it stays the caller's.
void DrawBox(Kit& k, int row, int col, int width, int height, int style, int shadow) {
    struct Pieces {
        unsigned char tl, tr, bl, br, top, bottom, left, right;
    };
    Pieces pc;
    if (style == 1)
        pc = {218, 191, 192, 217, 196, 196, 179, 179};
    else if (k.customGlyphs)
        pc = {201, 216, 200, 215, 203, 202, 204, 214};
    else
        pc = {201, 187, 200, 188, 205, 205, 186, 186};
    int inner = std::max(0, width - 2);
    PrintAt(k, row, col,
            std::string(1, pc.tl) + std::string(inner, pc.top) + std::string(1, pc.tr));
    for (int r = row + 1; r <= row + height - 2; ++r)
        PrintAt(k, r, col,
                std::string(1, pc.left) + std::string(inner, ' ') + std::string(1, pc.right));
    PrintAt(k, row + height - 1, col,
            std::string(1, pc.bl) + std::string(inner, pc.bottom) + std::string(1, pc.br));
    if (shadow == 1) {
        // Monochrome shows the same black blanks in light grey on black.
        SetColor(k, k.scheme.colorDisplay ? 0 : 7, 0);
        // The shadow starts two columns in and one row down, so it reaches one row and two columns
        // past the box.
        PrintAt(k, row + height, col + 2, std::string(width, ' '));
        for (int r = row + 1; r <= row + height; ++r)
            PrintAt(k, r, col + width, "  ");
        SetColor(k, k.scheme.textFg, k.scheme.windowBg);
    }
}

// Covers w + 1 columns and two rows: the face, then an edge in colour 0 on backColor at its right
// and below it. The sign of width is ignored.
void DrawButton(Kit& k, int row, int col, int width, std::string_view caption, int backColor) {
    int w = std::abs(width);
    int len = static_cast<int>(caption.size());
    SetColor(k, k.scheme.textFg, 7);
    PrintAt(k, row, col, " " + std::string(caption) + std::string(std::max(0, w - len - 1), ' '));
    SetColor(k, 0, backColor);
    PrintAt(k, row + 1, col + 1, std::string(w, static_cast<char>(223)));
    PrintAt(k, row, col + w, std::string(1, static_cast<char>(220)));
    if (k.scheme.colorDisplay == 1) {
        SetCursorVisible(k, false);
        SetColor(k, k.scheme.hotKeyFg, k.scheme.textFg);
        if (!caption.empty()) PrintAt(k, row, col + 1, caption.substr(0, 1));
    } else if (k.customGlyphs) {
        PrintAt(k, row, col, std::string(1, static_cast<char>(204)));
        PrintAt(k, row + 1, col, std::string(1, static_cast<char>(203)));
    } else {
        PrintAt(k, row + 1, col, std::string(1, static_cast<char>(223)));
    }
    if (caption.starts_with("F1") || caption.starts_with("F2"))
        PrintAt(k, row, col + 2, caption.substr(1, 1));
    // The caption starts at col + 1 and N is its sixth character, hence col + 6.
    if (caption == "Yes/ No") PrintAt(k, row, col + 6, "N");
}

// titleRow is a row of the screen, not of the box, and the title is centred on the screen whatever
// col is.
void DrawDialog(Kit& k, int row, int col, int width, int height, int titleRow,
                std::string_view title) {
    SetColor(k, k.scheme.textFg, k.scheme.windowBg);
    DrawBox(k, row, col, width, height, 2, 1);
    SetColor(k, k.scheme.titleFg, k.scheme.windowBg);
    PrintCentered(k, titleRow, title);
}

void DrawTitleBar(Kit& k, std::string_view title) {
    SetColor(k, k.scheme.textFg, k.scheme.inputFg);
    PrintAt(k, 1, 1, "\xAF" + std::string(78, ' ') + "\xAE");
    PrintCentered(k, 1, title);
    SetColor(k, k.scheme.hotKeyFg, k.scheme.textFg);
    PrintAt(k, 1, 71, "F1");
    SetColor(k, k.scheme.textFg, 7);
    PrintAt(k, 1, 74, "Help");
}

int DetectDisplay(Kit& k) {
    if (!k.displayDetected) {
        k.displayType = k.os.console.DisplayKind();
        k.displayDetected = true;
    }
    return k.displayType;
}

void PresentScreen(Kit& k) {
    Screen& s = k.screen;
    k.os.console.Present(s.cells.data(), s.cursorRow, s.cursorCol, s.cursorVisible);
    // PresentThrottled compares against this tick, so a direct present also holds it back until
    // the tick changes.
    s.lastPresentTick = k.os.clock.Ticks();
    s.presentedOnce = true;
}

void PresentThrottled(Kit& k) {
    // A tick is about 55 ms; presenting on every tick change keeps long runs
    // fast while the screen still follows them.
    if (!k.screen.presentedOnce || k.os.clock.Ticks() != k.screen.lastPresentTick) PresentScreen(k);
}

std::string NumText(long long value) {
    std::string text = std::to_string(value);
    if (value >= 0) text.insert(text.begin(), ' ');  // the sign position
    return text;
}

std::string Digits(long long value) {
    return std::to_string(value);
}
