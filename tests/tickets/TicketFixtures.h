#pragma once
// Games, tickets and LOG file bytes for the tests, built by hand (the LOG
// bytes from the file layout) rather than by the code under test.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Settings.h"

namespace fixture {

// Plays Pick pick of smallest to largest, where the smallest is 0 for a
// largest number of 9, else 1.
inline void UseGame(Program& p, int pick, int largest) {
    p.settings.game.pickSize = pick;
    p.settings.game.largestNumber = largest;
    p.settings.game.smallestNumber = largest == 9 ? 0 : 1;
    UpdateGameTexts(p.settings);
}

// Logs a ticket of these numbers straight into the store after the others;
// the view becomes all tickets, its cursor left where it was.
inline void AddTicket(Program& p, const std::vector<int>& numbers) {
    TicketStore& s = p.store;
    ++s.loggedCount;
    for (size_t i = 0; i < numbers.size(); ++i)
        s.At(s.loggedCount, static_cast<int>(i) + 1) = static_cast<std::int16_t>(numbers[i]);
    s.viewCount = s.loggedCount;
}

// Ten Pick 6 tickets for filtering: only tickets 3, 7 and 9 hold 7, 13 or
// 45, and they hold all three.
inline void AddTenTicketsThreeWith7And13(Program& p) {
    for (int t = 1; t <= 10; ++t) {
        if (t == 3 || t == 7 || t == 9)
            AddTicket(p, {2, 7, 13, 20 + t, 31 + t, 45});
        else
            AddTicket(p, {t, 20 + t, 31, 32, 33, 34});
    }
}

// Distinct ascending numbers of 1 to 49, a different ticket for every t:
// position k holds 7k + 1 + the k-th base-7 digit of t.
inline std::vector<std::int16_t> SortedTicket(int t, int pick = 6) {
    std::vector<std::int16_t> n;
    int rest = t;
    for (int k = 0; k < pick; ++k) {
        n.push_back(static_cast<std::int16_t>(7 * k + 1 + rest % 7));
        rest /= 7;
    }
    return n;
}

// Logs count tickets straight into the store.
inline void FillStore(Program& p, int count) {
    const int pick = p.game().pickSize;
    for (int t = 1; t <= count; ++t) {
        auto n = SortedTicket(t, pick);
        for (int k = 1; k <= pick; ++k)
            p.store.At(t, k) = n[k - 1];
    }
    p.store.loggedCount = count;
    p.store.viewCount = count;
    p.store.viewCursor = count;
}

inline void PutWord(std::string& out, int w) {
    out += static_cast<char>(w & 0xFF);
    out += static_cast<char>((w >> 8) & 0xFF);
}

// A LOG image: marker, two words, the length word, then the values of
// positions 1..pick for tickets 1..1000, position-major, with -1 after the
// last ticket (when there is room) and filler after it.
inline std::string LogBytes(const std::vector<std::vector<std::int16_t>>& tickets, int pick,
                            int segment = 0x1234, int offset = 0xABCD) {
    std::string out;
    out += static_cast<char>(0xFD);
    PutWord(out, segment);
    PutWord(out, offset);
    PutWord(out, pick * 2000);
    const int count = static_cast<int>(tickets.size());
    for (int k = 0; k < pick; ++k)
        for (int t = 0; t < 1000; ++t) {
            int v = 0x4242;  // whatever memory held after the logged tickets
            if (t < count)
                v = tickets[t][k];
            else if (t == count && k == 0)
                v = -1;
            PutWord(out, v);
        }
    return out;
}

inline std::vector<std::vector<std::int16_t>> SortedTickets(int count, int pick = 6) {
    std::vector<std::vector<std::int16_t>> out;
    for (int t = 1; t <= count; ++t)
        out.push_back(SortedTicket(t, pick));
    return out;
}

// A settings file for Pick 6 of 1 to 49, base name TIX, colour and sound on.
inline const char* kSettingsFile =
    "TIX\r\n6 1 49\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n";

}  // namespace fixture
