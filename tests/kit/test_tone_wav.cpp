// A sound effect rendered through the tone generator that plays the real
// tones, written as a WAV file and read back: its tones have the effect's
// frequencies and lengths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/Sounds.h"
#include "platform/ToneGenerator.h"
#include "support/Rig.h"

namespace {

// Renders what the program sounds, tone by tone and pause by pause, at the
// times the clock gives them.
class RenderedSound : public Sound {
public:
    // Starts from the clock's present reading, so time before construction adds no samples.
    explicit RenderedSound(Clock& clock) : clock_(clock) { last_ = clock.Ticks(); }
    void Start(int hz) override {
        // The time up to now belongs to the old frequency, so it is rendered before hz_ changes.
        // In the other order a pause would be filled with the next tone.
        Pad();
        hz_ = hz;
        wave_.Restart();
    }
    void Stop() override {
        // Samples are added only on a Start or a Stop, so this call is what puts the last tone
        // into the buffer.
        Pad();
        hz_ = 0;
    }
    std::vector<std::int16_t> samples;

private:
    // Everything since the last change, at the frequency that sounded.
    void Pad() {
        // The difference is unsigned and so stays right when the tick counter wraps round.
        const std::uint32_t now = clock_.Ticks();
        const std::size_t n = SamplesForTicks(static_cast<int>(now - last_));
        const std::size_t at = samples.size();
        samples.resize(at + n);
        // The samples go behind those already there. While hz_ is 0 the wave renders zeros, which
        // is how a pause gets its length.
        wave_.Render(hz_, samples.data() + at, n);
        last_ = now;
    }
    Clock& clock_;
    SquareWave wave_;
    int hz_ = 0;
    std::uint32_t last_ = 0;
};

// Appends the lowest bytes of v, least significant first, whatever the host's byte order: 0x1234
// in 2 bytes becomes 34 12.
void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reverses PutLe. The bytes pass through unsigned char because a signed char above 0x7F would
// spread its sign into the higher bits. The caller checks that at + bytes lies within the string.
std::uint32_t GetLe(const std::string& in, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 leading bytes, so of the 44-byte header 36 are counted.
    PutLe(out, 36 + data, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per sample frame: one channel of 2 bytes.
    PutLe(out, static_cast<std::uint32_t>(rate) * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, data, 4);
    for (std::int16_t s : samples)
        PutLe(out, static_cast<std::uint16_t>(s), 2);
    std::ofstream(path, std::ios::binary) << out;
}

struct Wav {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// Reads only the layout WriteWav produces, with the samples at byte 44. A file that is absent,
// short or of another format gives a rate of 0 and no samples, which the caller's check of the
// rate catches.
Wav ReadWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Wav w;
    if (in.size() < 44 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) return w;
    if (GetLe(in, 20, 2) != 1 || GetLe(in, 22, 2) != 1 || GetLe(in, 34, 2) != 16) return w;
    w.rate = static_cast<int>(GetLe(in, 24, 4));
    const std::uint32_t data = GetLe(in, 40, 4);
    // Stops at the stated data size or the end of the file, whichever comes first, and never reads
    // half a sample.
    for (std::size_t i = 44; i + 1 < in.size() && i < 44 + data; i += 2)
        w.samples.push_back(static_cast<std::int16_t>(GetLe(in, i, 2)));
    return w;
}

// A stretch of sound or of silence, and the frequency its zero crossings give.
struct Stretch {
    bool sounding;
    double ms;
    double hz;
};

// Cuts the samples into runs of zero and of nonzero values and measures each. Tones that follow
// each other without a pause therefore come out as one stretch. In a sounding run a change of sign
// is a crossing: 5 crossings over 0.01 s span 4 half periods, or 2 periods, which gives 200 Hz.
std::vector<Stretch> Stretches(const Wav& w) {
    std::vector<Stretch> out;
    std::size_t i = 0;
    while (i < w.samples.size()) {
        const bool sounding = w.samples[i] != 0;
        std::size_t j = i;
        int crossings = 0;
        std::size_t first = 0, last = 0;
        while (j < w.samples.size() && (w.samples[j] != 0) == sounding) {
            // The test j > i keeps the look back inside this stretch, so the step out of a pause
            // is not counted as a crossing.
            if (j > i && (w.samples[j] > 0) != (w.samples[j - 1] > 0)) {
                if (crossings++ == 0) first = j;
                last = j;
            }
            ++j;
        }
        // Whole half periods lie between the first and the last crossing.
        const double hz =
            crossings > 1 ? (crossings - 1) / 2.0 / (double(last - first) / w.rate) : 0;
        out.push_back({sounding, double(j - i) * 1000 / w.rate, hz});
        i = j;
    }
    return out;
}

// The process id keeps test processes running at the same time from writing over each other's
// file.
std::string TempPath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/" + name + "-" +
           std::to_string(getpid()) + ".wav";
}

}  // namespace

