// Terminal input as any codes: the decoder always moves on, gives only the
// program's key codes, and the mouse keeps its pointer on the screen.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/MouseTracker.h"

using terminal::RawInput;
using terminal::TokenKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Three bytes a code: whether it is a KEY_* code, and its value (typed
    // characters reach the whole Unicode range through the high byte).
    std::vector<RawInput> codes;
    for (std::size_t i = 0; i + 2 < size; i += 3) {
        RawInput in;
        in.keyCode = (data[i] & 1) != 0;
        const int low = data[i + 1] | (data[i + 2] << 8);
        in.value = in.keyCode ? low : ((data[i] >> 1) % 18) << 16 | low;
        codes.push_back(in);
    }
    terminal::MouseTracker mouse;
    std::size_t at = 0;
    while (at < codes.size()) {
        const auto t = terminal::DecodeInput(std::span(codes).subspan(at));
        if (t.kind == TokenKind::kIncomplete) {
            FUZZ_CHECK(t.used == 0 || t.used <= codes.size() - at);
            break;
        }
        FUZZ_CHECK(t.used >= 1 && t.used <= codes.size() - at);
        at += t.used;
        if (t.kind == TokenKind::kKey) FUZZ_CHECK(t.key >= -255 && t.key <= 255 && t.key != 0);
        if (t.kind == TokenKind::kMouse) mouse.Push(t.mouse);
        const MouseState m = mouse.Read();
        FUZZ_CHECK(m.row >= 0 && m.col >= 0);
    }
    while (mouse.Pending())
        mouse.Read();

    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (const auto report = terminal::ParseSgrMouse(body)) {
        FUZZ_CHECK(report->button >= 0 && report->button <= 3);
        FUZZ_CHECK(report->row >= 1 && report->col >= 1);
    }
    return 0;
}
