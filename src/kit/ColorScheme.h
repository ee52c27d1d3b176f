#pragma once

#include "kit/Kit.h"

ColorScheme ColourVariant();
ColorScheme MonochromeVariant();

// Switches to the other variant; sets the pointer look when custom glyphs are loaded.
void ToggleColorScheme(Kit& k);
