#include "tickets/SaveDialog.h"

#include <string>

#include "core/Program.h"
#include "help/Help.h"
#include "kit/Button.h"
#include "kit/DateClock.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/LogFile.h"

namespace {

constexpr YesNoButton kYesNo{14, 35};
// Yes is also Enter and any click that presses no other button.
constexpr Button kNoButton = kYesNo.No();
constexpr Button kFormatButtons[] = {
    {16, 29, 9, "Backup"},
    {16, 41, 9, "Text"},
    {16, 53, 9, "Log"},
};
constexpr const char* kFormatExtensions[] = {".BAK", ".TXT", ".LOG"};

// Writes the target; only a LOG file clears the changed mark, a backup or a
// text copy leaves it so Quit still asks.
void WriteTarget(Program& p, const std::string& target) {
    ClearBlock(p, 14, 18, 17, 62, p.scheme.windowAttr);
    SetColor(p, p.scheme.titleFg + 16, p.scheme.windowBg);
    PrintCentered(p, 15, "Saving Logged Tickets");
    PresentScreen(p);
    if (target.size() < 3 || target.substr(target.size() - 3) != "LOG") {
        WriteTicketText(p, target);
    } else {
        WriteLogFile(p, target);
        p.store.ticketsChanged = ChangeMark::Saved;
    }
}

}  // namespace

int SaveTicketsDialog(Program& p, TicketAction from) {
    const bool fromSave = from == TicketAction::Save;
    std::string target = LogFileName(p, ".LOG");
    SaveBlock(p, 7, 16, 25, 78, p.saveBuffer);
    ClearBlock(p, 9, 36, 25, 78, p.scheme.screenAttr);
    DrawDialog(p, 7, 16, 50, 12, 9, "Want to save all Logged Tickets in:");
    if (!fromSave) PrintCentered(p, 16, "Answer YES to save all changes.");
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintAt(p, 11, 30, "File : " + target);
    FormatLongDate(p, SystemDateText(p));
    PrintAt(p, 12, 30, "Dated: " + p.longDate);

    DrawButton(p, kYesNo.Drawn(), p.scheme.windowBg);
    SetColor(p, p.scheme.inputFg + 16, 0);
    PrintAt(p, 14, 46, "Y");
    SetCursorVisible(p, false);
    if (fromSave) {
        SetColor(p, p.scheme.textFg, p.scheme.windowBg);
        PrintAt(p, 16, 19, "Save As:");
        DrawButtons(p, kFormatButtons, p.scheme.windowBg);
    }

    for (;;) {
        const int event = WaitForKeyOrClick(p);
        if (IsHelpRequest(p, event)) {
            ShowHelp(p, p.helpTopic);
            continue;
        }
        if (Presses(p, kNoButton, event)) break;
        if (fromSave) {
            const int format = PressedButton(p, kFormatButtons, event);
            if (format >= 0) {
                target = LogFileName(p, kFormatExtensions[format]);
                SetColor(p, p.scheme.textFg, p.scheme.windowBg);
                PrintAt(p, 11, 37, target);
                continue;
            }
        }
        if (event == 'Y' || event == 'y' || event == key::kEnter || IsClick(event)) {
            WriteTarget(p, target);
            break;
        }
        if (event == key::kEsc) break;
        PlaySound(p, 1);
    }
    RestoreBlock(p, 7, 16, 25, 78, p.saveBuffer);
    return p.keyEvent;
}

std::span<const Button> SaveDialogButtons() {
    static constexpr Button kAll[] = {kYesNo.Yes(), kYesNo.No(), kFormatButtons[0],
                                      kFormatButtons[1], kFormatButtons[2]};
    return kAll;
}
