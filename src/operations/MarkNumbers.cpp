// The number-marking grid of the filter: one cell per number of the game.
#include <array>
#include <cstdlib>
#include <string>

#include "core/Program.h"
#include "help/Help.h"
#include "kit/Button.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "operations/Filter.h"

namespace {

// Select All's row is the grid's title row, which the game decides.
constexpr Button kSelectAllButton{0, 9, 12, "Select All"};
// Indexed by position in MarkNumbers: 0 is In, 1 is Out.
constexpr Button kInOutButtons[] = {{24, 25, 12, "In Filter"}, {24, 45, 12, "Out Filter"}};

}  // namespace

namespace {

constexpr unsigned char kCheckMark = 251;

// The number-marking grid: R numbers per column, seven columns 9 apart.
struct Grid {
    int smallest = 1;
    int largest = 49;
    int rows = 7;  // R
    int top = 6;   // T

    // Numbers run down each column before starting the next. With numbers from 1, 7 rows and top
    // 6, number 10 has index 9, which gives row 11 and column 18.
    int CellRow(int n) const { return top + 3 + (n - smallest) % rows; }
    int CellCol(int n) const { return 9 + 9 * ((n - smallest) / rows); }
    int NumberCount() const { return largest - smallest + 1; }
    // The number whose cell holds (row, col), or -1.
    int NumberAt(int row, int col) const {
        // Inverse of CellRow and CellCol. A cell is 8 columns wide within a pitch of 9, so a
        // remainder of 8 is the gap between cells. Row 11, column 20 gives grid column 1 and index
        // 9, number 10 in a game starting at 1. The final index test rejects the empty places of a
        // partly filled last column.
        if (row < top + 3 || row > top + 2 + rows || col < 9) return -1;
        const int column = (col - 9) / 9;
        if ((col - 9) % 9 > 7 || column > 6) return -1;
        const int index = column * rows + (row - top - 3);
        return index < NumberCount() ? smallest + index : -1;
    }
};

Grid MakeGrid(const Program& p) {
    Grid g;
    g.smallest = p.game().smallestNumber;
    g.largest = p.game().largestNumber;
    // A seventh of the largest number, rounded up: 49 gives 7 rows, 39 gives 6.
    g.rows = (g.largest + 6) / 7;
    const int height = g.rows + 6;
    // T = 13 - H / 2 with a half going to the even neighbour.
    const int twiceTop = 26 - height;
    // With 7 rows the height is 13 and twiceTop is 13, between 6 and 7, so top becomes 6. With 5
    // rows twiceTop is 15, between 7 and 8, so top becomes 8.
    if (twiceTop % 2 == 0) {
        g.top = twiceTop / 2;
    } else {
        const int below = (twiceTop - 1) / 2;
        g.top = below % 2 == 0 ? below : below + 1;
    }
    return g;
}

struct Marks {
    // Indexed by the number itself, not by its place in the grid, so the largest number must stay
    // below 100.
    std::array<bool, 100> on{};
    // Must equal the number of set flags; whatever changes a flag has to adjust it too.
    int count = 0;
};

// With cursor set, the cell is highlighted and the screen cursor moves onto it; without it, the
// same cell is repainted plainly, which is how a highlight is removed.
void DrawMark(Program& p, const Grid& g, const Marks& m, int n, bool cursor) {
    const int row = g.CellRow(n);
    const int col = g.CellCol(n) + 5;
    if (cursor)
        SetColor(p.kit, p.kit.scheme.inputFg, 0);
    else
        SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, row, col, std::string(1, static_cast<char>(m.on[n] ? kCheckMark : ' ')));
    if (cursor) {
        p.kit.screen.cursorRow = row;
        p.kit.screen.cursorCol = col;
        SetCursorVisible(p.kit, true);
    }
}

void DrawCells(Program& p, const Grid& g, const Marks& m) {
    for (int n = g.smallest; n <= g.largest; ++n) {
        const int row = g.CellRow(n);
        const int col = g.CellCol(n);
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
        PrintAt(p.kit, row, col, "[");
        PrintAt(p.kit, row, col + 1, NumText(n));
        PrintAt(p.kit, row, col + 7, "]");
        DrawMark(p, g, m, n, false);
    }
}

void DrawCount(Program& p, const Grid& g, const Marks& m) {
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    // Blanks the old digits, so a count going from 10 to 9 leaves no stray digit.
    PrintAt(p.kit, g.top + 1, 71, "  ");
    PrintAt(p.kit, g.top + 1, 70, NumText(m.count));
}

// Right and Left step a whole grid column and wrap to the other side.
int ColumnRight(const Grid& g, int n) {
    // Stays on the same grid row. With 1 to 39 in 6 rows, 36 steps to 42, past the end; taking off
    // seven columns gives 0, and the loop adds one column to reach 6.
    n += g.rows;
    if (n > g.largest) {
        n -= 7 * g.rows;
        while (n < g.smallest)
            n += g.rows;
    }
    return n;
}

int ColumnLeft(const Grid& g, int n) {
    // The mirror case: from 6 the step gives 0, seven columns more give 42, and the loop drops
    // back to 36, the last filled cell of that row.
    n -= g.rows;
    if (n < g.smallest) {
        n += 7 * g.rows;
        while (n > g.largest)
            n -= g.rows;
    }
    return n;
}

void Toggle(Marks& m, int n) {
    m.on[n] = !m.on[n];
    m.count += m.on[n] ? 1 : -1;
}
}  // namespace

