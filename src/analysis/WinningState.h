#pragma once
// The winnings screen's draw, win rule and Check All results.
#include <array>
#include <cstdint>
#include <vector>

struct WinningState {
    std::array<int, 11> winningNumbers{};  // places 1 to pickSize + bonusCount
    bool winningNumbersComplete = false;
    int winMatches = 3;
    int bonusCount = 0;
    int winMatchesWithOneBonus = 3;
    int winMatchesWithTwoBonus = 3;
    int matchCount = 0;
    int bonusMatchCount = 0;
    bool isWinner = false;
    int winnerCount = 0;
    std::array<int, 8> matchHistogram{};
    std::vector<int> winnerRecords = std::vector<int>(1001, 0);  // by ticket number
    bool screenActive = false;  // browsing judges tickets while the screen runs
};
