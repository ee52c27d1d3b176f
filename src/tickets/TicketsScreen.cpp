#include "tickets/TicketsScreen.h"

#include <string>
#include <string_view>

#include "analysis/Odds.h"
#include "analysis/Statistics.h"
#include "core/Failures.h"
#include "core/Program.h"
#include "help/Help.h"
#include "kit/Browse.h"
#include "kit/DateClock.h"
#include "kit/FileLookup.h"
#include "kit/FormatUsing.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "operations/BuildEdit.h"
#include "operations/Filter.h"
#include "operations/Generate.h"
#include "operations/Remove.h"
#include "tickets/LogFile.h"
#include "tickets/SaveDialog.h"

namespace {

namespace action {
constexpr int kQuickPick = 0;
constexpr int kGenerate = 1;
constexpr int kBuild = 2;
constexpr int kWheel = 3;
constexpr int kStatistics = 4;
constexpr int kFilter = 5;
constexpr int kEdit = 6;
constexpr int kRemove = 7;
constexpr int kDuplicates = 8;
constexpr int kPrint = 9;
constexpr int kOdds = 10;
constexpr int kSave = 11;
constexpr int kQuit = 12;
constexpr int kLog = 13;
}  // namespace action

enum class Condition { None, Below1000, ViewAbove0, LoggedAbove0, QuickPickPending };

struct MenuRow {
    int action;
    std::string_view keys;
    int row, colFrom, colTo;
    Condition condition;
    const char* label;  // nullptr leaves operationLabel as it is
    int helpTopic;      // -1 leaves helpTopic as it is
};

// Tested in this order; the first row whose key or click matches and whose
// condition holds is chosen.
constexpr MenuRow kMenuRows[] = {
    {action::kQuickPick, " Vv", 9, 38, 55, Condition::None, "VARNEK", -1},
    {action::kGenerate, "Gg", 9, 59, 76, Condition::Below1000, "Gen", 3},
    {action::kBuild, "Bb", 11, 38, 55, Condition::Below1000, "Build", 3},
    {action::kWheel, "Ww", 11, 59, 76, Condition::Below1000, "Wheel", 5},
    {action::kStatistics, "Cc", 17, 59, 76, Condition::ViewAbove0, nullptr, 7},
    {action::kFilter, "Mm", 13, 59, 76, Condition::None, nullptr, 6},
    {action::kEdit, "Ee", 13, 38, 55, Condition::LoggedAbove0, "Edit", 4},
    {action::kRemove, "Rr", 15, 38, 55, Condition::LoggedAbove0, "Remove", 4},
    {action::kDuplicates, "Dd", 15, 59, 76, Condition::LoggedAbove0, "Remove", 4},
    {action::kPrint, "Pp", 19, 38, 55, Condition::ViewAbove0, nullptr, 8},
    {action::kOdds, "Oo", 17, 38, 55, Condition::None, nullptr, 7},
    {action::kSave, "Ss", 19, 59, 76, Condition::LoggedAbove0, nullptr, 9},
    {action::kQuit, "\x1bQq", 24, 59, 76, Condition::None, nullptr, 9},
    {action::kLog, "Ll", 21, 38, 76, Condition::QuickPickPending, nullptr, -1},
};

struct MenuButton {
    int row, col;
    const char* caption;
};

constexpr MenuButton kMenuButtons[] = {
    {9, 38, "VARNEK Ticket"},
    {9, 59, "Generate Tickets"},
    {11, 38, "Build A Ticket"},
    {11, 59, "Wheel Numbers"},
    {13, 38, "Edit A Ticket"},
    {13, 59, "Make A Filter"},
    {15, 38, "Remove A Ticket"},
    {15, 59, "Duplicate Search"},
    {17, 38, "Odds"},
    {17, 59, "Check Statistics"},
    {19, 38, "Print Tickets"},
    {19, 59, "Save Tickets"},
    {24, 59, "Quit"},
};

bool Holds(const Program& p, Condition c) {
    const TicketStore& s = p.store;
    switch (c) {
        case Condition::None:
            return true;
        case Condition::Below1000:
            return s.loggedCount < kMaxTickets;
        case Condition::ViewAbove0:
            return s.viewCount > 0;
        case Condition::LoggedAbove0:
            return s.loggedCount > 0;
        case Condition::QuickPickPending:
            return p.quickPickPending == 1;
    }
    return false;
}

bool Matches(const Program& p, const MenuRow& r, int event) {
    if (IsKey(event) && event <= 255) return r.keys.find(static_cast<char>(event)) != r.keys.npos;
    if (IsClick(event))
        return p.mouseRow == r.row && p.mouseCol >= r.colFrom && p.mouseCol <= r.colTo;
    return false;
}

const MenuRow* ChooseRow(const Program& p, int event) {
    for (const MenuRow& r : kMenuRows)
        if (Matches(p, r, event) && Holds(p, r.condition)) return &r;
    return nullptr;
}

void DrawGameTitleBar(Program& p) {
    const Settings& st = p.settings;
    std::string title = "Pick " + st.pickText + " (" + Digits(p.game().smallestNumber) + " to " +
                        st.largestText + ") " + (IsUnsortedGame(p.game()) ? "Un" : "") +
                        "Sorted    File: " + LogFileName(p, ".LOG");
    DrawTitleBar(p, title);
}

void DrawPanels(Program& p) {
    SetColor(p, p.scheme.textFg, p.scheme.screenBg);
    DrawBox(p, 3, 3, 33, 20, 1, 0);
    DrawBox(p, 3, 38, 28, 5, 1, 0);
    PrintAt(p, 5, 38, "\xC6" + std::string(26, '\xCD') + "\xB5");
    PrintAt(p, 4, 40, "*");
    PrintAt(p, 4, 43, "Number      of");
    SetColor(p, p.scheme.titleFg, p.scheme.screenBg);
    PrintAt(p, 3, 12, " T I C K E T S ");
    PrintAt(p, 3, 44, " LOGGED TICKETS ");
}

// The box that tells how many tickets the LOG file holds and its date; the
// file is read here while the store is empty.
void ShowLogFileBox(Program& p, const std::string& name) {
    TicketStore& s = p.store;
    CellBuffer under;
    SaveBlock(p, 7, 16, 20, 67, under);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    DrawBox(p, 9, 16, 50, 8, 2, 1);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    PrintAt(p, 12, 30, "File : " + name);
    FormatLongDate(p, "");
    PrintAt(p, 13, 30, "Dated: " + p.longDate);
    if (s.loggedCount == 0) LoadLogFile(p, name);
    const bool many = s.viewCount > 1;
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintCentered(p, 10,
                  std::string("There ") + (many ? "are" : "is") + NumText(s.viewCount) +
                      " logged ticket" + (many ? "s" : "") + " in:");
    PrintCentered(p, 15, p.continuePrompt);
    for (;;) {
        const int event = WaitForKeyOrClick(p);
        if (!IsHelpRequest(p, event)) break;
        ShowHelp(p, 9);
    }
    RestoreBlock(p, 7, 16, 20, 67, under);
}

void DrawLogButton(Program& p) {
    SetColor(p, p.scheme.titleFg, p.scheme.screenBg);
    PrintAt(p, 21, 36, "\x1B");
    std::string caption = "Log as Ticket Number" + NumText(p.store.loggedCount + 1);
    if (p.quickPickFiltered) caption += " (Filtered)";
    DrawButton(p, 21, 38, 39, caption, p.scheme.screenBg);
}

void ShowOrHideScrollButtons(Program& p) {
    if (p.store.viewCount >= 2 && p.scrollButtonsShown == 0) {
        DrawScrollButtons(p);
    } else if (p.store.viewCount < 2 && p.scrollButtonsShown == 1) {
        ClearBlock(p, 3, 67, 7, 79, p.scheme.screenAttr);
        p.scrollButtonsShown = 0;
    }
}

// Quit: the save question when the tickets changed, then back to the main
// menu. Returns false when the user stays (Esc in the save dialog).
bool LeaveScreen(Program& p) {
    TicketStore& s = p.store;
    if (s.ticketsChanged != 0) {
        SaveTicketsDialog(p);
        if (p.keyEvent == key::kEsc) return false;
    }
    if (s.ticketsChanged == 1) s.loggedCount = 0;  // answered No: the changes are dropped
    p.filtered.length = 0;
    p.filter.active = false;
    s.viewCount = s.loggedCount;
    p.screenContext = 1;
    return true;
}

// Runs the chosen row; returns true when the screen is left.
bool RunAction(Program& p, int chosen) {
    TicketStore& s = p.store;
    switch (chosen) {
        case action::kQuickPick:
            QuickPick(p);
            break;
        case action::kGenerate:
            GenerateTickets(p);
            DrawTicketMenu(p);
            break;
        case action::kBuild:
        case action::kEdit:
            BuildOrEditTicket(p);
            DrawTicketMenu(p);
            break;
        case action::kWheel:
        case action::kPrint:
            PlaySound(p, 1);  // wheeling and printing come later
            break;
        case action::kStatistics:
            ShowStatistics(p);
            DrawTicketMenu(p);
            break;
        case action::kFilter:
            MakeFilter(p);
            DrawTicketMenu(p);
            break;
        case action::kRemove:
            RemoveTickets(p);
            DrawTicketMenu(p);
            break;
        case action::kDuplicates:
            SearchDuplicates(p);
            DrawTicketMenu(p);
            break;
        case action::kOdds:
            ShowOdds(p);
            break;
        case action::kSave:
            SaveTicketsDialog(p);
            break;
        case action::kQuit:
            return LeaveScreen(p);
        case action::kLog:
            LogWorkTicket(p);
            ShowCurrentTicket(p);
            if (s.loggedCount == 1 || s.loggedCount == kMaxTickets) DrawTicketMenu(p);
            break;
    }
    return false;
}

// Returns true when the screen is left.
bool ActOnEvent(Program& p, int event) {
    if (const MenuRow* r = ChooseRow(p, event)) {
        p.ticketAction = r->action;
        if (r->label) p.operationLabel = r->label;
        if (r->helpTopic >= 0) p.helpTopic = r->helpTopic;
        return RunAction(p, r->action);
    }
    if (IsHelpRequest(p, event)) {
        ClearBlock(p, 9, 36, 25, 78, p.scheme.screenAttr);
        ShowHelp(p, 0);
        DrawTicketMenu(p);
    } else if (IsClick(event) || event < 0) {
        BrowseTickets(p);
    } else {
        PlaySound(p, 1);
    }
    return false;
}

}  // namespace

