/*
 * Supplies the two colour schemes and swaps them at run time.
 */
#include "kit/ColorScheme.h"

#include "kit/Keys.h"
#include "kit/Kit.h"

ColorScheme ColourVariant() {
    ColorScheme c;
    c.colorDisplay = 1;
    c.screenAttr = 31;
    c.windowAttr = 63;
    c.inputFg = 15;
    c.textFg = 15;
    c.titleFg = 14;
    c.countFg = 10;
    c.alertBg = 12;
    c.windowBg = 3;
    c.screenBg = 9;
    c.hotKeyFg = 14;
    c.arrowBg = 3;
    return c;
}

ColorScheme MonochromeVariant() {
    return ColorScheme{};
}

void ToggleColorScheme(Kit& k) {
    // colorDisplay alone tells the current variant, and the scheme is replaced whole, so colours
    // changed singly since then are lost.
    k.scheme = k.scheme.colorDisplay == 1 ? MonochromeVariant() : ColourVariant();
    if (k.customGlyphs) {
        if (k.scheme.colorDisplay == 1)
            SetPointerLook(k, 0x7000, 0x0A80);
        else
            SetPointerLook(k, 0x7700, 0x0080);
    }
}
