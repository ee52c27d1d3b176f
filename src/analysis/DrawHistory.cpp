/*
 * Judges tickets against a whole list of draws, and converts and tallies draws. The constructor
 * lays the tickets out flat and works out for each possible sum whether it wins and how it ranks.
 * For each draw Judge builds a table of weights by number and adds up the entries a ticket picks,
 * turning to CountMatches where a table cannot give the right count. Step takes draws in list
 * order and folds the outcomes into one summary, so a caller can work in portions; CheckEveryDraw
 * runs it to the end with an optional progress call.
 */
#include "analysis/DrawHistory.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "analysis/WinningState.h"

namespace {

// A drawn number counts 1 in a draw's table, a bonus number kBonusWeight: a
// ticket's sum over its places then holds both counts apart (at most 7 x 7
// drawn pairs stay below the weight).
constexpr int kBonusWeight = 64;

// Strict: equal counts are better neither way, which Step uses to recognise a tie.
bool Better(const MatchCounts& a, const MatchCounts& b) {
    return a.matchCount != b.matchCount ? a.matchCount > b.matchCount
                                        : a.bonusMatchCount > b.bonusMatchCount;
}

}  // namespace

EveryDrawCheck::EveryDrawCheck(const GameDefinition& game, const WinRule& rule,
                               const TicketStore& store, int ticketCount,
                               const std::vector<Draw>& draws)
    : pick_(std::clamp(game.pickSize, 1, kMaxPick)),
      rule_(rule),
      draws_(draws),
      ticketCount_(std::clamp(ticketCount, 0, kMaxTickets)) {
    const auto count = static_cast<std::size_t>(ticketCount_);
    numbers_.resize(count * static_cast<std::size_t>(pick_));
    byTable_.assign(count, 1);
    for (int t = 1; t <= ticketCount_; ++t) {
        const auto at = static_cast<std::size_t>(t - 1);
        std::array<bool, 100> seen{};
        for (int i = 1; i <= pick_; ++i) {
            const int n = store.At(t, i);
            numbers_[at * static_cast<std::size_t>(pick_) + static_cast<std::size_t>(i - 1)] = n;
            // Such a number has no entry in Judge's table of 100, so the ticket is left to
            // CountMatches.
            if (n < 0 || n > 99) {
                byTable_[at] = 0;
                continue;
            }
            // A digit game pairs each ticket place once: a ticket that holds
            // a number twice is paired place by place.
            if (pick_ <= 4 && seen[static_cast<std::size_t>(n)]) byTable_[at] = 0;
            seen[static_cast<std::size_t>(n)] = true;
        }
    }
    // Whether a ticket's table sum wins, and its rank: more drawn numbers
    // first, then more bonus numbers.
    const int sums = kMaxPick * (kMaxPick + kBonusWeight * kMaxDrawBonus) + 1;
    // Indexed by sum up to the highest one: each of kMaxPick places can pick up kMaxPick drawn
    // hits plus 64 for each bonus number, and the + 1 makes room for sum 0.
    winsBySum_.assign(static_cast<std::size_t>(sums), 0);
    rankBySum_.assign(static_cast<std::size_t>(sums), 0);
    for (int sum = 0; sum < sums; ++sum) {
        // Sum 67 is 3 drawn and 1 bonus, as 67 % 64 is 3 and 67 / 64 is 1.
        const MatchCounts m{sum % kBonusWeight, sum / kBonusWeight};
        winsBySum_[static_cast<std::size_t>(sum)] = IsWinningMatch(rule_, m) ? 1 : 0;
        // The rank turns the weights round: sum 67 ranks 3 * 64 + 1 = 193, below sum 4 with 4 * 64
        // = 256, so one more drawn number outweighs the bonus.
        rankBySum_[static_cast<std::size_t>(sum)] = m.matchCount * kBonusWeight + m.bonusMatchCount;
    }
    summary_.perDraw.reserve(draws.size());
}

DrawOutcome EveryDrawCheck::Judge(const Draw& draw) const {
    DrawOutcome o;
    o.date = draw.date;
    const int bonusUsed = std::min(draw.bonusCount, rule_.bonusCount);
    const std::span<const int> drawn(draw.drawn.data(),
                                     static_cast<std::size_t>(std::min(draw.drawnCount, pick_)));
    const std::span<const int> bonus(draw.bonus.data(), static_cast<std::size_t>(bonusUsed));

    // Pick 5 to 7 count every equal pair: the sum of the table over the
    // ticket's places is that count, repeated numbers included. A digit game
    // pairs a ticket of distinct numbers with each number drawn at least once;
    // bonus numbers pair nothing there.
    std::array<std::uint8_t, 100> table{};
    bool tableWorks = true;
    for (int n : drawn) {
        if (n < 0 || n > 99) {
            tableWorks = false;
            continue;
        }
        std::uint8_t& cell = table[static_cast<std::size_t>(n)];
        // Draw 3 3 5 against ticket 3 5 7 in Pick 3 gives 1 + 1 + 0 = 2; counting the 3 twice
        // would give 3, though the ticket has only one 3 to pair.
        cell = pick_ <= 4 ? 1 : static_cast<std::uint8_t>(cell + 1);
    }
    if (pick_ > 4)
        for (int n : bonus) {
            if (n < 0 || n > 99) {
                tableWorks = false;
                continue;
            }
            // Two equal bonus numbers on top of seven equal drawn ones make 135, which still fits
            // the 8 bits.
            table[static_cast<std::size_t>(n)] += kBonusWeight;
        }

    const auto pick = static_cast<std::size_t>(pick_);
    // The best ticket's sum and the winners, by table where it works.
    int bestRank = -1;
    MatchCounts best;
    for (int t = 0; t < ticketCount_; ++t) {
        const auto at = static_cast<std::size_t>(t);
        const int* numbers = numbers_.data() + at * pick;
        if (tableWorks && byTable_[at]) {
            int sum = 0;
            for (std::size_t i = 0; i < pick; ++i)
                sum += table[static_cast<std::size_t>(numbers[i])];
            o.winners += winsBySum_[static_cast<std::size_t>(sum)];
            const int rank = rankBySum_[static_cast<std::size_t>(sum)];
            // bestRank starts below any rank, so the first ticket is taken even with no match.
            if (rank > bestRank) {
                bestRank = rank;
                best = {sum % kBonusWeight, sum / kBonusWeight};
            }
            continue;
        }
        const MatchCounts m = CountMatches(drawn, bonus, std::span<const int>(numbers, pick));
        if (IsWinningMatch(rule_, m)) ++o.winners;
        if (bestRank < 0 || Better(m, best)) {
            best = m;
            // Same scale as rankBySum_, since tickets of both paths compete within one draw.
            bestRank = m.matchCount * kBonusWeight + m.bonusMatchCount;
        }
    }
    o.best = best;
    return o;
}

