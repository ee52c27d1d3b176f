#include "tickets/LogFile.h"

#include <algorithm>
#include <cstdint>

#include "core/Program.h"

namespace {

constexpr unsigned char kLogMarker = 0xFD;
constexpr int kHeaderSize = 7;
constexpr int kTableBytes = kMaxTickets * kMaxPick * 2;
static_assert(kMaxLogFileBytes == kHeaderSize + kTableBytes);

void PutWord(std::string& out, std::uint16_t w) {
    out += static_cast<char>(w & 0xFF);
    out += static_cast<char>(w >> 8);
}

std::uint16_t WordAt(const std::string& bytes, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

[[noreturn]] void NotALogFile(const std::string& fileName) {
    throw Failure{failure::kPastEndOfFile, fileName};
}

}  // namespace

std::string LogFileName(const Program& p, const std::string& ext) {
    return p.settings.pickText + "-" + p.settings.logBaseName + ext;
}

std::string EncodeLogFile(TicketStore& store, int pickSize) {
    // The end mark lives in the table itself, so the file is a plain image of it.
    if (store.loggedCount < kMaxTickets) store.At(store.loggedCount + 1, 1) = -1;
    const int length = pickSize * kMaxTickets * 2;
    std::string out;
    out.reserve(kHeaderSize + length);
    out += static_cast<char>(kLogMarker);
    PutWord(out, 0);  // where the data sat in memory: meaningless here
    PutWord(out, 0);
    PutWord(out, static_cast<std::uint16_t>(length));
    for (int i = 0; i < pickSize * kMaxTickets; ++i)
        PutWord(out, static_cast<std::uint16_t>(store.tickets[i]));
    return out;
}

int DecodeLogFile(const std::string& bytes, const std::string& fileName, int pickSize,
                  TicketStore& store) {
    std::fill(store.tickets.begin(), store.tickets.end(), std::int16_t{0});
    if (bytes.size() < kHeaderSize) NotALogFile(fileName);
    if (static_cast<unsigned char>(bytes[0]) != kLogMarker) NotALogFile(fileName);
    const int length = WordAt(bytes, 5);
    // The length must cover whole values of every position the game's tickets
    // use; a shorter one would leave numbers of the tickets unread (zeros).
    // A length the table cannot hold, or more than the file carries, means
    // this is not a LOG file of ours (or a damaged one).
    if (length % 2 != 0 || length < pickSize * kMaxTickets * 2) NotALogFile(fileName);
    if (length > kTableBytes) NotALogFile(fileName);
    if (bytes.size() - kHeaderSize < static_cast<size_t>(length)) NotALogFile(fileName);

    for (int b = 0; b < length; b += 2)
        store.tickets[b / 2] = static_cast<std::int16_t>(WordAt(bytes, kHeaderSize + b));

    int count = 0;
    while (count < kMaxTickets && store.At(count + 1, 1) != -1)
        ++count;
    // Only the logged tickets carry meaning; each of their numbers must be a
    // lottery number at all.
    for (int t = 1; t <= count; ++t)
        for (int k = 1; k <= pickSize; ++k)
            if (store.At(t, k) < 0 || store.At(t, k) > 99) {
                std::fill(store.tickets.begin(), store.tickets.end(), std::int16_t{0});
                NotALogFile(fileName);
            }
    return count;
}

void LoadLogFile(Program& p, const std::string& fileName) {
    TicketStore& s = p.store;
    s.viewCount = 0;
    s.loggedCount = 0;
    std::fill(s.tickets.begin(), s.tickets.end(), std::int16_t{0});
    p.fileNameText = fileName;
    const std::string bytes = p.os.files.ReadFile(fileName, kMaxLogFileBytes);
    s.viewCount = DecodeLogFile(bytes, fileName, p.game().pickSize, s);
}

void WriteLogFile(Program& p, const std::string& fileName) {
    p.fileNameText = fileName;
    p.os.files.WriteFile(fileName, EncodeLogFile(p.store, p.game().pickSize));
}

std::string EncodeTicketText(const TicketStore& s, int pick) {
    std::string out;
    for (int t = 1; t <= s.loggedCount; ++t) {
        for (int k = 1; k <= pick; ++k) {
            if (k > 1) out += ',';
            out += std::to_string(s.At(t, k));
        }
        out += "\r\n";
    }
    return out;
}

void WriteTicketText(Program& p, const std::string& fileName) {
    const std::string out = EncodeTicketText(p.store, p.game().pickSize);
    p.fileNameText = fileName;
    p.os.files.WriteFile(fileName, out);
}
