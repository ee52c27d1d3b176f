#include "core/SetupScreen.h"

#include <iterator>
#include <string>

#include "core/Program.h"
#include "core/Settings.h"
#include "help/Help.h"
#include "kit/Button.h"
#include "kit/FieldEditor.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "platform/FilePattern.h"
#include "tickets/LogFile.h"
#include "tickets/LogFileNameDialog.h"

namespace {

// The part of the screen the setup screen draws over, given back on leaving.
constexpr int kSavedTop = 11, kSavedLeft = 10, kSavedBottom = 24, kSavedRight = 70;

// The name step offers every LOG file; picking one also picks its game.
constexpr const char* kAnyLogFile = "*.LOG";

// The game step's buttons: the pick sizes 3 to 7, pressed by their digit.
constexpr Button kPickButtons[] = {
    {20, 29, 3, "3"}, {20, 34, 3, "4"}, {20, 39, 3, "5"}, {20, 44, 3, "6"}, {20, 49, 3, "7"},
};
constexpr int kSmallestPick = 3;
// Where a click on row 20 chooses a pick size: the buttons, and for 7 the
// cell after it too.
struct ClickSpan {
    int first, last;
};
constexpr ClickSpan kPickClicks[] = {{29, 31}, {34, 36}, {39, 41}, {44, 46}, {49, 52}};
constexpr int kPickRow = 20;

// The save question's answer; No is the default.
constexpr YesNoButton kSaveAnswer{21, 35};

// How a step ended: go on to the next one, or leave the screen unsaved.
enum class StepEnd { Next, Leave };

// A digit of a win rule by its 1-based place; anything but a digit counts 0.
int RuleDigit(const std::string& rule, size_t place) {
    if (place > rule.size()) return 0;
    const char c = rule[place - 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// The largest number a pick size proposes when the game changes to it.
int DefaultLargestNumber(int pickSize) {
    if (pickSize <= 4) return 9;
    return pickSize == 5 ? 39 : 49;
}

// Games up to 9 run from 0, all others from 1.
int SmallestFor(int largestNumber) {
    return largestNumber > 9 ? 1 : 0;
}

bool Found(const Program& p) {
    return p.settings.settingsFileState == SettingsFileState::Found;
}

// Once VARNEK.SET could not be written, insisting on a save would keep the
// player on this screen for good: Esc then leaves from every step.
bool SaveHasFailed(const Program& p) {
    return p.settings.saveFailed;
}

// The pick size a key or a click chooses, or 0.
int ChosenPick(const Program& p, int event) {
    if (IsClick(event)) {
        if (p.kit.mouseRow != kPickRow) return 0;
        for (size_t i = 0; i < std::size(kPickClicks); ++i)
            if (p.kit.mouseCol >= kPickClicks[i].first && p.kit.mouseCol <= kPickClicks[i].last)
                return kSmallestPick + static_cast<int>(i);
        return 0;
    }
    const int button = PressedButton(p.kit, kPickButtons, event);
    return button >= 0 ? kSmallestPick + button : 0;
}

// The dialog's inside under the title, for the next step's texts.
void ClearStepArea(Program& p) {
    ClearBlock(p.kit, 17, 27, 21, 54, p.kit.scheme.windowAttr);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
}

// The LOG base name, typed or taken from a picked LOG file.
StepEnd NameStep(Program& p) {
    for (;;) {
        p.fileNameText = kAnyLogFile;
        const std::string name = EnterLogFileName(p, 15, 14);
        if (p.kit.keyEvent != key::kEsc) {
            p.settings.logBaseName = UpperName(name);
            return StepEnd::Next;
        }
        if (Found(p) || SaveHasFailed(p)) return StepEnd::Leave;
        PlaySound(p.kit, SoundEffect::Refused);
    }
}

// The pick size, by its digit or button; Enter keeps the current one.
StepEnd GameStep(Program& p) {
    ClearStepArea(p);
    PrintCentered(p.kit, 17, "Choose a Lottery Game");
    PrintAt(p.kit, 18, 37, "Pick?");
    DrawButtons(p.kit, kPickButtons, p.kit.scheme.windowBg);
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 18, 43, p.settings.pickText);

    int chosen = p.settings.game.pickSize;
    for (;;) {
        PrintAt(p.kit, 18, 43, "");
        SetCursorVisible(p.kit, true);
        const int event = WaitForKeyOrClick(p.kit);
        SetCursorVisible(p.kit, false);
        if (IsHelpRequest(p.kit, event)) {
            ShowHelp(p, p.helpTopic);
            continue;
        }
        if (const int pick = ChosenPick(p, event); pick != 0) {
            chosen = pick;
            break;
        }
        if (event == key::kEnter || IsClick(event)) break;
        // Only a first run has no settings to go back to here.
        if (event == key::kEsc &&
            (p.settings.settingsFileState != SettingsFileState::Missing || SaveHasFailed(p)))
            return StepEnd::Leave;
        PlaySound(p.kit, SoundEffect::Refused);
    }
    p.settings.game.pickSize = chosen;
    UpdateGameTexts(p.settings);
    return StepEnd::Next;
}

// Another pick size starts from its own default game: what was drawn or
// wheeled for the old one no longer fits.
void GameChanged(Program& p) {
    GameDefinition& g = p.settings.game;
    p.win.winningNumbersComplete = false;
    // The wheel list of the old pick size must be read again for the new one;
    // there is no wheel list to mark yet.
    g.largestNumber = DefaultLargestNumber(g.pickSize);
    // The smallest number follows at once, so a game left here by Esc is
    // still a whole game (0 to 9, or from 1).
    g.smallestNumber = SmallestFor(g.largestNumber);
    UpdateGameTexts(p.settings);
}

// The largest number, 9 to 99.
StepEnd LargestNumberStep(Program& p, int largestAtEntry) {
    Settings& s = p.settings;
    ClearStepArea(p);
    PrintCentered(p.kit, 18, "Enter the largest possible");
    PrintAt(p.kit, 19, 33, "PICK " + s.pickText + " number ");
    PrintCentered(p.kit, 21, "( 9 to 99 )");

    int value = 0;
    for (;;) {
        p.kit.form.fieldCount = 1;
        p.kit.form.currentField = 1;
        p.kit.form.Set(1, 19, 47, 2, "N", s.largestText);
        int event = EditFields(p.kit, p.kit.form, FieldRules{});
        if (IsClick(event)) event = key::kEnter;
        if (event == key::kEnter) {
            value = FieldNumber(p.kit.form.fieldText[1]);
            if (value >= 9 && value <= 99) break;
        } else if (event == key::kEsc && (Found(p) || SaveHasFailed(p))) {
            return StepEnd::Leave;
        }
        PlaySound(p.kit, SoundEffect::Refused);
    }
    s.game.largestNumber = value;
    s.game.smallestNumber = SmallestFor(value);
    UpdateGameTexts(s);
    // Marks of numbers the new game may not have are dropped with the filter.
    if (value != largestAtEntry) {
        p.filter.markedCount = 0;
        p.filter.marked = {};
        p.filter.active = false;
    }
    return StepEnd::Next;
}

// "Match 4 of 6 (No bonus numbers)" and, for games with bonus numbers, the
// matches that win with them: "3 of 6 (1 bonus), 2 of 6 (2 bonus)".
void ShowWinRule(Program& p) {
    const Settings& s = p.settings;
    const std::string& rule = s.winRules[s.game.pickSize];
    const std::string of = " of " + s.pickText;
    PrintAt(p.kit, 16, 21, "Match " + Digits(RuleDigit(rule, 1)) + of + " (No bonus numbers)");
    const int bonusCount = RuleDigit(rule, 2);
    if (bonusCount == 0) return;
    std::string withBonus = Digits(RuleDigit(rule, 3)) + of + " (1 bonus)";
    if (bonusCount == 2) withBonus += ", " + Digits(RuleDigit(rule, 4)) + of + " (2 bonus)";
    PrintAt(p.kit, 17, 21, withBonus);
}

void ShowCurrentSetup(Program& p) {
    const Settings& s = p.settings;
    DrawDialog(p.kit, 11, 13, 56, 13, 12, "THIS IS THE CURRENT SETUP");
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    const std::string gap(33, ' ');
    PrintAt(p.kit, 14, 15, "FILE:" + gap + "COLOR  :");
    PrintAt(p.kit, 15, 15, "GAME:" + gap + "SOUND  :");
    PrintAt(p.kit, 16, 15, "WIN :" + gap + "PRINTER:");

    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 14, 21, LogFileName(p, ".LOG"));
    PrintAt(p.kit, 15, 21,
            "Pick " + s.pickText + " (" + Digits(s.game.smallestNumber) + " to " + s.largestText +
                ") " + (IsUnsortedGame(s.game) ? "Un" : "") + "Sorted");
    ShowWinRule(p);
    PrintAt(p.kit, 14, 62, p.kit.scheme.colorDisplay != 0 ? "YES" : "NO");
    PrintAt(p.kit, 15, 62, s.soundOn != 0 ? "ON" : "OFF");
    PrintAt(p.kit, 16, 62, s.printerType == 1 ? "LINE" : "LASER");
}

// Whether the setup differs from what VARNEK.SET holds.
bool SetupChanged(const Program& p) {
    const Settings& s = p.settings;
    for (int pick = 3; pick <= 7; ++pick)
        if (s.winRules[pick] != s.savedWinRules[pick]) return true;
    return s.logBaseName != s.savedLines[1] || FormatGameLine(p) != s.savedLines[2] ||
           FormatOptionsLine(p) != s.savedLines[3];
}

// Asks to save a changed setup; without a settings file any key saves.
void SaveStep(Program& p) {
    const bool mustSave = !Found(p);
    const bool changed = SetupChanged(p);
    if (!mustSave && changed) {
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
        PrintCentered(p.kit, 19, "Want to save these settings in the SETUP file?");
        // No is the default: Enter, Esc and any other click answer it too.
        const Answer answer = AskYesNo(p.kit, kSaveAnswer, p.kit.scheme.windowBg,
                                       {.onEnter = Answer::No,
                                        .defaultLetter = 'N',
                                        .otherEvent = [&p](int event) -> std::optional<Answer> {
                                            if (IsClick(event)) return Answer::No;
                                            PlaySound(p.kit, SoundEffect::Refused);
                                            return std::nullopt;
                                        }});
        if (answer == Answer::Yes) SaveSettings(p);
        return;
    }
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 20, p.kit.continuePrompt);
    for (;;) {
        const int event = WaitForKeyOrClick(p.kit);
        if (IsHelpRequest(p.kit, event)) {
            ShowHelp(p, p.helpTopic);
            continue;
        }
        // After a failed save Esc gives up saving; any other key tries again.
        if (mustSave && event == key::kEsc && SaveHasFailed(p)) return;
        if (mustSave) SaveSettings(p);
        return;
    }
}

