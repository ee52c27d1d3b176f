/*
 * Sets up the display, random seed and settings, then repeats the title and main menu until Quit
 * and clears the screen on the way out.
 */
#include "core/Startup.h"

#include "core/Failures.h"
#include "core/MainMenu.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "core/TitleScreen.h"
#include "help/Help.h"
#include "kit/Keys.h"
#include "kit/Screen.h"

int RunProgram(Program& p) {
    InstallHelp(p);
    // Must come before LoadSettings, where LoadCustomGlyphs accepts only types 4 to 7.
    p.kit.displayType = DetectDisplay(p.kit);
    MouseReset(p.kit);
    const LocalTime now = p.os.clock.Now();
    // Seconds since midnight: 01:02:03 seeds 3723.
    p.rng.seed(static_cast<unsigned>(now.hour * 3600 + now.minute * 60 + now.second));
    p.kit.continuePrompt = "Strike any key to continue";
    PrintAt(p.kit, 1, 1, "");
    LoadSettings(p);
    p.screenContext = ScreenContext::Tickets;

    // Every way back to the title and main menu ends here, so moving between
    // screens never deepens the call stack.
    for (;;) {
        try {
            if (ShowTitleAndMainMenu(p) == MenuExit::Quit) break;
        } catch (const Failure& f) {
            HandleFailure(p, f);
            p.screenContext = ScreenContext::Tickets;
        } catch (const BackToMainMenu&) {
            p.screenContext = ScreenContext::Tickets;
        }
    }

    ClearBlock(p.kit, 1, 1, 25, 80, 7);
    // LoadCustomGlyphs zeroes displayType when it turns the custom shapes down, leaving nothing to
    // restore.
    if (p.kit.displayType != 0) RestoreStandardGlyphs(p);
    PrintAt(p.kit, 1, 1, "");
    SetCursorVisible(p.kit, true);
    PresentScreen(p.kit);
    return 0;
}
