// WHEELS-6.DAT as any bytes: the list holds COMPLETE and at most 100 wheels
// the list can hold, or COMPLETE alone after a failure naming the file. A
// damaged directory's message is acknowledged and it is marked for reading
// again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "core/Program.h"
#include "operations/WheelFiles.h"
#include "support/Rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Rig r;
    r.files.Put("WHEELS-6.DAT", std::string(reinterpret_cast<const char*>(data), size));
    PrepareCompleteEntry(r.p);
    int messages = 0;
    r.input.feed = [&messages]() -> std::optional<ScriptedInput::Event> {
        ++messages;
        return ScriptedInput::Event{' ', 0, 0, 1, {}};
    };
    try {
        LoadWheelDirectory(r.p);
    } catch (const Failure& f) {
        FUZZ_CHECK(f.fileName == "WHEELS-6.DAT");
        FUZZ_CHECK(r.p.wheels.Length() == 1);
        return 0;
    }
    const WheelListState& list = r.p.wheels;
    FUZZ_CHECK(list.Length() >= 1 && list.Length() <= 1 + kMaxListedWheels);
    FUZZ_CHECK(messages <= 1);
    FUZZ_CHECK((messages == 1) == (list.loadedPick == 0));
    for (int i = 2; i <= list.Length(); ++i) {
        const WheelEntry& w = list.Entry(i);
        FUZZ_CHECK(!w.name.empty() && w.name.size() <= 8);
        FUZZ_CHECK(w.size >= 1 && w.size <= 32767);
        FUZZ_CHECK(w.ticketCount >= 1 && w.ticketCount <= kMaxWheelTickets);
        FUZZ_CHECK(w.description[0].size() <= 78 && w.description[1].size() <= 78);
        // What the list shows of the wheel.
        FUZZ_CHECK(WheelFileName(w, 6).size() <= 12);
    }
    return 0;
}
