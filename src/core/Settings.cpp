#include "core/Settings.h"

#include "core/Program.h"

Settings::Settings() {
    for (int pick = 3; pick <= 7; ++pick) {
        winRules[pick] = DefaultWinRule(pick);
        savedWinRules[pick] = winRules[pick];
    }
}

std::string DefaultWinRule(int pickSize) { return pickSize <= 4 ? "2022" : "3033"; }

bool IsUnsortedGame(const GameDefinition& game) { return game.largestNumber <= 15; }

void UpdateGameTexts(Settings& s) {
    s.pickText = std::to_string(s.game.pickSize);
    s.largestText = std::to_string(s.game.largestNumber);
}
