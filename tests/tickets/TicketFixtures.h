#pragma once
// Tickets and LOG file bytes for the ticket log tests, built by hand from the
// file layout rather than by the code under test.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Program.h"

namespace fixture {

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
