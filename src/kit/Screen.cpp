#include "kit/Screen.h"

#include <algorithm>

#include "core/Program.h"

std::string Screen::Text(int row, int col, int count) const {
    std::string out;
    for (int c = col; c < col + count && c <= kScreenCols; ++c)
        out += static_cast<char>(CharAt(row, c));
    return out;
}

int MakeAttr(int fg, int bg) {
    int attr = ((bg & 7) << 4) | (fg & 15);
    if (fg & 16) attr |= 0x80;
    return attr;
}

static Cell MakeCell(unsigned char ch, int attr) {
    return static_cast<Cell>(ch | ((attr & 0xFF) << 8));
}

void SetColor(Program& p, int fg, int bg) {
    p.screen.fg = fg;
    p.screen.bg = bg;
}

void SetCursorVisible(Program& p, bool on) {
    p.screen.cursorVisible = on;
}

void PrintAt(Program& p, int row, int col, std::string_view text) {
    Screen& s = p.screen;
    int attr = MakeAttr(s.fg, s.bg);
    int c = col;
    for (char ch : text) {
        if (row >= 1 && row <= kScreenRows && c >= 1 && c <= kScreenCols)
            s.At(row, c) = MakeCell(static_cast<unsigned char>(ch), attr);
        ++c;
    }
    s.cursorRow = row;
    s.cursorCol = std::min(c, kScreenCols);
}

int PrintCentered(Program& p, int row, std::string_view text) {
    int n = static_cast<int>(text.size());
    int even = n + (n % 2);
    int col = 41 - even / 2;
    PrintAt(p, row, col, text);
    return col;
}

void ClearBlock(Program& p, int top, int left, int bottom, int right, int attr) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            Cell& cell = p.screen.At(r, c);
            int a = attr == 255 ? (cell >> 8) : attr;
            cell = MakeCell(' ', a);
        }
}

void SaveBlock(Program& p, int top, int left, int bottom, int right, CellBuffer& buffer) {
    buffer.clear();
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            buffer.push_back(p.screen.At(r, c));
}

void RestoreBlock(Program& p, int top, int left, int bottom, int right, const CellBuffer& buffer) {
    PutBlock(p, top, left, bottom, right, right - left + 1, buffer, 0);
}

void PutBlock(Program& p, int top, int left, int bottom, int right, int rowStride,
              const CellBuffer& buffer, int first) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            size_t i = static_cast<size_t>(first + (r - top) * rowStride + (c - left));
            if (i < buffer.size()) p.screen.At(r, c) = buffer[i];
        }
}

static void BlankRowKeepingAttr(Program& p, int row, int left, int right) {
    for (int c = left; c <= right; ++c) {
        Cell& cell = p.screen.At(row, c);
        cell = static_cast<Cell>((cell & 0xFF00) | ' ');
    }
}

void ScrollBlockUp(Program& p, int top, int left, int bottom, int right, int lines) {
    if (lines <= 0) return;
    for (int r = top; r <= bottom - lines; ++r)
        for (int c = left; c <= right; ++c)
            p.screen.At(r, c) = p.screen.At(r + lines, c);
    for (int r = std::max(top, bottom - lines + 1); r <= bottom; ++r)
        BlankRowKeepingAttr(p, r, left, right);
}

void ScrollBlockDown(Program& p, int top, int left, int bottom, int right, int lines) {
    if (lines <= 0) return;
    for (int r = bottom; r >= top + lines; --r)
        for (int c = left; c <= right; ++c)
            p.screen.At(r, c) = p.screen.At(r - lines, c);
    for (int r = top; r <= std::min(bottom, top + lines - 1); ++r)
        BlankRowKeepingAttr(p, r, left, right);
}

