/*
 * Runs boxed menus, Yes/No questions and message boxes over the cell screen, each holding the
 * program until an event ends it. A menu run draws the box if that is due, then loops: wait for an
 * event, move the bar by redrawing the old and the new item, and return on Enter, F1, Esc or a
 * click. The current item lives in the caller's Menu, so it outlasts the run. A message box saves
 * the cells, cursor and colour when it is built, and its last step waits and puts them back.
 */
#include "kit/Menu.h"

#include <algorithm>

#include "kit/Button.h"
#include "kit/DateClock.h"
#include "kit/Keys.h"
#include "kit/Kit.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"

namespace {

// The frame, the title and the rule take rows top to top + 2 and the lower frame takes bottom, so
// top 5 and bottom 12 leave 12 - 5 - 3 = 4 items, on rows 8 to 11.
int ItemCount(const Menu& menu) {
    return menu.bottom - menu.top - 3;
}

// These bounds keep a click's item number, mouseRow - top - 2, within 1 to n: row top + 3 gives 1
// and row bottom - 1 gives n.
bool InItemArea(const Menu& menu, int row, int col) {
    return row >= menu.top + 3 && row <= menu.bottom - 1 && col >= menu.left + 1 &&
           col <= menu.right - 1;
}

// One item row: a blank, the text, blanks up to the frame.
void DrawItem(Kit& k, const Menu& menu, int item, bool highlighted) {
    if (highlighted)
        SetColor(k, k.scheme.inputFg, 0);
    else
        SetColor(k, k.scheme.textFg, k.scheme.windowBg);
    const int width = menu.right - menu.left - 1;
    // An item with no text still gets a blank row, so a box taller than its list stays filled.
    std::string text = item < static_cast<int>(menu.menuItems.size()) ? menu.menuItems[item] : "";
    std::string row = " " + text;
    // Cuts a text too long for the box as well as padding a short one, so the frame is not
    // overwritten.
    row.resize(static_cast<size_t>(std::max(0, width)), ' ');
    PrintAt(k, menu.top + 2 + item, menu.left + 1, row);
}

void DrawMenu(Kit& k, const Menu& menu) {
    const int top = menu.top, left = menu.left, bottom = menu.bottom, right = menu.right;
    SetColor(k, k.scheme.textFg, k.scheme.windowBg);
    DrawBox(k, top, left, right - left + 1, bottom - top + 1, 2, 1);
    SetColor(k, k.scheme.textFg, k.scheme.windowBg);
    PrintAt(k, top + 2, left + 1, std::string(std::max(0, right - left - 1), '\xC4'));
    SetColor(k, k.scheme.titleFg, k.scheme.windowBg);
    PrintCentered(k, top + 1, menu.title);
    for (int i = 1; i <= ItemCount(menu); ++i)
        DrawItem(k, menu, i, false);
}

// Drains, then polls with the clock line on row 24 until a key arrives or a
// button goes down inside the items; returns the key or 1000 for a click.
// clockShown is the time text the line shows, empty until it is drawn.
int WaitForMenuEvent(Kit& k, const Menu& menu, std::string& clockShown) {
    for (;;) {
        ShowPointer(k);
        PresentScreen(k);
        DrainInput(k);
        int pressed = 0;
        for (;;) {
            const std::string shown = clockShown;
            UpdateClockLine(k, clockShown);
            if (clockShown != shown) PresentScreen(k);
            k.os.input.Waiting();
            pressed = k.os.input.ReadKey();
            MouseState m = GetMouseState(k);
            if (pressed != 0 || m.AnyHeld()) break;
        }
        HidePointer(k);
        if (pressed != 0) return pressed;
        // A press outside the items falls through to the outer loop, which shows the pointer again
        // and drains before the next wait.
        if (InItemArea(menu, k.mouseRow, k.mouseCol)) return key::kClick;
    }
}

}  // namespace

int RunMenu(Kit& k, Menu& menu) {
    const int n = ItemCount(menu);
    // Each run draws its own clock line, whatever an earlier one left there.
    std::string clockShown;
    if (menu.menuNeedsDrawing) {
        DrawMenu(k, menu);
        menu.menuNeedsDrawing = false;
    }
    int& choice = menu.menuChoice;
    // An item left over from a longer menu would fall outside this box.
    if (choice < 1 || choice > n) choice = 1;
    DrawItem(k, menu, choice, true);

    for (;;) {
        const int event = WaitForMenuEvent(k, menu, clockShown);
        k.keyEvent = event;
        int next = choice;
        switch (event) {
            case key::kDown:
            case key::kSpace:
                // Wraps from the last item to the first: with n = 4, 4 % 4 + 1 = 1. The box needs
                // at least one item row, as n is the divisor.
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
                DrawItem(k, menu, choice, false);
                choice = k.mouseRow - menu.top - 2;
                DrawItem(k, menu, choice, true);
                // Delay presents the screen before it waits, so the clicked item is seen
                // highlighted for the 4 ticks.
                Delay(k, 4);
                DrawItem(k, menu, choice, false);
                k.keyEvent = key::kEnter;
                return key::kEnter;
            case key::kEnter:
            case key::kF1:
                DrawItem(k, menu, choice, false);
                return event;
            case key::kEsc:
                choice = n;
                return event;
            default:
                PlaySound(k, SoundEffect::Refused);
                continue;
        }
        // The old item is drawn plain first: in a menu of one item next equals choice, and the bar
        // must end up highlighted.
        DrawItem(k, menu, choice, false);
        choice = next;
        DrawItem(k, menu, choice, true);
    }
}

