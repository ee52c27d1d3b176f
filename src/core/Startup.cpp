#include "core/Startup.h"

#include "core/Program.h"

// Placeholder until the main menu exists: a kit screen that Esc ends.
int RunProgram(Program& p) {
    DetectDisplay(p);
    MouseReset(p);
    p.scheme = ColourVariant();
    ClearBlock(p, 1, 1, 25, 80, p.scheme.screenAttr);
    SetColor(p, p.scheme.textFg, p.scheme.windowBg);
    DrawBox(p, 10, 20, 40, 5, 2, 1);
    SetColor(p, p.scheme.titleFg, p.scheme.windowBg);
    PrintCentered(p, 12, "VARNEK - press Esc to end");
    while (GetKeyEvent(p) != key::kEsc) {
    }
    ClearBlock(p, 1, 1, 25, 80, 7);
    PresentScreen(p);
    return 0;
}
