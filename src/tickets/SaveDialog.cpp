/*
 * Asks whether the logged tickets are to be saved, for Save Tickets and for Quit, and writes them
 * on Yes. SaveTicketsDialog keeps the screen in the shared p.kit.saveBuffer, draws the question,
 * lets a format button swap the target name and hands the last name to WriteTarget. The screen is
 * put back after the write returns; when the write throws, TicketsScreenLoop puts the buffer back
 * instead, so nothing may reuse that buffer in between.
 */
#include "tickets/SaveDialog.h"

#include <string>

#include "core/Program.h"
#include "help/Help.h"
#include "kit/Button.h"
#include "kit/DateClock.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/LogFile.h"
#include "tickets/TicketPanel.h"

namespace {

constexpr YesNoButton kYesNo{14, 35};
constexpr Button kFormatButtons[] = {
    {16, 29, 9, "Backup"},
    {16, 41, 9, "Text"},
    {16, 53, 9, "Log"},
};
// Runs parallel to kFormatButtons: the index of the pressed button picks the extension, so index
// 1, Text, gives .TXT.
constexpr const char* kFormatExtensions[] = {".BAK", ".TXT", ".LOG"};

// Writes the target; only a LOG file clears the changed mark, a backup or a
// text copy leaves it so Quit still asks.
void WriteTarget(Program& p, const std::string& target) {
    ClearBlock(p.kit, 14, 18, 17, 62, p.kit.scheme.windowAttr);
    ShowBusyNotice(p.kit, 15, "Saving Logged Tickets", true);
    // The size is tested first because size() - 3 would wrap round for a shorter name and substr
    // would throw.
    if (target.size() < 3 || target.substr(target.size() - 3) != "LOG") {
        WriteTicketText(p, target);
    } else {
        WriteLogFile(p, target);
        // Set after WriteLogFile returns, so a write that throws leaves the mark as it was.
        p.store.ticketsChanged = ChangeMark::Saved;
    }
}

}  // namespace

int SaveTicketsDialog(Program& p, TicketAction from) {
    const bool fromSave = from == TicketAction::Save;
    std::string target = LogFileName(p, ".LOG");
    SaveBlock(p.kit, kSaveDialogArea, p.kit.saveBuffer);
    ClearBlock(p.kit, kTicketMenuArea, p.kit.scheme.screenAttr);
    DrawDialog(p.kit, kSaveDialogArea.top, kSaveDialogArea.left, 50, 12, 9,
               "Want to save all Logged Tickets in:");
    if (!fromSave) PrintCentered(p.kit, 16, "Answer YES to save all changes.");
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 11, 30, "File : " + target);
    FormatLongDate(p.kit, SystemDateText(p.kit));
    PrintAt(p.kit, 12, 30, "Dated: " + p.kit.longDate);

    DrawButton(p.kit, kYesNo.Drawn(), p.kit.scheme.windowBg);
    SetColor(p.kit, p.kit.scheme.inputFg + 16, 0);
    PrintAt(p.kit, 14, 46, "Y");
    SetCursorVisible(p.kit, false);
    if (fromSave) {
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
        PrintAt(p.kit, 16, 19, "Save As:");
        DrawButtons(p.kit, kFormatButtons, p.kit.scheme.windowBg);
    }

    // Yes is also Enter and any click that presses no other button; a format
    // button changes the file the tickets go to and the question goes on.
    const Answer answer = AskYesNo(
        p.kit, kYesNo, p.kit.scheme.windowBg,
        {.onEnter = Answer::Yes,
         .drawn = true,
         .otherEvent = [&](int event) -> std::optional<Answer> {
             // From Quit the format buttons are not drawn; -1 keeps a click at their places from
             // changing the target.
             const int format = fromSave ? PressedButton(p.kit, kFormatButtons, event) : -1;
             if (format >= 0) {
                 target = LogFileName(p, kFormatExtensions[format]);
                 SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
                 // Column 37 is column 30 plus the 7 characters of "File : ".
                 PrintAt(p.kit, 11, 37, target);
                 return std::nullopt;
             }
             if (IsClick(event)) return Answer::Yes;
             PlaySound(p.kit, SoundEffect::Refused);
             return std::nullopt;
         }});
    if (answer == Answer::Yes) WriteTarget(p, target);
    RestoreBlock(p.kit, kSaveDialogArea, p.kit.saveBuffer);
    return p.kit.keyEvent;
}

std::span<const Button> SaveDialogButtons() {
    // Static, because the returned span only points at the array and must outlive the call.
    static constexpr Button kAll[] = {kYesNo.Yes(), kYesNo.No(), kFormatButtons[0],
                                      kFormatButtons[1], kFormatButtons[2]};
    return kAll;
}
