#pragma once
// Push buttons declared once per screen: the same table draws them and says
// which one a key or a click pressed.
#include <array>
#include <span>
#include <string_view>

struct Kit;

struct Button {
    int row = 0;
    int col = 0;
    int width = 0;  // as DrawButton takes it; the button answers clicks on |width| cells
    std::string_view caption;
    // The keys that press it; empty means the caption's first letter in either case.
    std::string_view keys = {};
};

// Whether the event (a key, or a click at k.mouseRow / k.mouseCol) presses the button.
bool Presses(const Kit& k, const Button& b, int event);
// The first button of the set that the event presses, or -1.
int PressedButton(const Kit& k, std::span<const Button> buttons, int event);
void DrawButton(Kit& k, const Button& b, int backColor);
void DrawButtons(Kit& k, std::span<const Button> buttons, int backColor);

// The "Yes/ No" button at (row, col): drawn as one, pressed as two.
struct YesNoButton {
    int row = 0;
    int col = 0;
    int width = -9;
    constexpr Button Drawn() const { return {row, col, width, "Yes/ No", ""}; }
    constexpr Button Yes() const { return {row, col, 4, "Yes", "Yy"}; }
    constexpr Button No() const { return {row, col + 5, 4, "No", "Nn"}; }
    // "No" that Esc presses as well.
    constexpr Button NoOrEsc() const { return {row, col + 5, 4, "No", "\x1bNn"}; }
};
