#include "tickets/TicketsScreen.h"

#include <optional>
#include <string>

#include "analysis/Odds.h"
#include "analysis/Statistics.h"
#include "core/Failures.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "help/Help.h"
#include "kit/Browse.h"
#include "kit/Button.h"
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
#include "operations/Wheel.h"
#include "operations/WheelFiles.h"
#include "printing/PrintTicketsDialog.h"
#include "tickets/LogFile.h"
#include "tickets/SaveDialog.h"
#include "tickets/TicketPanel.h"

namespace {

enum class Condition { None, Below1000, ViewAbove0, LoggedAbove0, QuickPickPending };

// Whether the menu is drawn again after the action: the operations that take
// its area over leave it blank; logging a quick pick changes which buttons
// hold when it logs the first ticket or fills the store.
enum class Redraw { No, Yes, WhenLogStartsOrFills };

// Runs an action; true when the screen is left.
using RunStep = bool (*)(Program&);

struct MenuRow {
    TicketAction action;
    Button button;
    Condition condition;
    const char* label;              // nullptr leaves operationLabel as it is
    std::optional<HelpTopic> help;  // none leaves helpTopic as it is
    RunStep run;
    Redraw redraw;
    bool drawn = true;  // the Log button is drawn only with a quick pick
};

// An action that never leaves the screen.
template <void (*Run)(Program&)>
bool Stays(Program& p) {
    Run(p);
    return false;
}
bool SaveTickets(Program& p);
bool LeaveScreen(Program& p);
bool LogQuickPick(Program& p);

// Tested in this order; the first row whose key or click matches and whose
// condition holds is chosen. The buttons' letters are their hot keys.
using A = TicketAction;
using C = Condition;
using H = HelpTopic;
using R = Redraw;
// clang-format off
constexpr MenuRow kMenuRows[] = {
    {A::QuickPick,  {9, 38, 18, "VARNEK Ticket", " Vv"}, C::None,             "VARNEK", {},                   Stays<QuickPick>,          R::No},
    {A::Generate,   {9, 59, 18, "Generate Tickets"},     C::Below1000,        "Gen",    H::PickingTickets,    Stays<GenerateTickets>,    R::Yes},
    {A::Build,      {11, 38, 18, "Build A Ticket"},      C::Below1000,        "Build",  H::PickingTickets,    Stays<BuildOrEditTicket>,  R::Yes},
    {A::Wheel,      {11, 59, 18, "Wheel Numbers"},       C::Below1000,        "Wheel",  H::Wheeling,          Stays<WheelNumbers>,       R::Yes},
    {A::Statistics, {17, 59, 18, "Check Statistics"},    C::ViewAbove0,       nullptr,  H::OddsAndStatistics, Stays<ShowStatistics>,     R::Yes},
    {A::Filter,     {13, 59, 18, "Make A Filter"},       C::None,             nullptr,  H::Filter,            Stays<MakeFilter>,         R::Yes},
    {A::Edit,       {13, 38, 18, "Edit A Ticket"},       C::LoggedAbove0,     "Edit",   H::ManagingTickets,   Stays<BuildOrEditTicket>,  R::Yes},
    {A::Remove,     {15, 38, 18, "Remove A Ticket"},     C::LoggedAbove0,     "Remove", H::ManagingTickets,   Stays<RemoveTickets>,      R::Yes},
    {A::Duplicates, {15, 59, 18, "Duplicate Search"},    C::LoggedAbove0,     "Remove", H::ManagingTickets,   Stays<SearchDuplicates>,   R::Yes},
    {A::Print,      {19, 38, 18, "Print Tickets"},       C::ViewAbove0,       nullptr,  H::Printing,          Stays<PrintTicketsDialog>, R::Yes},
    {A::Odds,       {17, 38, 18, "Odds"},                C::None,             nullptr,  H::OddsAndStatistics, Stays<ShowOdds>,           R::No},
    {A::Save,       {19, 59, 18, "Save Tickets"},        C::LoggedAbove0,     nullptr,  H::TicketFiles,       SaveTickets,               R::No},
    {A::Quit,       kTicketsQuitButton,                  C::None,             nullptr,  H::TicketFiles,       LeaveScreen,               R::No},
    {A::Log,        kLogButton,                          C::QuickPickPending, nullptr,  {},                   LogQuickPick,              R::WhenLogStartsOrFills, false},
};
// clang-format on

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
            return p.ticketsView.quickPickPending;
    }
    return false;
}

