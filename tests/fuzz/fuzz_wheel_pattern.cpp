// A wheel pattern file as any bytes, for a wheel whose size and ticket count
// come from the first bytes: a file that opens gives exactly its tickets, each
// position within the wheel's numbers and, the game being sorted, named once
// in its ticket.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "operations/WheelFiles.h"
#include "support/Rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int pick = 3 + data[0] % 5;
    WheelEntry wheel;
    wheel.name = "W";
    wheel.size = 1 + data[1] % kMaxWheelSize;
    wheel.ticketCount = 1 + data[2] % 64;
    Rig r;
    r.p.settings.game.pickSize = pick;
    r.p.settings.game.largestNumber = 99;
    UpdateGameTexts(r.p.settings);
    r.p.wheels.entries.push_back(wheel);
    r.files.Put(WheelFileName(wheel, pick),
                std::string(reinterpret_cast<const char*>(data + 3), size - 3));

    WheelFile file;
    try {
        file = OpenWheelFile(r.p, 2);
    } catch (const Failure& f) {
        FUZZ_CHECK(f.fileName == WheelFileName(wheel, pick));
        return 0;
    }
    std::array<int, 8> positions{};
    int tickets = 0;
    while (ReadWheelTicket(file, positions)) {
        ++tickets;
        for (int k = 1; k <= pick; ++k) {
            FUZZ_CHECK(positions[k] >= 1 && positions[k] <= wheel.size);
            for (int e = 1; e < k; ++e)
                FUZZ_CHECK(positions[e] != positions[k]);
        }
    }
    FUZZ_CHECK(tickets == wheel.ticketCount);
    return 0;
}
