/*
 * Runs the draw history screen: the stored draws of the current game are listed newest first, and
 * one of them can be used, removed or, like new ones, checked and counted. RunDrawHistory loads
 * the file into a HistoryView, then loops: it draws the screen, waits for a key or click, and
 * passes a pressed button to its action. The actions share that view and leave their outcome in
 * its message, which the next full draw shows. A change is made in memory, written by Save, and
 * read back by Reload, because the list order holds indices that go stale once the lines change.
 * Failures thrown by an action are told to the user and the screen goes on.
 */
#include "analysis/DrawHistoryScreen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CheckTickets.h"
#include "analysis/DrawHistory.h"
#include "analysis/DrawImport.h"
#include "analysis/DrawOdds.h"
#include "analysis/Draws.h"
#include "analysis/PossibleDraws.h"
#include "core/Failures.h"
#include "core/Program.h"
#include "help/Help.h"
#include "kit/Button.h"
#include "kit/FieldEditor.h"
#include "kit/FormatUsing.h"
#include "kit/Keys.h"
#include "kit/ListPicker.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "printing/DrawReports.h"

namespace {

// The list box: its rows 5 to 16 hold the draws.
constexpr int kBoxTop = 4, kBoxLeft = 8, kBoxWidth = 66, kBoxHeight = 14;
constexpr int kFirstListRow = kBoxTop + 1;
// The box's top and bottom edges take two of its 14 rows, which leaves 12 draws on a page. Paging
// and scrolling both count with this number.
constexpr int kListRows = kBoxHeight - 2;
constexpr int kListCol = kBoxLeft + 3;
constexpr int kMessageRow = 18;

constexpr Button kUseButton{20, 5, 15, "Use"};
constexpr Button kAddButton{20, 24, 15, "Add"};
constexpr Button kRemoveButton{20, 43, 15, "Remove"};
constexpr Button kImportButton{20, 62, 15, "Import"};
constexpr Button kCheckEveryDrawButton{22, 3, 18, "Check Every Draw"};
constexpr Button kNumberStatisticsButton{22, 23, 19, "Number Statistics"};
constexpr Button kEveryPossibleDrawButton{22, 44, 21, "Every Possible Draw"};
// The string holds Esc, Q and q. The hex escape ends before the Q, since Q is not a hex digit.
constexpr Button kQuitButton{22, 67, 10, "Quit", "\x1bQq"};

// One table draws the buttons and says which one a key or click pressed.
enum class Action {
    // The values count from 0 in the order of kButtons, because RunDrawHistory casts the index of
    // the pressed button straight to an Action. A new button needs its place in both lists.
    Use,
    Add,
    Remove,
    Import,
    CheckEveryDraw,
    NumberStatistics,
    EveryPossibleDraw,
    Quit
};
constexpr std::array kButtons{kUseButton,
                              kAddButton,
                              kRemoveButton,
                              kImportButton,
                              kCheckEveryDrawButton,
                              kNumberStatisticsButton,
                              kEveryPossibleDrawButton,
                              kQuitButton};

// The screen's draws file as it stands on disk, and the chosen draw.
struct HistoryView {
    DrawsFile file;
    bool readable = true;    // false: the file could not be read, so it is never written
    // Goes stale as soon as file.lines changes, so Reload builds it again together with the file.
    std::vector<int> order;  // indices into file.lines, newest first
    int cursor = 0;          // into order
    int top = 0;             // the first draw of order shown
    // Set by an action, shown by the next DrawScreen and cleared right after that.
    std::string message;     // the message row
};

const ColorScheme& Colors(Program& p) {
    return p.kit.scheme;
}

// The draws file's failures are told as the disk's (write protected, full,
// not ready) and the screen goes on; the handler would take any other
// failure of a .TXT file for a spoilt LOG file and leave for the main menu.
void HandleDrawsFailure(Program& p, const Failure& f, const std::string& fileName) {
    // A copy is changed, so the caller's failure keeps its own number and name.
    Failure told = f;
    if (told.fileName.empty()) told.fileName = fileName;
    const int n = told.number;
    // These numbers already describe the disk or the printer and pass unchanged. Any other number
    // becomes "disk not ready" below, so the handler never sees one it would take for a LOG file's
    // fault.
    const bool toldAsItIs = n == failure::kDiskFull || n == failure::kTooManyFiles ||
                            n == failure::kPermissionDenied || n == failure::kDiskNotReady ||
                            IsPrinterFailure(n);
    if (!toldAsItIs) told.number = failure::kDiskNotReady;
    HandleFailure(p, told);
}

// Reads the file again; after a failed save the memory still holds what
// was not written, so the list always shows the disk.
void Reload(Program& p, HistoryView& v) {
    try {
        // If this throws, v.file keeps its old contents until the catch block replaces them.
        v.file = LoadDrawsFile(p.os.files, p.game());
        v.readable = true;
    } catch (const Failure& f) {
        // An empty file takes the place of the unreadable one. Its game and name are still filled
        // in, because the count line, the messages and later calls use them.
        v.file = DrawsFile{};
        v.file.game = p.game();
        v.file.fileName = DrawsFileName(p.game());
        // From here on Writable refuses Add, Remove and Import, until a later Reload succeeds.
        v.readable = false;
        HandleDrawsFailure(p, f, v.file.fileName);
        v.message = v.file.fileName + " could not be read";
    }
    v.order = DrawsNewestFirst(v.file);
    const int count = static_cast<int>(v.order.size());
    // Keeps the choice inside a list that may have become shorter: with five draws and the last
    // one removed, cursor 4 becomes 3. The inner max keeps the range valid for an empty list,
    // where count - 1 would be -1.
    v.cursor = std::clamp(v.cursor, 0, std::max(0, count - 1));
    // Scrolls no further than needed to keep the choice in view. With cursor 20 and 12 rows, top
    // may lie from 9 to 20, and a top already in that range stays as it is.
    v.top = std::clamp(v.top, std::max(0, v.cursor - kListRows + 1), v.cursor);
}

// "2026-12-19    3 15 22 31 40 44   + 7"
std::string ListLine(const Draw& d) {
    // The ten characters of the date and these two spaces make a prefix of 12. The dialogs cut it
    // off with substr(12) to show the numbers alone, so a change here must be made there too.
    std::string line = IsoDate(d.date) + "  ";
    // Each number is set two wide, so the columns line up from one draw to the next.
    for (int i = 0; i < d.drawnCount; ++i)
        line += " " + FormatUsing(NumberText(d.drawn[i]), "##");
    if (d.bonusCount > 0) line += "  +";
    for (int i = 0; i < d.bonusCount; ++i)
        line += " " + FormatUsing(NumberText(d.bonus[i]), "##");
    return line;
}

// The draw count and the unreadable lines are counted apart, and the second part appears only when
// there are such lines, for example "1 Draw Stored" alone.
std::string CountLine(const HistoryView& v) {
    std::string line = v.file.fileName + "   " + Digits(v.file.drawCount) +
                       (v.file.drawCount == 1 ? " Draw" : " Draws") + " Stored";
    if (v.file.unreadableCount > 0)
        line += "   " + Digits(v.file.unreadableCount) +
                (v.file.unreadableCount == 1 ? " Unreadable Line" : " Unreadable Lines") + " Kept";
    return line;
}

void DrawList(Program& p, const HistoryView& v) {
    const ColorScheme& c = Colors(p);
    // Clears columns 9 to 72 of rows 5 to 16, the inside of the box, so the frame need not be
    // drawn again when only the choice moves.
    ClearBlock(p.kit, kFirstListRow, kBoxLeft + 1, kFirstListRow + kListRows - 1,
               kBoxLeft + kBoxWidth - 2, c.screenAttr);
    if (v.order.empty()) {
        SetColor(p.kit, c.titleFg, c.screenBg);
        PrintCentered(p.kit, kFirstListRow + 4, "No draws stored yet");
        PrintCentered(p.kit, kFirstListRow + 6, "Add the winning numbers, or Import a file");
        return;
    }
    for (int r = 0; r < kListRows; ++r) {
        const int i = v.top + r;
        // A short page ends here. The rows below it stay blank from the clearing above.
        if (i >= static_cast<int>(v.order.size())) break;
        const std::string text = ListLine(v.file.lines[v.order[i]].draw);
        // Pads every line to 60 cells, so the bar of the chosen draw has the same width whatever
        // its numbers. The text may be at most 59 characters long, since the count of spaces is
        // unsigned.
        const std::string bar = " " + text + std::string(kBoxWidth - 6 - text.size() - 1, ' ');
        // The chosen line differs only in its background, which takes the scheme's input colour.
        if (i == v.cursor)
            SetColor(p.kit, c.textFg, c.inputFg);
        else
            SetColor(p.kit, c.textFg, c.screenBg);
        PrintAt(p.kit, kFirstListRow + r, kListCol - 1, bar);
    }
}

// The whole row is cleared first, so a shorter text leaves nothing of a longer one. This writes to
// the screen at once, while v.message waits for the next DrawScreen.
void ShowMessage(Program& p, const std::string& text) {
    const ColorScheme& c = Colors(p);
    ClearBlock(p.kit, kMessageRow, 2, kMessageRow, 79, c.screenAttr);
    SetColor(p.kit, c.titleFg, c.screenBg);
    PrintCentered(p.kit, kMessageRow, text);
}

void DrawScreen(Program& p, const HistoryView& v) {
    const ColorScheme& c = Colors(p);
    ClearBlock(p.kit, 1, 1, 25, 80, c.screenAttr);
    // RunDrawHistory saves the scroll buttons before the first call and puts them back on leaving.
    p.kit.scroll.shown = false;
    DrawTitleBar(p.kit, "D R A W    H I S T O R Y");
    SetColor(p.kit, c.textFg, c.screenBg);
    PrintCentered(p.kit, 3, CountLine(v));
    DrawBox(p.kit, kBoxTop, kBoxLeft, kBoxWidth, kBoxHeight, 1, 0);
    DrawList(p, v);
    ShowMessage(p, v.message);
    DrawButtons(p.kit, kButtons, c.screenBg);
}

// The pointer leads into v.file.lines, so it must not be used after a Reload or a removal. Null
// means that the list is empty.
const Draw* Chosen(const HistoryView& v) {
    if (v.order.empty()) return nullptr;
    return &v.file.lines[v.order[v.cursor]].draw;
}

// Moves the choice; false for a key that does not move it.
bool MoveChoice(HistoryView& v, int event) {
    const int count = static_cast<int>(v.order.size());
    int to = v.cursor;
    switch (event) {
        case key::kUp:
            to -= 1;
            break;
        case key::kDown:
            to += 1;
            break;
        case key::kPgUp:
            to -= kListRows;
            break;
        case key::kPgDn:
            to += kListRows;
            break;
        case key::kHome:
            to = 0;
            break;
        case key::kEnd:
            // An empty list gives -1 here, which the clamp below turns into 0.
            to = count - 1;
            break;
        default:
            return false;
    }
    // A step past either end stops at the end: PgDn from draw 5 of 10 lands on the last one.
    v.cursor = std::clamp(to, 0, std::max(0, count - 1));
    v.top = std::clamp(v.top, std::max(0, v.cursor - kListRows + 1), v.cursor);
    // True even when the choice was already at the end, so the caller does not sound a refusal for
    // a cursor key.
    return true;
}

// A click on a listed draw chooses it.
bool ClickChooses(Program& p, HistoryView& v, int event) {
    if (!IsClick(event)) return false;
    const int r = p.kit.mouseRow - kFirstListRow;
    // Only the inside of the box counts, columns 9 to 72. A click on the frame chooses nothing.
    if (r < 0 || r >= kListRows || p.kit.mouseCol <= kBoxLeft ||
        p.kit.mouseCol >= kBoxLeft + kBoxWidth - 1)
        return false;
    const int i = v.top + r;
    // A blank row below the last draw is no choice.
    if (i >= static_cast<int>(v.order.size())) return false;
    // The clicked row is in view already, so top need not move.
    v.cursor = i;
    return true;
}

// Writes the file; on a failure the disk's copy is read back, so nothing
// shown is what was not written. True when written.
bool Save(Program& p, HistoryView& v) {
    try {
        SaveDrawsFile(p.os.files, v.file);
        return true;
    } catch (const Failure& f) {
        HandleDrawsFailure(p, f, v.file.fileName);
        // Copied first, because Reload replaces v.file.
        const std::string name = v.file.fileName;
        Reload(p, v);
        // Set after Reload, which may leave a message of its own when the reading fails as well.
        v.message = "Nothing was changed in " + name;
        return false;
    }
}

// Asked by Add, Remove and Import before they touch v.file, so a refusal leaves the memory as it
// was. On false the message is already set and the caller just returns.
bool Writable(Program& p, HistoryView& v) {
    if (!v.readable) {
        PlaySound(p.kit, SoundEffect::Refused);
        v.message = v.file.fileName + " could not be read: nothing is written to it";
        return false;
    }
    if (v.file.tooLarge) {
        PlaySound(p.kit, SoundEffect::Refused);
        v.message = v.file.fileName + " is too large to be written again";
        return false;
    }
    return true;
}

// --- Add ---------------------------------------------------------------

// The date of the draw to add, asked in three fields (year, month, day),
// today's at first; false on Esc.
bool AskDrawDate(Program& p, const std::string& numbers, DrawDate& date) {
    const ColorScheme& c = Colors(p);
    CellBuffer under;
    // The saved block reaches two rows and two columns past the dialog's 8 rows and 51 columns.
    // RestoreBlock must name the same corners.
    SaveBlock(p.kit, 9, 15, 18, 67, under);
    DrawDialog(p.kit, 9, 15, 51, 8, 10, "ADD A DRAW");
    SetColor(p.kit, c.textFg, c.windowBg);
    PrintCentered(p.kit, 12, numbers);
    // The text starts in column 24, so its dashes fall in columns 51 and 54. The fields at 47
    // (four wide), 52 and 55 (two wide each) fit around them, and moving one means moving the
    // others.
    PrintAt(p.kit, 13, 24, "Date (year-month-day):     -  -");
    SetColor(p.kit, c.titleFg, c.windowBg);
    PrintCentered(p.kit, 15, "Enter to add, Esc to cancel");

    const LocalTime now = p.kit.os.clock.Now();
    FieldForm form;
    form.Set(1, 13, 47, 4, "N", Digits(now.year));
    form.Set(2, 13, 52, 2, "N", FormatUsing(NumberText(now.month), "##"));
    form.Set(3, 13, 55, 2, "N", FormatUsing(NumberText(now.day), "##"));
    // The "##" format pads with a space, so March arrives as " 3" and becomes "03".
    if (form.fieldText[2][0] == ' ') form.fieldText[2][0] = '0';
    if (form.fieldText[3][0] == ' ') form.fieldText[3][0] = '0';
    form.fieldCount = 3;
    SetColor(p.kit, c.inputFg, 0);
    // All three fields are shown at once, although only one at a time is edited below.
    for (int i = 1; i <= 3; ++i)
        PrintAt(p.kit, form.fieldRow[i], form.fieldCol[i], form.fieldText[i]);
    // Year, month and day one after another, Enter after each; each field
    // is a form of its own, so Enter takes it.
    FieldRules rules;
    // Large enough for a four-digit year. Month and day share this limit, and a value such as 13
    // for the month is left to ParseDrawDate.
    rules.largestNumber = 9999;
    bool ok = false;
    // Goes round until the date is a real one or Esc is pressed.
    for (;;) {
        bool cancelled = false;
        for (int i = 1; i <= 3 && !cancelled; ++i) {
            FieldForm one;
            one.Set(1, form.fieldRow[i], form.fieldCol[i], form.fieldLen[i], "N",
                    form.fieldText[i]);
            one.fieldCount = 1;
            int ev = 0;
            // A click ends the editing without meaning anything here, so the same field is edited
            // again.
            do {
                ev = EditFields(p.kit, one, rules);
            } while (IsClick(ev));
            if (ev == key::kEsc) cancelled = true;
            // Carried back so that after a refused date the next round starts with what was typed,
            // not with today's date.
            form.fieldText[i] = one.fieldText[1];
        }
        if (cancelled) break;
        // A single digit gets its zero back: 2026, 7 and 4 become "2026-07-04".
        auto two = [](const std::string& s) { return s.size() == 1 ? "0" + s : s; };
        const std::string text =
            form.fieldText[1] + "-" + two(form.fieldText[2]) + "-" + two(form.fieldText[3]);
        if (ParseDrawDate(text, DateOrder::DayFirst, date)) {
            ok = true;
            break;
        }
        PlaySound(p.kit, SoundEffect::Refused);
        SetColor(p.kit, c.titleFg, c.windowBg);
        // The spaces around the text make it wider than the prompt it covers, so nothing of the
        // prompt stays visible.
        PrintCentered(p.kit, 15, "  That is not a date of the calendar  ");
    }
    RestoreBlock(p.kit, 9, 15, 18, 67, under);
    return ok;
}

// The winning numbers' fault for a draw of the game, or empty.
std::string WinningNumbersFault(Program& p) {
    // Asked first, because an incomplete set of numbers cannot be turned into a draw worth
    // judging.
    if (!p.win.winningNumbersComplete) return "the winning numbers are not complete";
    // Any real date: only the numbers are judged here.
    return DrawFault(p.game(), DrawOfWinningNumbers(p.win, p.game().pickSize, {2000, 1, 1}));
}

// Everything that could refuse the draw without its date is checked before the date is asked.
// AddDraw then changes only the memory, Save writes it, and Reload builds the list anew.
void AddWinningNumbers(Program& p, HistoryView& v) {
    if (!Writable(p, v)) return;
    const std::string fault = WinningNumbersFault(p);
    if (!fault.empty()) {
        PlaySound(p.kit, SoundEffect::Refused);
        v.message = "Not added: " + fault;
        return;
    }
    const int pick = p.game().pickSize;
    DrawDate date;
    const Draw shown = DrawOfWinningNumbers(p.win, pick, DrawDate{});
    // The empty date is only a filler. Its 12 characters are cut off, and the dialog shows the
    // numbers alone.
    std::string numbers = ListLine(shown).substr(12);
    if (!AskDrawDate(p, numbers, date)) {
        v.message.clear();
        return;
    }
    const AddResult r = AddDraw(v.file, DrawOfWinningNumbers(p.win, pick, date));
    // Neither this outcome nor a refusal is followed by a save, so the file on disk is not
    // rewritten for them.
    if (r.outcome == AddOutcome::AlreadyStored) {
        v.message = "That draw of " + IsoDate(date) + " is stored already";
        return;
    }
    if (r.outcome == AddOutcome::Refused) {
        PlaySound(p.kit, SoundEffect::Refused);
        v.message = "Not added: " + r.why;
        return;
    }
    // Save has already read the disk's copy back and set the message.
    if (!Save(p, v)) return;
    Reload(p, v);
    // The new draw is chosen.
    for (int i = 0; i < static_cast<int>(v.order.size()); ++i) {
        const Draw& d = v.file.lines[v.order[i]].draw;
        // The numbers are compared as well as the date, so another draw of the same day is not
        // chosen by mistake.
        if (d.date == date && SameDraw(p.game(), d, DrawOfWinningNumbers(p.win, pick, date))) {
            v.cursor = i;
            // The same rule as in Reload: the list scrolls only as far as the new draw needs.
            v.top = std::clamp(v.top, std::max(0, i - kListRows + 1), i);
            break;
        }
    }
    v.message = "The draw of " + IsoDate(date) + " is added";
}

// --- Remove ------------------------------------------------------------

void RemoveChosen(Program& p, HistoryView& v) {
    const Draw* d = Chosen(v);
    if (d == nullptr) {
        PlaySound(p.kit, SoundEffect::Refused);
        return;
    }
    // Asked before the dialog opens, so nobody confirms a removal that cannot be written.
    if (!Writable(p, v)) return;
    const ColorScheme& c = Colors(p);
    CellBuffer under;
    SaveBlock(p.kit, 9, 15, 18, 67, under);
    DrawDialog(p.kit, 9, 15, 51, 8, 10, "REMOVE A DRAW");
    SetColor(p.kit, c.textFg, c.windowBg);
    PrintCentered(p.kit, 12, "Remove the draw of " + IsoDate(d->date) + "?");
    PrintCentered(p.kit, 13, ListLine(*d).substr(12));
    PlaySound(p.kit, SoundEffect::Attention);
    constexpr YesNoButton kYesNo{14, 36};
    // Esc counts as No, so leaving the dialog in haste removes nothing.
    const Answer answer = AskYesNo(p.kit, kYesNo, c.windowBg, {.onEsc = Answer::No});
    RestoreBlock(p.kit, 9, 15, 18, 67, under);
    if (answer != Answer::Yes) {
        v.message.clear();
        return;
    }
    // Copied before the removal, since d points into the lines that are about to change.
    const DrawDate date = d->date;
    // The cursor counts places in the sorted list, while the removal needs the index of the line
    // in the file. order translates one into the other.
    if (!RemoveDrawLine(v.file, v.order[v.cursor])) return;
    if (!Save(p, v)) return;
    // Also brings the cursor back into range when the last draw of the list was the one removed.
    Reload(p, v);
    v.message = "The draw of " + IsoDate(date) + " is removed";
}

// --- Use ---------------------------------------------------------------

bool UseChosen(Program& p, HistoryView& v) {
    const Draw* d = Chosen(v);
    // The null check comes first, so an empty list never reaches the dereference. p.win changes
    // only when the draw is taken, and RunDrawHistory then leaves with UseNumbers.
    if (d == nullptr || !TakeDrawAsWinningNumbers(*d, p.game().pickSize, p.win)) {
        PlaySound(p.kit, SoundEffect::Refused);
        v.message = d == nullptr ? "There is no draw to use"
                                 : "That draw has fewer bonus numbers than the win rule";
        return false;
    }
    return true;
}

// --- Import ------------------------------------------------------------

std::string ImportSummary(const DrawImportResult& r) {
    // Builds a line such as "120 Found, 96 New, 4 Refused" and adds the commonest reason in
    // brackets, with the first line it was met on.
    std::string line = Digits(r.found) + " Found, " + Digits(r.added) + " New";
    if (r.refusedLines > 0) {
        line += ", " + Digits(r.refusedLines) + " Refused";
        // The commonest reason is named.
        const auto most = std::max_element(
            r.refusals.begin(), r.refusals.end(),
            [](const RefusalCount& a, const RefusalCount& b) { return a.lines < b.lines; });
        // An empty list of reasons gives end(), and then no reason is named. Between reasons of
        // equal count the first in the list wins.
        if (most != r.refusals.end())
            line += " (" + RefusalText(most->reason) + ", line " + Digits(most->firstLine) + ")";
    }
    return line;
}

void ImportFile(Program& p, HistoryView& v, DateOrder localeOrder) {
    if (!Writable(p, v)) return;
    // Written directly, because the picker opens before the next DrawScreen could show v.message.
    ShowMessage(p, "Choose the file to import");
    const PickResult pick = PickFromList(p.kit, 6, 52, FileList("*.*"));
    if (!pick.chosen) {
        v.message = "No file was imported";
        return;
    }
    const ImportRules rules{p.game(), p.win.bonusCount, localeOrder};
    // The new draws go into v.file in memory only. The disk is untouched until Save.
    const DrawImportResult r = ImportDrawFile(p.os.files, pick.name, rules, v.file);
    // A failed read comes back as a number instead of being thrown, so it is wrapped in a Failure
    // here to be told in the same way as the others.
    if (r.readFailure != 0) {
        HandleDrawsFailure(p, Failure{r.readFailure, pick.name}, pick.name);
        // Drops whatever the broken import may have left in memory.
        Reload(p, v);
        v.message = pick.name + " could not be read: nothing was imported";
        return;
    }
    // A file that brought nothing new causes no write, and the choice stays where it was.
    if (r.added > 0) {
        if (!Save(p, v)) return;
        Reload(p, v);
        // The indices from before the import no longer mean the same draws, so the list starts
        // again at the newest one.
        v.cursor = 0;
        v.top = 0;
    }
    // Set last, since Reload may write to the message too.
    v.message = pick.name + ": " + ImportSummary(r);
    if (r.cutShort) v.message += ", only its start was read";
}

// --- Check Every Draw --------------------------------------------------

void ShowContinue(Program& p, int row) {
    SetColor(p.kit, Colors(p).titleFg, Colors(p).screenBg);
    PrintCentered(p.kit, row, p.kit.continuePrompt);
    WaitForKeyOrClick(p.kit);
}

// Gives "5 of 6 + 1 Bonus", or just "5 of 6" when the win rule has no bonus numbers.
std::string BestMatchText(const MatchCounts& m, int pick, int bonusCount) {
    std::string text = Digits(m.matchCount) + " of " + Digits(pick);
    if (bonusCount > 0) text += " + " + Digits(m.bonusMatchCount) + " Bonus";
    return text;
}

// The summary in the look of Check All's: the figures, then one box for each
// match count with the draws whose best ticket matched that many.
void DrawEveryDrawSummary(Program& p, const EveryDrawSummary& s) {
    const ColorScheme& c = Colors(p);
    const int pick = p.game().pickSize;
    ClearBlock(p.kit, 3, 2, 24, 79, c.screenAttr);
    SetColor(p.kit, c.textFg, c.screenBg);
    PrintCentered(p.kit, 3, "Every Stored Draw Checked Against " + p.win.logFileName);
    DrawBox(p.kit, 5, 16, 50, 7, 1, 0);
    auto figure = [&](int row, const std::string& label, const std::string& value) {
        SetColor(p.kit, c.textFg, c.screenBg);
        PrintAt(p.kit, row, 19, label);
        SetColor(p.kit, c.countFg, c.screenBg);
        PrintAt(p.kit, row, 43, value);
    };
    figure(6, "Draws Checked", Digits(s.drawsChecked) + (s.stopped ? " (stopped)" : ""));
    figure(7, "Draws With a Winner", Digits(s.drawsWithWinner));
    figure(8, "Winning Tickets in All", Digits(s.winningTickets));
    // bestDraw is still -1 when the check stopped before its first draw. The two rows then stay
    // empty and perDraw is not indexed.
    if (s.bestDraw >= 0) {
        const DrawOutcome& b = s.perDraw[s.bestDraw];
        figure(9, "Best Draw", IsoDate(b.date));
        figure(10, "Best Match", BestMatchText(b.best, pick, p.win.bonusCount));
    }
    SetColor(p.kit, c.textFg, c.screenBg);
    PrintCentered(p.kit, 13, "Draws by Their Best Ticket Match");
    // The column of the first box by pick size, chosen so that the row of pick + 1 boxes sits near
    // the middle. For pick 6 it starts at 10, and the seventh box, 6 times 9 further on, covers
    // columns 64 to 69. Only picks from 3 to 7 have a place here.
    static constexpr std::array<int, 8> kFirst{0, 0, 0, 24, 19, 14, 10, 6};
    int x = kFirst[pick];
    for (int d = 0; d <= pick; ++d, x += 9) {
        SetColor(p.kit, c.textFg, c.screenBg);
        DrawBox(p.kit, 14, x, 6, 3, 1, 0);
        PrintAt(p.kit, 17, x - 1, NumText(d) + " of" + NumText(pick));
        SetColor(p.kit, c.countFg, c.screenBg);
        PrintAt(p.kit, 15, x + 1, FormatUsing(NumberText(s.bestMatchDraws[d]), "####"));
    }
}

// Steps an EveryDrawCheck itself, so that it can draw the progress line and read Esc between
// steps. The function of the same name in DrawHistory.h takes other arguments and does the same
// work through a callback.
void CheckEveryDraw(Program& p, HistoryView& v) {
    const ColorScheme& c = Colors(p);
    if (v.order.empty() || p.store.viewCount == 0) {
        PlaySound(p.kit, SoundEffect::Refused);
        v.message = v.order.empty() ? "There are no stored draws to check"
                                    : p.win.logFileName + " holds no tickets";
        return;
    }
    // The check keeps only a reference to this list, so it must live as long as the check does.
    const std::vector<Draw> draws = DrawListNewestFirst(v.file);
    EveryDrawCheck check(p.game(), WinRuleOf(p.win), p.store, p.store.viewCount, draws);
    KeyPollTimer timer;
    bool shown = false;
    const std::uint32_t start = p.kit.os.clock.Ticks();
    // About 2,000 draws of 1,000 tickets a step: the keys are read between steps.
    const int step = std::max(1, 2000000 / std::max(1, p.store.viewCount));
    // The step shrinks as the tickets grow: 50,000 tickets give 40 draws a step, and more than
    // 2,000,000 still give one. When Step returns false every draw is checked, so the body is
    // skipped and a short check shows no progress.
    while (check.Step(step)) {
        // A progress line once the check takes longer than a moment.
        if (!shown && p.kit.os.clock.Ticks() - start >= 3) shown = true;
        if (shown) {
            SetColor(p.kit, c.titleFg, c.screenBg);
            ClearBlock(p.kit, kMessageRow, 2, kMessageRow, 79, c.screenAttr);
            PrintCentered(p.kit, kMessageRow,
                          "Checking Draw " + Digits(check.Done()) + " of " + Digits(check.Total()) +
                              "   (Esc stops)");
            PresentThrottled(p.kit);
        }
        if (PollKeyPerTick(p.kit, timer) == key::kEsc) {
            // The draws judged so far stay in the summary and are shown below, marked as stopped.
            check.Stop();
            break;
        }
    }
    // A reference into check, which stays alive until the report is printed.
    const EveryDrawSummary& s = check.Summary();
    DrawEveryDrawSummary(p, s);
    // Without a winner there is nothing to print, so the printer question is left out.
    if (s.drawsWithWinner == 0) {
        SetColor(p.kit, c.textFg, c.screenBg);
        PrintCentered(p.kit, 20, "Sorry - No Draw Had a Winning Ticket");
        PlaySound(p.kit, SoundEffect::NoWin);
        ShowContinue(p, 24);
        return;
    }
    PlaySound(p.kit, SoundEffect::Success);
    SetColor(p.kit, c.textFg, c.screenBg);
    PrintCentered(p.kit, 20, "Send the winning draws to the printer?");
    constexpr YesNoButton kYesNo{22, 36};
    const Answer answer = AskYesNo(p.kit, kYesNo, c.screenBg, {.onEsc = Answer::No});
    if (answer != Answer::Yes) return;
    ShowBusyNotice(p.kit, 24, "... Printing ... ", true);
    // A printer failure is not caught here: RunDrawHistory tells it and draws the list again.
    PrintEveryDrawReport(p, s, p.win.logFileName, p.win.bonusCount);
}

// --- Number Statistics -------------------------------------------------

// How many of the newest draws to count; 0 for all, nullopt on Esc.
std::optional<int> AskLastDraws(Program& p, int stored) {
    const ColorScheme& c = Colors(p);
    CellBuffer under;
    SaveBlock(p.kit, 9, 15, 18, 67, under);
    DrawDialog(p.kit, 9, 15, 51, 8, 10, "NUMBER STATISTICS");
    SetColor(p.kit, c.textFg, c.windowBg);
    PrintCentered(p.kit, 12, "Count over the last how many draws?");
    PrintAt(p.kit, 14, 31, "Last        of " + Digits(stored));
    SetColor(p.kit, c.titleFg, c.windowBg);
    PrintCentered(p.kit, 15, "Enter for all of them, Esc to cancel");
    FieldForm form;
    // The field is filled with the full count, so Enter alone means every draw. Its columns 36 to
    // 41 lie in the gap between "Last" and "of".
    form.Set(1, 14, 36, 6, "N", Digits(stored));
    form.fieldCount = 1;
    FieldRules rules;
    rules.largestNumber = 999999;
    const int ev = EditFields(p.kit, form, rules);
    RestoreBlock(p.kit, 9, 15, 18, 67, under);
    if (ev == key::kEsc) return std::nullopt;
    const int n = FieldNumber(form.fieldText[1]);
    // 0 stands for all of them. With 500 stored, entries of 0, 500 or 900 give 0, and 100 gives
    // 100.
    return n <= 0 || n >= stored ? 0 : n;
}

constexpr Button kPrintButton{24, 38, 18, "Print"};
constexpr Button kStatisticsBackButton{24, 60, 10, "Quit", "\x1bQq"};

// Counts the draws once, lays the numbers out column by column, then stays in its own loop of keys
// until Quit.
void ShowNumberStatistics(Program& p, HistoryView& v) {
    const ColorScheme& c = Colors(p);
    if (v.order.empty()) {
        PlaySound(p.kit, SoundEffect::Refused);
        v.message = "There are no stored draws to count";
        return;
    }
    const std::optional<int> last = AskLastDraws(p, v.file.drawCount);
    // Esc is told apart from "all", which is a value of 0: only the empty optional leaves here.
    if (!last) return;
    const DrawnNumberCounts counts = CountDrawnNumbers(DrawListNewestFirst(v.file), *last);
    const GameDefinition& g = p.game();

    ClearBlock(p.kit, 3, 2, 24, 79, c.screenAttr);
    const int count = g.largestNumber - g.smallestNumber + 1;
    // Rounds up so that seven columns are enough. Numbers 1 to 49 give 7 rows, and 0 to 9 are ten
    // numbers and give 2. The larger of the two figures is taken because a range from 0 holds one
    // number more than its largest.
    const int rows = (std::max(g.largestNumber, count) + 6) / 7;
    const int top = 3;
    SetColor(p.kit, c.textFg, c.windowBg);
    DrawBox(p.kit, top, 6, 69, rows + 5, 2, 1);
    SetColor(p.kit, c.titleFg, c.windowBg);
    std::string title = "TIMES EACH NUMBER WAS DRAWN: ";
    // "LAST 100 OF 500" when only part was counted, "ALL 500" otherwise.
    title += counts.drawsCounted < v.file.drawCount
                 ? "LAST " + Digits(counts.drawsCounted) + " OF " + Digits(v.file.drawCount)
                 : "ALL " + Digits(counts.drawsCounted);
    title += counts.drawsCounted == 1 ? " DRAW" : " DRAWS";
    PrintCentered(p.kit, top + 1, title);
    int row = top + 3, col = 10;
    for (int n = g.smallestNumber; n <= g.largestNumber; ++n) {
        SetColor(p.kit, c.textFg, c.windowBg);
        PrintAt(p.kit, row, col, FormatUsing(NumberText(n), "##") + ".");
        // The table has places for 0 to 99, so the game's numbers must lie in that range.
        const int times = counts.drawn[n];
        // A number that was never drawn gets colour 0, which sets it apart from the counts.
        SetColor(p.kit, times == 0 ? 0 : c.countFg, c.windowBg);
        PrintAt(p.kit, row, col + 3, FormatUsing(NumberText(times), "####"));
        // The column is full, so the next number goes to the top of the one beside it, 9 cells on.
        // With numbers 1 to 49, number 8 opens the second column.
        if (++row == top + 3 + rows) {
            row = top + 3;
            col += 9;
        }
    }
    DrawButton(p.kit, kPrintButton, c.screenBg);
    DrawButton(p.kit, kStatisticsBackButton, c.screenBg);
    for (;;) {
        const int ev = WaitForKeyOrClick(p.kit);
        if (Presses(p.kit, kPrintButton, ev)) {
            ShowBusyNotice(p.kit, top + rows + 3, "... Printing ... ", true);
            // Caught here and not in RunDrawHistory, so the table stays on the screen after a
            // printer failure and Print can be tried again.
            try {
                PrintDrawnNumbers(p, counts, v.file.drawCount);
            } catch (const Failure& f) {
                HandleDrawsFailure(p, f, "");
            }
            SetColor(p.kit, c.textFg, c.windowBg);
            // Wipes the printing notice from the last row inside the box.
            PrintCentered(p.kit, top + rows + 3, std::string(30, ' '));
        } else if (Presses(p.kit, kStatisticsBackButton, ev)) {
            return;
        } else if (IsHelpRequest(p.kit, ev)) {
            OpenHelp(p.kit);
        } else if (!IsClick(ev)) {
            PlaySound(p.kit, SoundEffect::Refused);
        }
    }
}

// --- Every Possible Draw -----------------------------------------------

constexpr int kBarCells = 40;

// "█████░░░░░  45 %  about 12 s left" centred on the message row.
void ShowBar(Program& p, int row, double shareDone, const std::string& after) {
    const ColorScheme& c = Colors(p);
    // A share of 0.45 fills 18 of the 40 cells. The clamp keeps both string lengths below from
    // going negative if the share strays outside 0 to 1.
    const int done = std::clamp(static_cast<int>(shareDone * kBarCells), 0, kBarCells);
    // Code page 437 characters: a full block for the part done, and light shading below for the
    // rest.
    std::string bar(static_cast<size_t>(done), '\xDB');
    bar += std::string(static_cast<size_t>(kBarCells - done), '\xB0');
    std::string line =
        bar + " " + FormatUsing(NumberText(static_cast<int>(shareDone * 100)), "###") + " %";
    if (!after.empty()) line += "  " + after;
    ClearBlock(p.kit, row, 2, row, 79, c.screenAttr);
    SetColor(p.kit, c.countFg, c.screenBg);
    PrintCentered(p.kit, row, line);
}

// The bar and the time left while the run goes on, with the word of what runs.
void ShowPossibleDrawProgress(Program& p, const PossibleDrawProgress& progress) {
    const ColorScheme& c = Colors(p);
    // A negative secondsLeft means that no time is known, and the bar then stands alone. Adding
    // 0.5 rounds to the nearest second, so 11.6 shows as 12.
    ShowBar(p, kMessageRow, progress.shareDone,
            progress.secondsLeft >= 0
                ? "about " + Digits(static_cast<long long>(progress.secondsLeft + 0.5)) + " s left"
                : "");
    SetColor(p.kit, c.titleFg, c.screenBg);
    // This row is the bottom edge of the list box. DrawScreen draws the box again after the run.
    PrintCentered(p.kit, kMessageRow - 1,
                  progress.estimated ? "Estimating Over Random Draws   (Esc stops)"
                                     : "Judging Every Possible Draw   (Esc stops)");
}

// The figures in a box, one a line as the command line prints them.
void ShowPossibleDrawFigures(Program& p, const PossibleDrawResult& r) {
    const ColorScheme& c = Colors(p);
    ClearBlock(p.kit, 3, 2, 24, 79, c.screenAttr);
    SetColor(p.kit, c.textFg, c.screenBg);
    PrintCentered(p.kit, 3,
                  std::string(r.estimated ? "Estimated Over Random Draws" : "Every Possible Draw") +
                      " for " + p.win.logFileName);
    // The character F1 is the plus-minus sign in code page 437.
    if (r.estimated) PrintCentered(p.kit, 4, "(\xF1 the 95 % margin of each estimate)");
    std::vector<std::string> lines;
    const std::string report = PossibleDrawReport(r);
    // Splits the report at its line ends. A last line without one is taken to the end of the text,
    // and start then moves to the size, which ends the loop.
    for (size_t start = 0; start < report.size();) {
        const size_t end = report.find('\n', start);
        std::string line = report.substr(start, end - start);
        // On the screen an estimate's margin is "± 1,234", so every line fits.
        static constexpr std::string_view kMargin = "(estimated, 95 % margin ";
        // Only a line that also ends with the closing bracket is shortened: "(estimated, 95 %
        // margin 1,234)" becomes the sign and "1,234", without either bracket.
        if (const size_t at = line.find(kMargin); at != std::string::npos && line.ends_with(")")) {
            line = line.substr(0, at) + "\xF1 " +
                   line.substr(at + kMargin.size(), line.size() - 1 - at - kMargin.size());
        }
        lines.push_back(line);
        start = end == std::string::npos ? report.size() : end + 1;
    }
    size_t widest = 0;
    for (const std::string& l : lines)
        widest = std::max(widest, l.size());
    // Two cells for the edges and one space on either side make the 4. At 76 cells the box still
    // fits the screen, and longer lines are cut to match when printed.
    const int width = std::min(76, static_cast<int>(widest) + 4);
    const int left = (80 - width) / 2 + 1;
    DrawBox(p.kit, 5, left, width, static_cast<int>(lines.size()) + 2, 1, 0);
    SetColor(p.kit, c.countFg, c.screenBg);
    for (size_t i = 0; i < lines.size(); ++i)
        PrintAt(p.kit, 6 + static_cast<int>(i), left + 2, lines[i].substr(0, width - 4));
}

// Needs tickets but no stored draws, so it works with an empty list too.
void JudgeEveryPossibleDraw(Program& p, HistoryView& v) {
    const ColorScheme& c = Colors(p);
    if (p.store.viewCount == 0) {
        PlaySound(p.kit, SoundEffect::Refused);
        v.message = p.win.logFileName + " holds no tickets";
        return;
    }
    // The work runs on the pool's threads; this loop only shows its progress
    // once a clock tick and reads Esc.
    const std::uint64_t startMs = p.kit.os.clock.Milliseconds();
    PossibleDrawRun run(PossibleDrawRequestFor(p));
    bool stopped = false;
    PossibleDrawProgress last;  // as far as the bar got
    while (!run.Finished()) {
        // Kept outside the loop, because after a stop the bar is drawn again with the share it had
        // reached.
        last = run.Progress();
        ShowPossibleDrawProgress(p, last);
        PresentScreen(p.kit);
        if (PollKey(p.kit) == key::kEsc) {
            run.Stop();
            stopped = true;
            break;
        }
        // Lets the loop sleep until the next clock tick instead of spinning while the threads
        // work.
        p.kit.os.clock.WaitNextTick();
    }
    const PossibleDrawResult r = run.Result();
    ClearBlock(p.kit, kMessageRow - 1, 2, kMessageRow + 1, 79, c.screenAttr);
    // A stopped run may have no figures at all. An exact count means nothing until it is complete,
    // while an estimate is usable once its first draws are judged, so the messages differ.
    if (!r.HasFigures()) {
        PlaySound(p.kit, SoundEffect::NoWin);
        v.message = !stopped      ? "No draw was judged"
                    : r.estimated ? "Stopped before the first random draws were judged"
                                  : "Stopped: an unfinished count of every draw holds nothing";
        return;
    }
    ShowPossibleDrawFigures(p, r);
    // The bar stays, full or as far as it got, with the time the run took.
    const double seconds = static_cast<double>(p.kit.os.clock.Milliseconds() - startMs) / 1000.0;
    // The last progress was read before the run ended and may lie below 1, so a finished run is
    // given a full bar outright.
    ShowBar(p, 19, stopped ? last.shareDone : 1.0,
            "in " + FormatUsing(NumberText(seconds), "###.#") + " s");
    SetColor(p.kit, c.textFg, c.screenBg);
    if (r.stopped)
        PrintCentered(p.kit, 20, "Stopped by Esc: the figures of the draws judged so far");
    PrintCentered(p.kit, 21, "Send the figures to the printer?");
    PlaySound(p.kit, SoundEffect::Success);
    constexpr YesNoButton kYesNo{22, 36};
    const Answer answer = AskYesNo(p.kit, kYesNo, c.screenBg, {.onEsc = Answer::No});
    if (answer != Answer::Yes) return;
    ShowBusyNotice(p.kit, 24, "... Printing ... ", true);
    PrintPossibleDrawReport(p, r, p.win.logFileName);
}

}  // namespace

