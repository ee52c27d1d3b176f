#include "kit/ListPicker.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Program.h"
#include "help/Help.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"

namespace {

constexpr int kViewRows = 5;

std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

enum class Outcome { kGoOn, kChosen, kCancelled };

struct Picker {
    Program& p;
    int top, left, bottom, right, middle;
    const PickRequest& request;
    std::vector<std::string> entries;  // from 1
    int count = 0;
    int first = 1;  // first visible entry
    int row = 1;    // highlight's row in the view

    int Visible() const { return std::min(count, kViewRows); }
    int Highlighted() const { return first + row - 1; }
    int ScreenRow(int viewRow) const { return top + 2 + viewRow; }
    bool ShowsLast() const { return first + Visible() - 1 >= count; }

    // One view row: blanks across the inside of the box, then the entry.
    void DrawRow(int viewRow, bool highlighted) {
        if (highlighted)
            SetColor(p, p.scheme.inputFg, 0);
        else
            SetColor(p, p.scheme.textFg, p.scheme.windowBg);
        const int y = ScreenRow(viewRow);
        PrintAt(p, y, left + 1, std::string(static_cast<size_t>(right - left - 1), ' '));
        PrintAt(p, y, left + 2, entries[static_cast<size_t>(first + viewRow - 1)]);
    }

    void DrawHighlight() {
        DrawRow(row, true);
        if (!request.wheelPickMode) return;
        const WheelPick& wheel = request.wheels[static_cast<size_t>(Highlighted() - 1)];
        ClearBlock(p, 23, 2, 24, 79, p.scheme.screenAttr);
        SetColor(p, p.scheme.textFg, p.scheme.screenBg);
        PrintCentered(p, 23, wheel.description[0]);
        PrintCentered(p, 24, wheel.description[1]);
    }

    void MoveHighlight(int newRow) {
        DrawRow(row, false);
        row = newRow;
        DrawHighlight();
    }

    void DrawView() {
        for (int j = 1; j <= Visible(); ++j)
            DrawRow(j, false);
        DrawHighlight();
    }

    void DrawFrame() {
        SetColor(p, p.scheme.textFg, p.scheme.windowBg);
        DrawBox(p, top, left, right - left + 1, 11, 2, 1);
        SetColor(p, p.scheme.textFg, p.scheme.windowBg);
        const std::string rule(static_cast<size_t>(right - left - 1), '\xC4');
        PrintAt(p, top + 2, left + 1, rule);
        PrintAt(p, bottom - 2, left + 1, rule);
        PrintAt(p, top + 1, middle - 1, "Up");
        PrintAt(p, bottom - 1, middle - 1, "Dn");
        SetColor(p, p.scheme.hotKeyFg, p.scheme.arrowBg);
        PrintAt(p, top + 1, middle + 2, "\x18");
        PrintAt(p, bottom - 1, middle + 2, "\x19");
    }

    void Up() {
        if (Highlighted() == 1) {
            PlaySound(p, 2);
        } else if (row == 1) {
            DrawRow(row, false);
            ScrollBlockDown(p, top + 3, left + 1, bottom - 3, right - 1, 1);
            --first;
            DrawHighlight();
        } else {
            MoveHighlight(row - 1);
        }
    }

    void Down() {
        if (Highlighted() == count) {
            PlaySound(p, 2);
        } else if (row == Visible()) {
            DrawRow(row, false);
            ScrollBlockUp(p, top + 3, left + 1, bottom - 3, right - 1, 1);
            ++first;
            DrawHighlight();
        } else {
            MoveHighlight(row + 1);
        }
    }

    void PageDown() {
        if (Highlighted() == count) {
            PlaySound(p, 2);
        } else if (!ShowsLast()) {
            first = std::min(Highlighted() + 4, count - 4);
            row = 1;
            DrawView();
        } else {
            MoveHighlight(count - first + 1);
        }
    }

    void PageUp() {
        if (Highlighted() == 1) {
            PlaySound(p, 2);
        } else if (first != 1) {
            first = std::max(first - 4, 1);
            row = kViewRows;
            DrawView();
        } else {
            MoveHighlight(1);
        }
    }

    void Home() {
        if (first != 1) {
            first = 1;
            row = 1;
            DrawView();
        } else {
            MoveHighlight(1);
        }
    }

    void End() {
        if (!ShowsLast()) {
            first = count - Visible() + 1;
            row = Visible();
            DrawView();
        } else {
            MoveHighlight(count - first + 1);
        }
    }

