#pragma once

struct Program;

void Delay(Program& p, int ticks);
void Tone(Program& p, int hz, int ticks);
// The numbered effects 1-6; silent while sound is off.
void PlaySound(Program& p, int effect);
