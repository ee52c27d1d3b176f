#pragma once
// The wheels the wheel list offers: COMPLETE first, then the wheels of the
// pick size's directory.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

struct WheelEntry {
    std::string name;  // at most 8 characters; also the pattern file's base name
    int size = 0;      // how many numbers the wheel takes
    int ticketCount = 0;
    std::array<std::string, 2> description;
};

struct WheelListState {
    // entries[0] is COMPLETE; the listed wheels follow. One entry alone means
    // the directory is not loaded.
    std::vector<WheelEntry> entries = std::vector<WheelEntry>(1);
    int loadedPick = 0;  // the pick size whose directory was read, 0 for none
    int place = 0;       // where the directory was found; its pattern files lie there too

    int Length() const { return static_cast<int>(entries.size()); }
    // Entry index from 1, as the list numbers them.
    WheelEntry& Entry(int index) { return entries[static_cast<std::size_t>(index - 1)]; }
    const WheelEntry& Entry(int index) const {
        return entries[static_cast<std::size_t>(index - 1)];
    }
};

// Back to COMPLETE alone: the directory is read again when the list is next needed.
inline void MarkWheelListNotLoaded(WheelListState& list) {
    list.entries.resize(1);
    list.loadedPick = 0;
    list.place = 0;
}
