/*
 * Keeps the wanted screen beside the one last drawn and gives ncurses only the stretches that
 * differ. Present stores a frame, Draw compares it row by row, DrawRow turns cells into ncurses
 * characters, and PlaceCursor runs last before the refresh. While the terminal is too small,
 * frames are still stored but a size request is shown; HandleResize brings the latest frame back.
 * Clearing shownValid_ makes the next Draw send every row.
 */
#include "platform/terminal/TerminalConsole.h"

#include <algorithm>
#include <string>

#include "platform/terminal/CodePage437.h"

namespace {

void Centre(int row, const std::string& text) {
    // The width counts bytes, which equals columns for plain ASCII text. 35 characters on 80
    // columns start at column 22; longer text than the terminal is cut and starts at 0.
    int width = std::min<int>(static_cast<int>(text.size()), COLS);
    mvaddnstr(row, std::max(0, (COLS - width) / 2), text.c_str(), width);
}

}  // namespace

TerminalConsole::TerminalConsole(TerminalSession& session) : session_(session) {
    // Many terminals open at 80x24: ask for 80x25 (terminals that cannot
    // resize ignore this); until then the size request is shown.
    if (TooSmall()) session_.Send("\x1b[8;25;80t");
}

bool TerminalConsole::TooSmall() const {
    return LINES < kScreenRows || COLS < kScreenCols;
}

int TerminalConsole::DisplayKind() {
    return session_.Depth() == terminal::ColorDepth::kMono ? 1 : 7;
}

bool TerminalConsole::CanShowCustomGlyphs() {
    // The custom shapes are not in the Linux console's font: there the
    // sixteen codes keep their frame characters.
    return session_.Utf8() && session_.Depth() != terminal::ColorDepth::kMono &&
           !session_.LinuxConsole();
}

void TerminalConsole::SetCustomGlyphs(bool on) {
    on = on && CanShowCustomGlyphs();
    if (on == customGlyphs_) return;
    customGlyphs_ = on;
    // The cell values stay equal, so the comparison in Draw would find nothing to send. The new
    // look appears with the next Draw, not here.
    shownValid_ = false;  // the sixteen codes change their look everywhere
}

void TerminalConsole::Present(const Cell* cells, int cursorRow, int cursorCol, bool cursorVisible) {
    // Copied before the size check, so a frame presented while the terminal is too small appears
    // once it grows.
    std::copy(cells, cells + kScreenCells, wanted_.begin());
    cursorRow_ = cursorRow;
    cursorCol_ = cursorCol;
    cursorVisible_ = cursorVisible;
    havePresented_ = true;
    if (TooSmall()) {
        if (!showingRequest_) DrawSizeRequest();
        return;
    }
    Draw();
}

void TerminalConsole::HandleResize() {
    if (TooSmall()) {
        DrawSizeRequest();
        return;
    }
    shownValid_ = false;
    // ncurses' own record of the terminal may no longer hold after a resize; this makes the next
    // refresh clear and repaint everything.
    clearok(curscr, TRUE);
    if (havePresented_) {
        Draw();
    } else {
        erase();
        refresh();
    }
}

void TerminalConsole::Resume() {
    cursorShape_ = -1;  // the shell may have left the cursor either way
    showingRequest_ = false;
    HandleResize();
}

void TerminalConsole::Draw() {
    if (showingRequest_ || !shownValid_) {
        erase();
        showingRequest_ = false;
    }
    for (int row = 0; row < kScreenRows; ++row) {
        const Cell* want = &wanted_[row * kScreenCols];
        const Cell* have = &shown_[row * kScreenCols];
        if (shownValid_ && std::equal(want, want + kScreenCols, have)) continue;
        // Only the changed stretch of the row goes out.
        int first = 0;
        int last = kScreenCols - 1;
        if (shownValid_) {
            // Neither loop needs a bound, because equal rows were skipped above. Changes at
            // columns 10 and 14 send columns 10 to 14, the unchanged ones between included.
            while (want[first] == have[first])
                ++first;
            while (want[last] == have[last])
                --last;
        }
        DrawRow(row, first, last);
    }
    shown_ = wanted_;
    shownValid_ = true;
    // Must follow the rows, since drawing them moves the window's cursor.
    PlaceCursor();
    refresh();
}

void TerminalConsole::DrawRow(int row, int first, int last) {
    const terminal::ColorDepth depth = session_.Depth();
    // Must match the count the session used to set up its colour pairs, or PairIndex would pick
    // the wrong colours.
    const int fgCount = depth == terminal::ColorDepth::kSixteen ? 16 : 8;
    cchar_t line[kScreenCols + 1];
    for (int col = first; col <= last; ++col) {
        const Cell cell = wanted_[row * kScreenCols + col];
        // The low byte is the character and the bits above it the attribute: 0x1F41 gives 0x41 and
        // 0x1F.
        const auto code = static_cast<unsigned char>(cell & 0xFF);
        const terminal::CellStyle style = terminal::StyleOf(cell >> 8, depth);
        attr_t attrs = A_NORMAL;
        if (style.bold) attrs |= A_BOLD;
        if (style.blink) attrs |= A_BLINK;
        if (style.reverse) attrs |= A_REVERSE;
        short pair = 0;
        if (depth != terminal::ColorDepth::kMono) {
            pair = static_cast<short>(terminal::PairIndex(style.fg, style.bg, fgCount));
        }
        wchar_t text[2] = {L' ', 0};
        if (session_.Utf8()) {
            text[0] = static_cast<wchar_t>(customGlyphs_ ? cp437::ToCustomUnicode(code)
                                                         : cp437::ToUnicode(code));
        } else {
            cp437::Fallback f = cp437::ToFallback(code);
            if (f.acs != 0) {
                text[0] = static_cast<wchar_t>(f.acs);
                attrs |= A_ALTCHARSET;
            } else {
                text[0] = static_cast<wchar_t>(f.ascii);
            }
        }
        setcchar(&line[col - first], text, attrs, pair, nullptr);
    }
    // Placed without moving the cursor, so the bottom-right cell is drawn too.
    mvadd_wchnstr(row, first, line, last - first + 1);
}

void TerminalConsole::PlaceCursor() {
    const bool visible = cursorVisible_ && cursorRow_ >= 1 && cursorRow_ <= kScreenRows &&
                         cursorCol_ >= 1 && cursorCol_ <= kScreenCols;
    const int shape = visible ? 1 : 0;
    if (shape != cursorShape_) {
        curs_set(shape);
        cursorShape_ = shape;
    }
    if (visible) {
        // The program counts from 1 and ncurses from 0: row 25, column 80 becomes 24, 79.
        move(cursorRow_ - 1, cursorCol_ - 1);
    } else {
        move(kScreenRows - 1, kScreenCols - 1);
    }
}

void TerminalConsole::DrawSizeRequest() {
    showingRequest_ = true;
    shownValid_ = false;
    attrset(A_NORMAL);
    erase();
    // With 24 lines the text takes rows 11 and 12; the lower limit keeps a one-line terminal at
    // row 0.
    const int middle = std::max(0, LINES / 2 - 1);
    Centre(middle, "VARNEK needs a terminal of 80 x 25.");
    Centre(middle + 1, "Please enlarge this one (now " + std::to_string(COLS) + " x " +
                           std::to_string(LINES) + ").");
    if (cursorShape_ != 0) {
        curs_set(0);
        cursorShape_ = 0;
    }
    refresh();
}
