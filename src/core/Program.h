#pragma once
// Everything one run of VARNEK holds. Every operation takes Program& first;
// a test builds a fresh Program on the scripted platform.
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "analysis/WinningState.h"
#include "core/Settings.h"
#include "kit/ColorScheme.h"
#include "kit/FieldEditor.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "operations/Filter.h"
#include "operations/WorkTicket.h"
#include "platform/Platform.h"
#include "tickets/TicketStore.h"

struct Program {
    explicit Program(const Platform& platform) : os(platform) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform os;

    // Screen and kit.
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

    // The form editor.
    FieldForm form;
    std::string fileNameText;  // the file name or pattern last set, looked up or picked

    std::string longDate;
    FileInfo fileInfo{};
    std::string continuePrompt = "Strike any key to continue";
    int helpTopic = 0;

    // Program core.
    Settings settings;
    int screenContext = 1;
    int ticketAction = 0;
    int mouseState = 0;

    // Ticket log.
    TicketStore store;
    WorkTicket workTicket{};
    int quickPickPending = 0;
    bool quickPickFiltered = false;
    int scrollButtonsShown = 0;
    int scrollTop = 3;
    int scrollLeft = 67;
    std::string operationLabel = "VARNEK";

    // Ticket operations.
    TicketFilter filter;
    FilteredList filtered;

    // Analysis.
    std::array<int, 100> numberOccurrences{};
    WinningState win;

    std::mt19937 rng;
    // A uniform random value in [0, 1).
    double Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); }

    // Shorthands for the game.
    GameDefinition& game() { return settings.game; }
    const GameDefinition& game() const { return settings.game; }
};
