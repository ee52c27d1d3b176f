/*
 * Shows a pop-up box from which the user picks one file name or one wheel, five entries at a time.
 * PickFromList fills the entries, saves the screen under the box, lets Picker::Run handle input
 * and puts the screen back. Run passes each event to Act, whose moves change first and row and
 * redraw what changed; together these two give the chosen entry. The caller finds only Enter or
 * Esc in k.keyEvent, whichever key or click ended the list.
 */
#include "kit/ListPicker.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/Kit.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"

namespace {

// The box is 11 rows high: two borders, the "Up" and "Dn" rows, two rules and these five. The
// fixed steps of 4 in PageDown and PageUp depend on this number too.
constexpr int kViewRows = 5;

std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Takes off the blanks that padded the entry, so the caller gets the bare name.
std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

enum class Outcome { kGoOn, kChosen, kCancelled };

// While the box is open count is at least 1, row lies in 1..Visible(), and the view never runs
// past the last entry. With first 4 and row 2 the highlight is on entry 5.
struct Picker {
    Kit& k;
    int top, left, bottom, right, middle;
    const PickRequest& request;
    std::vector<std::string> entries;  // from 1
    int count = 0;
    int first = 1;  // first visible entry
    int row = 1;    // highlight's row in the view

    int Visible() const { return std::min(count, kViewRows); }
    int Highlighted() const { return first + row - 1; }
    // View row 1 is screen row top + 3, just below the upper rule.
    int ScreenRow(int viewRow) const { return top + 2 + viewRow; }
    bool ShowsLast() const { return first + Visible() - 1 >= count; }

    // One view row: blanks across the inside of the box, then the entry.
    void DrawRow(int viewRow, bool highlighted) {
        if (highlighted)
            SetColor(k, k.scheme.inputFg, 0);
        else
            SetColor(k, k.scheme.textFg, k.scheme.windowBg);
        const int y = ScreenRow(viewRow);
        PrintAt(k, y, left + 1, std::string(static_cast<size_t>(right - left - 1), ' '));
        PrintAt(k, y, left + 2, entries[static_cast<size_t>(first + viewRow - 1)]);
    }

    void DrawHighlight() {
        DrawRow(row, true);
        if (!request.wheelPickMode) return;
        // Wheels count from 0 but entries from 1, hence the - 1.
        const WheelPick& wheel = request.wheels[static_cast<size_t>(Highlighted() - 1)];
        ClearBlock(k, 23, 2, 24, 79, k.scheme.screenAttr);
        SetColor(k, k.scheme.textFg, k.scheme.screenBg);
        PrintCentered(k, 23, wheel.description[0]);
        PrintCentered(k, 24, wheel.description[1]);
    }

    void MoveHighlight(int newRow) {
        // The old row must be redrawn plain before row changes, or two rows would stay
        // highlighted.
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
        SetColor(k, k.scheme.textFg, k.scheme.windowBg);
        DrawBox(k, top, left, right - left + 1, 11, 2, 1);
        SetColor(k, k.scheme.textFg, k.scheme.windowBg);
        const std::string rule(static_cast<size_t>(right - left - 1), '\xC4');
        PrintAt(k, top + 2, left + 1, rule);
        PrintAt(k, bottom - 2, left + 1, rule);
        PrintAt(k, top + 1, middle - 1, "Up");
        PrintAt(k, bottom - 1, middle - 1, "Dn");
        SetColor(k, k.scheme.hotKeyFg, k.scheme.arrowBg);
        PrintAt(k, top + 1, middle + 2, "\x18");
        PrintAt(k, bottom - 1, middle + 2, "\x19");
    }

    void Up() {
        if (Highlighted() == 1) {
            PlaySound(k, SoundEffect::ListEnd);
        } else if (row == 1) {
            // The highlight is taken off before scrolling, or its colours would move down with the
            // row. Only the row that comes free is then drawn, after first has changed, because
            // DrawRow finds its entry through first.
            DrawRow(row, false);
            ScrollBlockDown(k, top + 3, left + 1, bottom - 3, right - 1, 1);
            --first;
            DrawHighlight();
        } else {
            MoveHighlight(row - 1);
        }
    }

    void Down() {
        if (Highlighted() == count) {
            PlaySound(k, SoundEffect::ListEnd);
        } else if (row == Visible()) {
            DrawRow(row, false);
            ScrollBlockUp(k, top + 3, left + 1, bottom - 3, right - 1, 1);
            ++first;
            DrawHighlight();
        } else {
            MoveHighlight(row + 1);
        }
    }

    void PageDown() {
        if (Highlighted() == count) {
            PlaySound(k, SoundEffect::ListEnd);
        } else if (!ShowsLast()) {
            // The new view starts four entries below the highlight, but no later than the last
            // five entries. With 12 entries and the highlight on 1, first becomes min(5, 8) = 5.
            // The view not showing the last entry means count is above 5, so count - 4 is a valid
            // start.
            first = std::min(Highlighted() + 4, count - 4);
            row = 1;
            DrawView();
        } else {
            MoveHighlight(count - first + 1);
        }
    }