bool EveryDrawCheck::Step(int count) {
    // A count of 0 or less judges nothing and only tells whether draws remain.
    while (count-- > 0 && Done() < Total()) {
        const DrawOutcome o = Judge(draws_[static_cast<std::size_t>(Done())]);
        EveryDrawSummary& s = summary_;
        ++s.drawsChecked;
        if (o.winners > 0) ++s.drawsWithWinner;
        s.winningTickets += o.winners;
        if (ticketCount_ > 0) {
            ++s.bestMatchDraws[static_cast<std::size_t>(std::min(o.best.matchCount, pick_))];
            // Draws are checked newest first: a tie keeps the newer draw.
            if (s.bestDraw < 0) {
                s.bestDraw = Done();
            } else {
                const DrawOutcome& b = s.perDraw[static_cast<std::size_t>(s.bestDraw)];
                // At equal best counts the draw with more winning tickets takes over: 4 of 6 with
                // 3 winners replaces a newer 4 of 6 with 1.
                if (Better(o.best, b.best) || (!Better(b.best, o.best) && o.winners > b.winners))
                    s.bestDraw = Done();
            }
        }
        s.perDraw.push_back(o);
    }
    return Done() < Total();
}

EveryDrawSummary CheckEveryDraw(const GameDefinition& game, const WinRule& rule,
                                const TicketStore& store, int ticketCount,
                                const std::vector<Draw>& draws,
                                const std::function<bool(int, int)>& progress, int every) {
    EveryDrawCheck check(game, rule, store, ticketCount, draws);
    // At least one draw a step, as Step(0) would return true for ever while draws remain. progress
    // is not called after the last step.
    while (check.Step(std::max(every, 1))) {
        if (progress && !progress(check.Done(), check.Total())) {
            check.Stop();
            break;
        }
    }
    return check.Summary();
}

DrawnNumberCounts CountDrawnNumbers(const std::vector<Draw>& newestFirst, int last) {
    DrawnNumberCounts c;
    const int total = static_cast<int>(newestFirst.size());
    // Zero, a negative or a too large last means all the draws: with 20 stored, 0 and 50 both give
    // 20.
    c.drawsCounted = last <= 0 || last > total ? total : last;
    for (int k = 0; k < c.drawsCounted; ++k) {
        const Draw& d = newestFirst[static_cast<std::size_t>(k)];
        for (int i = 0; i < d.drawnCount; ++i)
            if (d.drawn[static_cast<std::size_t>(i)] >= 0 &&
                d.drawn[static_cast<std::size_t>(i)] < 100)
                ++c.drawn[static_cast<std::size_t>(d.drawn[static_cast<std::size_t>(i)])];
        for (int i = 0; i < d.bonusCount; ++i)
            if (d.bonus[static_cast<std::size_t>(i)] >= 0 &&
                d.bonus[static_cast<std::size_t>(i)] < 100)
                ++c.bonus[static_cast<std::size_t>(d.bonus[static_cast<std::size_t>(i)])];
    }
    return c;
}

// winningNumbers counts from 1 with the bonus numbers right after the drawn ones: in Pick 5, slot
// 6 becomes bonus[0].
Draw DrawOfWinningNumbers(const WinningState& win, int pickSize, const DrawDate& date) {
    Draw d;
    d.date = date;
    d.drawnCount = std::clamp(pickSize, 0, kMaxPick);
    d.bonusCount = std::clamp(win.bonusCount, 0, kMaxDrawBonus);
    for (int i = 0; i < d.drawnCount; ++i)
        d.drawn[static_cast<std::size_t>(i)] = win.winningNumbers[static_cast<std::size_t>(i + 1)];
    for (int i = 0; i < d.bonusCount; ++i)
        d.bonus[static_cast<std::size_t>(i)] =
            win.winningNumbers[static_cast<std::size_t>(d.drawnCount + i + 1)];
    return d;
}

bool TakeDrawAsWinningNumbers(const Draw& draw, int pickSize, WinningState& win) {
    // Tested before anything is written, so a refused draw leaves win as it was. Extra bonus
    // numbers of the draw are no obstacle.
    if (draw.drawnCount != pickSize || draw.bonusCount < win.bonusCount) return false;
    for (int i = 0; i < pickSize; ++i)
        win.winningNumbers[static_cast<std::size_t>(i + 1)] =
            draw.drawn[static_cast<std::size_t>(i)];
    for (int i = 0; i < win.bonusCount; ++i)
        win.winningNumbers[static_cast<std::size_t>(pickSize + i + 1)] =
            draw.bonus[static_cast<std::size_t>(i)];
    win.winningNumbersComplete = true;
    return true;
}
