/*
 * Finds a topic's text in the loaded help file and cuts it into the lines of one page. The index
 * stores only lengths, so a topic's start is the sum of the lengths before it, and ReadHelpTopic
 * calls HelpTopicLength for each earlier topic as well as for its own. Nothing is kept between
 * calls; both functions work on the caller's view of the file.
 */
#include "help/HelpFile.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char kCarriageReturn = '\r';

}  // namespace

int HelpTopicLength(std::string_view file, int topic) {
    if (topic < 1 || topic > kHelpIndexEntries) return 0;
    const std::size_t at = 2 + 2 * static_cast<std::size_t>(topic - 1);
    if (at + 1 >= file.size() || at + 1 >= kHelpRecordSize) return 0;
    const auto low = static_cast<unsigned char>(file[at]);
    const auto high = static_cast<unsigned char>(file[at + 1]);
    // Low byte first: bytes 2C 01 give 300. The signed 16-bit cast turns FF FF into -1, which then
    // counts as 0.
    const auto length = static_cast<std::int16_t>(low | (high << 8));
    return std::max<int>(0, length);
}

std::vector<std::string> ReadHelpTopic(std::string_view file, int topic) {
    std::vector<std::string> lines;
    if (topic < 1 || topic > kHelpIndexEntries) return lines;

    // Bytes counted from 1; the texts start with record 2.
    long start = kHelpRecordSize + 1;
    for (int k = 1; k < topic; ++k)
        start += HelpTopicLength(file, k);
    const long size = static_cast<long>(file.size());
    // An index that promises more than the file holds gets what is there.
    const long length =
        std::clamp<long>(HelpTopicLength(file, topic), 0, std::max<long>(0, size - (start - 1)));

    // Topic 2 after a topic 1 of 100 bytes starts at byte 181: record 3, byte 21 of it.
    long record = (start + kHelpRecordSize - 1) / kHelpRecordSize;
    long firstByte = start - kHelpRecordSize * (record - 1);
    long consumed = 0;
    std::string line;
    while (consumed < length) {
        const long recordStart = (record - 1) * kHelpRecordSize;
        if (recordStart >= size) break;
        std::string_view taken = file.substr(static_cast<std::size_t>(recordStart),
                                             static_cast<std::size_t>(kHelpRecordSize));
        taken.remove_prefix(std::min(taken.size(), static_cast<std::size_t>(firstByte - 1)));
        // The topic ends where its length says, carriage return or not.
        taken = taken.substr(0, static_cast<std::size_t>(length - consumed));
        while (!taken.empty()) {
            const std::size_t cr = taken.find(kCarriageReturn);
            if (cr == std::string_view::npos) {
                line.append(taken);
                consumed += static_cast<long>(taken.size());
                break;
            }
            // A line may run over a record's end, so its pieces gather in line until a carriage
            // return; clear makes the moved-from string usable for the next one.
            line.append(taken.substr(0, cr));
            lines.push_back(std::move(line));
            line.clear();
            consumed += static_cast<long>(cr + 1);
            taken.remove_prefix(cr + 1);
        }
        ++record;
        firstByte = 1;
    }
    if (!line.empty()) lines.push_back(std::move(line));

    if (lines.size() > kHelpPageLines) lines.resize(kHelpPageLines);
    for (std::string& l : lines)
        if (l.size() > kHelpLineWidth) l.resize(kHelpLineWidth);
    return lines;
}