void DrawBox(Program& p, int row, int col, int width, int height, int style, int shadow) {
    struct Pieces {
        unsigned char tl, tr, bl, br, top, bottom, left, right;
    };
    Pieces pc;
    if (style == 1)
        pc = {218, 191, 192, 217, 196, 196, 179, 179};
    else if (p.customGlyphs)
        pc = {201, 216, 200, 215, 203, 202, 204, 214};
    else
        pc = {201, 187, 200, 188, 205, 205, 186, 186};
    int inner = std::max(0, width - 2);
    PrintAt(p, row, col,
            std::string(1, pc.tl) + std::string(inner, pc.top) + std::string(1, pc.tr));
    for (int r = row + 1; r <= row + height - 2; ++r)
        PrintAt(p, r, col,
                std::string(1, pc.left) + std::string(inner, ' ') + std::string(1, pc.right));
    PrintAt(p, row + height - 1, col,
            std::string(1, pc.bl) + std::string(inner, pc.bottom) + std::string(1, pc.br));
    if (shadow == 1) {
        // Monochrome shows the same black blanks in light grey on black.
        SetColor(p, p.scheme.colorDisplay ? 0 : 7, 0);
        PrintAt(p, row + height, col + 2, std::string(width, ' '));
        for (int r = row + 1; r <= row + height; ++r)
            PrintAt(p, r, col + width, "  ");
        SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    }
}

void DrawButton(Program& p, int row, int col, int width, std::string_view caption, int backColor) {
    int w = std::abs(width);
    int len = static_cast<int>(caption.size());
    SetColor(p, p.scheme.textFg, 7);
    PrintAt(p, row, col, " " + std::string(caption) + std::string(std::max(0, w - len - 1), ' '));
    SetColor(p, 0, backColor);
    PrintAt(p, row + 1, col + 1, std::string(w, static_cast<char>(223)));
    PrintAt(p, row, col + w, std::string(1, static_cast<char>(220)));
    if (p.scheme.colorDisplay == 1) {
        SetCursorVisible(p, false);
        SetColor(p, p.scheme.hotKeyFg, p.scheme.textFg);
        if (!caption.empty()) PrintAt(p, row, col + 1, caption.substr(0, 1));
    } else if (p.customGlyphs) {
        PrintAt(p, row, col, std::string(1, static_cast<char>(204)));
        PrintAt(p, row + 1, col, std::string(1, static_cast<char>(203)));
    } else {
        PrintAt(p, row + 1, col, std::string(1, static_cast<char>(223)));
    }
    if (caption.starts_with("F1") || caption.starts_with("F2"))
        PrintAt(p, row, col + 2, caption.substr(1, 1));
    if (caption == "Yes/ No") PrintAt(p, row, col + 6, "N");
}

void DrawDialog(Program& p, int row, int col, int width, int height, int titleRow,
                std::string_view title) {
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    DrawBox(p, row, col, width, height, 2, 1);
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintCentered(p, titleRow, title);
}

void DrawTitleBar(Program& p, std::string_view title) {
    SetColor(p, p.scheme.textFg, p.scheme.inputFg);
    PrintAt(p, 1, 1, "\xAF" + std::string(78, ' ') + "\xAE");
    PrintCentered(p, 1, title);
    SetColor(p, p.scheme.hotKeyFg, p.scheme.textFg);
    PrintAt(p, 1, 71, "F1");
    SetColor(p, p.scheme.textFg, 7);
    PrintAt(p, 1, 74, "Help");
}

int DetectDisplay(Program& p) {
    if (!p.displayDetected) {
        p.displayType = p.os.console.DisplayKind();
        p.displayDetected = true;
    }
    return p.displayType;
}

void PresentScreen(Program& p) {
    Screen& s = p.screen;
    p.os.console.Present(s.cells.data(), s.cursorRow, s.cursorCol, s.cursorVisible);
    s.lastPresentTick = p.os.clock.Ticks();
    s.presentedOnce = true;
}

void PresentThrottled(Program& p) {
    // A tick is about 55 ms; presenting on every tick change keeps long runs
    // fast while the screen still follows them.
    if (!p.screen.presentedOnce || p.os.clock.Ticks() != p.screen.lastPresentTick) PresentScreen(p);
}

std::string NumText(long long value) {
    std::string text = std::to_string(value);
    if (value >= 0) text.insert(text.begin(), ' ');  // the sign position
    return text;
}

std::string Digits(long long value) {
    return std::to_string(value);
}
