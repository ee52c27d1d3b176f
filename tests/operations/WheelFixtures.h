#pragma once
// A small wheel directory for Pick 6 and its pattern files, written by hand
// in the ways the item rules allow.
#include <string>

#include "core/Program.h"
#include "core/Settings.h"
#include "operations/WheelFiles.h"
#include "support/Rig.h"

namespace wheelfixture {

// W8 on one line, W9 spread over lines with quoted texts, W12 missing its file.
inline const char* kDirectory =
    "3\r\n"
    "W8, 8, 3, Eight numbers in 3 tickets, \"a 3 if 4 win, mostly\"\r\n"
    "\"W9\"\r\n9\r\n2\r\nNine numbers in 2 tickets\r\n\"for a 4 if 6 win\"\r\n"
    "W12\r\n12 1\r\nTwelve numbers\r\nno pattern file\r\n";

// W8's tickets: positions into the eight wheel numbers.
inline const char* kW8 = "1 2 3 4 5 6\r\n3,4,5,6,7,8\r\n1 2 3 6 7 8\r\n";
// W9's two tickets, written on one line, with what follows ignored.
inline const char* kW9 = "1 2 3 4 5 6 4 5 6 7 8 9 this is never read";

inline void PutWheels(Rig& r) {
    r.files.Put("WHEELS-6.DAT", kDirectory);
    r.files.Put("W8.6WL", kW8);
    r.files.Put("W9.6WL", kW9);
}

// What the tickets screen does on entry, then the wheel action.
inline void PrepareWheeling(Program& p) {
    PrepareCompleteEntry(p);
    LoadWheelDirectory(p);
    p.ticketAction = TicketAction::Wheel;
    p.ticketsView.operationLabel = "Wheel";
}

inline void UseGame(Program& p, int pick, int largest) {
    p.settings.game.pickSize = pick;
    p.settings.game.largestNumber = largest;
    p.settings.game.smallestNumber = largest == 9 ? 0 : 1;
    UpdateGameTexts(p.settings);
}

}  // namespace wheelfixture
