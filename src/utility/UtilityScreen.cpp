/*
 * Runs a menu loop that changes settings of the shared Program in place and opens a dialog over
 * the menu for the two items that work on files. The item texts are rebuilt from the settings
 * before each run of the menu, so a toggle only has to change its setting. Both file items save
 * the cells under their dialog, let a name be picked from a list and act on it. Tickets read from
 * a text file reach the tickets screen through the store, the LOG base name and the change mark;
 * the return value says only where to go next. Each return leaves screenContext set for the
 * caller.
 */
#include "utility/UtilityScreen.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/Failures.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "core/TitleScreen.h"
#include "help/Help.h"
#include "kit/Button.h"
#include "kit/ColorScheme.h"
#include "kit/FieldEditor.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/ListPicker.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "utility/TextImport.h"

namespace {

// The numbers serve as indexes into the menu's item texts and are cast back from menuChoice, so
// they must stay in step with the order shown, counting from 1.
enum class UtilityItem {
    ChangeColors = 1,
    Sound = 2,
    Printer = 3,
    DeleteLogFile = 4,
    LoadTextFile = 5,
    Help = 6,
    Quit = 7,
};

// An enum class does not convert to int by itself, and the vector index and menuChoice need one.
int Item(UtilityItem i) {
    return static_cast<int>(i);
}

constexpr int kMenuTop = 14, kMenuLeft = 31, kMenuBottom = 24, kMenuRight = 49;
// The dialog of both file items, and the list beside it.
constexpr int kDialogTop = 16, kDialogLeft = 26, kDialogWidth = 30, kDialogHeight = 8;
// The rectangle that is saved and restored covers rows 16 to 25 and columns 26 to 57, two more
// each way than the 8 by 30 given to DrawDialog. Cells changed outside it do not come back when
// the dialog closes.
constexpr int kDialogBottom = 25, kDialogRight = 57;
constexpr int kListTop = 14, kListLeft = 52;
constexpr YesNoButton kDeleteAnswer{21, 36};

std::vector<std::string> MenuItems(const Program& p) {
    const Settings& s = p.settings;
    // One more than the last item, 8 entries in all, because slot 0 stays empty and the items
    // start at 1.
    std::vector<std::string> items(Item(UtilityItem::Quit) + 1);
    items[Item(UtilityItem::ChangeColors)] = "CHANGE COLORS";
    // The blank after ON keeps both texts at nine characters.
    items[Item(UtilityItem::Sound)] = std::string("SOUND ") + (s.soundOn != 0 ? "ON " : "OFF");
    // Only type 1 reads LINE; any other value reads LASER, and the toggle below takes any such
    // value back to 1.
    items[Item(UtilityItem::Printer)] =
        std::string(s.printerType == 1 ? "LINE" : "LASER") + " PRINTER";
    items[Item(UtilityItem::DeleteLogFile)] = "DELETE LOG FILE";
    items[Item(UtilityItem::LoadTextFile)] = "LOAD TEXT FILE";
    items[Item(UtilityItem::Help)] = "HELP (F1)";
    items[Item(UtilityItem::Quit)] = "QUIT UTILITY";
    return items;
}

// The dialog both file items open over the lower part of the menu; the
// clock line goes while it shows.
void OpenFileDialog(Program& p, CellBuffer& under, const std::string& title) {
    // Saving must come first: rows 24 and 25 belong to the rectangle, and clearing them earlier
    // would save blanks instead of the menu's last lines.
    SaveBlock(p.kit, kDialogTop, kDialogLeft, kDialogBottom, kDialogRight, under);
    ClearBlock(p.kit, 24, 2, 25, 78, p.kit.scheme.screenAttr);
    DrawDialog(p.kit, kDialogTop, kDialogLeft, kDialogWidth, kDialogHeight, 17, title);
}

void CloseFileDialog(Program& p, const CellBuffer& under) {
    RestoreBlock(p.kit, kDialogTop, kDialogLeft, kDialogBottom, kDialogRight, under);
}

void ClearDialogLines(Program& p, int top) {
    // Wipes from the given row down to 22 between the dialog's side borders and leaves the plain
    // text colours set. A caller that wants another colour must set it after this call.
    ClearBlock(p.kit, top, 27, 22, 54, p.kit.scheme.windowAttr);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
}

// Returns false when deleting failed and the program must go back to the
// title and main menu.
bool DeleteLogFile(Program& p) {
    CellBuffer under;
    OpenFileDialog(p, under, "DELETE LOG FILE");
    p.fileNameText = "*.LOG";
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    // Having nothing to delete is no failure: after the acknowledgement the result is true and the
    // menu goes on.
    if (CountFiles(p.kit, p.fileNameText) == 0) {
        PlaySound(p.kit, SoundEffect::Refused);
        PrintCentered(p.kit, 19, "No LOG Files to Delete");
        PrintCentered(p.kit, 21, p.kit.continuePrompt);
        WaitForKeyOrClick(p.kit);
        CloseFileDialog(p, under);
        return true;
    }
    PrintCentered(p.kit, 20, "Choose File from List");
    const PickResult pick = PickFromList(p.kit, kListTop, kListLeft, FileList(p.fileNameText));
    // A cancelled pick skips to the common close below, as does any answer but Yes.
    if (pick.chosen) {
        p.fileNameText = pick.name;
        ClearDialogLines(p, 19);
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.alertBg);
        PrintCentered(p.kit, 19, " Delete: " + pick.name + " ");
        if (AskYesNo(p.kit, kDeleteAnswer, p.kit.scheme.windowBg) == Answer::Yes) {
            try {
                p.os.files.DeleteFile(pick.name);
            } catch (const Failure& f) {
                // The dialog is not closed on this path, since the false result makes the caller
                // leave for the title at once.
                HandleFailure(p, f);
                return false;
            }
        }
    }
    CloseFileDialog(p, under);
    return true;
}

