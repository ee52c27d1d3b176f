/*
 * Counts how many numbers a ticket shares with a draw, then holds those counts against a win rule;
 * both steps use only their arguments, so they can run on several threads at once.
 */
#include "analysis/MatchRule.h"

#include <array>

MatchCounts CountMatches(std::span<const int> drawn, std::span<const int> bonus,
                         std::span<const int> ticket) {
    MatchCounts m;
    const std::size_t pick = ticket.size();
    if (pick <= 4) {
        // Digit games: a number may occur more than once on both sides, so
        // every ticket place pairs with one winning number at most.
        std::array<bool, 8> paired{};
        for (std::size_t i = 0; i < pick && i < drawn.size(); ++i) {
            for (std::size_t j = 0; j < pick; ++j) {
                // Draw 3 3 5 against ticket 3 7 5 counts 2: the second 3 finds its only place
                // taken.
                if (!paired[j] && ticket[j] == drawn[i]) {
                    paired[j] = true;
                    ++m.matchCount;
                    break;
                }
            }
        }
        return m;
    }
    for (int number : ticket) {
        for (int d : drawn)
            if (number == d) ++m.matchCount;
        for (int b : bonus)
            if (number == b) ++m.bonusMatchCount;
    }
    return m;
}

bool IsWinningMatch(const WinRule& rule, const MatchCounts& counts) {
    if (counts.matchCount >= rule.winMatches) return true;
    // Exactly one bonus match uses this threshold and two use the next, so neither falls back on
    // the other. With winMatches 4 and a one-bonus value of 3, three matches win only with the
    // bonus.
    if (counts.bonusMatchCount == 1) return counts.matchCount >= rule.winMatchesWithOneBonus;
    if (counts.bonusMatchCount == 2) return counts.matchCount >= rule.winMatchesWithTwoBonus;
    return false;
}
