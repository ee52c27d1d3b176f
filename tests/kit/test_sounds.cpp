/*
 * Checks the kit's sound calls against a scripted sound device and a scripted clock, so a test
 * hears nothing and waits for nothing. Each case builds its own Rig, notes the clock, makes one
 * call, then compares the tones recorded and the ticks that passed. The tests go from whole
 * effects, with sound on and off, down to the single tone and the plain delay they can be checked
 * against.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "support/Rig.h"

namespace {

using Played = ScriptedSound::Played;

TEST(Sounds, EffectPatternsAndTheirTicks) {
    struct Case {
        int effect;
        int matched, bonusMatched;
        std::vector<Played> tones;
        // Clock ticks for the whole call, pauses included: effect 4 sounds for 2 + 2 + 2 ticks but
        // takes 8, as its tones have gaps.
        int ticks;
    } cases[] = {
        {1, 0, 0, {{80, 2}}, 2},
        {2, 0, 0, {{80, 1}}, 1},
        {3, 0, 0, {{200, 2}, {400, 2}, {600, 2}}, 6},
        {4, 0, 0, {{600, 2}, {400, 2}, {200, 2}}, 8},
        {5, 3, 1, {{200, 2}, {400, 2}, {600, 2}, {800, 2}}, 8},
        {5, 2, 0, {{200, 2}, {400, 2}}, 4},
        {5, 0, 0, {}, 0},
        {6, 0, 0, {{1000, 1}}, 1},
        {7, 0, 0, {}, 0},
        {0, 0, 0, {}, 0},
        {-1, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        Rig r;
        const auto start = r.clock.ticks;
        // The winner's effect rises once for each number matched, bonus ones too.
        PlaySound(r.p.kit, static_cast<SoundEffect>(c.effect), c.matched + c.bonusMatched);
        EXPECT_EQ(r.sound.tones, c.tones) << "effect " << c.effect;
        EXPECT_EQ(static_cast<int>(r.clock.ticks - start), c.ticks) << "effect " << c.effect;
    }
}

TEST(Sounds, SoundOffSilencesEffectsButNotTone) {
    for (int effect = 1; effect <= 6; ++effect) {
        Rig r;
        r.p.settings.soundOn = 0;
        const auto start = r.clock.ticks;
        PlaySound(r.p.kit, static_cast<SoundEffect>(effect), 3);
        EXPECT_TRUE(r.sound.tones.empty()) << "effect " << effect;
        EXPECT_EQ(r.clock.ticks, start) << "effect " << effect;
    }
    // Tone does not look at soundOn, so a silent program depends on PlaySound making that check.
    Rig r;
    r.p.settings.soundOn = 0;
    Tone(r.p.kit, 80, 2);
    EXPECT_EQ(r.sound.tones, (std::vector<Played>{{80, 2}}));
}

// The floor lies between 36 and 37 Hz. Below it a tone is dropped whole: nothing sounds and no
// time passes.
TEST(Sounds, ToneFloorAndFrequencies) {
    struct Case {
        int hz, ticks;
        std::vector<Played> tones;
        int ticksTaken;
    } cases[] = {
        {30, 5, {}, 0},
        {36, 1, {}, 0},
        {37, 1, {{37, 1}}, 1},
        {80, 2, {{80, 2}}, 2},
        {1000, 3, {{1000, 3}}, 3},
    };
    for (const Case& c : cases) {
        Rig r;
        const auto start = r.clock.ticks;
        Tone(r.p.kit, c.hz, c.ticks);
        EXPECT_EQ(r.sound.tones, c.tones) << c.hz << " Hz";
        EXPECT_EQ(static_cast<int>(r.clock.ticks - start), c.ticksTaken) << c.hz << " Hz";
    }
}

TEST(Sounds, DelayCountsTicks) {
    struct Case {
        int ticks, taken;
    } cases[] = {{0, 0}, {-3, 0}, {1, 1}, {4, 4}};
    for (const Case& c : cases) {
        Rig r;
        const auto start = r.clock.ticks;
        Delay(r.p.kit, c.ticks);
        EXPECT_EQ(static_cast<int>(r.clock.ticks - start), c.taken) << c.ticks;
        EXPECT_TRUE(r.sound.tones.empty());
    }
}

TEST(Sounds, DelayShowsTheScreenFirst) {
    Rig r;
    PrintAt(r.p.kit, 2, 2, "X");
    Delay(r.p.kit, 2);
    ASSERT_FALSE(r.console.lastPresented.empty());
    // Cells are stored row by row, 80 to a row and counted from 0, so row 2, column 2 is 80 + 1.
    // The low byte holds the character.
    EXPECT_EQ(r.console.lastPresented[80 + 1] & 0xFF, 'X');
}

}  // namespace
