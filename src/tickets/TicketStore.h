#pragma once
// The tickets the user works on: up to 1000 tickets of up to 7 numbers.
#include <cstdint>
#include <vector>

inline constexpr int kMaxTickets = 1000;
inline constexpr int kMaxPick = 7;

// Whether the store holds what its LOG file holds.
enum class ChangeMark {
    Saved = 0,          // as saved, or nothing to save
    Changed = 1,        // tickets were added, changed or removed
    ReadFromText = -1,  // read from a text file: the tickets screen must not read the LOG file
};

struct TicketStore {
    // Position-major, as the LOG file holds it: all 1000 values of position 1,
    // then all of position 2, ...
    std::vector<std::int16_t> tickets = std::vector<std::int16_t>(kMaxTickets * kMaxPick, 0);
    int loggedCount = 0;
    int viewCount = 0;
    int viewCursor = 0;
    int cursorTicket = 0;
    ChangeMark ticketsChanged = ChangeMark::Saved;

    // ticket 1-1000, position 1-7
    std::int16_t& At(int ticket, int position) {
        return tickets[(position - 1) * kMaxTickets + (ticket - 1)];
    }
    std::int16_t At(int ticket, int position) const {
        return tickets[(position - 1) * kMaxTickets + (ticket - 1)];
    }
};
