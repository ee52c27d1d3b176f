#pragma once

struct Kit;

// The colour roles every screen draws with, in a colour and a monochrome variant.
struct ColorScheme {
    int colorDisplay = 0;  // 1 colour variant active; also the colour setting of the settings file
    int screenAttr = 112;
    int windowAttr = 112;
    int inputFg = 7;
    int textFg = 0;
    int titleFg = 0;
    int countFg = 0;
    int alertBg = 7;
    int windowBg = 7;
    int screenBg = 7;
    int hotKeyFg = 7;
    int arrowBg = 0;

    bool operator==(const ColorScheme&) const = default;
};

ColorScheme ColourVariant();
ColorScheme MonochromeVariant();

// Switches to the other variant; sets the pointer look when custom glyphs are loaded.
void ToggleColorScheme(Kit& k);
