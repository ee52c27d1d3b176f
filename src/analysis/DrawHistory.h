#pragma once
// The tickets of a LOG file judged against every stored draw, and how often
// each number was drawn. Plain values in, plain values out: a screen runs the
// check in steps, with a progress count and Esc between them.
#include <array>
#include <functional>
#include <vector>

#include "analysis/Draws.h"
#include "analysis/MatchRule.h"
#include "tickets/TicketStore.h"

// One draw's result.
struct DrawOutcome {
    DrawDate date;
    int winners = 0;   // tickets that win under the rule
    MatchCounts best;  // the best ticket: most drawn numbers, then most bonus numbers
};

struct EveryDrawSummary {
    int drawsChecked = 0;
    int drawsWithWinner = 0;
    long winningTickets = 0;  // over all draws
    int bestDraw = -1;        // index into perDraw of the best draw, -1 before any
    // Draws whose best ticket matched exactly d drawn numbers (a count above
    // the pick size, possible only with repeated numbers, joins the last).
    std::array<int, kMaxPick + 1> bestMatchDraws{};
    std::vector<DrawOutcome> perDraw;  // in the order checked
    bool stopped = false;              // ended early by the caller
};

// Judges tickets 1 to ticketCount of the store against the draws (newest
// first, as the history lists them) by MatchTicket's rules and the win rule.
// The tickets are copied at the start; the draws are kept by reference.
class EveryDrawCheck {
public:
    EveryDrawCheck(const GameDefinition& game, const WinRule& rule, const TicketStore& store,
                   int ticketCount, const std::vector<Draw>& draws);

    // Checks up to count more draws; false once every draw is checked.
    bool Step(int count);
    int Done() const { return static_cast<int>(summary_.perDraw.size()); }
    int Total() const { return static_cast<int>(draws_.size()); }
    // Marks the summary as stopped before the last draw.
    void Stop() { summary_.stopped = Done() < Total(); }
    const EveryDrawSummary& Summary() const { return summary_; }

private:
    DrawOutcome Judge(const Draw& draw) const;

    int pick_;
    WinRule rule_;
    const std::vector<Draw>& draws_;
    int ticketCount_;
    std::vector<int> numbers_;  // ticketCount x pick, ticket by ticket
    // Whether a ticket is counted by the draw's table of its numbers (1), or
    // place by place (0: numbers outside 0 to 99, or a digit game's ticket
    // that holds a number twice).
    std::vector<char> byTable_;
    std::vector<int> winsBySum_, rankBySum_;  // by a ticket's sum over the draw's table
    EveryDrawSummary summary_;
};

// Runs the whole check; progress(done, total) is called every `every` draws
// and stops the check by returning false.
EveryDrawSummary CheckEveryDraw(const GameDefinition& game, const WinRule& rule,
                                const TicketStore& store, int ticketCount,
                                const std::vector<Draw>& draws,
                                const std::function<bool(int, int)>& progress = {},
                                int every = 500);

// How often each number was drawn (bonus numbers apart), over the newest
// `last` draws, or all of them when last is 0 or more than there are.
struct DrawnNumberCounts {
    std::array<int, 100> drawn{};
    std::array<int, 100> bonus{};
    int drawsCounted = 0;
};
DrawnNumberCounts CountDrawnNumbers(const std::vector<Draw>& newestFirst, int last = 0);

struct WinningState;
// The winnings screen's numbers as a draw of that date: places 1 to pickSize
// drawn, then the win rule's bonus numbers.
Draw DrawOfWinningNumbers(const WinningState& win, int pickSize, const DrawDate& date);
// A stored draw as the winnings screen's numbers, complete; false, and
// nothing changed, when it holds another count of drawn numbers or fewer
// bonus numbers than the win rule draws.
bool TakeDrawAsWinningNumbers(const Draw& draw, int pickSize, WinningState& win);
