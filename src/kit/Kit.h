#pragma once
// What the kit keeps between its routines: the screen and its save buffer, the
// colours, the mouse, the last key or click, the form and the clock line's date.
// Program holds one; the kit knows nothing above it, and what it needs from
// there (help on F1, whether sound is on) is handed in once at start-up.
#include <functional>
#include <string>

#include "kit/Browse.h"
#include "kit/ColorScheme.h"
#include "kit/FieldEditor.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "platform/Platform.h"

struct Kit {
    explicit Kit(const Platform& platform) : os(platform) {}
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    Platform os;

    Screen screen;
    ColorScheme scheme;
    MouseLayer mouse;
    int displayType = 0;
    bool displayDetected = false;
    bool customGlyphs = false;
    CellBuffer saveBuffer;  // the shared save buffer: one rectangle at a time

    // The last key or click and where the pointer was.
    int keyEvent = 0;
    int mouseRow = 0;
    int mouseCol = 0;
    KeyArrival keyArrival;

    // The form editor.
    FieldForm form;

    std::string longDate;
    FileInfo fileInfo{};  // the last file looked up
    std::string continuePrompt = "Strike any key to continue";
    ScrollButtons scroll;

    // The sound setting the effects obey (not 0: on); none set plays them.
    const int* soundOn = nullptr;
    // Opens help at the page of the screen in front; F1 and a click on row 1
    // call it. Start-up installs it; without it help requests do nothing.
    std::function<void()> showHelp;
};
