#include "analysis/DrawHistory.h"

#include <algorithm>
#include <bit>
#include <span>

namespace {

struct Bits {
    unsigned long long lo = 0, hi = 0;
    // Adds n; false when it is there already or outside 0 to 127.
    bool Add(int n) {
        if (n < 0 || n > 127) return false;
        unsigned long long& word = n < 64 ? lo : hi;
        const unsigned long long bit = 1ULL << (n & 63);
        if (word & bit) return false;
        word |= bit;
        return true;
    }
};

int Common(unsigned long long lo1, unsigned long long hi1, const Bits& b) {
    return std::popcount(lo1 & b.lo) + std::popcount(hi1 & b.hi);
}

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
    lo_.assign(count, 0);
    hi_.assign(count, 0);
    fast_.assign(count, 1);
    for (int t = 1; t <= ticketCount_; ++t) {
        const auto at = static_cast<std::size_t>(t - 1);
        Bits bits;
        for (int i = 1; i <= pick_; ++i) {
            const int n = store.At(t, i);
            numbers_[at * static_cast<std::size_t>(pick_) + static_cast<std::size_t>(i - 1)] = n;
            // A number twice on a ticket counts twice: such a ticket is
            // counted place by place.
            if (!bits.Add(n)) fast_[at] = 0;
        }
        lo_[at] = bits.lo;
        hi_[at] = bits.hi;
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
    // Bonus numbers count only in Pick 5 to 7; in a digit game they pair nothing.
    const bool bonusCounts = pick_ > 4;
    Bits drawnBits, bonusBits;
    bool drawFast = static_cast<int>(drawn.size()) == pick_;
    for (int n : drawn)
        drawFast = drawnBits.Add(n) && drawFast;
    for (int n : bonus)
        drawFast = bonusBits.Add(n) && drawFast;

    for (int t = 0; t < ticketCount_; ++t) {
        const auto at = static_cast<std::size_t>(t);
        MatchCounts m;
        if (drawFast && fast_[at]) {
            m.matchCount = Common(lo_[at], hi_[at], drawnBits);
            if (bonusCounts) m.bonusMatchCount = Common(lo_[at], hi_[at], bonusBits);
        } else {
            const std::span<const int> ticket(numbers_.data() + at * static_cast<std::size_t>(pick_),
                                              static_cast<std::size_t>(pick_));
            m = CountMatches(drawn, bonus, ticket);
        }
        if (IsWinningMatch(rule_, m)) ++o.winners;
        if (t == 0 || Better(m, o.best)) o.best = m;
    }
    return o;
}

bool EveryDrawCheck::Step(int count) {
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
                if (Better(o.best, b.best) ||
                    (!Better(b.best, o.best) && o.winners > b.winners))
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
    c.drawsCounted = last <= 0 || last > total ? total : last;
    for (int k = 0; k < c.drawsCounted; ++k) {
        const Draw& d = newestFirst[static_cast<std::size_t>(k)];
        for (int i = 0; i < d.drawnCount; ++i)
            if (d.drawn[static_cast<std::size_t>(i)] >= 0 && d.drawn[static_cast<std::size_t>(i)] < 100)
                ++c.drawn[static_cast<std::size_t>(d.drawn[static_cast<std::size_t>(i)])];
        for (int i = 0; i < d.bonusCount; ++i)
            if (d.bonus[static_cast<std::size_t>(i)] >= 0 && d.bonus[static_cast<std::size_t>(i)] < 100)
                ++c.bonus[static_cast<std::size_t>(d.bonus[static_cast<std::size_t>(i)])];
    }
    return c;
}
