#pragma once
// The sweep that brings the screen back when a help page closes.
#include "kit/Screen.h"

struct Kit;

inline constexpr int kClosingSweepSteps = 69;

// Copies the saved full screen (25 x 80 cells, row by row) back in 69 steps
// of one clock tick each: a hand turning clockwise around row 13, column 40
// from 12 o'clock, uncovering the saved screen behind it. At the end every
// cell is the saved one.
void SweepScreenBack(Kit& k, const CellBuffer& saved);
