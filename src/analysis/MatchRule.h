#pragma once
// How one ticket is judged against one draw, as plain values: the rule that
// MatchTicket, Check All, the check for scripts and the draw history share.
#include <span>

struct MatchCounts {
    int matchCount = 0;       // drawn numbers matched
    int bonusMatchCount = 0;  // bonus numbers matched
};

// The four values of a win rule ("3033", "4133").
struct WinRule {
    int winMatches = 3;
    int bonusCount = 0;  // 0 to 2
    int winMatchesWithOneBonus = 3;
    int winMatchesWithTwoBonus = 3;
};

// Counts a ticket (its pickSize numbers) against a draw's drawn numbers
// (pickSize of them) and bonus numbers. Pick 3 and 4 pair equal numbers, each
// ticket place at most once, and ignore the bonus numbers; Pick 5 to 7 count
// every equal pair, bonus numbers separately.
MatchCounts CountMatches(std::span<const int> drawn, std::span<const int> bonus,
                         std::span<const int> ticket);
// Whether the counts win under the rule.
bool IsWinningMatch(const WinRule& rule, const MatchCounts& counts);
