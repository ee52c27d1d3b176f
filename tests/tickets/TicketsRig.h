#pragma once
// Drives the tickets screen on the scripted platform.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "tickets/LogFile.h"
#include "tickets/TicketFixtures.h"
#include "tickets/TicketsScreen.h"

struct TicketsRig : Rig {
    void PutLog(int count, const std::string& name = "6-TIX.LOG") {
        files.Put(name, fixture::LogBytes(fixture::SortedTickets(count), 6));
    }
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys)
            input.Key(k);
    }
    // Opens the screen and runs it until the script is used up while it waits.
    void Open() { EXPECT_THROW(OpenTicketsScreen(p), ScriptExhausted) << Dump(); }
    // Opens the screen on a LOG file of count tickets, strikes a key at its
    // box, then types the keys and runs until the script is used up.
    void OpenWithLog(int count, std::initializer_list<int> keys = {}) {
        PutLog(count);
        input.Key(key::kEnter);
        Keys(keys);
        Open();
    }
    // Goes on in the key loop until the script is used up again.
    void Loop() { EXPECT_THROW(TicketsScreenLoop(p), ScriptExhausted) << Dump(); }
    // Goes on in the key loop and expects the screen to be left.
    void LoopUntilLeft() {
        try {
            TicketsScreenLoop(p);
        } catch (const ScriptExhausted&) {
            ADD_FAILURE() << "still on the tickets screen\n" << Dump();
        }
    }

    // The ticket number shown on row 4 (the text after "Number").
    std::string ShownTicket() const { return Row(4, 49, 6); }
    // A number as the panel shows it, right-aligned in two cells.
    static std::string Two(int v) { return (v < 10 ? " " : "") + std::to_string(v); }
    // Whether row 6 shows ticket t of the store in the pick-6 columns.
    bool ShowsTicket(int t) const {
        for (int k = 1; k <= 6; ++k)
            if (!TextAt(6, 41 + 4 * (k - 1), Two(p.store.At(t, k)))) return false;
        return TextAt(4, 49, " " + std::to_string(t) + " ");
    }
    bool HotLetterAvailable(int row, int col) const {
        return Fg(row, col) == p.kit.scheme.hotKeyFg;
    }
};
