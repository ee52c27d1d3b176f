/*
 * Matches keys and clicks against the same Button tables that it draws from.
 */
#include "kit/Button.h"

#include <cctype>
#include <cstdlib>

#include "kit/Keys.h"
#include "kit/Kit.h"
#include "kit/Screen.h"

bool Presses(const Kit& k, const Button& b, int event) {
    if (IsClick(event))
        return k.mouseRow == b.row && k.mouseCol >= b.col &&
               k.mouseCol <= b.col + std::abs(b.width) - 1;
    // Codes above 255 stop here, since the cast to char below would cut them down to some other
    // character.
    if (!IsKey(event) || event > 255) return false;
    // Listed keys match exactly, so both cases must be listed; a caption's first letter matches in
    // either.
    if (!b.keys.empty()) return b.keys.find(static_cast<char>(event)) != std::string_view::npos;
    if (b.caption.empty()) return false;
    const int hot = std::toupper(static_cast<unsigned char>(b.caption[0]));
    return std::toupper(event) == hot;
}

int PressedButton(const Kit& k, std::span<const Button> buttons, int event) {
    // The first match wins, so the order decides where buttons share a key.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Presses(k, buttons[i], event)) return static_cast<int>(i);
    return -1;
}

void DrawButton(Kit& k, const Button& b, int backColor) {
    DrawButton(k, b.row, b.col, b.width, b.caption, backColor);
}

void DrawButtons(Kit& k, std::span<const Button> buttons, int backColor) {
    for (const Button& b : buttons)
        DrawButton(k, b, backColor);
}