void OpenTicketsScreen(Program& p) {
    TicketStore& s = p.store;
    p.screenContext = 1;
    // Tickets still in the store with the changed mark came back here after a
    // failure sent the program to the main menu: they are kept, unsaved, so
    // Quit still offers to save them. Otherwise a mark of 1 belongs to
    // tickets that were discarded on leaving.
    const bool unsavedKept = s.ticketsChanged == 1 && s.loggedCount > 0;
    if (s.ticketsChanged == 1 && !unsavedKept) s.ticketsChanged = 0;
    p.quickPickPending = 0;
    p.quickPickFiltered = false;
    p.scrollButtonsShown = 0;
    p.scrollTop = 3;
    p.scrollLeft = 67;
    p.helpTopic = 9;
    // The filter is off whenever the screen opens, however it was left.
    p.filtered.length = 0;
    p.filter.active = false;
    s.viewCount = s.loggedCount;

    ClearBlock(p, 1, 1, 25, 80, p.scheme.screenAttr);
    DrawGameTitleBar(p);
    DrawPanels(p);

    if (s.ticketsChanged != -1 && !unsavedKept) {
        const std::string name = LogFileName(p, ".LOG");
        GetFileInfo(p, name, p.fileInfo);
        if (p.fileInfo[0] == 0)
            s.viewCount = 0;
        else
            ShowLogFileBox(p, name);
    }
    s.loggedCount = s.viewCount;
    s.viewCursor = s.viewCount;
    if (s.viewCount > 0) ShowCurrentTicket(p);
    DrawTicketMenu(p);
    TicketsScreenLoop(p);
}

