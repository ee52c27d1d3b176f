// A LOG file as any bytes, for every pick size: a file that is read holds at
// most 1000 tickets of numbers 0 to 99, and writing them and reading again
// gives the same tickets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/Failure.h"
#include "tickets/LogFile.h"
#include "tickets/TicketStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The program never reads more of a LOG file than this.
    const std::string bytes(reinterpret_cast<const char*>(data),
                            size < kMaxLogFileBytes ? size : kMaxLogFileBytes);
    for (int pick = 3; pick <= 7; ++pick) {
        TicketStore store;
        int count = 0;
        try {
            count = DecodeLogFile(bytes, "6-TIX.LOG", pick, store);
        } catch (const Failure& f) {
            FUZZ_CHECK(f.number == failure::kPastEndOfFile);
            continue;
        }
        FUZZ_CHECK(count >= 0 && count <= kMaxTickets);
        for (int t = 1; t <= count; ++t)
            for (int k = 1; k <= pick; ++k)
                FUZZ_CHECK(store.At(t, k) >= 0 && store.At(t, k) <= 99);

        store.loggedCount = count;
        const std::string written = EncodeLogFile(store, pick);
        FUZZ_CHECK(written.size() == 7 + static_cast<std::size_t>(pick) * 2000);
        TicketStore again;
        FUZZ_CHECK(DecodeLogFile(written, "6-TIX.LOG", pick, again) == count);
        for (int t = 1; t <= count; ++t)
            for (int k = 1; k <= pick; ++k)
                FUZZ_CHECK(again.At(t, k) == store.At(t, k));
    }
    return 0;
}
