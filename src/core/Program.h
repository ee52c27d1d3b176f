#pragma once
// Everything one run of VARNEK holds. Every operation takes Program& first;
// a test builds a fresh Program on the scripted platform.
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "analysis/WinningState.h"
#include "core/Modes.h"
#include "core/SettingsState.h"
#include "kit/Kit.h"
#include "operations/WheelListState.h"
#include "platform/Platform.h"
#include "tickets/FilterState.h"
#include "tickets/TicketStore.h"
#include "tickets/TicketsViewState.h"
#include "tickets/WorkTicket.h"

struct Program {
    explicit Program(const Platform& platform) : os(platform), kit(platform) {
        kit.soundOn = &settings.soundOn;
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform os;
    // The screen, the keys and the mouse, and what the kit keeps between calls.
    Kit kit;

    HelpTopic helpTopic = HelpTopic::Index;
    std::string fileNameText;  // the file name or pattern last set, looked up or picked

    // Program core.
    Settings settings;
    ScreenContext screenContext = ScreenContext::Tickets;
    TicketAction ticketAction = TicketAction::QuickPick;

    // Ticket log.
    TicketStore store;
    WorkTicket workTicket{};
    TicketsView ticketsView;

    // Ticket operations.
    TicketFilter filter;
    FilteredList filtered;
    WheelListState wheels;

    // Analysis.
    std::array<int, 100> numberOccurrences{};
    WinningState win;

    std::mt19937 rng;
    // A uniform random value in [0, 1).
    double Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); }
    // A whole number from lo to hi. Adding lo after taking the integer part is
    // the same value as int((hi - lo + 1) * r + lo), without the rounding of
    // the sum that could give hi + 1 for r just below 1.
    int RandomIn(int lo, int hi) { return lo + static_cast<int>((hi - lo + 1) * Random()); }

    // Shorthands for the game.
    GameDefinition& game() { return settings.game; }
    const GameDefinition& game() const { return settings.game; }
};
