#pragma once
// The one form editor for every typed input.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "kit/Kit.h"

// The value of a field's leading digits; 0 when it holds none.
int FieldNumber(const std::string& text);

// What a caller's form allows beyond typing: the editor knows nothing of the
// screen it serves.
struct FieldRules {
    // A grid's numbers must lie in this range.
    int smallestNumber = 0;
    int largestNumber = 99;
    // A number that another filled field holds is refused.
    bool refuseRepeats = false;
    // Fields left are redrawn on the screen's background instead of the window's.
    bool leftOnScreenBg = false;
    // Up and Down leave the editor for the caller to browse tickets.
    bool browseKeys = false;
    // "L" leaves once fields 1 to logPickSize are filled (0: L is refused).
    int logPickSize = 0;
    // Where "L" leaves the numbers, in [1..logPickSize] (the caller's ticket).
    std::span<std::int16_t> logInto;
    // "VARNEK Number" in a grid: draws one number; none refuses the key.
    std::function<int()> randomNumber;
};

// Edits the fields of form, starting on form.currentField (a non-empty
// form.pendingKey, "V" or "L", is acted on first, as if typed there).
// Grids of "N" fields are checked against the rules' range, and against
// repeats when the rules refuse them.
// Returns the reason for returning, also left in k.keyEvent:
//   13        Enter in a one-field form (its value is not checked here)
//   27        Esc, or "Q" in an "N" field
//   -60       F2; the typed text stays in fieldText
//   -72, -80  Up or Down when the rules let browse keys through
//   1000      a click that chose no field (always so in a one-field form);
//             the caller hit-tests k.mouseRow / k.mouseCol
//   'L' (76)  "L" with every pick field filled, when the rules log; the
//             numbers are in rules.logInto[1..logPickSize]
// F1 and a click on row 1 open help (OpenHelp) without returning.
// On every return pendingKey is empty and the text cursor hidden; the caller
// reads fieldText, fieldValue and currentField.
int EditFields(Kit& k, FieldForm& form, const FieldRules& rules);
