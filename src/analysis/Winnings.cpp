/*
 * Runs the screen that checks the tickets of a LOG file against a draw. A loop moves between
 * steps: a file is chosen, the number fields are set up and shown or filled in, and the menu then
 * decides which step follows. The steps share the draw and the win rule in p.win, and the field
 * form, whose positions must be set up before numbers are shown or entered. Defining a win can
 * change the count of bonus numbers, so it leads back to the step that sets up the fields.
 */
#include "analysis/Winnings.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "analysis/CheckTickets.h"
#include "analysis/DrawHistoryScreen.h"
#include "core/Failures.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "help/Help.h"
#include "kit/Browse.h"
#include "kit/Button.h"
#include "kit/DateClock.h"
#include "kit/FieldEditor.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/LogFile.h"
#include "tickets/LogFileNameDialog.h"

namespace {

constexpr Button kNewFileButton{4, 5, 15, "New File"};
constexpr Button kHistoryButton{7, 5, 15, "History"};
constexpr Button kWinningNumbersButton{10, 5, 17, "Winning Numbers"};
constexpr Button kDefineWinButton{23, 5, 15, "Define A Win"};
constexpr Button kSpeedSearchButton{23, 24, 15, "Speed Search", " Ss"};
constexpr Button kCheckAllButton{23, 43, 15, "Check All"};
constexpr Button kQuitButton{23, 62, 15, "Quit", "\x1bQq"};

}  // namespace

