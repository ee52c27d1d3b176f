#include "help/Help.h"

#include <array>
#include <string>
#include <vector>

#include "core/Program.h"
#include "help/ClosingSweep.h"
#include "help/HelpFile.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"

namespace {

constexpr int kTopicCount = 12;

// The menu's items are the topics in their order; the last item, where the
// Welcome page would be, leaves help.
constexpr std::array<std::string_view, kTopicCount + 1> kMenuTitles = {
    "",
    "ABOUT VARNEK",
    "SETUP",
    "PICKING TICKETS",
    "MANAGING TICKETS",
    "WHEELING NUMBERS",
    "MAKING A FILTER",
    "ODDS & STATISTICS",
    "PRINTING TICKETS",
    "TICKET FILES",
    "WINNINGS",
    "UTILITY OPTIONS",
    "QUIT HELP (Esc)",
};

// The menu covers rows 8 to 24 with its box, its shadow and the clock line.
constexpr int kMenuAreaTop = 8, kMenuAreaLeft = 10, kMenuAreaBottom = 24, kMenuAreaRight = 78;

int Number(HelpTopic topic) {
    return static_cast<int>(topic);
}

// No help file anywhere reads as an index of zero lengths: every page shows
// its frame, its title and its bottom line. The viewer never creates one, so
// an installed help file is never hidden by an empty file of its own making.
// One that cannot be used (a pipe, a folder, one that may not be read) is no
// help file either; it is not a LOG file to complain about.
std::string ReadHelpFile(Program& p) {
    try {
        return p.os.files.ReadDataFile(std::string(kHelpFileName), kMaxHelpFileBytes);
    } catch (const Failure& f) {
        if (f.number == failure::kFileNotFound || f.number == failure::kBadFileMode ||
            f.number == failure::kPermissionDenied)
            return {};
        throw;
    }
}

void DrawPage(Program& p, HelpTopic topic, std::string_view file) {
    const ColorScheme& c = p.kit.scheme;
    SetColor(p.kit, c.textFg, c.windowBg);
    DrawBox(p.kit, 1, 1, kScreenCols, kScreenRows, 1, 0);
    SetColor(p.kit, c.titleFg, c.windowBg);
    PrintCentered(p.kit, 1, " \xAF " + std::string(HelpPageTitle(topic)) + " \xAE ");
    SetColor(p.kit, c.textFg, c.windowBg);
    int row = 2;
    for (const std::string& line : ReadHelpTopic(file, Number(topic)))
        PrintAt(p.kit, ++row, 4, line);
    SetColor(p.kit, c.titleFg, c.windowBg);
    PrintCentered(p.kit, kScreenRows, " " + p.kit.continuePrompt + " ");
}

// One page over the whole screen until a key or click, then the screen
// under it comes back with the sweep.
void ShowPage(Program& p, HelpTopic topic, std::string_view file) {
    CellBuffer under;
    SaveBlock(p.kit, 1, 1, kScreenRows, kScreenCols, under);
    DrawPage(p, topic, file);
    SetCursorVisible(p.kit, false);
    WaitForKeyOrClick(p.kit);
    SweepScreenBack(p.kit, under);
}

void RunTopicMenu(Program& p, std::string_view file) {
    // A buffer of its own, so the menu can open over a dialog that holds the
    // shared save buffer.
    CellBuffer underMenu;
    SaveBlock(p.kit, kMenuAreaTop, kMenuAreaLeft, kMenuAreaBottom, kMenuAreaRight, underMenu);
    Menu menu{.top = 8,
              .left = 30,
              .bottom = 23,
              .right = 50,
              .title = "H E L P",
              .menuItems = {kMenuTitles.begin(), kMenuTitles.end()}};
    HelpTopic current = HelpTopic::About;
    for (;;) {
        menu.menuChoice = Number(current);
        const int event = RunMenu(p.kit, menu);
        current = event == key::kF1 ? HelpTopic::About : static_cast<HelpTopic>(menu.menuChoice);
        if (current == HelpTopic::Welcome) break;
        ShowPage(p, current, file);
    }
    RestoreBlock(p.kit, kMenuAreaTop, kMenuAreaLeft, kMenuAreaBottom, kMenuAreaRight, underMenu);
}

}  // namespace

std::string_view HelpPageTitle(HelpTopic topic) {
    if (topic == HelpTopic::Welcome) return "W E L C O M E";
    const int n = Number(topic);
    return n >= 1 && n <= kTopicCount ? kMenuTitles[n] : "";
}

void ShowHelp(Program& p, HelpTopic topic) {
    const std::string file = ReadHelpFile(p);
    const Screen& s = p.kit.screen;
    const int cursorRow = s.cursorRow, cursorCol = s.cursorCol;
    const bool cursorVisible = s.cursorVisible;
    const int fg = s.fg, bg = s.bg;

    if (topic == HelpTopic::Index)
        RunTopicMenu(p, file);
    else
        ShowPage(p, topic, file);

    // Whatever was being typed into before help goes on as it was.
    p.kit.screen.cursorRow = cursorRow;
    p.kit.screen.cursorCol = cursorCol;
    SetCursorVisible(p.kit, cursorVisible);
    SetColor(p.kit, fg, bg);
}

void InstallHelp(Program& p) {
    p.kit.showHelp = [&p] { ShowHelp(p, p.helpTopic); };
}

ScopedHelpTopic::ScopedHelpTopic(Program& p, HelpTopic topic) : p_(p), before_(p.helpTopic) {
    p.helpTopic = topic;
}

ScopedHelpTopic::~ScopedHelpTopic() {
    p_.helpTopic = before_;
}
