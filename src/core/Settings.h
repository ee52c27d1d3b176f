#pragma once
// The game definition and the other persistent settings of VARNEK.SET.
#include <array>
#include <string>

struct Program;

struct GameDefinition {
    int pickSize = 6;
    int smallestNumber = 1;
    int largestNumber = 49;
};

// Whether VARNEK.SET holds the settings. Until it does, the setup screen
// cannot be left without writing it.
enum class SettingsFileState {
    Unreadable = -1,  // it exists but could not be read
    Missing = 0,      // none exists: the first run
    Found = 1,        // read at start-up, or written since
};

struct Settings {
    std::string logBaseName = "TIX";
    GameDefinition game;
    // The colour choice is the colour scheme's own colorDisplay flag.
    int soundOn = 0;
    int printerType = 1;                         // 1 LINE, 2 LASER
    std::array<std::string, 8> winRules{};       // indexed by pick size 3-7
    std::array<std::string, 8> savedWinRules{};  // as last read or written
    std::array<std::string, 4> savedLines{};     // lines 1-3 as last read or written
    SettingsFileState settingsFileState = SettingsFileState::Missing;
    // A write of VARNEK.SET failed in this run (a folder that cannot be
    // written): the setup screen may then be left unsaved, so a first run
    // there can still reach QUIT with the game chosen for this run.
    bool saveFailed = false;
    std::string pickText = "6";
    std::string largestText = "49";

    Settings();
};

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