// The steps in order; the first that ends in Leave leaves unsaved.
void RunSteps(Program& p, const GameDefinition& atEntry) {
    if (NameStep(p) == StepEnd::Leave) return;
    // A picked LOG file has given the pick size already.
    if (p.fileNameText == kAnyLogFile && GameStep(p) == StepEnd::Leave) return;
    if (p.settings.game.pickSize != atEntry.pickSize) GameChanged(p);
    if (LargestNumberStep(p, atEntry.largestNumber) == StepEnd::Leave) return;
    ShowCurrentSetup(p);
    SaveStep(p);
}

}  // namespace

void SetupScreen(Program& p) {
    p.screenContext = ScreenContext::Setup;
    p.helpTopic = HelpTopic::Setup;
    // Tickets of the old game must never show under the new game's name.
    TicketStore& store = p.store;
    store.loggedCount = 0;
    store.viewCount = 0;
    store.ticketsChanged = ChangeMark::Saved;
    const GameDefinition atEntry = p.settings.game;

    CellBuffer under;
    SaveBlock(p.kit, kSavedTop, kSavedLeft, kSavedBottom, kSavedRight, under);
    ClearBlock(p.kit, 14, 1, 25, 80, p.kit.scheme.screenAttr);
    DrawDialog(p.kit, 15, 26, 30, 8, 16, "S E T U P");

    RunSteps(p, atEntry);

    RestoreBlock(p.kit, kSavedTop, kSavedLeft, kSavedBottom, kSavedRight, under);
    p.screenContext = ScreenContext::Tickets;
}

std::span<const Button> SetupScreenButtons() {
    return kPickButtons;
}
