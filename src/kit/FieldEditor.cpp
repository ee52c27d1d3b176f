#include "kit/FieldEditor.h"

#include <string>

#include "kit/Keys.h"
#include "kit/Kit.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"

namespace {

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int ToUpper(int c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// What the key loop does after one event.
enum class Step { kGoOn, kEnterField, kLeave };

struct Editor {
    Kit& k;
    FieldForm& f;
    const FieldRules& rules;
    int cursorPos = 1;

    int& Current() { return f.currentField; }
    std::string& Text() { return f.fieldText[f.currentField]; }
    int Row() const { return f.fieldRow[f.currentField]; }
    int Col() const { return f.fieldCol[f.currentField]; }
    int Len() const { return f.fieldLen[f.currentField]; }
    const std::string& Mode() const { return f.fieldMode[f.currentField]; }
    int CursorCol() const { return Col() + cursorPos - 1; }

    void Editing() { SetColor(k, k.scheme.inputFg, 0); }

    // The field as it looks while it is typed into.
    void DrawEditing() {
        Editing();
        PrintAt(k, Row(), Col(), std::string(static_cast<size_t>(Len()), ' '));
        PrintAt(k, Row(), Col(), Text());
    }

    // The field as it looks once the editor has left it; single digits stand
    // right-aligned in two-wide fields, as the numbers of tickets do.
    void DrawLeft() {
        SetColor(k, k.scheme.titleFg, rules.leftOnScreenBg ? k.scheme.screenBg : k.scheme.windowBg);
        PrintAt(k, Row(), Col(), std::string(static_cast<size_t>(Len()), ' '));
        const int col = (Len() == 2 && Text().size() == 1) ? Col() + 1 : Col();
        PrintAt(k, Row(), col, Text());
    }

    void EnterField() {
        cursorPos = 1;
        DrawEditing();
    }

    // Whether another filled field holds the same number.
    bool RepeatsAnother(int value) const {
        if (!rules.refuseRepeats) return false;
        for (int j = 1; j <= f.fieldCount; ++j)
            if (j != f.currentField && !f.fieldText[j].empty() && f.fieldValue[j] == value)
                return true;
        return false;
    }

    // Grids of numbers are judged here: a number out of the game's range or
    // already in another field is refused and emptied. Returns whether it was
    // a repeated number. One-field forms and letter fields are judged by their
    // callers.
    bool CheckField() {
        std::string& text = Text();
        if (text.empty() || Mode() != "N" || f.fieldCount <= 1) return false;
        const int value = FieldNumber(text);
        f.fieldValue[f.currentField] = value;
        const bool repeated = RepeatsAnother(value);
        if (repeated || value > rules.largestNumber || value < rules.smallestNumber) {
            PlaySound(k, SoundEffect::Refused);
            text.clear();
        }
        return repeated;
    }

    void NextField() { Current() = Current() >= f.fieldCount ? 1 : Current() + 1; }

    Step Leave(int event) {
        k.keyEvent = event;
        return Step::kLeave;
    }

    Step Enter() {
        if (CheckField()) return Step::kEnterField;
        DrawLeft();
        if (f.fieldCount == 1) return Leave(key::kEnter);
        NextField();
        return Step::kEnterField;
    }

    Step Accept(int c) {
        std::string& text = Text();
        Editing();
        if (cursorPos == 1) {
            text = std::string(1, static_cast<char>(c));
            PrintAt(k, Row(), Col(), std::string(static_cast<size_t>(Len()), ' '));
        } else {
            text += static_cast<char>(c);
        }
        PrintAt(k, Row(), CursorCol(), std::string(1, static_cast<char>(c)));
        ++cursorPos;
        if (cursorPos > Len()) {
            // A full field is judged, and the next key starts it afresh; the
            // editor never moves on by itself.
            CheckField();
            return Step::kEnterField;
        }
        return Step::kGoOn;
    }

    void Backspace() {
        if (cursorPos <= 1) return;
        --cursorPos;
        Editing();
        PrintAt(k, Row(), CursorCol(), " ");
        Text().resize(static_cast<size_t>(cursorPos - 1));
    }

    // "VARNEK Number": a random number of the game that no other field holds.
    Step RandomNumber() {
        // With every number of the game already in another field no draw can
        // succeed: refuse the key instead of drawing for ever.
        bool anyFree = false;
        for (int v = rules.smallestNumber; v <= rules.largestNumber && !anyFree; ++v)
            anyFree = !RepeatsAnother(v);
        if (!anyFree) {
            PlaySound(k, SoundEffect::Refused);
            return Step::kGoOn;
        }
        std::string& text = Text();
        for (;;) {
            const int value = rules.randomNumber();
            text = Digits(value);
            f.fieldValue[f.currentField] = value;
            if (!RepeatsAnother(value)) break;
        }
        DrawLeft();
        NextField();
        return Step::kEnterField;
    }

    // "L": log the ticket once every pick field is filled.
    Step LogTicket() {
        CheckField();
        DrawLeft();
        const int pick = rules.logPickSize;
        for (int i = 1; i <= pick; ++i) {
            if (f.fieldText[i].empty()) {
                Current() = i;
                PlaySound(k, SoundEffect::Refused);
                return Step::kEnterField;
            }
        }
        for (int i = 1; i <= pick && i < static_cast<int>(rules.logInto.size()); ++i)
            rules.logInto[static_cast<size_t>(i)] =
                static_cast<std::int16_t>(FieldNumber(f.fieldText[i]));
        return Leave('L');
    }

    Step Character(int c) {
        if (c == key::kEnter) return Enter();
        const bool accepted =
            (Mode() == "N" && IsDigit(c)) || (Mode() == "AN" && (IsDigit(c) || IsLetter(c)));
        if (accepted) return Accept(c);
        if (c == key::kBackspace) {
            Backspace();
            return Step::kGoOn;
        }
        if (c == 'V' && f.fieldCount > 1 && rules.randomNumber) return RandomNumber();
        if (c == 'L' && rules.logPickSize > 0) return LogTicket();
        if (c == 'Q' || c == key::kEsc) {
            CheckField();
            DrawLeft();
            return Leave(key::kEsc);
        }
        PlaySound(k, SoundEffect::Refused);
        return Step::kGoOn;
    }

    Step Move(int event) {
        if (CheckField()) return Step::kEnterField;
        DrawLeft();
        int& current = Current();
        switch (event) {
            case key::kLeft:
                current = current <= 1 ? f.fieldCount : current - 1;
                break;
            case key::kRight:
                NextField();
                break;
            case key::kHome:
                current = 1;
                break;
            case key::kEnd:
                current = f.fieldCount;
                break;
            case key::kUp:
                if (current >= 11)
                    current -= 10;
                else
                    PlaySound(k, SoundEffect::Refused);
                break;
            case key::kDown:
                if (current + 10 <= f.fieldCount)
                    current += 10;
                else
                    PlaySound(k, SoundEffect::Refused);
                break;
            default:
                PlaySound(k, SoundEffect::Refused);
                break;
        }
        return Step::kEnterField;
    }

    bool InBox(int i) const {
        return k.mouseRow >= f.fieldRow[i] - 1 && k.mouseRow <= f.fieldRow[i] + 1 &&
               k.mouseCol >= f.fieldCol[i] - 1 && k.mouseCol <= f.fieldCol[i] + f.fieldLen[i];
    }

    Step Click() {
        const bool repeated = CheckField();
        if (Mode() == "N") DrawLeft();
        if (repeated || f.fieldCount == 1) return Leave(key::kClick);
        for (int i = 1; i <= f.fieldCount; ++i) {
            if (InBox(i)) {
                Current() = i;
                return Step::kEnterField;
            }
        }
        return Leave(key::kClick);
    }

    Step Event(int event) {
        if (IsHelpRequest(k, event)) {
            OpenHelp(k);
            Editing();
            return Step::kGoOn;
        }
        if (event >= 1 && event <= 999) return Character(ToUpper(event));
        if (IsClick(event)) return Click();
        if (event == key::kF2) return Leave(event);
        if (event == 0) {
            PlaySound(k, SoundEffect::Refused);
            return Step::kGoOn;
        }
        if ((event == key::kUp || event == key::kDown) && rules.browseKeys) return Leave(event);
        return Move(event);
    }

    void Run() {
        Step step = Step::kEnterField;
        if (!f.pendingKey.empty()) {
            // A command of the caller's button, in the field as it stands.
            const int c = ToUpper(static_cast<unsigned char>(f.pendingKey[0]));
            f.pendingKey.clear();
            step = Character(c);
        }
        for (;;) {
            if (step == Step::kLeave) break;
            if (step == Step::kEnterField) EnterField();
            PrintAt(k, Row(), CursorCol(), "");
            SetCursorVisible(k, true);
            // Keys typed in one burst into a field are all kept.
            const int event = WaitForKeyOrClick(k, TypedAhead::KeepBurst);
            step = Event(event);
        }
        f.pendingKey.clear();
        SetCursorVisible(k, false);
    }
};

}  // namespace

int FieldNumber(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > 9999) break;  // fields are at most a few digits wide
    }
    return value;
}

void FieldForm::Set(int i, int row, int col, int len, const std::string& mode,
                    const std::string& text) {
    fieldRow[i] = row;
    fieldCol[i] = col;
    fieldLen[i] = len;
    fieldMode[i] = mode;
    fieldText[i] = text;
    fieldValue[i] = FieldNumber(text);
}

int EditFields(Kit& k, FieldForm& form, const FieldRules& rules) {
    Editor editor{k, form, rules};
    editor.Run();
    return k.keyEvent;
}