    void PageUp() {
        if (Highlighted() == 1) {
            PlaySound(k, SoundEffect::ListEnd);
        } else if (first != 1) {
            // The old top entry becomes the bottom one: first 7 gives first 3 and row 5, which is
            // entry 7 again. Near the start first stops at 1, and the highlight goes to entry 5.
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
            // With 12 entries this gives first 8 and row 5, which is entry 12.
            first = count - Visible() + 1;
            row = Visible();
            DrawView();
        } else {
            MoveHighlight(count - first + 1);
        }
    }

    bool InBox() const {
        return k.mouseRow >= top && k.mouseRow <= bottom && k.mouseCol >= left &&
               k.mouseCol <= right;
    }

    Outcome Click() {
        if (!InBox()) return Outcome::kCancelled;
        const int y = k.mouseRow;
        if (y <= top + 1) {
            Up();
        } else if (y >= bottom - 1) {
            // The two rules, the side borders and the empty rows of a short list match no branch
            // and leave the list open.
            Down();
        } else if (y > top + 2 && y < top + Visible() + 3 && k.mouseCol > left &&
                   k.mouseCol < right) {
            MoveHighlight(y - top - 2);
            Delay(k, 4);
            return Outcome::kChosen;
        }
        return Outcome::kGoOn;
    }

    Outcome Act(int event) {
        // Tested before clicks, because a click on row 1 would otherwise cancel the list or scroll
        // it.
        if (IsHelpRequest(k, event)) {
            OpenHelp(k);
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
                PlaySound(k, SoundEffect::Refused);
                break;
        }
        return Outcome::kGoOn;
    }

    Outcome Run() {
        for (;;) {
            const int event = WaitForKeyOrClick(k);
            Outcome outcome = Act(event);
            // A held button repeats the click where the pointer now is, so
            // holding "Up" or "Dn" scrolls and leaving the box cancels.
            while (outcome == Outcome::kGoOn && IsClick(event)) {
                Delay(k, 3);
                // This call also refreshes k.mouseRow and k.mouseCol, which Act reads next; the
                // event number carries no position.
                if (!GetMouseState(k).AnyHeld()) break;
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

PickResult PickFromList(Kit& k, int top, int left, const PickRequest& request) {
    const bool wheels = request.wheelPickMode;
    // Leaves 14 columns inside for a 12-character file name, or 10 for a wheel name padded to 8,
    // with a blank on either side.
    const int right = left + (wheels ? 11 : 15);
    Picker picker{k, top, left, top + 10, right, left + (right - left) / 2, request, {}};

    if (wheels) {
        picker.count = static_cast<int>(request.wheels.size());
        picker.entries.assign(static_cast<size_t>(picker.count + 1), "");
        for (int i = 1; i <= picker.count; ++i)
            picker.entries[static_cast<size_t>(i)] =
                Padded(request.wheels[static_cast<size_t>(i - 1)].name, 8);
    } else {
        // The list holds the files that match now; one that vanished since the
        // caller counted is not offered as a blank entry.
        const int matching = CountFiles(k, request.pattern);
        // ListFiles stops at an entry shorter than 12, so every slot must start as 12 blanks. Slot
        // 0 stays unused, and files that appeared after the count find no slot and are left out.
        picker.entries.assign(static_cast<size_t>(matching + 1), std::string(12, ' '));
        picker.count = ListFiles(k, request.pattern, picker.entries);
    }
    // An empty list looks like a cancelled one to the caller, and nothing has been drawn yet.
    if (picker.count <= 0) {
        k.keyEvent = key::kEsc;
        return {};
    }

    // The caller's colour and text cursor come back with the screen.
    const int fg = k.screen.fg, bg = k.screen.bg;
    const int cursorRow = k.screen.cursorRow, cursorCol = k.screen.cursorCol;
    const bool cursorVisible = k.screen.cursorVisible;
    CellBuffer saved;
    // The block reaches one row below and two columns right of the box, and RestoreBlock must name
    // the same rectangle. The local buffer leaves k.saveBuffer free for whatever the caller keeps
    // there.
    SaveBlock(k, top, left, picker.bottom + 1, right + 2, saved);
    SetCursorVisible(k, false);
    picker.DrawFrame();
    picker.DrawView();

    const Outcome outcome = picker.Run();

    RestoreBlock(k, top, left, picker.bottom + 1, right + 2, saved);
    SetColor(k, fg, bg);
    k.screen.cursorRow = cursorRow;
    k.screen.cursorCol = cursorCol;
    SetCursorVisible(k, cursorVisible);
    if (outcome != Outcome::kChosen) {
        k.keyEvent = key::kEsc;
        return {};
    }
    k.keyEvent = key::kEnter;
    // The index counts from 1, so a wheel's place in request.wheels is one less.
    const int chosen = picker.Highlighted();
    return {true, chosen, TrimmedRight(picker.entries[static_cast<size_t>(chosen)])};
}
