#pragma once
// The filter's records: marked numbers with a rule, and the tickets that pass it.
#include <array>
#include <cstdint>
#include <vector>

struct Program;

namespace filtermode {
inline constexpr int kEveryIn = 1;
inline constexpr int kAnyIn = 2;
inline constexpr int kEveryOut = -1;
inline constexpr int kAnyOut = -2;
}  // namespace filtermode

struct TicketFilter {
    bool active = false;
    int mode = filtermode::kEveryIn;
    int markedCount = 0;
    std::array<std::int16_t, 101> marked{};  // marked[1..markedCount], ascending
};

struct FilteredList {
    std::vector<std::int16_t> entries = std::vector<std::int16_t>(1002, 0);  // entries[1..length]
    int length = 0;
    bool workTicketPasses = false;  // the extra slot: the WorkTicket tested alone
};

// Whether a ticket's first pickSize numbers pass the filter's rule.
bool TicketPasses(const TicketFilter& filter, const std::int16_t* numbers, int pickSize,
                  bool unsortedGame);
// scope 0 all tickets, t ticket t alone (its numbers in the WorkTicket),
// -1 the WorkTicket alone; returns whether the WorkTicket passes for -1.
bool FilterTickets(Program& p, int scope);
// True while the tickets screen shows the filtered tickets.
inline bool FilteredViewShown(const FilteredList& list) {
    return list.length > 0;
}
