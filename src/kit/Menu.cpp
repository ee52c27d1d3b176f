#include "kit/Menu.h"

#include <algorithm>

#include "core/Program.h"
#include "help/Help.h"
#include "kit/Button.h"
#include "kit/DateClock.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"

namespace {

int ItemCount(const Menu& menu) {
    return menu.bottom - menu.top - 3;
}

bool InItemArea(const Menu& menu, int row, int col) {
    return row >= menu.top + 3 && row <= menu.bottom - 1 && col >= menu.left + 1 &&
           col <= menu.right - 1;
}

// One item row: a blank, the text, blanks up to the frame.
void DrawItem(Program& p, const Menu& menu, int item, bool highlighted) {
    if (highlighted)
        SetColor(p, p.scheme.inputFg, 0);
    else
        SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    const int width = menu.right - menu.left - 1;
    std::string text = item < static_cast<int>(menu.menuItems.size()) ? menu.menuItems[item] : "";
    std::string row = " " + text;
    row.resize(static_cast<size_t>(std::max(0, width)), ' ');
    PrintAt(p, menu.top + 2 + item, menu.left + 1, row);
}

void DrawMenu(Program& p, const Menu& menu) {
    const int top = menu.top, left = menu.left, bottom = menu.bottom, right = menu.right;
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    DrawBox(p, top, left, right - left + 1, bottom - top + 1, 2, 1);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintAt(p, top + 2, left + 1, std::string(std::max(0, right - left - 1), '\xC4'));
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintCentered(p, top + 1, menu.title);
    for (int i = 1; i <= ItemCount(menu); ++i)
        DrawItem(p, menu, i, false);
}

// Drains, then polls with the clock line on row 24 until a key arrives or a
// button goes down inside the items; returns the key or 1000 for a click.
// clockShown is the time text the line shows, empty until it is drawn.
int WaitForMenuEvent(Program& p, const Menu& menu, std::string& clockShown) {
    for (;;) {
        ShowPointer(p);
        PresentScreen(p);
        DrainInput(p);
        int k = 0;
        for (;;) {
            const std::string shown = clockShown;
            UpdateClockLine(p, clockShown);
            if (clockShown != shown) PresentScreen(p);
            p.os.input.Waiting();
            k = p.os.input.ReadKey();
            MouseState m = GetMouseState(p);
            if (k != 0 || m.AnyHeld()) break;
        }
        HidePointer(p);
        if (k != 0) return k;
        if (InItemArea(menu, p.mouseRow, p.mouseCol)) return key::kClick;
    }
}

}  // namespace

int RunMenu(Program& p, Menu& menu) {
    const int n = ItemCount(menu);
    // Each run draws its own clock line, whatever an earlier one left there.
    std::string clockShown;
    if (menu.menuNeedsDrawing) {
        DrawMenu(p, menu);
        menu.menuNeedsDrawing = false;
    }
    int& choice = menu.menuChoice;
    // An item left over from a longer menu would fall outside this box.
    if (choice < 1 || choice > n) choice = 1;
    DrawItem(p, menu, choice, true);

    for (;;) {
        const int event = WaitForMenuEvent(p, menu, clockShown);
        p.keyEvent = event;
        int next = choice;
        switch (event) {
            case key::kDown:
            case key::kSpace:
                next = choice % n + 1;
                break;
            case key::kUp:
            case key::kBackspace:
                next = choice == 1 ? n : choice - 1;
                break;
            case key::kHome:
                next = 1;
                break;
            case key::kEnd:
                next = n;
                break;
            case key::kClick:
                DrawItem(p, menu, choice, false);
                choice = p.mouseRow - menu.top - 2;
                DrawItem(p, menu, choice, true);
                Delay(p, 4);
                DrawItem(p, menu, choice, false);
                p.keyEvent = key::kEnter;
                return key::kEnter;
            case key::kEnter:
            case key::kF1:
                DrawItem(p, menu, choice, false);
                return event;
            case key::kEsc:
                choice = n;
                return event;
            default:
                PlaySound(p, 1);
                continue;
        }
        DrawItem(p, menu, choice, false);
        choice = next;
        DrawItem(p, menu, choice, true);
    }
}

Answer AskYesNo(Program& p, const YesNoButton& button, int backColor, char defaultLetter) {
    DrawButton(p, button.Drawn(), backColor);
    if (defaultLetter != 0) {
        SetColor(p, p.scheme.inputFg + 16, 0);
        PrintAt(p, button.row, button.col + 11, std::string(1, defaultLetter));
        SetCursorVisible(p, false);
    }
    const Button yes = button.Yes();
    const Button no{button.No().row, button.No().col, button.No().width, "No", "Nn\x1b"};
    for (;;) {
        const int event = WaitForKeyOrClick(p);
        if (IsHelpRequest(p, event)) {
            ShowHelp(p, p.helpTopic);
            continue;
        }
        if (Presses(p, yes, event)) return Answer::Yes;
        if (Presses(p, no, event)) return Answer::No;
        if (!IsClick(event)) PlaySound(p, 1);
    }
}

namespace {

// The message box over rows 10-18, columns 17-65 in a buffer of its own, so
// it can show over a dialog that holds the shared save buffer.
struct MessageBox {
    Program& p;
    CellBuffer under;
    int cursorRow, cursorCol;
    bool cursorVisible;
    int fg, bg;

    MessageBox(Program& p, int boxBg)
        : p(p),
          cursorRow(p.screen.cursorRow),
          cursorCol(p.screen.cursorCol),
          cursorVisible(p.screen.cursorVisible),
          fg(p.screen.fg),
          bg(p.screen.bg) {
        SaveBlock(p, 10, 17, 18, 65, under);
        SetCursorVisible(p, false);
        SetColor(p, p.scheme.textFg, boxBg);
        DrawBox(p, 10, 17, 47, 8, 2, 1);
    }
    void WaitAndRestore() {
        WaitForKeyOrClick(p);
        RestoreBlock(p, 10, 17, 18, 65, under);
        // Whatever was being typed into before the box goes on as it was.
        p.screen.cursorRow = cursorRow;
        p.screen.cursorCol = cursorCol;
        SetCursorVisible(p, cursorVisible);
        SetColor(p, fg, bg);
    }
};

}  // namespace

void ShowErrorBox(Program& p, const std::vector<std::string>& lines) {
    MessageBox box(p, p.scheme.alertBg);
    SetColor(p, p.scheme.textFg, p.scheme.alertBg);
    // One line stands in the middle; more fill the three rows from the top.
    if (lines.size() == 1) {
        PrintCentered(p, 13, lines[0]);
    } else {
        for (size_t i = 0; i < lines.size() && i < 3; ++i)
            if (!lines[i].empty()) PrintCentered(p, 12 + static_cast<int>(i), lines[i]);
    }
    PrintCentered(p, 16, p.continuePrompt);
    box.WaitAndRestore();
}

void ShowNoticeBox(Program& p, const std::string& problem, const std::string& advice) {
    MessageBox box(p, p.scheme.windowBg);
    SetColor(p, p.scheme.textFg, p.scheme.alertBg);
    PrintCentered(p, 12, problem);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintCentered(p, 14, advice);
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintCentered(p, 16, p.continuePrompt);
    box.WaitAndRestore();
}

void ShowBusyNotice(Program& p, int row, const std::string& text) {
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintCentered(p, row, text);
    PresentScreen(p);
}