namespace {

// Four digits in a fixed order, so that two rules can be compared as text: 3 matches, no bonus
// numbers and 3 for both bonus cases give "3033".
std::string WinRuleText(const WinningState& w) {
    return Digits(w.winMatches) + Digits(w.bonusCount) + Digits(w.winMatchesWithOneBonus) +
           Digits(w.winMatchesWithTwoBonus);
}

// Only the count is reset, which is enough to mark the results as gone; the records by ticket stay
// until the screen is left.
void DiscardCheckResults(Program& p) {
    p.win.winnerCount = 0;
}

// Box column of drawn number i (1 to pickSize) or bonus number i.
int NumberBoxColumn(int pickSize, int i) {
    // Seven boxes stand 5 columns apart, so the last starts at 54, as it does for Pick 6, and
    // stays clear of the first bonus box at 61. Smaller games are centered: Pick 3 gets 33, 39 and
    // 45.
    if (pickSize == 7) return 24 + (i - 1) * 5;
    if (pickSize == 6) return 24 + (i - 1) * 6;
    return 42 - 3 * pickSize + (i - 1) * 6;
}
int BonusBoxColumn(int i) {
    return 55 + 6 * i;
}

// Bonus fields follow the drawn numbers, in the same places as in winningNumbers: Pick 6 with 2
// bonus numbers has fields 1 to 8, the bonus ones being 7 and 8.
int NumberFieldCount(const Program& p) {
    return p.game().pickSize + p.win.bonusCount;
}

enum class Step { ChooseFile, NumberArea, Entry, Menu, Leave };

// Choosing the LOG file; false when the user leaves with Esc.
bool ChooseLogFile(Program& p) {
    const std::string& pick = p.settings.pickText;
    for (;;) {
        DrawDialog(p.kit, 3, 26, 30, 8, 4, "PICK " + pick);

        p.fileNameText = pick + "*.LOG";
        std::string name = UpperName(EnterLogFileName(p, 3, 2));
        // Tested before anything about the new file is stored, so Esc leaves logFileName as it
        // was.
        if (p.kit.keyEvent == key::kEsc) return false;

        std::string fileName = pick + "-" + name + ".LOG";
        GetFileInfo(p.kit, fileName, p.kit.fileInfo);
        p.fileNameText = fileName;
        p.win.logFileName = fileName;
        // A first entry of 0 is taken as no such file; after the message the loop draws the dialog
        // again.
        if (p.kit.fileInfo[0] == 0) {
            ClearBlock(p.kit, 4, 27, 9, 54, p.kit.scheme.windowAttr);
            SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
            PrintCentered(p.kit, 5, "File : " + fileName);
            PrintCentered(p.kit, 6, "Does Not Exist");
            SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
            PrintCentered(p.kit, 8, p.kit.continuePrompt);
            PlaySound(p.kit, SoundEffect::Refused);
            WaitForKeyOrClick(p.kit);
            continue;
        }

        ClearBlock(p.kit, 3, 22, 11, 60, p.kit.scheme.screenAttr);
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
        DrawBox(p.kit, 3, 24, 34, 4, 1, 0);
        PrintAt(p.kit, 4, 28, "File : " + fileName);
        // Has to come before the next line, which prints longDate.
        FormatLongDate(p.kit, "");
        PrintAt(p.kit, 5, 28, "Dated: " + p.kit.longDate);

        TicketStore& s = p.store;
        // Both names are compared in upper case, so a difference in case does not make the current
        // log look like another file.
        bool isCurrentLog = name == UpperName(p.settings.logBaseName);
        if (!isCurrentLog || s.loggedCount == 0) {
            // The store stops holding the current LOG file before it is
            // read, so a read that fails does not leave it taken for it.
            s.loggedCount = 0;
            LoadLogFile(p, fileName);
            // The store now holds a file as it was saved: a changed mark
            // left by discarded tickets no longer applies.
            s.ticketsChanged = ChangeMark::Saved;
            // For another file loggedCount stays 0. Choosing the current log afterwards therefore
            // reads it again instead of taking the other file's tickets for it.
            if (isCurrentLog) s.loggedCount = s.viewCount;
        } else {
            // No filter works on this screen: the whole log is checked, even
            // when a failure left the tickets screen's filtered view behind.
            p.filtered.length = 0;
            s.viewCount = s.loggedCount;
        }
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
        PrintCentered(p.kit, 14, std::string(30, ' '));
        return true;
    }
}

// One box and one two-column numeric field per drawn number, then the bonus
// numbers' boxes to the right.
void SetUpNumberFields(Program& p) {
    int pick = p.game().pickSize;
    FieldForm& f = p.kit.form;
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    for (int i = 1; i <= pick; ++i) {
        int col = NumberBoxColumn(pick, i);
        DrawBox(p.kit, 9, col, 4, 3, 1, 0);
        // The field lies inside its box: row 10 is the middle of rows 9 to 11, and two columns fit
        // between the borders.
        f.Set(i, 10, col + 1, 2, "N");
    }
    if (p.win.bonusCount > 0) {
        PrintAt(p.kit, 8, 60, p.win.bonusCount == 2 ? "Bonus Numbers" : "Bonus Number");
        for (int i = 1; i <= p.win.bonusCount; ++i) {
            DrawBox(p.kit, 9, BonusBoxColumn(i), 4, 3, 1, 0);
            f.Set(pick + i, 10, BonusBoxColumn(i) + 1, 2, "N");
        }
    }
    f.fieldCount = NumberFieldCount(p);
    f.currentField = 1;
}

void DrawQuitButton(Program& p) {
    DrawButton(p.kit, kQuitButton, p.kit.scheme.screenBg);
}

// The winning numbers may be any number up to 99, and repeat each other, so
// digit games may have draws such as 1, 1, 2.
FieldRules NumberRules(Program& p) {
    FieldRules rules;
    rules.smallestNumber = p.game().smallestNumber;
    rules.largestNumber = 99;
    rules.leftOnScreenBg = true;
    // Random numbers come from the same range that typed ones may have. The rules hold a reference
    // to p, so they must not outlive it.
    rules.randomNumber = [&p] { return p.RandomIn(p.game().smallestNumber, 99); };
    return rules;
}

void ShowEntryPrompt(Program& p) {
    DrawQuitButton(p);
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintCentered(p.kit, 13, "Please enter the Winning Pick " + p.settings.pickText + " numbers");
}

// Entry of the numbers into the fields as they stand, then the completeness
// test. A click off the fields and off Quit goes on with the entry.
void EnterNumbers(Program& p) {
    FieldForm& f = p.kit.form;
    // Set here as well because the menu can start the entry directly, without setting up the
    // fields again.
    f.fieldCount = NumberFieldCount(p);
    f.currentField = 1;
    f.pendingKey.clear();
    const FieldRules rules = NumberRules(p);
    for (;;) {
        const int event = EditFields(p.kit, f, rules);
        // Any event other than a click ends the entry. A click on Quit does too, but it only leads
        // on to the menu, not off the screen.
        if (!IsClick(event) || Presses(p.kit, kQuitButton, event)) break;
    }
    ClearBlock(p.kit, 13, 2, 14, 78, p.kit.scheme.screenAttr);
    WinningState& w = p.win;
    // One empty field is enough to make the draw incomplete. Its place in winningNumbers keeps the
    // earlier value, so the numbers may be used only while this flag is true.
    w.winningNumbersComplete = true;
    for (int k = 1; k <= f.fieldCount; ++k) {
        if (f.fieldText[k].empty())
            w.winningNumbersComplete = false;
        else
            w.winningNumbers[k] = FieldNumber(f.fieldText[k]);
    }
    if (w.winningNumbersComplete) ShowTickets(p);
}

// With complete numbers the fields show them and the tickets are shown;
// otherwise the fields start empty and the entry runs.
void ShowOrEnterNumbers(Program& p) {
    FieldForm& f = p.kit.form;
    WinningState& w = p.win;
    if (w.winningNumbersComplete) {
        SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
        for (int k = 1; k <= NumberFieldCount(p); ++k) {
            std::string text = Digits(w.winningNumbers[k]);
            // A single digit moves one column right so that it lines up with the units of
            // two-digit numbers.
            PrintAt(p.kit, 10, f.fieldCol[k] + (text.size() == 1 ? 1 : 0), text);
            // The fields get the text too, so a later entry starts from these numbers rather than
            // from empty fields.
            f.fieldText[k] = text;
        }
        ShowTickets(p);
        return;
    }
    for (auto& text : f.fieldText)
        text.clear();
    w.winningNumbers.fill(0);
    ShowEntryPrompt(p);
    EnterNumbers(p);
}

void DrawMenu(Program& p) {
    // Removes the search and check buttons of an earlier menu, which are not drawn again while the
    // numbers are incomplete.
    ClearBlock(p.kit, 23, 2, 24, 79, p.kit.scheme.screenAttr);
    int back = p.kit.scheme.screenBg;
    if (p.win.winningNumbersComplete) {
        DrawButton(p.kit, kSpeedSearchButton, back);
        DrawButton(p.kit, kCheckAllButton, back);
    } else {
        PlaySound(p.kit, SoundEffect::Refused);
        SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
        PrintCentered(p.kit, 13, "THE WINNING NUMBERS ARE NOT COMPLETE");
    }
    DrawButton(p.kit, kNewFileButton, back);
    DrawButton(p.kit, kHistoryButton, back);
    DrawButton(p.kit, kDefineWinButton, back);
    DrawQuitButton(p);
    DrawButton(p.kit, kWinningNumbersButton, back);
}

// The screen's menu: returns where the screen goes on.
Step RunWinningsMenu(Program& p) {
    // Drawn once per call: the cases that continue keep the menu as it stands, while those that
    // return Step::Menu have it drawn anew.
    DrawMenu(p);
    for (;;) {
        int ev = WaitForKeyOrClick(p.kit);
        bool click = IsClick(ev);
        bool complete = p.win.winningNumbersComplete;

        if (Presses(p.kit, kDefineWinButton, ev)) {
            DefineWin(p);
            return Step::NumberArea;
        }
        // Without complete numbers the button is not on the screen, so its keys and its place are
        // not taken as a press here and fall through to the tests below.
        if (complete && Presses(p.kit, kSpeedSearchButton, ev)) {
            SpeedSearch(p);
            return Step::Menu;
        }
        if (complete && Presses(p.kit, kCheckAllButton, ev)) {
            CheckAllTickets(p);
            return Step::Menu;
        }
        if (Presses(p.kit, kNewFileButton, ev)) {
            ClearBlock(p.kit, 3, 2, 24, 79, p.kit.scheme.screenAttr);
            p.kit.scroll.shown = false;
            DiscardCheckResults(p);
            return Step::ChooseFile;
        }
        if (Presses(p.kit, kHistoryButton, ev)) {
            if (RunDrawHistory(p) == HistoryExit::Back) continue;
            // A stored draw became the winning numbers: shown with the tickets.
            ClearBlock(p.kit, 7, 2, 24, 79, p.kit.scheme.screenAttr);
            p.kit.scroll.shown = false;
            DiscardCheckResults(p);
            return Step::NumberArea;
        }
        if (Presses(p.kit, kWinningNumbersButton, ev)) {
            // Two blocks rather than one, to spare the number boxes: they start at column 24 in
            // rows 9 to 11, and the entry goes on in them without drawing them again.
            ClearBlock(p.kit, 2, 2, 11, 23, p.kit.scheme.screenAttr);
            ClearBlock(p.kit, 12, 2, 24, 78, p.kit.scheme.screenAttr);
            p.kit.scroll.shown = false;
            DiscardCheckResults(p);
            ShowEntryPrompt(p);
            return Step::Entry;
        }
        if (Presses(p.kit, kQuitButton, ev)) return Step::Leave;
        // Comes after all buttons, so only a click that hit none of them, or a negative event,
        // reaches the browsing of tickets.
        if (ev < 0 || click) {
            BrowseTickets(
                p.kit, {p.store.viewCursor, p.store.viewCount}, [&p] { ShowJudgedTicket(p); },
                complete);
            continue;
        }
        PlaySound(p.kit, SoundEffect::Refused);
    }
}

// One answer of DEFINE A WIN: the value is shown at (row, col); a digit from
// lowest to highest sets it, Enter or a click keeps it. False on Esc.
bool AskWinValue(Program& p, int row, int col, int lowest, int highest, int& value) {
    for (;;) {
        SetColor(p.kit, p.kit.scheme.inputFg, 0);
        PrintAt(p.kit, row, col, Digits(value));
        p.kit.screen.cursorRow = row;
        p.kit.screen.cursorCol = col;
        SetCursorVisible(p.kit, true);
        int ev = WaitForKeyOrClick(p.kit);
        if (IsHelpRequest(p.kit, ev)) {
            ShowHelp(p, HelpTopic::Winnings);
            continue;
        }
        // Compares character codes, so both limits must be single digits. With 1 to 6, the key '4'
        // gives 4, while '0' and '7' are refused.
        if (ev >= '0' + lowest && ev <= '0' + highest) {
            value = ev - '0';
            return true;
        }
        if (ev == key::kEnter || IsClick(ev)) return true;
        if (ev == key::kEsc) return false;
        PlaySound(p.kit, SoundEffect::Refused);
    }
}

// "( 1, 2, 3, 4, 5, 6 )" for Pick 6.
std::string ChoiceList(int pickSize) {
    std::string list = "(";
    for (int i = 1; i <= pickSize; ++i) {
        // NumText brings the space before each number, so only the comma is added, and none after
        // the last.
        list += NumText(i);
        if (i < pickSize) list += ",";
    }
    return list + " )";
}

void ClearQuestion(Program& p) {
    ClearBlock(p.kit, 12, 18, 16, 62, p.kit.scheme.windowAttr);
}

// Asks the DEFINE A WIN questions; false when Esc ended them.
bool AskWinQuestions(Program& p) {
    WinningState& w = p.win;
    int pick = p.game().pickSize;
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 13, "How many bonus numbers are");
    PrintCentered(p.kit, 14, "used in the Pick " + p.settings.pickText + " lottery?");
    PrintCentered(p.kit, 16, "( 0, 1, 2 )");
    // Each answer goes straight into the working rule, so an Esc at a later question keeps those
    // already given.
    if (!AskWinValue(p, 14, 55, 0, 2, w.bonusCount)) return false;