const MenuRow* ChooseRow(const Program& p, int event) {
    for (const MenuRow& r : kMenuRows)
        if (Presses(p.kit, r.button, event) && Holds(p, r.condition)) return &r;
    return nullptr;
}

void DrawGameTitleBar(Program& p) {
    const Settings& st = p.settings;
    std::string title = "Pick " + st.pickText + " (" + Digits(p.game().smallestNumber) + " to " +
                        st.largestText + ") " + (IsUnsortedGame(p.game()) ? "Un" : "") +
                        "Sorted    File: " + LogFileName(p, ".LOG");
    DrawTitleBar(p.kit, title);
}

void DrawPanels(Program& p) {
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    DrawBox(p.kit, 3, 3, 33, 20, 1, 0);
    DrawBox(p.kit, 3, 38, 28, 5, 1, 0);
    PrintAt(p.kit, 5, 38, "\xC6" + std::string(26, '\xCD') + "\xB5");
    PrintAt(p.kit, 4, 40, "*");
    PrintAt(p.kit, 4, 43, "Number      of");
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintAt(p.kit, 3, 12, " T I C K E T S ");
    PrintAt(p.kit, 3, 44, " LOGGED TICKETS ");
}

// The box that tells how many tickets the LOG file holds and its date; the
// file is read here while the store is empty.
void ShowLogFileBox(Program& p, const std::string& name) {
    TicketStore& s = p.store;
    CellBuffer under;
    SaveBlock(p.kit, 7, 16, 20, 67, under);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    DrawBox(p.kit, 9, 16, 50, 8, 2, 1);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 12, 30, "File : " + name);
    FormatLongDate(p.kit, "");
    PrintAt(p.kit, 13, 30, "Dated: " + p.kit.longDate);
    if (s.loggedCount == 0) LoadLogFile(p, name);
    const bool many = s.viewCount > 1;
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 10,
                  std::string("There ") + (many ? "are" : "is") + NumText(s.viewCount) +
                      " logged ticket" + (many ? "s" : "") + " in:");
    PrintCentered(p.kit, 15, p.kit.continuePrompt);
    for (;;) {
        const int event = WaitForKeyOrClick(p.kit);
        if (!IsHelpRequest(p.kit, event)) break;
        ShowHelp(p, HelpTopic::TicketFiles);
    }
    RestoreBlock(p.kit, 7, 16, 20, 67, under);
}

// Quit: the save question when the tickets changed, then back to the main
// menu. Returns false when the user stays (Esc in the save dialog).
bool LeaveScreen(Program& p) {
    TicketStore& s = p.store;
    if (s.ticketsChanged != ChangeMark::Saved) {
        if (SaveTicketsDialog(p, TicketAction::Quit) == key::kEsc) return false;
    }
    // Answered No: the changes are dropped.
    if (s.ticketsChanged == ChangeMark::Changed) s.loggedCount = 0;
    p.filtered.length = 0;
    p.filter.active = false;
    s.viewCount = s.loggedCount;
    p.screenContext = ScreenContext::Tickets;
    return true;
}

bool SaveTickets(Program& p) {
    SaveTicketsDialog(p, TicketAction::Save);
    return false;
}

bool LogQuickPick(Program& p) {
    LogWorkTicket(p, TicketAction::Log);
    ShowCurrentTicket(p);
    return false;
}

bool Redraws(const Program& p, Redraw redraw) {
    switch (redraw) {
        case Redraw::No:
            return false;
        case Redraw::Yes:
            return true;
        case Redraw::WhenLogStartsOrFills:
            return p.store.loggedCount == 1 || p.store.loggedCount == kMaxTickets;
    }
    return false;
}

// Runs the chosen row; returns true when the screen is left.
bool RunAction(Program& p, const MenuRow& row) {
    if (row.run(p)) return true;
    if (Redraws(p, row.redraw)) DrawTicketMenu(p);
    return false;
}

