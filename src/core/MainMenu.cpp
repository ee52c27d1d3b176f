#include "core/MainMenu.h"

#include <string>
#include <vector>

#include "analysis/Winnings.h"
#include "core/Program.h"
#include "core/SetupScreen.h"
#include "core/TitleScreen.h"
#include "help/Help.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "tickets/TicketsScreen.h"
#include "utility/UtilityScreen.h"

namespace {

constexpr int kMenuTop = 14, kMenuLeft = 32, kMenuBottom = 23, kMenuRight = 48;

// The menu's items are the screens in the order of their contexts.
int Item(ScreenContext c) {
    return static_cast<int>(c);
}

// The first item names the current game, which the setup screen may change
// while the menu stays on the screen.
std::vector<std::string> MenuItems(const Settings& s) {
    std::vector<std::string> items(Item(ScreenContext::Quit) + 1);
    items[Item(ScreenContext::Tickets)] = s.logBaseName + "  " + s.pickText + " /" + s.largestText;
    items[Item(ScreenContext::Setup)] = "SETUP";
    items[Item(ScreenContext::Winnings)] = "WINNINGS";
    items[Item(ScreenContext::Utility)] = "UTILITY";
    items[Item(ScreenContext::Help)] = "HELP (F1)";
    items[Item(ScreenContext::Quit)] = "QUIT (Esc)";
    return items;
}

// WINNINGS without a LOG file of the pick size: a message over the lower
// part of the menu, then the menu as it was.
void ShowNoSavedLogs(Program& p) {
    PlaySound(p.kit, SoundEffect::Refused);
    CellBuffer under;
    SaveBlock(p.kit, 16, 31, 25, 51, under);
    ClearBlock(p.kit, 24, 2, 24, 79, p.kit.scheme.screenAttr);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    DrawBox(p.kit, 17, 26, 30, 7, 2, 1);
    PrintCentered(p.kit, 19, "No Saved Pick " + p.settings.pickText + " LOG Files");
    PrintCentered(p.kit, 21, p.kit.continuePrompt);
    WaitForKeyOrClick(p.kit);
    ClearBlock(p.kit, 16, 2, 25, 78, p.kit.scheme.screenAttr);
    RestoreBlock(p.kit, 16, 31, 25, 51, under);
}

// The winnings screen leaves SETUP highlighted when the working win rule is
// not the saved one, so the user is reminded to save it.
ScreenContext ItemAfterWinnings(const Program& p) {
    const Settings& s = p.settings;
    const int pick = s.game.pickSize;
    return s.winRules[pick] != s.savedWinRules[pick] ? ScreenContext::Setup
                                                     : ScreenContext::Tickets;
}

}  // namespace

MenuExit ShowTitleAndMainMenu(Program& p) {
    DrawTitleScreen(p);
    // A first run (no settings file) greets the player before the setup screen;
    // without a readable settings file the setup screen comes before the menu.
    if (p.settings.settingsFileState == SettingsFileState::Missing) ShowHelp(p, HelpTopic::Welcome);
    if (p.settings.settingsFileState != SettingsFileState::Found) SetupScreen(p);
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
        menu.menuChoice = Item(p.screenContext);
        const int event = RunMenu(p.kit, menu);
        const ScreenContext choice =
            event == key::kF1 ? ScreenContext::Help : static_cast<ScreenContext>(menu.menuChoice);
        p.screenContext = choice;
        switch (choice) {
            case ScreenContext::Tickets:
                OpenTicketsScreen(p);
                p.screenContext = ScreenContext::Tickets;
                return MenuExit::Title;
            case ScreenContext::Setup:
                // Back into the menu: the setup screen gave back the box it covered.
                SetupScreen(p);
                break;
            case ScreenContext::Winnings:
                if (CountFiles(p.kit, p.settings.pickText + "*.LOG") == 0) {
                    ShowNoSavedLogs(p);
                    p.screenContext = ScreenContext::Tickets;
                    break;
                }
                RunCheckWinnings(p);
                p.screenContext = ItemAfterWinnings(p);
                return MenuExit::Title;
            case ScreenContext::Utility:
                switch (UtilityScreen(p)) {
                    case UtilityExit::MainMenu:
                        // The utility's box covered the menu's.
                        menu.menuNeedsDrawing = true;
                        break;
                    case UtilityExit::TicketsScreen:
                        // Opened from here, as item 1 does, so the stack does
                        // not grow; it comes back through the title.
                        OpenTicketsScreen(p);
                        p.screenContext = ScreenContext::Tickets;
                        return MenuExit::Title;
                    case UtilityExit::Title:
                        return MenuExit::Title;
                }
                break;
            case ScreenContext::Help:
                ShowHelp(p, HelpTopic::Index);
                break;
            case ScreenContext::MainMenu:
            case ScreenContext::Quit:
                return MenuExit::Quit;
        }
    }
}
