#include "platform/ToneGenerator.h"

std::size_t SamplesForTicks(int ticks, int rate) {
    if (ticks <= 0) return 0;
    // One tick is 65536 / 1193180 s.
    return static_cast<std::size_t>(std::uint64_t(ticks) * 65536 * std::uint64_t(rate) / 1193180);
}

void SquareWave::Render(int hz, std::int16_t* out, std::size_t count) {
    if (hz <= 0) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = 0;
        return;
    }
    // Integer phase: a sample is high in the first half of each period.
    // phase_ counts hz per sample; a period is rate_ of them.
    const std::uint64_t period = static_cast<std::uint64_t>(rate_);
    for (std::size_t i = 0; i < count; ++i) {
        phase_ %= period;
        out[i] = 2 * phase_ < period ? kToneAmplitude : static_cast<std::int16_t>(-kToneAmplitude);
        phase_ += static_cast<std::uint64_t>(hz);
    }
}
