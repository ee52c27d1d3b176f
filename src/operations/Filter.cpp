#include "operations/Filter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "core/Program.h"
#include "help/Help.h"
#include "kit/Browse.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/TicketsScreen.h"

namespace {

constexpr int kFilterHelpTopic = 6;
constexpr unsigned char kCheckMark = 251;

bool EveryNumberIn(const TicketFilter& f, const std::int16_t* numbers, int pickSize,
                   bool unsortedGame) {
    const int c = f.markedCount;
    // With more marks than numbers an unsorted ticket may hold a marked number
    // twice; every position holding it has to count.
    const bool countRepeats = unsortedGame && c > pickSize;
    int matches = 0;
    for (int k = 1; k <= c; ++k) {
        bool found = false;
        for (int pos = 0; pos < pickSize; ++pos) {
            if (numbers[pos] != f.marked[k]) continue;
            found = true;
            ++matches;
            if (matches == pickSize) return true;
            if (k == c && c <= pickSize) return true;
            if (!countRepeats) break;
        }
        if (!found && c <= pickSize) return false;
    }
    return false;
}

bool AnyNumberIn(const TicketFilter& f, const std::int16_t* numbers, int pickSize) {
    for (int k = 1; k <= f.markedCount; ++k)
        for (int pos = 0; pos < pickSize; ++pos)
            if (numbers[pos] == f.marked[k]) return true;
    return false;
}

void ShowFilterBanner(Program& p) {
    const int n = p.filtered.length;
    SetColor(p, p.scheme.textFg, p.scheme.alertBg);
    PrintCentered(p, 2, NumText(n) + " FILTERED TICKET" + (n == 1 ? " " : "S "));
}

void BlankBanner(Program& p, int width) {
    PrintCentered(p, 2, std::string(width, ' '));
}

// Back to the whole store, the shown ticket staying on display.
void ShowAllTickets(Program& p) {
    p.filtered.length = 0;
    p.store.viewCount = p.store.loggedCount;
    p.store.viewCursor = p.store.cursorTicket;
}

// The number-marking grid: R numbers per column, seven columns 9 apart.
struct Grid {
    int smallest = 1;
    int largest = 49;
    int rows = 7;  // R
    int top = 6;   // T