// Returns true when the screen is left.
bool ActOnEvent(Program& p, int event) {
    if (const MenuRow* r = ChooseRow(p, event)) {
        p.ticketAction = r->action;
        if (r->label) p.ticketsView.operationLabel = r->label;
        if (r->help) p.helpTopic = *r->help;
        return RunAction(p, *r);
    }
    if (IsHelpRequest(p.kit, event)) {
        ClearBlock(p.kit, kTicketMenuArea, p.kit.scheme.screenAttr);
        ShowHelp(p, HelpTopic::Index);
        DrawTicketMenu(p);
    } else if (IsClick(event) || event < 0) {
        BrowseLoggedTickets(p);
    } else {
        PlaySound(p.kit, SoundEffect::Refused);
    }
    return false;
}

}  // namespace

void OpenTicketsScreen(Program& p) {
    TicketStore& s = p.store;
    p.screenContext = ScreenContext::Tickets;
    // Tickets still in the store with the changed mark came back here after a
    // failure sent the program to the main menu: they are kept, unsaved, so
    // Quit still offers to save them. Otherwise a mark of 1 belongs to
    // tickets that were discarded on leaving.
    const bool unsavedKept = s.ticketsChanged == ChangeMark::Changed && s.loggedCount > 0;
    if (s.ticketsChanged == ChangeMark::Changed && !unsavedKept)
        s.ticketsChanged = ChangeMark::Saved;
    p.ticketsView.quickPickPending = false;
    p.ticketsView.quickPickFiltered = false;
    p.kit.scroll = ScrollButtons{};
    p.helpTopic = HelpTopic::TicketFiles;
    // The filter is off whenever the screen opens, however it was left.
    p.filtered.length = 0;
    p.filter.active = false;
    s.viewCount = s.loggedCount;
    PrepareCompleteEntry(p);

    ClearBlock(p.kit, 1, 1, 25, 80, p.kit.scheme.screenAttr);
    DrawGameTitleBar(p);
    DrawPanels(p);
    try {
        LoadWheelDirectory(p);
    } catch (const Failure& f) {
        // A damaged directory leaves COMPLETE alone; the screen opens on.
        HandleFailureHere(p, f);
    }

    if (s.ticketsChanged != ChangeMark::ReadFromText && !unsavedKept) {
        const std::string name = LogFileName(p, ".LOG");
        GetFileInfo(p.kit, name, p.kit.fileInfo);
        if (p.kit.fileInfo[0] == 0)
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
        if (p.ticketsView.quickPickPending) DrawLogButton(p);
        ShowOrHideScrollButtons(p);
        const int event = WaitForKeyOrClick(p.kit);
        try {
            if (ActOnEvent(p, event)) return;
        } catch (const Failure& f) {
            HandleFailureHere(p, f);
            if (p.ticketAction == TicketAction::Save || p.ticketAction == TicketAction::Quit) {
                // What the save dialog kept in the shared buffer, but for the
                // bottom row.
                const Block& a = kSaveDialogArea;
                PutBlock(p.kit, a.top, a.left, a.bottom - 1, a.right, a.Width(), p.kit.saveBuffer);
            } else {
                // An operation that failed half-way (help that could not be
                // read, say) left its area without the menu.
                ClearBlock(p.kit, kTicketMenuArea, p.kit.scheme.screenAttr);
                DrawTicketMenu(p);
            }
        }
    }
}

void DrawTicketMenu(Program& p) {
    for (const MenuRow& r : kMenuRows) {
        if (!r.drawn) continue;
        DrawButton(p.kit, r.button, p.kit.scheme.screenBg);
        if (Holds(p, r.condition)) continue;
        // What cannot be chosen now shows its hot letter greyed.
        SetColor(p.kit, p.kit.scheme.textFg, 7);
        PrintAt(p.kit, r.button.row, r.button.col + 1, r.button.caption.substr(0, 1));
    }
}

const Button& TicketMenuButton(TicketAction action) {
    for (const MenuRow& r : kMenuRows)
        if (r.action == action) return r.button;
    return kMenuRows[0].button;
}
