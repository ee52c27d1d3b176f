#pragma once
// The winnings screen's draw, win rule and Check All results.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct WinningState {
    // Places 1 to pickSize hold the drawn numbers, the next bonusCount places
    // the bonus numbers; kept for the whole run, also across LOG files.
    std::array<int, 11> winningNumbers{};
    bool winningNumbersComplete = false;

    // The working win rule of the current pick size, digit by digit.
    int winMatches = 3;
    int bonusCount = 0;  // 0 to 2
    int winMatchesWithOneBonus = 3;
    int winMatchesWithTwoBonus = 3;

    // The last judged ticket.
    int matchCount = 0;
    int bonusMatchCount = 0;
    bool isWinner = false;

    // The LOG file the screen checks, as the winners report names it.
    std::string logFileName;

    // Check All: winnerCount 0 means no results are kept.
    int winnerCount = 0;
    std::array<int, 8> matchHistogram{};                         // tickets by matchCount
    std::vector<int> winnerRecords = std::vector<int>(1001, 0);  // by ticket: 10 x matches + bonus
};
