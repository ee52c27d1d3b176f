#pragma once
#include <array>
#include <string>
#include <vector>

struct Kit;

// A wheel the list offers: its name and the two lines that describe it.
struct WheelPick {
    std::string name;
    std::array<std::string, 2> description;
};

// What the list offers. File mode: the files that match pattern, in the
// directory's order. Wheel mode: the wheels, the first being entry 1, in a
// box four columns narrower.
struct PickRequest {
    bool wheelPickMode = false;
    std::string pattern;
    std::vector<WheelPick> wheels;
};
PickRequest FileList(const std::string& pattern);
PickRequest WheelList(std::vector<WheelPick> wheels);

// How the list ended. Chosen (Enter, or a click on an entry after a 4-tick
// highlight): pickIndex is the entry's number from 1 and name the entry
// without trailing blanks. Cancelled (Esc, F2, a click outside the box, or
// nothing to list): pickIndex 0 and no name.
struct PickResult {
    bool chosen = false;
    int pickIndex = 0;
    std::string name;
};

// Opens the list box with its top-left cell at (top, left), runs it and puts
// the screen back exactly (box and shadow), with the caller's colour and text
// cursor. With nothing to list it cancels at once without drawing. The last
// key is left in k.keyEvent: 13 chosen, 27 cancelled. While a wheel is
// highlighted its two lines show centred on rows 23-24. F1 or a click on
// row 1 opens help (OpenHelp) and goes on with the list.
PickResult PickFromList(Kit& k, int top, int left, const PickRequest& request);