Answer AskYesNo(Kit& k, const YesNoButton& button, int backColor, const YesNoRules& rules) {
    if (!rules.drawn) {
        DrawButton(k, button.Drawn(), backColor);
        if (rules.defaultLetter != 0) {
            SetColor(k, k.scheme.inputFg + 16, 0);
            PrintAt(k, button.row, button.col + 11, std::string(1, rules.defaultLetter));
            SetCursorVisible(k, false);
        }
    }
    for (;;) {
        const int event = WaitForKeyOrClick(k);
        if (IsHelpRequest(k, event)) {
            OpenHelp(k);
            continue;
        }
        if (Presses(k, button.Yes(), event)) return Answer::Yes;
        if (Presses(k, button.No(), event)) return Answer::No;
        if (event == key::kEsc) return rules.onEsc;
        if (event == key::kEnter && rules.onEnter) return *rules.onEnter;
        if (rules.otherEvent) {
            if (const std::optional<Answer> answer = rules.otherEvent(event)) return *answer;
            // An event the handler leaves unanswered is not beeped at here, so any feedback is up
            // to the handler.
            continue;
        }
        if (!IsClick(event)) PlaySound(k, SoundEffect::Refused);
    }
}

namespace {

// The message box over rows 10-18, columns 17-65 in a buffer of its own, so
// it can show over a dialog that holds the shared save buffer.
struct MessageBox {
    Kit& k;
    CellBuffer under;
    int cursorRow, cursorCol;
    bool cursorVisible;
    int fg, bg;

    MessageBox(Kit& k, int boxBg)
        : k(k),
          cursorRow(k.screen.cursorRow),
          cursorCol(k.screen.cursorCol),
          cursorVisible(k.screen.cursorVisible),
          fg(k.screen.fg),
          bg(k.screen.bg) {
        // The saved area is one row and two columns larger than the 47x8 frame, because the shadow
        // falls on row 18 and columns 64-65. It must be saved before DrawBox writes there.
        SaveBlock(k, 10, 17, 18, 65, under);
        SetCursorVisible(k, false);
        SetColor(k, k.scheme.textFg, boxBg);
        DrawBox(k, 10, 17, 47, 8, 2, 1);
    }
    void WaitAndRestore() {
        WaitForKeyOrClick(k);
        // Brings back the cells alone; printing has moved the cursor and changed the colour, so
        // those follow from their saved copies.
        RestoreBlock(k, 10, 17, 18, 65, under);
        // Whatever was being typed into before the box goes on as it was.
        k.screen.cursorRow = cursorRow;
        k.screen.cursorCol = cursorCol;
        SetCursorVisible(k, cursorVisible);
        SetColor(k, fg, bg);
    }
};

}  // namespace

// Lines past the third are dropped, and with no lines the box shows just the prompt.
void ShowErrorBox(Kit& k, const std::vector<std::string>& lines) {
    MessageBox box(k, k.scheme.alertBg);
    SetColor(k, k.scheme.textFg, k.scheme.alertBg);
    // One line stands in the middle; more fill the three rows from the top.
    if (lines.size() == 1) {
        PrintCentered(k, 13, lines[0]);
    } else {
        for (size_t i = 0; i < lines.size() && i < 3; ++i)
            if (!lines[i].empty()) PrintCentered(k, 12 + static_cast<int>(i), lines[i]);
    }
    PrintCentered(k, 16, k.continuePrompt);
    box.WaitAndRestore();
}

void ShowNoticeBox(Kit& k, const std::string& problem, const std::string& advice) {
    MessageBox box(k, k.scheme.windowBg);
    SetColor(k, k.scheme.textFg, k.scheme.alertBg);
    PrintCentered(k, 12, problem);
    SetColor(k, k.scheme.textFg, k.scheme.windowBg);
    PrintCentered(k, 14, advice);
    SetColor(k, k.scheme.titleFg, k.scheme.windowBg);
    PrintCentered(k, 16, k.continuePrompt);
    box.WaitAndRestore();
}

// Writes only the cells under its own text, so the ends of a longer notice already on the row
// would stay visible.
void ShowBusyNotice(Kit& k, int row, const std::string& text, bool blinking) {
    SetColor(k, k.scheme.titleFg + (blinking ? 16 : 0), k.scheme.windowBg);
    PrintCentered(k, row, text);
    PresentScreen(k);
}