HistoryExit RunDrawHistory(Program& p) {
    CellBuffer winnings;
    // The caller's whole screen is kept and put back on leaving, so the caller need not draw it
    // again.
    SaveBlock(p.kit, 1, 1, 25, 80, winnings);
    const ScrollButtons scroll = p.kit.scroll;
    const ScopedHelpTopic help(p, HelpTopic::Winnings);
    const DateOrder localeOrder = LocaleDateOrder();

    HistoryView v;
    // Loads the file before the first DrawScreen. A failed load still gives a view that can be
    // drawn, with its message set.
    Reload(p, v);
    HistoryExit exit = HistoryExit::Back;
    bool leave = false;
    while (!leave) {
        DrawScreen(p, v);
        // Cleared once it is on the screen, so it stays visible until the next action and is not
        // repeated after it.
        v.message.clear();
        // Moves, help and refused keys stay in this inner loop, which leaves the rest of the
        // screen alone. An action breaks out of it to have everything drawn again.
        for (;;) {
            const int ev = WaitForKeyOrClick(p.kit);
            if (MoveChoice(v, ev) || ClickChooses(p, v, ev)) {
                DrawList(p, v);
                continue;
            }
            const int pressed = PressedButton(p.kit, kButtons, ev);
            // A negative index means that no button was pressed. Unknown keys sound a refusal,
            // while clicks beside the buttons pass in silence.
            if (pressed < 0) {
                if (IsHelpRequest(p.kit, ev))
                    OpenHelp(p.kit);
                else if (!IsClick(ev))
                    PlaySound(p.kit, SoundEffect::Refused);
                continue;
            }
            try {
                switch (static_cast<Action>(pressed)) {
                    case Action::Use:
                        if (UseChosen(p, v)) {
                            // The only way to a result other than Back. The numbers are already in
                            // p.win at this point.
                            exit = HistoryExit::UseNumbers;
                            leave = true;
                        }
                        break;
                    case Action::Add:
                        AddWinningNumbers(p, v);
                        break;
                    case Action::Remove:
                        RemoveChosen(p, v);
                        break;
                    case Action::Import:
                        ImportFile(p, v, localeOrder);
                        break;
                    case Action::CheckEveryDraw:
                        CheckEveryDraw(p, v);
                        break;
                    case Action::NumberStatistics:
                        ShowNumberStatistics(p, v);
                        break;
                    case Action::EveryPossibleDraw:
                        JudgeEveryPossibleDraw(p, v);
                        break;
                    case Action::Quit:
                        leave = true;
                        break;
                }
            } catch (const Failure& f) {
                // A printer or the disk failed: told, and the screen goes on
                // with the file as it stands on disk.
                HandleDrawsFailure(p, f, v.file.fileName);
                // An action may have failed halfway, so the view is read anew before the list is
                // shown or changed again.
                Reload(p, v);
            }
            break;
        }
    }
    RestoreBlock(p.kit, 1, 1, 25, 80, winnings);
    p.kit.scroll = scroll;
    return exit;
}

// The table lives as long as the program, so the span stays valid for the caller. Its order is
// that of Action.
std::span<const Button> DrawHistoryButtons() {
    return kButtons;
}
