/*
 * Plays each effect as a run of tones timed by the tick clock. Tones and pauses go through Delay,
 * so a call returns only when its effect has ended, and the screen is presented on the way.
 */
#include "kit/Sounds.h"

#include "kit/Kit.h"
#include "kit/Screen.h"

void Delay(Kit& k, int ticks) {
    if (ticks <= 0) return;
    PresentScreen(k);
    for (int i = 0; i < ticks; ++i) {
        // Counts changes of the tick, so the first may come early and Delay(k, 1) can last less
        // than a full tick.
        std::uint32_t start = k.os.clock.Ticks();
        while (k.os.clock.Ticks() == start)
            k.os.clock.WaitNextTick();
    }
}

void Tone(Kit& k, int hz, int ticks) {
    // Below 37 Hz the speaker's divisor would not fit 16 bits.
    if (hz < 37) return;
    int divisor = 1190000 / hz;
    // The whole-number divisor decides the pitch really played: 3000 Hz gives 396, which sounds as
    // 3005.
    k.os.sound.Start(1190000 / divisor);
    Delay(k, ticks);
    k.os.sound.Stop();
}

void PlaySound(Kit& k, SoundEffect effect, int matches) {
    const int number = static_cast<int>(effect);
    // A null soundOn counts as on. Returning before BeginEffect keeps it paired with EndEffect.
    if ((k.soundOn != nullptr && *k.soundOn == 0) || number < 1 || number > 6) return;
    k.os.sound.BeginEffect();
    switch (effect) {
        case SoundEffect::Refused:
            Tone(k, 80, 2);
            break;
        case SoundEffect::ListEnd:
            Tone(k, 80, 1);
            break;
        case SoundEffect::Success:
            Tone(k, 200, 2);
            Tone(k, 400, 2);
            Tone(k, 600, 2);
            break;
        case SoundEffect::NoWin:
            Tone(k, 600, 2);
            Delay(k, 1);
            Tone(k, 400, 2);
            Delay(k, 1);
            Tone(k, 200, 2);
            break;
        case SoundEffect::Winner:
            // With 3 matches the tones are 200, 400 and 600 Hz; with 0 there is none.
            for (int i = 1; i <= matches; ++i)
                Tone(k, 200 * i, 2);
            break;
        case SoundEffect::Attention:
            Tone(k, 1000, 1);
            break;
    }
    k.os.sound.EndEffect();
}
