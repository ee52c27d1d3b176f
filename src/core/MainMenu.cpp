#include "core/MainMenu.h"

#include <string>
#include <vector>

#include "analysis/Winnings.h"
#include "core/Program.h"
#include "core/TitleScreen.h"
#include "help/Help.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/TicketsScreen.h"

namespace {

constexpr int kMenuTop = 14, kMenuLeft = 32, kMenuBottom = 23, kMenuRight = 48;

enum Item { kTickets = 1, kSetup, kWinnings, kUtility, kHelp, kQuit };

// The first item names the current game, which the setup screen may change
// while the menu stays on the screen.
std::vector<std::string> MenuItems(const Settings& s) {
    std::vector<std::string> items(kQuit + 1);
    items[kTickets] = s.logBaseName + "  " + s.pickText + " /" + s.largestText;
    items[kSetup] = "SETUP";
    items[kWinnings] = "WINNINGS";
    items[kUtility] = "UTILITY";
    items[kHelp] = "HELP (F1)";
    items[kQuit] = "QUIT (Esc)";
    return items;
}

// WINNINGS without a LOG file of the pick size: a message over the lower
// part of the menu, then the menu as it was.
void ShowNoSavedLogs(Program& p) {
    PlaySound(p, 1);
    CellBuffer under;
    SaveBlock(p, 16, 31, 25, 51, under);
    ClearBlock(p, 24, 2, 24, 79, p.scheme.screenAttr);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    DrawBox(p, 17, 26, 30, 7, 2, 1);
    PrintCentered(p, 19, "No Saved Pick " + p.settings.pickText + " LOG Files");
    PrintCentered(p, 21, p.continuePrompt);
    WaitForKeyOrClick(p);
    ClearBlock(p, 16, 2, 25, 78, p.scheme.screenAttr);
    RestoreBlock(p, 16, 31, 25, 51, under);
}

// The winnings screen leaves SETUP highlighted when the working win rule is
// not the saved one, so the user is reminded to save it.
int ItemAfterWinnings(const Program& p) {
    const Settings& s = p.settings;
    const int pick = s.game.pickSize;
    return s.winRules[pick] != s.savedWinRules[pick] ? kSetup : kTickets;
}

}  // namespace

MenuExit ShowTitleAndMainMenu(Program& p) {
    DrawTitleScreen(p);
    // The welcome page (no settings file) and the setup screen (no readable
    // settings file) come here once they exist; until then such a start uses
    // the defaults and goes straight to the menu.
    return MainMenu(p);
}

MenuExit MainMenu(Program& p) {
    // The box is drawn on entry; the screens that come back into the loop
    // leave it on the screen, so then only the bar moves.
    Menu menu{.top = kMenuTop,
              .left = kMenuLeft,
              .bottom = kMenuBottom,
              .right = kMenuRight,
              .title = "M E N U",
              .menuItems = MenuItems(p.settings)};
    for (;;) {
        menu.menuItems = MenuItems(p.settings);
        menu.menuChoice = p.screenContext;
        const int event = RunMenu(p, menu);
        const int choice = event == key::kF1 ? static_cast<int>(kHelp) : menu.menuChoice;
        p.screenContext = choice;
        switch (choice) {
            case kTickets:
                OpenTicketsScreen(p);
                p.screenContext = kTickets;
                return MenuExit::Title;
            case kSetup:
                // The setup screen is not built yet.
                PlaySound(p, 1);
                break;
            case kWinnings:
                if (CountFiles(p, p.settings.pickText + "*.LOG") == 0) {
                    ShowNoSavedLogs(p);
                    p.screenContext = kTickets;
                    break;
                }
                RunCheckWinnings(p);
                p.screenContext = ItemAfterWinnings(p);
                return MenuExit::Title;
            case kUtility:
                // The utility screen is not built yet.
                PlaySound(p, 1);
                break;
            case kHelp:
                ShowHelp(p, 0);
                break;
            default:
                return MenuExit::Quit;
        }
    }
}