// The count and the file the tickets came from, above the name field.
void ShowTicketsFound(Program& p, int count, const std::string& fileName) {
    const std::string& pick = p.settings.pickText;
    ClearDialogLines(p, 18);
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 19, NumText(count) + " Pick " + pick + " Tickets Found");
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 20, "in file: " + fileName);
    // The prompt fills columns 28 to 45, just left of the name field at column 47 of the same row.
    PrintAt(p.kit, 22, 28, "Enter New FileName");
}

// Asks for the base name of the new LOG file until one is typed whose LOG
// file does not exist yet; empty after Esc.
std::string AskNewLogName(Program& p, int count, const std::string& fileName) {
    ShowTicketsFound(p, count, fileName);
    for (;;) {
        // The form belongs to the kit and not to this function, so its single field is set up
        // afresh on each round.
        p.kit.form.fieldCount = 1;
        p.kit.form.currentField = 1;
        p.kit.form.Set(1, 22, 47, 6, "AN");
        const int event = EditFields(p.kit, p.kit.form, FieldRules{});
        if (event == key::kEsc) return {};
        const std::string name = UpperName(p.kit.form.fieldText[1]);
        if (event != key::kEnter) continue;
        // An empty result is the sign for Esc, so an empty name must never be returned after
        // Enter.
        if (name.empty()) {
            PlaySound(p.kit, SoundEffect::Refused);
            continue;
        }
        // With pickText "6" and TIX typed this is 6-TIX.LOG. The full name is only for the check;
        // the caller gets TIX alone.
        const std::string logName = p.settings.pickText + "-" + name + ".LOG";
        // The info starts zeroed, and a first element of 0 after the call is taken to mean that no
        // such file exists.
        FileInfo info{};
        GetFileInfo(p.kit, logName, info);
        if (info[0] == 0) return name;
        PlaySound(p.kit, SoundEffect::Refused);
        ClearDialogLines(p, 18);
        SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
        PrintCentered(p.kit, 19, "File: " + logName);
        PrintCentered(p.kit, 20, "Already Exists");
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
        PrintCentered(p.kit, 22, p.kit.continuePrompt);
        WaitForKeyOrClick(p.kit);
        // The message has overwritten the count, the source file and the prompt, so they are drawn
        // again before the next try.
        ShowTicketsFound(p, count, fileName);
    }
}

