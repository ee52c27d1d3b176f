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

// Edits p.form; the reason for returning is in p.keyEvent.
void EditFields(Program& p);
