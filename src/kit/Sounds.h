#pragma once

struct Kit;

void Delay(Kit& k, int ticks);
void Tone(Kit& k, int hz, int ticks);
// The numbered effects 1-6; silent while sound is off. The winner's effect
// rises one step for each of the matches.
void PlaySound(Kit& k, int effect, int matches = 0);
