#pragma once
// The samples of a tone: a square wave of the tone's frequency, as the PC
// speaker gives it. The sound server and the tests render through it.
#include <cstddef>
#include <cstdint>

inline constexpr int kToneSampleRate = 44100;
inline constexpr std::int16_t kToneAmplitude = 6000;  // well below full scale: a speaker beep

// The clock ticks of a tone as a number of samples.
std::size_t SamplesForTicks(int ticks, int rate = kToneSampleRate);

class SquareWave {
public:
    explicit SquareWave(int rate = kToneSampleRate) : rate_(rate) {}
    // Appends count samples of hz (0 for silence); the wave goes on where the
    // last call left it, so a tone written in pieces has no clicks.
    void Render(int hz, std::int16_t* out, std::size_t count);
    // A new tone starts at the beginning of a period.
    void Restart() { phase_ = 0; }

private:
    int rate_;
    std::uint64_t phase_ = 0;  // hz added per sample; a period is rate of them
};
