#include "kit/Button.h"

#include <cctype>
#include <cstdlib>

#include "core/Program.h"
#include "kit/Keys.h"
#include "kit/Screen.h"

bool Presses(const Program& p, const Button& b, int event) {
    if (IsClick(event))
        return p.mouseRow == b.row && p.mouseCol >= b.col &&
               p.mouseCol <= b.col + std::abs(b.width) - 1;
    if (!IsKey(event) || event > 255) return false;
    if (!b.keys.empty()) return b.keys.find(static_cast<char>(event)) != std::string_view::npos;
    if (b.caption.empty()) return false;
    const int hot = std::toupper(static_cast<unsigned char>(b.caption[0]));
    return std::toupper(event) == hot;
}

int PressedButton(const Program& p, std::span<const Button> buttons, int event) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Presses(p, buttons[i], event)) return static_cast<int>(i);
    return -1;
}

void DrawButton(Program& p, const Button& b, int backColor) {
    DrawButton(p, b.row, b.col, b.width, b.caption, backColor);
}

void DrawButtons(Program& p, std::span<const Button> buttons, int backColor) {
    for (const Button& b : buttons)
        DrawButton(p, b, backColor);
}