    ClearQuestion(p);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 12, "How many winning numbers must a ticket");
    PrintCentered(p.kit, 13, "contain to win the smallest prize?");
    PrintCentered(p.kit, 15, ChoiceList(pick));
    if (w.bonusCount > 0) {
        SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
        PrintCentered(p.kit, 16, "( Not counting bonus numbers )");
    }
    if (!AskWinValue(p, 13, 59, 1, pick, w.winMatches)) return false;
    // With no bonus numbers in play both bonus cases follow the plain one: an answer of 4 makes
    // the rule "4044".
    if (w.bonusCount == 0) {
        w.winMatchesWithOneBonus = w.winMatches;
        w.winMatchesWithTwoBonus = w.winMatches;
        return true;
    }

    ClearQuestion(p);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 12, "If you match 1 bonus number, how many");
    PrintCentered(p.kit, 13, "other numbers must match for a win?");
    PrintCentered(p.kit, 15, ChoiceList(pick));
    if (!AskWinValue(p, 13, 59, 1, pick, w.winMatchesWithOneBonus)) return false;
    // The value for two bonus numbers is left as it was, though it remains part of the rule's
    // text.
    if (w.bonusCount == 1) return true;

    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    // Overprints the question from its digit on; "If you match" before it and the lines below
    // still hold.
    PrintAt(p.kit, 12, 35, "2 bonus numbers, how many");
    return AskWinValue(p, 13, 59, 1, pick, w.winMatchesWithTwoBonus);
}

}  // namespace

