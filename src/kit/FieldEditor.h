#pragma once
// The one form editor for every typed input.
#include <array>
#include <string>

struct Program;

inline constexpr int kMaxFields = 50;

struct FieldForm {
    int fieldCount = 1;
    int currentField = 1;
    std::array<int, kMaxFields + 1> fieldRow{};
    std::array<int, kMaxFields + 1> fieldCol{};
    std::array<int, kMaxFields + 1> fieldLen{};
    std::array<std::string, kMaxFields + 1> fieldMode{};
    std::array<std::string, kMaxFields + 1> fieldText{};
    std::array<int, kMaxFields + 1> fieldValue{};
    std::string pendingKey;

    // Sets field i; the text starts empty unless given.
    void Set(int i, int row, int col, int len, const std::string& mode,
             const std::string& text = "");
};

// Edits the fields of p.form, starting on p.form.currentField (a non-empty
// p.form.pendingKey, "V" or "L", is acted on first, as if typed there).
// Grids of "N" fields are checked against the game's range, and against
// repeats when the game is sorted and the winnings screen is not the caller.
// The reason for returning is left in p.keyEvent:
//   13        Enter in a one-field form (its value is not checked here)
//   27        Esc, or "Q" in an "N" field
//   -60       F2; the typed text stays in fieldText
//   -72, -80  Up or Down on the tickets screen (screenContext 1) in a form
//             of at most 10 fields, for the caller to browse tickets
//   1000      a click that chose no field (always so in a one-field form);
//             the caller hit-tests p.mouseRow / p.mouseCol
//   'L' (76)  "L" while building or editing on the tickets screen
//             (ticketAction 2 or 6) with every pick field filled; the
//             numbers are in p.workTicket[1..pickSize]
// F1 and a click on row 1 open help at p.helpTopic without returning.
// On every return pendingKey is empty and the text cursor hidden; the caller
// reads fieldText, fieldValue and currentField.
void EditFields(Program& p);