    int CellRow(int n) const { return top + 3 + (n - smallest) % rows; }
    int CellCol(int n) const { return 9 + 9 * ((n - smallest) / rows); }
    int NumberCount() const { return largest - smallest + 1; }
    // The number whose cell holds (row, col), or -1.
    int NumberAt(int row, int col) const {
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
    g.rows = (g.largest + 6) / 7;
    const int height = g.rows + 6;
    // T = 13 - H / 2 with a half going to the even neighbour.
    const int twiceTop = 26 - height;
    if (twiceTop % 2 == 0) {
        g.top = twiceTop / 2;
    } else {
        const int below = (twiceTop - 1) / 2;
        g.top = below % 2 == 0 ? below : below + 1;
    }
    return g;
}

struct Marks {
    std::array<bool, 100> on{};
    int count = 0;
};

void DrawMark(Program& p, const Grid& g, const Marks& m, int n, bool cursor) {
    const int row = g.CellRow(n);
    const int col = g.CellCol(n) + 5;
    if (cursor)
        SetColor(p, p.scheme.inputFg, 0);
    else
        SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintAt(p, row, col, std::string(1, static_cast<char>(m.on[n] ? kCheckMark : ' ')));
    if (cursor) {
        p.screen.cursorRow = row;
        p.screen.cursorCol = col;
        SetCursorVisible(p, true);
    }
}

void DrawCells(Program& p, const Grid& g, const Marks& m) {
    for (int n = g.smallest; n <= g.largest; ++n) {
        const int row = g.CellRow(n);
        const int col = g.CellCol(n);
        SetColor(p, p.scheme.textFg, p.scheme.windowBg);
        PrintAt(p, row, col, "[");
        PrintAt(p, row, col + 1, NumText(n));
        PrintAt(p, row, col + 7, "]");
        DrawMark(p, g, m, n, false);
    }
}

void DrawCount(Program& p, const Grid& g, const Marks& m) {
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintAt(p, g.top + 1, 71, "  ");
    PrintAt(p, g.top + 1, 70, NumText(m.count));
}

// Right and Left step a whole grid column and wrap to the other side.
int ColumnRight(const Grid& g, int n) {
    n += g.rows;
    if (n > g.largest) {
        n -= 7 * g.rows;
        while (n < g.smallest)
            n += g.rows;
    }
    return n;
}

int ColumnLeft(const Grid& g, int n) {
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

bool TicketPasses(const TicketFilter& filter, const std::int16_t* numbers, int pickSize,
                  bool unsortedGame) {
    switch (filter.mode) {
        case filtermode::kEveryIn:
            return EveryNumberIn(filter, numbers, pickSize, unsortedGame);
        case filtermode::kEveryOut:
            return !EveryNumberIn(filter, numbers, pickSize, unsortedGame);
        case filtermode::kAnyIn:
            return AnyNumberIn(filter, numbers, pickSize);
        case filtermode::kAnyOut:
            return !AnyNumberIn(filter, numbers, pickSize);
    }
    return false;
}

bool FilterTickets(Program& p, int scope) {
    const int pick = p.game().pickSize;
    const bool unsorted = IsUnsortedGame(p.game());
    if (scope == -1) {
        p.filtered.workTicketPasses = TicketPasses(p.filter, &p.workTicket[1], pick, unsorted);
        return p.filtered.workTicketPasses;
    }

    SetColor(p, p.scheme.textFg, p.scheme.screenBg);
    BlankBanner(p, 30);
    bool passed = false;
    if (scope == 0) {
        p.filtered.length = 0;
        std::fill(p.filtered.entries.begin(), p.filtered.entries.end(), 0);
        CellBuffer under;  // the filtering notice keeps a buffer of its own
        SaveBlock(p, 10, 17, 18, 65, under);
        DrawDialog(p, 10, 17, 46, 7, 12, "Filtering Tickets");
        PrintCentered(p, 14, "One Moment Please...");
        PresentScreen(p);
        std::array<std::int16_t, kMaxPick> numbers{};
        for (int t = 1; t <= p.store.loggedCount; ++t) {
            for (int pos = 1; pos <= pick; ++pos)
                numbers[pos - 1] = p.store.At(t, pos);
            if (TicketPasses(p.filter, numbers.data(), pick, unsorted))
                p.filtered.entries[++p.filtered.length] = static_cast<std::int16_t>(t);
        }
        passed = p.filtered.length > 0;
        ShowFilterBanner(p);
        RestoreBlock(p, 10, 17, 18, 65, under);
    } else {
        passed = TicketPasses(p.filter, &p.workTicket[1], pick, unsorted);
        if (passed) p.filtered.entries[++p.filtered.length] = static_cast<std::int16_t>(scope);
        ShowFilterBanner(p);
    }
    p.store.viewCount = p.filtered.length != 0 ? p.filtered.length : p.store.loggedCount;
    return passed;
}

bool MarkNumbers(Program& p) {
    const Grid g = MakeGrid(p);
    Marks m;
    for (int k = 1; k <= p.filter.markedCount; ++k) {
        const int n = p.filter.marked[k];
        if (n >= g.smallest && n <= g.largest && !m.on[n]) Toggle(m, n);
    }

    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    DrawBox(p, g.top, 6, 69, g.rows + 6, 2, 1);
    const int mode = p.filter.mode;
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintCentered(p, g.top + 1,
                  std::string(std::abs(mode) == 1 ? "EVERY NUMBER" : "ANY NUMBER") + " FILTER");
    DrawCells(p, g, m);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintAt(p, g.top + 1, 58, "Total Marked");
    DrawButton(p, g.top + 1, 9, 12, "Select All", p.scheme.windowBg);
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintCentered(p, g.top + g.rows + 4, "Use the SpaceBar or Mouse to Mark Numbers");
    DrawButton(p, 24, 25, 12, "In Filter", p.scheme.screenBg);
    DrawButton(p, 24, 45, 12, "Out Filter", p.scheme.screenBg);
    DrawCount(p, g, m);

    int cursor = g.smallest;
    bool leftWithRule = false;
    for (bool open = true; open;) {
        DrawMark(p, g, m, cursor, true);
        const int e = WaitForKeyOrClick(p);
        const int before = cursor;
        bool toggled = false;
        if (IsHelpRequest(p, e)) {
            ShowHelp(p, kFilterHelpTopic);
            continue;
        }
        // A click acts like the key of what it lands on; a cell toggles at once.
        int action = e;
        if (e == key::kClick) {
            action = 0;
            const int n = g.NumberAt(p.mouseRow, p.mouseCol);
            if (n >= 0) {
                Toggle(m, n);
                cursor = n;
                toggled = true;
            } else if (ClickedIn(p, g.top + 1, 9, 20)) {
                action = 'S';
            } else if (ClickedIn(p, 24, 25, 36)) {
                action = 'I';
            } else if (ClickedIn(p, 24, 45, 56)) {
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
                const bool allMarked = m.count == g.NumberCount();
                for (int n = g.smallest; n <= g.largest; ++n)
                    m.on[n] = !allMarked;
                m.count = allMarked ? 0 : g.NumberCount();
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
                PlaySound(p, 1);
                break;
        }
        if (toggled) DrawCount(p, g, m);
        if (before != cursor || !open) DrawMark(p, g, m, before, false);
    }

    p.filter.markedCount = 0;
    for (int n = g.smallest; n <= g.largest; ++n)
        if (m.on[n]) p.filter.marked[++p.filter.markedCount] = static_cast<std::int16_t>(n);
    SetCursorVisible(p, false);
    return leftWithRule;
}

void MakeFilter(Program& p) {
    ClearBlock(p, 9, 36, 25, 78, p.scheme.screenAttr);
    CellBuffer under;
    SaveBlock(p, 2, 6, 25, 76, under);
    DrawDialog(p, 10, 17, 46, 8, 11, "MAKE A FILTER");

    // Where the buttons lead: leave as it was, the filter cleared, or the grid.
    enum class Next { Leave, Cleared, Mark };
    Next next = Next::Mark;
    bool chooseRule = p.filter.markedCount == 0;
    if (!chooseRule) {
        const int back = p.scheme.windowBg;
        DrawButton(p, 13, 22, 15, "Modify Filter", back);
        DrawButton(p, 13, 43, 15, "New Filter", back);
        DrawButton(p, 15, 33, 15, "Clear Filter", back);
        for (bool waiting = true; waiting;) {
            const int e = WaitForKeyOrClick(p);
            if (e == 'M' || e == 'm' || ClickedIn(p, 13, 22, 36)) {
                waiting = false;
            } else if (e == 'N' || e == 'n' || ClickedIn(p, 13, 43, 57)) {
                ClearBlock(p, 12, 18, 16, 61, p.scheme.windowAttr);
                chooseRule = true;
                waiting = false;
            } else if (e == 'C' || e == 'c' || ClickedIn(p, 15, 33, 47)) {
                p.filter.active = false;
                ShowAllTickets(p);
                next = Next::Cleared;
                waiting = false;
            } else if (e == key::kEsc) {
                next = Next::Leave;
                waiting = false;
            } else {
                BrowseTickets(p);
            }
        }
    }
    if (chooseRule) {
        SetColor(p, p.scheme.textFg, p.scheme.windowBg);
        PrintCentered(p, 13, "Specify the Filtered Tickets to contain ");
        PrintCentered(p, 15, "or ");
        DrawButton(p, 15, 23, 14, "Every Number", p.scheme.windowBg);
        DrawButton(p, 15, 43, 14, "Any  Number", p.scheme.windowBg);
        for (bool waiting = true; waiting;) {
            const int e = WaitForKeyOrClick(p);
            if (e == 'E' || e == 'e' || ClickedIn(p, 15, 23, 36)) {
                p.filter.mode = filtermode::kEveryIn;
                waiting = false;
            } else if (e == 'A' || e == 'a' || ClickedIn(p, 15, 43, 56)) {
                p.filter.mode = filtermode::kAnyIn;
                waiting = false;
            } else if (e == key::kEsc) {
                next = Next::Leave;
                waiting = false;
            } else {
                BrowseTickets(p);
            }
        }
        if (next == Next::Mark) p.filter.markedCount = 0;
    }

    bool leftWithRule = false;
    if (next == Next::Mark) {
        RestoreBlock(p, 2, 6, 25, 76, under);
        p.filter.active = false;
        ShowAllTickets(p);
        leftWithRule = MarkNumbers(p);
    }

    RestoreBlock(p, 2, 6, 25, 76, under);
    if (leftWithRule && p.filter.markedCount > 0) {
        p.filter.active = true;
        FilterTickets(p, 0);
        p.store.viewCursor = p.filtered.length > 0 ? p.filtered.length : p.store.cursorTicket;
    } else if (!p.filter.active) {
        SetColor(p, p.scheme.textFg, p.scheme.screenBg);
        BlankBanner(p, 30);
    }
    if (p.store.loggedCount > 0) ShowCurrentTicket(p);
}
