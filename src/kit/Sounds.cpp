#include "kit/Sounds.h"

#include "core/Program.h"

void Delay(Program& p, int ticks) {
    if (ticks <= 0) return;
    PresentScreen(p);
    for (int i = 0; i < ticks; ++i) {
        std::uint32_t start = p.os.clock.Ticks();
        while (p.os.clock.Ticks() == start)
            p.os.clock.WaitNextTick();
    }
}

void Tone(Program& p, int hz, int ticks) {
    // Below 37 Hz the speaker's divisor would not fit 16 bits.
    if (hz < 37) return;
    int divisor = 1190000 / hz;
    p.os.sound.Start(1190000 / divisor);
    Delay(p, ticks);
    p.os.sound.Stop();
}

void PlaySound(Program& p, int effect) {
    if (p.settings.soundOn == 0 || effect < 1 || effect > 6) return;
    p.os.sound.BeginEffect();
    switch (effect) {
        case 1:
            Tone(p, 80, 2);
            break;
        case 2:
            Tone(p, 80, 1);
            break;
        case 3:
            Tone(p, 200, 2);
            Tone(p, 400, 2);
            Tone(p, 600, 2);
            break;
        case 4:
            Tone(p, 600, 2);
            Delay(p, 1);
            Tone(p, 400, 2);
            Delay(p, 1);
            Tone(p, 200, 2);
            break;
        case 5:
            for (int k = 1; k <= p.win.matchCount + p.win.bonusMatchCount; ++k)
                Tone(p, 200 * k, 2);
            break;
        case 6:
            Tone(p, 1000, 1);
            break;
    }
    p.os.sound.EndEffect();
}