    bool InBox() const {
        return p.mouseRow >= top && p.mouseRow <= bottom && p.mouseCol >= left &&
               p.mouseCol <= right;
    }

    Outcome Click() {
        if (!InBox()) return Outcome::kCancelled;
        const int y = p.mouseRow;
        if (y <= top + 1) {
            Up();
        } else if (y >= bottom - 1) {
            Down();
        } else if (y > top + 2 && y < top + Visible() + 3 && p.mouseCol > left &&
                   p.mouseCol < right) {
            MoveHighlight(y - top - 2);
            Delay(p, 4);
            return Outcome::kChosen;
        }
        return Outcome::kGoOn;
    }

    Outcome Act(int event) {
        if (IsHelpRequest(p, event)) {
            ShowHelp(p, p.helpTopic);
            return Outcome::kGoOn;
        }
        if (IsClick(event)) return Click();
        switch (event) {
            case key::kEsc:
            case key::kF2:
                return Outcome::kCancelled;
            case key::kEnter:
                return Outcome::kChosen;
            case key::kUp:
                Up();
                break;
            case key::kDown:
            case key::kSpace:
                Down();
                break;
            case key::kPgDn:
                PageDown();
                break;
            case key::kPgUp:
                PageUp();
                break;
            case key::kHome:
                Home();
                break;
            case key::kEnd:
                End();
                break;
            default:
                PlaySound(p, 1);
                break;
        }
        return Outcome::kGoOn;
    }

    Outcome Run() {
        for (;;) {
            const int event = WaitForKeyOrClick(p);
            Outcome outcome = Act(event);
            // A held button repeats the click where the pointer now is, so
            // holding "Up" or "Dn" scrolls and leaving the box cancels.
            while (outcome == Outcome::kGoOn && IsClick(event)) {
                Delay(p, 3);
                if (!GetMouseState(p).AnyHeld()) break;
                outcome = Act(event);
            }
            if (outcome != Outcome::kGoOn) return outcome;
        }
    }
};

}  // namespace

PickRequest FileList(const std::string& pattern) {
    PickRequest request;
    request.pattern = pattern;
    return request;
}

PickRequest WheelList(std::vector<WheelPick> wheels) {
    PickRequest request;
    request.wheelPickMode = true;
    request.wheels = std::move(wheels);
    return request;
}

PickResult PickFromList(Program& p, int top, int left, const PickRequest& request) {
    const bool wheels = request.wheelPickMode;
    const int right = left + (wheels ? 11 : 15);
    Picker picker{p, top, left, top + 10, right, left + (right - left) / 2, request, {}};

    if (wheels) {
        picker.count = static_cast<int>(request.wheels.size());
        picker.entries.assign(static_cast<size_t>(picker.count + 1), "");
        for (int i = 1; i <= picker.count; ++i)
            picker.entries[static_cast<size_t>(i)] =
                Padded(request.wheels[static_cast<size_t>(i - 1)].name, 8);
    } else {
        // The list holds the files that match now; one that vanished since the
        // caller counted is not offered as a blank entry.
        const int matching = CountFiles(p, request.pattern);
        picker.entries.assign(static_cast<size_t>(matching + 1), std::string(12, ' '));
        picker.count = ListFiles(p, request.pattern, picker.entries);
    }
    if (picker.count <= 0) {
        p.keyEvent = key::kEsc;
        return {};
    }

    // The caller's colour and text cursor come back with the screen.
    const int fg = p.screen.fg, bg = p.screen.bg;
    const int cursorRow = p.screen.cursorRow, cursorCol = p.screen.cursorCol;
    const bool cursorVisible = p.screen.cursorVisible;
    CellBuffer saved;
    SaveBlock(p, top, left, picker.bottom + 1, right + 2, saved);
    SetCursorVisible(p, false);
    picker.DrawFrame();
    picker.DrawView();

    const Outcome outcome = picker.Run();

    RestoreBlock(p, top, left, picker.bottom + 1, right + 2, saved);
    SetColor(p, fg, bg);
    p.screen.cursorRow = cursorRow;
    p.screen.cursorCol = cursorCol;
    SetCursorVisible(p, cursorVisible);
    if (outcome != Outcome::kChosen) {
        p.keyEvent = key::kEsc;
        return {};
    }
    p.keyEvent = key::kEnter;
    const int chosen = picker.Highlighted();
    return {true, chosen, TrimmedRight(picker.entries[static_cast<size_t>(chosen)])};
}
