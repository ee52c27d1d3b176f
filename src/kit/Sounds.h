#pragma once

struct Kit;

// The program's six sound effects.
enum class SoundEffect {
    Refused = 1,    // a key or entry refused: a low buzz
    ListEnd = 2,    // a list cannot move further: a short low tick
    Success = 3,    // a run finished with something found: three rising tones
    NoWin = 4,      // no winning ticket: three falling tones
    Winner = 5,     // a winning ticket: one rising tone for each number matched
    Attention = 6,  // a ticket shown or a question asked: a short high tone
};

void Delay(Kit& k, int ticks);
void Tone(Kit& k, int hz, int ticks);
// Plays an effect; silent while sound is off. The winner's effect rises one
// step for each of the matches.
void PlaySound(Kit& k, SoundEffect effect, int matches = 0);
