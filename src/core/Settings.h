#pragma once
// The game definition and the other persistent settings of VARNEK.SET.
#include <string>

#include "core/SettingsState.h"

struct Program;

inline constexpr const char* kSettingsFileName = "VARNEK.SET";

// The default WinRule of a pick size: "2022" for 3 and 4, "3033" for 5 to 7.
std::string DefaultWinRule(int pickSize);
// Whether the game keeps drawing order and allows repeats (largest number 15 or less).
bool IsUnsortedGame(const GameDefinition& game);
// Recomputes pickText and largestText.
void UpdateGameTexts(Settings& s);

// A LOG base name that names one file and reads back from VARNEK.SET as written.
bool IsUsableBaseName(const std::string& name);
// A win rule whose meaningful digits DEFINE A WIN could have given for the
// pick size, and that reads back from VARNEK.SET as written.
bool IsUsableWinRule(const std::string& rule, int pickSize);

void LoadSettings(Program& p);
void ValidateSettings(Program& p);
void SaveSettings(Program& p);
std::string FormatGameLine(const Program& p);
std::string FormatOptionsLine(const Program& p);

// The note that a change lasts for this run only unless SETUP saves it: "Note:
// To permantely save " what on row, the SETUP line under it and the continue
// prompt two rows lower, the note in noteFg and the prompt in promptFg on the
// window's colour; waits for a key or click.
void ShowSaveThroughSetupNote(Program& p, int row, const std::string& what, int noteFg,
                              int promptFg);