TEST(ToneWav, EffectsRenderTheirFrequenciesAndLengths) {
    // One tick comes to about 54.925 ms, so a tone of 2 ticks should last about 109.85 ms.
    constexpr double kTickMs = 65536.0 * 1000 / 1193180;
    struct Case {
        int effect;
        std::vector<Stretch> want;  // hz of a pause is 0
    };
    // clang-format off
    const Case cases[] = {
        {1, {{true, 2 * kTickMs, 80}}},
        {3, {{true, 6 * kTickMs, 0}}},  // three tones back to back: checked below
        {4, {{true, 2 * kTickMs, 600}, {false, kTickMs, 0}, {true, 2 * kTickMs, 400}, {false, kTickMs, 0}, {true, 2 * kTickMs, 200}}},
        {6, {{true, kTickMs, 1000}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Rig r;
        RenderedSound rendered(r.clock);
        // A second program shares the rig's clock but sounds through the renderer. Its waits move
        // r.clock, and the renderer turns those ticks into samples.
        Program p(Platform{r.console, r.input, rendered, r.clock, r.files, r.printer});
        p.settings.soundOn = 1;
        PlaySound(p.kit, static_cast<SoundEffect>(c.effect));
        const std::string path = TempPath("varnek-effect");
        WriteWav(path, rendered.samples, kToneSampleRate);
        const Wav w = ReadWav(path);
        std::remove(path.c_str());
        ASSERT_EQ(w.rate, kToneSampleRate);

        const std::vector<Stretch> got = Stretches(w);
        ASSERT_EQ(got.size(), c.want.size()) << "effect " << c.effect;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].sounding, c.want[i].sounding) << "effect " << c.effect << " #" << i;
            EXPECT_NEAR(got[i].ms, c.want[i].ms, 0.1) << "effect " << c.effect << " #" << i;
            // A wanted frequency of 0 skips this check, both for pauses and for the joined tones
            // of effect 3.
            if (c.want[i].hz > 0) {
                EXPECT_NEAR(got[i].hz, c.want[i].hz, c.want[i].hz * 0.01)
                    << "effect " << c.effect << " #" << i;
            }
        }
        if (c.effect == 3) {
            // The rising run: each third of the stretch at its own frequency.
            const std::size_t third = w.samples.size() / 3;
            // The three tones last 2 ticks each, so equal thirds separate them at 200, 400 and 600
            // Hz.
            for (int k = 0; k < 3; ++k) {
                Wav part{w.rate, std::vector<std::int16_t>(w.samples.begin() + k * third,
                                                           w.samples.begin() + (k + 1) * third)};
                EXPECT_NEAR(Stretches(part)[0].hz, 200.0 * (k + 1), 200.0 * (k + 1) * 0.01)
                    << "tone " << k + 1 << " of effect 3";
            }
        }
    }
}

// The wave keeps its phase between calls, so 333 and then 667 samples must equal 1000 rendered at
// once.
TEST(ToneWav, ASquareWaveGoesOnAcrossPiecesWithoutAJump) {
    SquareWave whole;
    SquareWave pieces;
    std::vector<std::int16_t> a(1000), b(1000);
    whole.Render(440, a.data(), a.size());
    pieces.Render(440, b.data(), 333);
    pieces.Render(440, b.data() + 333, 667);
    EXPECT_EQ(a, b);
    // Filled with ones first, to prove that a frequency of 0 writes zeros and does not just leave
    // the buffer alone.
    std::vector<std::int16_t> quiet(10, 1);
    whole.Render(0, quiet.data(), quiet.size());
    EXPECT_EQ(quiet, std::vector<std::int16_t>(10, 0));
}
