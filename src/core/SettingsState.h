#pragma once
// The settings every screen reads: the game, the options and the win rules,
// as VARNEK.SET keeps them.
#include <array>
#include <string>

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
