#pragma once
// Every possible draw of the game judged against a ticket set, as MatchTicket
// judges one ticket: how many draws give a winner, how the best match of the
// set spreads over the draws, and the least of them (the set's guarantee).
// Games too large to enumerate are judged on random draws, with a margin.
//
// The work runs on a pool of its own threads; the screen loop starts it,
// reads its progress once a clock tick and may stop it.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "analysis/MatchRule.h"
#include "core/Settings.h"

enum class PossibleDrawMethod {
    Automatic,  // every draw when the game is small enough, else random draws
    Exact,      // every draw, however long it takes
    Estimate,   // random draws
};

struct PossibleDrawRequest {
    GameDefinition game;
    WinRule rule;
    // Each ticket's pickSize numbers, as the LOG file holds them.
    std::vector<std::vector<int>> tickets;
    PossibleDrawMethod method = PossibleDrawMethod::Automatic;
    int threads = 0;  // 0: one per core the process may run on
    // Random draws only: the seed, and the 95 % margin of every share at
    // which the sample stops growing (0.001 is 0.1 percentage point).
    std::uint64_t seed = 1;
    double targetMargin = 0.001;
};

struct PossibleDrawResult {
    bool estimated = false;  // from random draws
    bool stopped = false;    // stopped before the end: an exact count holds nothing then
    int pickSize = 6;
    // Every draw the game can make, bonus draws included where they count.
    std::uint64_t possibleDraws = 0;
    // The draws judged: possibleDraws when exact, else the random sample.
    std::uint64_t judgedDraws = 0;
    std::uint64_t drawsWithWinner = 0;
    // By d: judged draws whose best ticket matches exactly d drawn numbers.
    std::array<std::uint64_t, 8> bestMatch{};
    int guarantee = 0;  // the least best match among the judged draws
    // Winning tickets summed over the judged draws.
    std::uint64_t winningTickets = 0;
    // Estimates: the 95 % margins of the shares of judged draws (with a
    // winner, with best match d) and of the winning tickets per draw.
    double winnerShareMargin = 0;
    std::array<double, 8> bestMatchShareMargin{};
    double winningTicketsPerDrawMargin = 0;

    // Whether the figures stand: an exact count that ran to its end, or a
    // random sample of at least one draw.
    bool HasFigures() const { return judgedDraws > 0 && (estimated || !stopped); }
    double WinnerShare() const;
    double BestMatchShare(int d) const;
    double WinningTicketsPerDraw() const;
    // The figures for the whole game: the shares times possibleDraws.
    double WinnerDraws() const { return WinnerShare() * static_cast<double>(possibleDraws); }
    double BestMatchDraws(int d) const {
        return BestMatchShare(d) * static_cast<double>(possibleDraws);
    }
};

// How many draws the game can make: 10^N for games of 0 to 9 (in order, with
// repeats), C(M, N) combinations for the others; times the bonus draws when
// the pick size consults them (Pick 5 to 7).
std::uint64_t CountPossibleDraws(const GameDefinition& game, const WinRule& rule);
// The threads of a run whose request leaves them to the machine: one for each
// core this process may run on.
unsigned PossibleDrawCores();
// Whether Automatic judges every draw of this request rather than a sample.
bool JudgesEveryPossibleDraw(const PossibleDrawRequest& request);

struct PossibleDrawProgress {
    double shareDone = 0;     // 0 to 1
    double secondsLeft = -1;  // -1 while unknown
    bool estimated = false;   // the run samples random draws
    bool finished = false;
};

// One run on its own threads; it starts when made. Destroying it stops it and
// waits for its threads.
class PossibleDrawRun {
public:
    explicit PossibleDrawRun(PossibleDrawRequest request);
    ~PossibleDrawRun();
    PossibleDrawRun(const PossibleDrawRun&) = delete;
    PossibleDrawRun& operator=(const PossibleDrawRun&) = delete;

    // Cheap; safe from the screen loop at any time.
    PossibleDrawProgress Progress() const;
    bool Finished() const;
    // Asks the threads to stop; they do within a moment. Random draws keep
    // the sample so far, an exact count keeps nothing.
    void Stop();
    // Waits for the end and returns the figures.
    PossibleDrawResult Result();

    struct State;

private:
    std::shared_ptr<State> state_;
    std::thread driver_;
};

// The run, waited for: for the command line and the tests.
PossibleDrawResult JudgePossibleDraws(const PossibleDrawRequest& request);
