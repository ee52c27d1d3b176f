// VARNEK.HLP as any bytes: every topic's page fits the page, 22 lines of at
// most 76 characters, and no carriage return is printed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "help/HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data),
                                size < kMaxHelpFileBytes ? size : kMaxHelpFileBytes);
    for (int topic = 1; topic <= kHelpIndexEntries; ++topic) {
        FUZZ_CHECK(HelpTopicLength(file, topic) >= 0);
        const auto lines = ReadHelpTopic(file, topic);
        FUZZ_CHECK(lines.size() <= static_cast<std::size_t>(kHelpPageLines));
        for (const auto& line : lines) {
            FUZZ_CHECK(line.size() <= static_cast<std::size_t>(kHelpLineWidth));
            FUZZ_CHECK(line.find('\r') == std::string_view::npos);
        }
    }
    return 0;
}