// Works on a local copy of the marks and writes it back on every way out, Esc included; only In
// and Out change the mode.
bool MarkNumbers(Program& p) {
    const Grid g = MakeGrid(p);
    Marks m;
    for (int k = 1; k <= p.filter.markedCount; ++k) {
        const int n = p.filter.marked[k];
        // Numbers outside the current game's range are dropped, and a repeated one is skipped
        // because a second Toggle would unmark it.
        if (n >= g.smallest && n <= g.largest && !m.on[n]) Toggle(m, n);
    }

    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    DrawBox(p.kit, g.top, 6, 69, g.rows + 6, 2, 1);
    // The absolute value tells Every from Any, and the sign tells In from Out. Reading it once
    // lets In and Out set the sign whichever way it stood before.
    const int mode = p.filter.mode;
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, g.top + 1,
                  std::string(std::abs(mode) == 1 ? "EVERY NUMBER" : "ANY NUMBER") + " FILTER");
    DrawCells(p, g, m);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, g.top + 1, 58, "Total Marked");
    // The grid's height depends on the game, and Select All sits on its title row.
    Button selectAll = kSelectAllButton;
    selectAll.row = g.top + 1;
    const std::span<const Button> filterButtons = kInOutButtons;
    DrawButton(p.kit, selectAll, p.kit.scheme.windowBg);
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, g.top + g.rows + 4, "Use the SpaceBar or Mouse to Mark Numbers");
    DrawButtons(p.kit, filterButtons, p.kit.scheme.screenBg);
    DrawCount(p, g, m);

    int cursor = g.smallest;
    bool leftWithRule = false;
    for (bool open = true; open;) {
        DrawMark(p, g, m, cursor, true);
        const int e = WaitForKeyOrClick(p.kit);
        // Remembered so that the highlight can be taken off the old cell once the cursor has
        // moved.
        const int before = cursor;
        bool toggled = false;
        if (IsHelpRequest(p.kit, e)) {
            ShowHelp(p, HelpTopic::Filter);
            // Skips the switch, so a help key is not refused with a sound.
            continue;
        }
        // A click acts like the key of what it lands on; a cell toggles at once.
        int action = e;
        if (e == key::kClick) {
            // A click that hits no cell or button stays 0 and is ignored silently, unlike an
            // unknown key.
            action = 0;
            const int n = g.NumberAt(p.kit.mouseRow, p.kit.mouseCol);
            if (n >= 0) {
                Toggle(m, n);
                cursor = n;
                toggled = true;
            } else if (Presses(p.kit, selectAll, e)) {
                action = 'S';
            } else if (Presses(p.kit, filterButtons[0], e)) {
                action = 'I';
            } else if (Presses(p.kit, filterButtons[1], e)) {
                action = 'O';
            }
        }
        switch (action) {
            case 0:
                break;
            case key::kSpace:
                Toggle(m, cursor);
                toggled = true;
                break;
            case key::kRight:
                cursor = ColumnRight(g, cursor);
                break;
            case key::kLeft:
                cursor = ColumnLeft(g, cursor);
                break;
            case key::kDown:
            case key::kEnter:
                // Moves by number rather than by grid row, so the bottom of one column leads to
                // the top of the next and the largest number to the smallest.
                cursor = cursor == g.largest ? g.smallest : cursor + 1;
                break;
            case key::kUp:
            case key::kBackspace:
                cursor = cursor == g.smallest ? g.largest : cursor - 1;
                break;
            case key::kHome:
                cursor = g.smallest;
                break;
            case key::kEnd:
                cursor = g.largest;
                break;
            case 'S':
            case 's': {
                // Clears only when every number is already marked; a partly marked grid becomes
                // fully marked.
                const bool allMarked = m.count == g.NumberCount();
                for (int n = g.smallest; n <= g.largest; ++n)
                    m.on[n] = !allMarked;
                m.count = allMarked ? 0 : g.NumberCount();
                // Repaints every cell without a highlight; the next pass of the loop draws the
                // cursor again.
                DrawCells(p, g, m);
                cursor = g.smallest;
                toggled = true;
                break;
            }
            case 'I':
            case 'i':
                p.filter.mode = std::abs(mode);
                leftWithRule = true;
                open = false;
                break;
            case 'O':
            case 'o':
                p.filter.mode = -std::abs(mode);
                leftWithRule = true;
                open = false;
                break;
            case key::kEsc:
                open = false;
                break;
            default:
                PlaySound(p.kit, SoundEffect::Refused);
                break;
        }
        if (toggled) DrawCount(p, g, m);
        // On closing, the highlight is removed even if the cursor has not moved.
        if (before != cursor || !open) DrawMark(p, g, m, before, false);
    }

    // Rebuilt from position 1 in ascending order without repeats, which the random draw relies on
    // when it picks from the marked list.
    p.filter.markedCount = 0;
    for (int n = g.smallest; n <= g.largest; ++n)
        if (m.on[n]) p.filter.marked[++p.filter.markedCount] = static_cast<std::int16_t>(n);
    SetCursorVisible(p.kit, false);
    return leftWithRule;
}

std::span<const Button> MarkingGridButtons() {
    // Select All keeps row 0 here, since its real row is set only on the copy inside MarkNumbers.
    static constexpr Button kAll[] = {kSelectAllButton, kInOutButtons[0], kInOutButtons[1]};
    return kAll;
}
