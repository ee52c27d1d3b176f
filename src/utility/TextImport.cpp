#include "utility/TextImport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/Program.h"

namespace {

// What a byte means to the scan.
enum ByteClass : std::uint8_t { kOther, kDigit, kLetter, kLineEnd };

constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> c{};
    for (int b = '0'; b <= '9'; ++b)
        c[b] = kDigit;
    for (int b = 'A'; b <= 'Z'; ++b)
        c[b] = kLetter;
    // CR, LF and CR LF all end a line; the empty line between a CR and its
    // LF holds no number and changes nothing.
    c['\r'] = kLineEnd;
    c['\n'] = kLineEnd;
    return c;
}
constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

inline std::uint8_t ClassOf(const char* b) {
    return kClasses[static_cast<unsigned char>(*b)];
}

}  // namespace

TicketTextScan::TicketTextScan(TicketStore& store, int pickSize)
    : store_(store), pickSize_(std::clamp(pickSize, 1, kMaxPick)) {
    std::fill(store_.tickets.begin(), store_.tickets.end(), 0);
}

void TicketTextScan::Store() {
    store_.At(ticket_, position_) = static_cast<std::int16_t>(value_);
    digits_ = 0;
    value_ = 0;
    if (++position_ <= pickSize_) return;
    // Numbers beyond the pick size on the same line are ignored.
    ++ticket_;
    position_ = 1;
    skipLine_ = true;
}

void TicketTextScan::EndLine() {
    if (!skipLine_ && digits_ > 0) Store();
    // A line with too few numbers completes nothing: the next line fills the
    // same ticket from its first position.
    position_ = 1;
    digits_ = 0;
    value_ = 0;
    skipLine_ = false;
}

bool TicketTextScan::Feed(const char* bytes, std::size_t size) {
    const char* b = bytes;
    const char* const end = bytes + size;
    while (b < end && ticket_ <= kMaxTickets) {
        if (skipLine_) {
            while (b < end && ClassOf(b) != kLineEnd)
                ++b;
            if (b == end) break;
            ++b;
            EndLine();
            continue;
        }
        if (digits_ == 0) {
            // Between numbers most bytes mean nothing.
            while (b < end && ClassOf(b) == kOther)
                ++b;
            if (b == end) break;
        }
        const std::uint8_t cls = ClassOf(b);
        ++b;
        if (cls == kLineEnd) {
            EndLine();
        } else if (digits_ > 0 && cls != kDigit) {
            // The character ends the number and is not looked at further.
            Store();
        } else if (cls == kDigit) {
            value_ = value_ * 10 + (b[-1] - '0');
            // More than three characters, or above 99: the line is given up.
            if (++digits_ > 3 || value_ > 99) skipLine_ = true;
        } else if (cls == kLetter) {
            // A letter is its place in the alphabet and a number of its own.
            value_ = b[-1] - 'A' + 1;
            Store();
        }
    }
    return ticket_ <= kMaxTickets;
}

int TicketTextScan::Finish() {
    if (ticket_ <= kMaxTickets) {
        EndLine();
        if (ticket_ <= kMaxTickets)
            for (int pos = 1; pos <= kMaxPick; ++pos)
                store_.At(ticket_, pos) = 0;
    }
    return std::min(ticket_ - 1, kMaxTickets);
}

int ReadTicketText(Program& p, const std::string& fileName) {
    TicketTextScan scan(p.store, p.game().pickSize);
    std::vector<char> block(kTextBlockSize);
    FileBlocks file(p.os.files, fileName);
    for (;;) {
        const std::size_t n = file.Read(block.data(), block.size());
        if (n == 0 || !scan.Feed(block.data(), n)) break;
    }
    return scan.Finish();
}
