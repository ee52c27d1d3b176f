// Any file imported as text: at most 1000 tickets of numbers 0 to 99, and
// the same tickets however the file is cut into blocks.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "tickets/TicketStore.h"
#include "utility/TextImport.h"

namespace {

// Feeds the bytes in blocks of at most block bytes and stops early once Feed returns false; Finish
// is called either way and gives the ticket count. The block must be at least 1, or the loop would
// never move on through a text that has bytes.
int Scan(TicketStore& store, int pick, const char* bytes, std::size_t size, std::size_t block) {
    TicketTextScan scan(store, pick);
    for (std::size_t at = 0; at < size; at += block)
        if (!scan.Feed(bytes + at, std::min(block, size - at))) break;
    return scan.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // One byte chooses both: 47 gives a pick of 3 + 2 = 5 and a block of 1 + 9 = 10.
    const int pick = 3 + data[0] % 5;
    const std::size_t block = 1 + data[0] / 5 % 17;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    --size;

    TicketStore whole;
    const int count = Scan(whole, pick, bytes, size, size == 0 ? 1 : size);
    FUZZ_CHECK(count >= 0 && count <= kMaxTickets);
    for (int t = 1; t <= count; ++t)
        for (int k = 1; k <= pick; ++k)
            FUZZ_CHECK(whole.At(t, k) >= 0 && whole.At(t, k) <= 99);

    TicketStore pieces;
    FUZZ_CHECK(Scan(pieces, pick, bytes, size, block) == count);
    FUZZ_CHECK(pieces.tickets == whole.tickets);
    return 0;
}