void DefineWin(Program& p) {
    ClearBlock(p.kit, 4, 2, 5, 20, p.kit.scheme.screenAttr);
    ClearBlock(p.kit, 7, 2, 24, 79, p.kit.scheme.screenAttr);
    p.kit.scroll.shown = false;
    DrawDialog(p.kit, 10, 17, 47, 8, 11, "DEFINE A WIN");

    // The result is not needed: after Esc the rule, with the answers given so far, is stored just
    // as after the last question.
    AskWinQuestions(p);

    // The questions switch the cursor on and leave it on, whichever way they end.
    SetCursorVisible(p.kit, false);
    int pick = p.game().pickSize;
    std::string rule = WinRuleText(p.win);
    p.settings.winRules[pick] = rule;
    // The rule already works for this run; the note appears only when it differs from the saved
    // one, so repeating the saved answers shows nothing.
    if (rule != p.settings.savedWinRules[pick]) {
        ClearBlock(p.kit, 11, 18, 16, 62, p.kit.scheme.windowAttr);
        ShowSaveThroughSetupNote(p, 12, "the WIN definition", p.kit.scheme.textFg,
                                 p.kit.scheme.titleFg);
    }
    ClearBlock(p.kit, 7, 2, 24, 79, p.kit.scheme.screenAttr);
}

