// A number text and a mask as any bytes (split at the first NUL): the result
// always keeps the mask's width.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "kit/FormatUsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    const std::size_t split = all.find('\0');
    const std::string number = all.substr(0, split);
    const std::string mask = split == std::string::npos ? "##########," : all.substr(split + 1);
    FUZZ_CHECK(FormatUsing(number, mask).size() == mask.size());
    return 0;
}
