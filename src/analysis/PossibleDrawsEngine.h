#pragma once
// The counting beneath PossibleDrawRun: the ticket set prepared as bit sets, and
// the pieces of work the threads share (a prefix of the draw, a draw of digits,
// a batch of random draws). Each piece adds into a Tally of its own thread.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/MatchRule.h"
#include "core/Settings.h"

namespace possible_draws {

inline constexpr int kMaxWords = 16;  // tickets as bits: 1024
using TicketBits = std::array<std::uint64_t, kMaxWords>;
// Numbers of the game by their place from the smallest, 0 to 98.
using NumberMask = std::array<std::uint64_t, 2>;

// Each thread counts into a tally of its own, on cache lines of its own: the
// counts change with every draw.
struct alignas(64) Tally {
    std::uint64_t draws = 0;
    std::uint64_t drawsWithWinner = 0;
    std::uint64_t winningTickets = 0;
    std::uint64_t winningTicketsSquared = 0;  // random draws: for the margin
    std::array<std::uint64_t, 8> bestMatch{};
    int leastBest = 99;

    void Add(const Tally& other);
};

struct PreparedSet {
    int pick = 6;
    int numbers = 49;     // how many numbers the game draws from
    bool digits = false;  // 0 to 9: in order, with repeats
    int bonus = 0;        // bonus numbers that the matching consults
    WinRule rule;
    int ticketCount = 0;
    int words = 0;  // of TicketBits in use
    // Some ticket counts more than 1 for a number (a repeated number in Pick 5 to 7).
    bool weighted = false;
    // Every ticket holds pick distinct numbers of the game.
    bool full = true;
    // By number: the tickets holding it, and those holding it exactly j times (j 1 to 7).
    std::vector<TicketBits> holding;
    std::vector<std::array<TicketBits, 8>> holdingTimes;
    // By ticket: its numbers held once, twice, at all.
    std::vector<NumberMask> once, twice, held;
    // By ticket: how often it holds each number (digit games, random draws).
    std::vector<std::array<std::uint8_t, 100>> times;

    // Whether a ticket with m drawn and b bonus numbers matched wins.
    bool Wins(int m, int b) const {
        return m >= rule.winMatches || (b == 1 && m >= rule.winMatchesWithOneBonus) ||
               (b == 2 && m >= rule.winMatchesWithTwoBonus);
    }
};

// tickets: each ticket's pickSize numbers.
PreparedSet Prepare(const GameDefinition& game, const WinRule& rule,
                    const std::vector<std::vector<int>>& tickets);

// Where a thread reports how far it got and learns it should stop.
struct WorkerSignals {
    const std::atomic<bool>* stop = nullptr;
    std::atomic<std::uint64_t>* done = nullptr;  // draws judged by this thread
};

// Combination games: the pieces are the draws that begin with a prefix
// (ascending places), the pieces with the most draws first.
std::vector<std::vector<int>> CombinationPrefixes(const PreparedSet& set, int length);
std::uint64_t DrawsAfterPrefix(const PreparedSet& set, const std::vector<int>& prefix);

struct Descent;

// One thread's judge of pieces, kept from one to the next so that a piece
// costs neither an allocation nor clearing the levels of the tickets.
class CombinationJudge {
public:
    CombinationJudge(const PreparedSet& set, Tally& tally, WorkerSignals signals);
    ~CombinationJudge();
    CombinationJudge(const CombinationJudge&) = delete;
    CombinationJudge& operator=(const CombinationJudge&) = delete;

    // The draws that begin with prefix; false when stopped part way.
    bool Judge(const std::vector<int>& prefix);

private:
    std::unique_ptr<Descent> descent_;
};

// Digit games: every draw of the multiset of digits (counts by digit 0 to 9).
std::vector<std::array<std::uint8_t, 10>> DigitMultisets(int count);
std::uint64_t DrawsOfDigitMultiset(const PreparedSet& set, const std::array<std::uint8_t, 10>& c);
void JudgeDigitMultiset(const PreparedSet& set, const std::array<std::uint8_t, 10>& counts,
                        Tally& tally);

// count random draws of the game from the generator seeded with seed.
void JudgeRandomDraws(const PreparedSet& set, std::uint64_t seed, int count, Tally& tally);

std::uint64_t Choose(int n, int k);

}  // namespace possible_draws
