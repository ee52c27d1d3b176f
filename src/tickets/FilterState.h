#pragma once
// The filter's records: marked numbers with a rule, and the tickets that pass it.
#include <array>
#include <cstdint>
#include <vector>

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

// True while the tickets screen shows the filtered tickets.
inline bool FilteredViewShown(const FilteredList& list) {
    return list.length > 0;
}
