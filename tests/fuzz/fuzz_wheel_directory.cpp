// WHEELS-6.DAT as any bytes: the list holds COMPLETE and at most 100 wheels
// the program can use, or COMPLETE alone after a failure naming the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/Program.h"
#include "operations/WheelFiles.h"
#include "support/Rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Rig r;
    r.files.Put("WHEELS-6.DAT", std::string(reinterpret_cast<const char*>(data), size));
    PrepareCompleteEntry(r.p);
    try {
        LoadWheelDirectory(r.p);
    } catch (const Failure& f) {
        FUZZ_CHECK(f.fileName == "WHEELS-6.DAT");
        FUZZ_CHECK(r.p.wheels.Length() == 1);
        return 0;
    }
    const WheelListState& list = r.p.wheels;
    FUZZ_CHECK(list.Length() >= 1 && list.Length() <= 1 + kMaxListedWheels);
    for (int i = 2; i <= list.Length(); ++i) {
        const WheelEntry& w = list.Entry(i);
        FUZZ_CHECK(!w.name.empty() && w.name.size() <= 8);
        FUZZ_CHECK(w.size >= 1 && w.size <= kMaxWheelSize);
        FUZZ_CHECK(w.ticketCount >= 1 && w.ticketCount <= kMaxWheelTickets);
        FUZZ_CHECK(w.description[0].size() <= 78 && w.description[1].size() <= 78);
        // What the list shows of the wheel.
        FUZZ_CHECK(WheelFileName(w, 6).size() <= 12);
    }
    return 0;
}