void RunCheckWinnings(Program& p) {
    p.screenContext = ScreenContext::Winnings;
    p.helpTopic = HelpTopic::Winnings;
    DiscardCheckResults(p);
    ClearBlock(p.kit, 1, 1, 25, 80, p.kit.scheme.screenAttr);
    p.kit.scroll.shown = false;
    DrawTitleBar(p.kit, "C H E C K    W I N N I N G S");
    // Must precede the number fields, whose count depends on the bonus numbers of the rule.
    LoadWinRule(p);

    Step step = Step::ChooseFile;
    while (step != Step::Leave) {
        // Inside the loop, so a failure costs one step and not the screen. A step that throws
        // never assigns the next one, so the handler still finds in step the one that failed.
        try {
            switch (step) {
                case Step::ChooseFile:
                    step = ChooseLogFile(p) ? Step::NumberArea : Step::Leave;
                    break;
                case Step::NumberArea:
                    SetUpNumberFields(p);
                    ShowOrEnterNumbers(p);
                    step = Step::Menu;
                    break;
                case Step::Entry:
                    EnterNumbers(p);
                    step = Step::Menu;
                    break;
                case Step::Menu:
                    step = RunWinningsMenu(p);
                    break;
                case Step::Leave:
                    break;
            }
        } catch (const Failure& f) {
            // Throws BackToMainMenu when the program cannot go on here.
            HandleFailureHere(p, f);
            if (step == Step::ChooseFile) {
                // The file was not read: its tickets cannot be checked, so
                // the choice comes again.
                ClearBlock(p.kit, 3, 2, 24, 79, p.kit.scheme.screenAttr);
            } else {
                // The menu is drawn again and offers another file, new numbers or Quit; a failure
                // within the menu itself returns here too.
                step = Step::Menu;
            }
        }
    }

    // The records go when the screen is left, but the winning numbers stay for the next visit.
    std::fill(p.win.winnerRecords.begin(), p.win.winnerRecords.end(), 0);
    int pick = p.game().pickSize;
    // A rule that differs from the saved one, such as "4044" against "3033", makes Setup the next
    // context, where it can be saved.
    const bool ruleUnsaved = p.settings.winRules[pick] != p.settings.savedWinRules[pick];
    p.screenContext = ruleUnsaved ? ScreenContext::Setup : ScreenContext::Tickets;
}

std::span<const Button> WinningsButtons() {
    // Static, because the returned span only points at the array and is used after this call has
    // ended.
    static constexpr Button kAll[] = {kNewFileButton,   kHistoryButton,     kWinningNumbersButton,
                                      kDefineWinButton, kSpeedSearchButton, kCheckAllButton,
                                      kQuitButton};
    return kAll;
}