// Returns true when the tickets read are to be opened on the tickets screen.
bool LoadTextFile(Program& p) {
    TicketStore& s = p.store;
    const std::string& pick = p.settings.pickText;
    CellBuffer under;
    OpenFileDialog(p, under, "LOAD PICK " + pick + " TEXT FILE");
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 20, "Choose File from List");
    // With nothing to list the picker cancels at once.
    p.fileNameText = "*.*";
    const PickResult picked = PickFromList(p.kit, kListTop, kListLeft, FileList(p.fileNameText));
    if (!picked.chosen) {
        CloseFileDialog(p, under);
        return false;
    }
    const std::string& name = picked.name;
    p.fileNameText = name;

    // The store is emptied for the file's tickets; it holds nothing of any
    // LOG file now, so the tickets screen reads its LOG file again unless
    // tickets are read here.
    s.loggedCount = 0;
    s.viewCount = 0;
    s.ticketsChanged = ChangeMark::Saved;
    ClearDialogLines(p, 19);
    PrintCentered(p.kit, 19, "Loading: " + name);
    PrintCentered(p.kit, 22, "One Moment Please");
    // Reading starts without waiting for a key, so the message is presented explicitly beforehand.
    PresentScreen(p.kit);
    try {
        // The count is assigned only when the whole read succeeds. After a Failure it is still 0,
        // and if the handler returns, the flow continues with the "No Pick" message.
        s.viewCount = ReadTicketText(p, name);
    } catch (const Failure& f) {
        HandleTextImportFailure(p, f);
    }

    const int count = s.viewCount;
    ClearDialogLines(p, 19);
    if (count == 0) {
        PlaySound(p.kit, SoundEffect::Refused);
        SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
        PrintCentered(p.kit, 19, "No Pick " + pick + " Tickets Found");
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
        PrintCentered(p.kit, 20, "in file: " + name);
        PrintCentered(p.kit, 22, p.kit.continuePrompt);
        WaitForKeyOrClick(p.kit);
        CloseFileDialog(p, under);
        return false;
    }
    PlaySound(p.kit, SoundEffect::Attention);
    const std::string base = AskNewLogName(p, count, name);
    if (base.empty()) {
        // Giving up at the name leaves loggedCount at 0 too, so the store counts as empty although
        // the table was filled.
        s.viewCount = 0;
        CloseFileDialog(p, under);
        return false;
    }
    p.settings.logBaseName = base;
    // Only once a free name is settled do the tickets count as logged; together with the mark this
    // tells the tickets screen where they came from.
    s.loggedCount = count;
    s.ticketsChanged = ChangeMark::ReadFromText;
    p.screenContext = ScreenContext::Tickets;
    return true;
}

// QUIT UTILITY: the note about SETUP when the options differ from the
// settings file's, which leaves SETUP highlighted.
void LeaveUtility(Program& p) {
    p.screenContext = ScreenContext::Tickets;
    // The options line is composed from the current settings and compared as text, so switching an
    // option and switching it back brings no note.
    if (FormatOptionsLine(p) != p.settings.savedLines[3]) {
        ClearBlock(p.kit, 14, 1, 25, 80, p.kit.scheme.screenAttr);
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
        DrawBox(p.kit, 15, 17, 47, 8, 2, 1);
        ShowSaveThroughSetupNote(p, 17, "UTILITY settings", p.kit.scheme.titleFg,
                                 p.kit.scheme.textFg);
        p.screenContext = ScreenContext::Setup;
    }
    ClearBlock(p.kit, 14, 1, 25, 80, p.kit.scheme.screenAttr);
}

}  // namespace

UtilityExit UtilityScreen(Program& p) {
    p.screenContext = ScreenContext::Utility;
    p.helpTopic = HelpTopic::Utility;
    ClearBlock(p.kit, 16, 2, 25, 78, p.kit.scheme.screenAttr);
    Menu menu{.top = kMenuTop,
              .left = kMenuLeft,
              .bottom = kMenuBottom,
              .right = kMenuRight,
              .title = "U T I L I T Y",
              .menuItems = MenuItems(p),
              .menuChoice = Item(UtilityItem::ChangeColors)};
    // The menu object lives outside the loop, so its choice carries over from one round to the
    // next.
    for (;;) {
        menu.menuItems = MenuItems(p);
        const int event = RunMenu(p.kit, menu);
        // F1 means help whichever item is highlighted.
        const UtilityItem choice =
            event == key::kF1 ? UtilityItem::Help : static_cast<UtilityItem>(menu.menuChoice);
        switch (choice) {
            case UtilityItem::ChangeColors:
                ToggleColorScheme(p.kit);
                DrawTitleScreen(p);
                // DrawTitleScreen repaints the screen in the new colours, so the menu has to be
                // drawn again on top.
                menu.menuNeedsDrawing = true;
                break;
            case UtilityItem::Sound:
                if (p.settings.soundOn != 0) {
                    p.settings.soundOn = 0;
                } else {
                    // The setting goes on before the sound is played, which lets the user hear the
                    // result; switching off stays silent.
                    p.settings.soundOn = 1;
                    PlaySound(p.kit, SoundEffect::Attention);
                }
                break;
            case UtilityItem::Printer:
                p.settings.printerType = p.settings.printerType == 1 ? 2 : 1;
                break;
            case UtilityItem::DeleteLogFile:
                if (!DeleteLogFile(p)) {
                    p.screenContext = ScreenContext::Tickets;
                    return UtilityExit::Title;
                }
                break;
            case UtilityItem::LoadTextFile:
                // False covers a cancel and a file without tickets alike, and both stay in this
                // menu.
                if (LoadTextFile(p)) return UtilityExit::TicketsScreen;
                break;
            case UtilityItem::Help:
                ShowHelp(p, HelpTopic::Utility);
                break;
            case UtilityItem::Quit:
                LeaveUtility(p);
                return UtilityExit::MainMenu;
        }
    }
}