void TicketsScreenLoop(Program& p) {
    for (;;) {
        if (p.quickPickPending == 1) DrawLogButton(p);
        ShowOrHideScrollButtons(p);
        const int event = WaitForKeyOrClick(p);
        try {
            if (ActOnEvent(p, event)) return;
        } catch (const Failure& f) {
            HandleFailureHere(p, f);
            if (p.ticketAction == action::kSave || p.ticketAction == action::kQuit) {
                // The save dialog kept rows 7-25, columns 16-78 in the shared buffer.
                PutBlock(p, 7, 16, 24, 78, 78 - 16 + 1, p.saveBuffer);
            }
        }
    }
}

void DrawTicketMenu(Program& p) {
    for (const MenuButton& b : kMenuButtons)
        DrawButton(p, b.row, b.col, 18, b.caption, p.scheme.screenBg);
    auto unavailable = [&p](int row, int col, const char* letter) {
        SetColor(p, p.scheme.textFg, 7);
        PrintAt(p, row, col, letter);
    };
    if (p.store.viewCount == 0) {
        unavailable(13, 39, "E");
        unavailable(15, 39, "R");
        unavailable(15, 60, "D");
        unavailable(17, 60, "C");
        unavailable(19, 39, "P");
        unavailable(19, 60, "S");
    } else if (p.store.loggedCount == kMaxTickets) {
        unavailable(9, 60, "G");
        unavailable(11, 39, "B");
        unavailable(11, 60, "W");
    }
}

void ShowCurrentTicket(Program& p) {
    TicketStore& s = p.store;
    const int pick = p.game().pickSize;
    const bool filteredView = FilteredViewShown(p.filtered);
    const int viewLength = filteredView ? p.filtered.length : s.loggedCount;
    SetColor(p, p.scheme.titleFg, p.scheme.screenBg);
    const int ticket = s.viewCursor < 1 || s.viewCursor > viewLength ? 0
                       : filteredView ? p.filtered.entries[s.viewCursor]
                                      : s.viewCursor;
    if (ticket < 1 || ticket > kMaxTickets) {
        // Nothing to show: an empty view leaves the panel blank.
        PrintAt(p, 4, 50, std::string(5, ' '));
        PrintAt(p, 4, 58, std::string(7, ' '));
        PrintAt(p, 6, 40, std::string(25, ' '));
        return;
    }
    s.cursorTicket = ticket;
    const int first = pick == 7 ? 42 : 53 - 2 * pick;
    const int step = pick == 7 ? 3 : 4;
    for (int k = 1; k <= pick; ++k)
        PrintAt(p, 6, first + (k - 1) * step,
                FormatUsing(NumberText(s.At(s.cursorTicket, k)), "##"));
    PrintAt(p, 4, 50, std::string(5, ' '));
    PrintAt(p, 4, 49, NumText(s.cursorTicket));
    PrintAt(p, 4, 58, std::string(7, ' '));
    if (s.loggedCount == kMaxTickets) SetColor(p, p.scheme.titleFg + 16, p.scheme.screenBg);
    PrintAt(p, 4, 57, NumText(s.loggedCount));
}
