#include "tickets/LogFileNameDialog.h"

#include <string>

#include "core/Program.h"
#include "core/Settings.h"
#include "kit/Button.h"
#include "kit/FieldEditor.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/ListPicker.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"

namespace {

// A picked name is a LOG file of this program when it starts with a pick
// size 3 to 7 and holds at least "n-X.LOG".
bool IsProgramLogName(const std::string& name) {
    if (name.size() < 7) return false;
    const int pick = name[0] - '0';
    return pick >= 3 && pick <= 7;
}

}  // namespace

std::string EnterLogFileName(Program& p, int top, int listTop) {
    const std::string pattern = p.fileNameText;
    // Without a listing there is no list to offer; a name can still be typed.
    int matching = 0;
    try {
        matching = CountFiles(p.kit, pattern);
    } catch (const Failure&) {
    }
    const int fieldRow = top + 3;
    const int listRow = top + 5;

    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, fieldRow, 30, "Enter File Name");
    // The F2 key itself comes back from the field editor; the button takes clicks.
    const Button listButton{listRow, 35, -4, "F2"};
    if (matching > 0) {
        PrintCentered(p.kit, listRow, "Press      key for List");
        DrawButton(p.kit, listButton, p.kit.scheme.windowBg);
    }

    std::string text;
    for (;;) {
        p.fileNameText = pattern;
        p.kit.form.fieldCount = 1;
        p.kit.form.currentField = 1;
        p.kit.form.Set(1, fieldRow, 46, 6, "AN", p.settings.logBaseName);
        int event = EditFields(p.kit, p.kit.form, FieldRules{});
        text = p.kit.form.fieldText[1];
        if (IsClick(event)) event = Presses(p.kit, listButton, event) ? key::kF2 : key::kEnter;

        if (event == key::kF2 && matching > 0) {
            SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
            PrintAt(p.kit, fieldRow, 46, std::string(6, ' '));
            const PickResult pick = PickFromList(p.kit, listTop, 46, FileList(pattern));
            if (!pick.chosen) continue;
            // The picked name is the file name last set, as a failure reports it.
            p.fileNameText = pick.name;
            const std::string& picked = pick.name;
            if (!IsProgramLogName(picked)) {
                PlaySound(p.kit, SoundEffect::Refused);
                ShowNoticeBox(p.kit, " " + picked + " is not a correct LOG File ",
                              "Try using LOAD TEXT FILE in UTILITY");
                continue;
            }
            // A base name VARNEK.SET would not give back would open another
            // LOG file after the next start.
            const std::string base = picked.substr(2, picked.size() - 6);
            if (!IsUsableBaseName(base)) {
                PlaySound(p.kit, SoundEffect::Refused);
                ShowNoticeBox(p.kit, " " + picked + " has a name VARNEK cannot keep ",
                              "Rename it with 1 to 6 letters or digits");
                continue;
            }
            // Only the pick size comes from the name.
            p.settings.game.pickSize = picked[0] - '0';
            p.settings.pickText = picked.substr(0, 1);
            text = base;
            event = key::kEnter;
        }

        if (event == key::kEsc) {
            p.kit.keyEvent = key::kEsc;
            return text;
        }
        if (event == key::kEnter && !text.empty()) {
            p.kit.keyEvent = key::kEnter;
            return text;
        }
        PlaySound(p.kit, SoundEffect::Refused);
    }
}
