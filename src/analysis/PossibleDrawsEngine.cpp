#include "analysis/PossibleDrawsEngine.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <random>
#include <stdexcept>

// The counting loops are built twice where the machine may have a population
// count instruction: the loader picks the copy the processor can run.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__linux__)
#define VARNEK_HOT __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define VARNEK_HOT
#endif

namespace possible_draws {

namespace {

// Tickets by their match count so far: level v holds the tickets matching v.
using Levels = std::array<TicketBits, 8>;

bool Empty(const TicketBits& bits, int words) {
    std::uint64_t any = 0;
    for (int w = 0; w < words; ++w)
        any |= bits[w];
    return any == 0;
}

int Count(const TicketBits& bits, int words) {
    int n = 0;
    for (int w = 0; w < words; ++w)
        n += std::popcount(bits[w]);
    return n;
}

int Count(const NumberMask& m) {
    return std::popcount(m[0]) + std::popcount(m[1]);
}

NumberMask And(const NumberMask& a, const NumberMask& b) {
    return {a[0] & b[0], a[1] & b[1]};
}
NumberMask Or(const NumberMask& a, const NumberMask& b) {
    return {a[0] | b[0], a[1] | b[1]};
}
NumberMask Not(const NumberMask& a) {
    return {~a[0], ~a[1]};
}

void Set(NumberMask& m, int x) {
    m[x >> 6] |= std::uint64_t{1} << (x & 63);
}
bool Has(const NumberMask& m, int x) {
    return (m[x >> 6] >> (x & 63)) & 1;
}

template <typename F>
void ForEach(const NumberMask& m, F f) {
    for (int w = 0; w < 2; ++w)
        for (std::uint64_t bits = m[w]; bits != 0; bits &= bits - 1)
            f(w * 64 + std::countr_zero(bits));
}

NumberMask AllNumbers(int numbers) {
    NumberMask m{};
    for (int x = 0; x < numbers; ++x)
        Set(m, x);
    return m;
}

// The levels after one more number x is drawn, from the levels before it;
// levels above fromTop are empty before, toTop is the highest after.
inline void Step(const PreparedSet& s, const Levels& from, int fromTop, Levels& to, int toTop,
                 int x) {
    const int words = s.words;
    if (!s.weighted) {
        const TicketBits& h = s.holding[x];
        for (int w = 0; w < words; ++w)
            to[0][w] = from[0][w] & ~h[w];
        for (int v = 1; v <= fromTop; ++v)
            for (int w = 0; w < words; ++w)
                to[v][w] = (from[v][w] & ~h[w]) | (from[v - 1][w] & h[w]);
        if (toTop > fromTop)
            for (int w = 0; w < words; ++w)
                to[toTop][w] = from[fromTop][w] & h[w];
        return;
    }
    // A ticket holding x j times moves up j levels.
    const TicketBits& h = s.holding[x];
    const auto& times = s.holdingTimes[x];
    for (int v = 0; v <= toTop; ++v) {
        for (int w = 0; w < words; ++w) {
            std::uint64_t bits = v <= fromTop ? from[v][w] & ~h[w] : 0;
            for (int j = 1; j <= v && j < 8; ++j)
                if (v - j <= fromTop) bits |= from[v - j][w] & times[j][w];
            to[v][w] = bits;
        }
    }
}

// Bonus numbers drawn after the main draw: how many bonus draws it has with a
// winner, and how many winning tickets they hold together.
struct BonusOutcome {
    std::uint64_t drawsWithWinner = 0;
    std::uint64_t winningTickets = 0;
};

struct BonusCandidate {
    int ticket;
    bool withOne;  // wins when one bonus number is matched
    bool withTwo;
};

// Two bonus numbers from left, tickets holding no number twice: a ticket that
// wins with one bonus match and with two wins every pair meeting its numbers
// left; one that wins only with two, the pairs inside them; one that wins
// only with one, the pairs with one number in them and one outside.
VARNEK_HOT
std::uint64_t PairsWithAWinner(const PreparedSet& s, const std::vector<BonusCandidate>& candidates,
                               const NumberMask& left) {
    NumberMask meet{};
    for (const BonusCandidate& c : candidates)
        if (c.withOne && c.withTwo) meet = Or(meet, s.held[c.ticket]);
    meet = And(meet, left);
    const NumberMask rest = And(left, Not(meet));  // pairs inside it are left to judge
    const auto r = static_cast<std::uint64_t>(Count(left));
    const int inside = Count(rest);
    std::uint64_t pairs = Choose(static_cast<int>(r), 2) - Choose(inside, 2);
    if (inside < 2) return pairs;
    std::array<NumberMask, 100> second{};
    bool any = false;
    for (const BonusCandidate& c : candidates) {
        if (c.withOne == c.withTwo) continue;
        const NumberMask in = And(s.held[c.ticket], rest);
        const NumberMask out = And(rest, Not(in));
        // A pair inside the numbers left needs two of them, or one and one outside.
        if (Count(in) < (c.withOne ? 1 : 2) || (!c.withTwo && Count(out) == 0)) continue;
        ForEach(in, [&](int y) { second[y] = Or(second[y], c.withTwo ? in : out); });
        if (c.withOne) ForEach(out, [&](int y) { second[y] = Or(second[y], in); });
        any = true;
    }
    if (!any) return pairs;
    for (int y = 0; y < s.numbers; ++y) {
        if (!Has(rest, y)) continue;
        NumberMask above = second[y];
        for (int z = 0; z <= y && z < 128; z += 64) {
            const int bits = std::min(64, y + 1 - z);
            above[z >> 6] &= bits == 64 ? 0 : ~((std::uint64_t{1} << bits) - 1);
        }
        pairs += static_cast<std::uint64_t>(Count(And(above, rest)));
    }
    return pairs;
}

VARNEK_HOT
BonusOutcome JudgeBonusDraws(const PreparedSet& s, int alwaysWinning,
                             const std::vector<BonusCandidate>& candidates,
                             const NumberMask& left) {
    const auto r = static_cast<std::uint64_t>(Count(left));
    const std::uint64_t bonusDraws = Choose(static_cast<int>(r), s.bonus);
    BonusOutcome o;
    o.winningTickets = static_cast<std::uint64_t>(alwaysWinning) * bonusDraws;
    if (s.bonus == 1) {
        NumberMask any{};
        for (const BonusCandidate& c : candidates) {
            NumberMask wins{};
            if (c.withOne) wins = Or(wins, s.once[c.ticket]);
            if (c.withTwo) wins = Or(wins, s.twice[c.ticket]);
            wins = And(wins, left);
            o.winningTickets += static_cast<std::uint64_t>(Count(wins));
            any = Or(any, wins);
        }
        o.drawsWithWinner = alwaysWinning > 0 ? bonusDraws : static_cast<std::uint64_t>(Count(any));
        return o;
    }
    // Two bonus numbers: a pair matches 1 when it holds one number the ticket
    // holds once, 2 when both are held once or one is held twice.
    for (const BonusCandidate& c : candidates) {
        const auto n0 = static_cast<std::uint64_t>(Count(And(Not(s.held[c.ticket]), left)));
        const auto n1 = static_cast<std::uint64_t>(Count(And(s.once[c.ticket], left)));
        const auto n2 = static_cast<std::uint64_t>(Count(And(s.twice[c.ticket], left)));
        if (c.withOne) o.winningTickets += n0 * n1;
        if (c.withTwo) o.winningTickets += n1 * (n1 - (n1 > 0 ? 1 : 0)) / 2 + n0 * n2;
    }
    if (alwaysWinning > 0) {
        o.drawsWithWinner = bonusDraws;
        return o;
    }
    if (candidates.empty()) return o;
    if (!s.weighted) {
        o.drawsWithWinner = PairsWithAWinner(s, candidates, left);
        return o;
    }
    // For each first bonus number y, the second ones that give some ticket a win.
    for (int y = 0; y < s.numbers; ++y) {
        if (!Has(left, y)) continue;
        NumberMask second{};
        for (const BonusCandidate& c : candidates) {
            const int t = c.ticket;
            const int held = Has(s.once[t], y)    ? 1
                             : Has(s.twice[t], y) ? 2
                             : Has(s.held[t], y)  ? 3
                                                  : 0;
            const NumberMask none = Not(s.held[t]);
            if (held == 0) {
                if (c.withOne) second = Or(second, s.once[t]);
                if (c.withTwo) second = Or(second, s.twice[t]);
            } else if (held == 1) {
                if (c.withOne) second = Or(second, none);
                if (c.withTwo) second = Or(second, s.once[t]);
            } else if (held == 2) {
                if (c.withTwo) second = Or(second, none);
            }
        }
        NumberMask above = left;
        for (int z = 0; z <= y; ++z)
            above[z >> 6] &= ~(std::uint64_t{1} << (z & 63));
        o.drawsWithWinner += static_cast<std::uint64_t>(Count(And(second, above)));
    }
    return o;
}

// One main draw whose counts are in levels (top the highest that can be
// non-empty), drawn the numbers of the mask.
VARNEK_HOT
void AccountDraw(const PreparedSet& s, const Levels& levels, int top, const NumberMask& drawn,
                 Tally& tally) {
    const int words = s.words;
    int best = 0;
    for (int v = top; v > 0; --v)
        if (!Empty(levels[v], words)) {
            best = v;
            break;
        }
    best = std::min(best, s.pick);
    int always = 0;
    for (int v = std::max(s.rule.winMatches, 0); v <= top; ++v)
        always += Count(levels[v], words);

    if (s.bonus == 0) {
        ++tally.draws;
        ++tally.bestMatch[best];
        tally.leastBest = std::min(tally.leastBest, best);
        if (always > 0) ++tally.drawsWithWinner;
        tally.winningTickets += static_cast<std::uint64_t>(always);
        return;
    }
    std::vector<BonusCandidate> candidates;
    for (int v = 0; v <= std::min(top, s.rule.winMatches - 1); ++v) {
        const bool one = s.Wins(v, 1), two = s.Wins(v, 2);
        if (!one && !two) continue;
        for (int w = 0; w < words; ++w)
            for (std::uint64_t bits = levels[v][w]; bits != 0; bits &= bits - 1)
                candidates.push_back({w * 64 + std::countr_zero(bits), one, two});
    }
    const NumberMask left = And(AllNumbers(s.numbers), Not(drawn));
    const BonusOutcome o = JudgeBonusDraws(s, always, candidates, left);
    const std::uint64_t bonusDraws = Choose(Count(left), s.bonus);
    tally.draws += bonusDraws;
    tally.bestMatch[best] += bonusDraws;
    tally.leastBest = std::min(tally.leastBest, best);
    tally.drawsWithWinner += o.drawsWithWinner;
    tally.winningTickets += o.winningTickets;
}

// The last number of the draw over start .. numbers - 1, after the other
// pick - 1 numbers gave levels: no bonus numbers, no ticket holding a
// number twice. A ticket gains a match from the last number only when it
// holds it, so one pass over the two levels that can change the figures
// does for each last number.
VARNEK_HOT
void JudgeLastNumbers(const PreparedSet& s, const Levels& levels, int start, Tally& tally) {
    const int words = s.words;
    const int depth = s.pick - 1;
    const int w0 = s.rule.winMatches;
    int already = 0;  // tickets that win whatever the last number
    if (w0 <= 0)
        already = s.ticketCount;
    else
        for (int v = w0; v <= depth; ++v)
            already += Count(levels[v], words);
    int top = 0;
    for (int v = depth; v > 0; --v)
        if (!Empty(levels[v], words)) {
            top = v;
            break;
        }
    // The words in which the top level and the level just below a win hold tickets.
    std::array<int, kMaxWords> topWords, nearWords;
    int topCount = 0, nearCount = 0;
    const TicketBits& topLevel = levels[top];
    for (int w = 0; w < words; ++w)
        if (topLevel[w] != 0) topWords[topCount++] = w;
    const bool nearWin = w0 >= 1 && w0 - 1 <= depth;
    const TicketBits& near = levels[nearWin ? w0 - 1 : 0];
    if (nearWin)
        for (int w = 0; w < words; ++w)
            if (near[w] != 0) nearWords[nearCount++] = w;

    std::uint64_t rising = 0, withWinner = 0, gained = 0;
    const int count = s.numbers - start;
    for (int x = start; x < s.numbers; ++x) {
        const TicketBits& h = s.holding[x];
        std::uint64_t up = 0;
        for (int i = 0; i < topCount; ++i)
            up |= topLevel[topWords[i]] & h[topWords[i]];
        int add = 0;
        for (int i = 0; i < nearCount; ++i)
            add += std::popcount(near[nearWords[i]] & h[nearWords[i]]);
        rising += up != 0;
        withWinner += add > 0;
        gained += static_cast<std::uint64_t>(add);
    }
    const auto n = static_cast<std::uint64_t>(count);
    tally.draws += n;
    tally.bestMatch[top] += n - rising;
    tally.bestMatch[std::min(top + 1, s.pick)] += rising;
    tally.leastBest = std::min(tally.leastBest, rising == n ? top + 1 : top);
    tally.drawsWithWinner += already > 0 ? n : withWinner;
    tally.winningTickets += static_cast<std::uint64_t>(already) * n + gained;
}

// The last number as above, in a game with bonus numbers where every ticket
// holds pickSize distinct numbers of the game: a ticket matching v of the main
// draw then holds pickSize - v of the numbers left for the bonus draw, so how
// many bonus draws it wins follows from v alone.
VARNEK_HOT
void JudgeLastNumbersWithBonus(const PreparedSet& s, const Levels& levels, int start,
                               const NumberMask& drawn, Tally& tally) {
    const int words = s.words;
    const int depth = s.pick - 1;
    const int w0 = s.rule.winMatches;
    const int b = s.bonus;
    const int r = s.numbers - s.pick;  // numbers left for the bonus draw
    const std::uint64_t bonusDraws = Choose(r, b);

    // The levels (after the last number) at which a bonus match can make a
    // winner, and how many bonus draws a ticket there wins.
    std::array<std::uint64_t, 9> worth{};
    int lo = 9, hi = -1;
    bool eitherCount = true;  // one bonus match wins there, and so do two
    for (int v = 0; v <= std::min(w0 - 1, s.pick); ++v) {
        const bool one = s.Wins(v, 1), two = b == 2 && s.Wins(v, 2);
        if (!one && !two) continue;
        lo = std::min(lo, v);
        hi = v;
        const auto k = static_cast<std::uint64_t>(s.pick - v);
        const auto rest = static_cast<std::uint64_t>(r) - k;
        worth[v] = b == 1 ? k : (one ? rest * k : 0) + (two ? k * (k - (k > 0)) / 2 : 0);
        eitherCount = eitherCount && one && (two || b == 1);
    }
    std::array<int, 9> size{};
    for (int v = 0; v <= depth; ++v)
        size[v] = Count(levels[v], words);
    int already = 0;
    if (w0 <= 0)
        already = s.ticketCount;
    else
        for (int v = w0; v <= depth; ++v)
            already += size[v];
    int top = 0;
    for (int v = depth; v > 0; --v)
        if (size[v] > 0) {
            top = v;
            break;
        }
    // The levels before the last number whose tickets holding it matter.
    const int first = std::max(0, std::min(lo - 1, w0 - 1));
    const int last = std::min(depth, std::max(hi, w0 - 1));
    const NumberMask all = AllNumbers(s.numbers);

    std::uint64_t rising = 0;
    std::vector<BonusCandidate> mixed;
    for (int x = start; x < s.numbers; ++x) {
        const TicketBits& h = s.holding[x];
        std::array<int, 9> holding{};  // by level before: tickets holding x
        std::uint64_t up = 0;
        for (int w = 0; w < words; ++w) {
            up |= levels[top][w] & h[w];
            for (int u = first; u <= last; ++u)
                holding[u] += std::popcount(levels[u][w] & h[w]);
        }
        rising += up != 0;
        const int winners = already + (w0 >= 1 && w0 - 1 <= depth ? holding[w0 - 1] : 0);
        std::uint64_t gained = static_cast<std::uint64_t>(winners) * bonusDraws;
        int candidates = 0;
        for (int v = lo; v <= hi; ++v) {
            const int at = (v <= depth ? size[v] - holding[v] : 0) + (v >= 1 ? holding[v - 1] : 0);
            candidates += at;
            gained += static_cast<std::uint64_t>(at) * worth[v];
        }
        tally.winningTickets += gained;
        if (winners > 0) {
            tally.drawsWithWinner += bonusDraws;
            continue;
        }
        if (candidates == 0) continue;
        // No ticket wins without the bonus: the bonus draws that meet a candidate.
        NumberMask left = And(all, Not(drawn));
        left[x >> 6] &= ~(std::uint64_t{1} << (x & 63));
        NumberMask reach{};
        mixed.clear();
        for (int w = 0; w < words; ++w) {
            for (int v = lo; v <= hi; ++v) {
                std::uint64_t bits = (v <= depth ? levels[v][w] & ~h[w] : 0) |
                                     (v >= 1 ? levels[v - 1][w] & h[w] : 0);
                for (; bits != 0; bits &= bits - 1) {
                    const int t = w * 64 + std::countr_zero(bits);
                    reach = Or(reach, s.held[t]);
                    if (!eitherCount) mixed.push_back({t, s.Wins(v, 1), s.Wins(v, 2)});
                }
            }
        }
        const auto u = static_cast<std::uint64_t>(Count(And(reach, left)));
        if (b == 1)
            tally.drawsWithWinner += u;
        else if (eitherCount)
            tally.drawsWithWinner += bonusDraws - Choose(r - static_cast<int>(u), 2);
        else
            tally.drawsWithWinner += PairsWithAWinner(s, mixed, left);
    }
    const auto n = static_cast<std::uint64_t>(s.numbers - start);
    tally.draws += n * bonusDraws;
    tally.bestMatch[top] += (n - rising) * bonusDraws;
    tally.bestMatch[std::min(top + 1, s.pick)] += rising * bonusDraws;
    tally.leastBest = std::min(tally.leastBest, rising == n ? top + 1 : top);
}

}  // namespace

// The walk down the draws that begin with a prefix: levels[d] holds the tickets
// by their matches with the first d numbers drawn. One thread keeps one from
// piece to piece; level 0 (every ticket) never changes.
struct Descent {
    const PreparedSet& s;
    Tally& tally;
    WorkerSignals signals;
    std::array<Levels, 9> levels{};
    std::array<int, 9> tops{};
    NumberMask drawn{};
    std::uint64_t done = 0;
    bool stopped = false;

    Descent(const PreparedSet& set, Tally& t, WorkerSignals w) : s(set), tally(t), signals(w) {
        for (int i = 0; i < s.ticketCount; ++i)
            levels[0][0][i >> 6] |= std::uint64_t{1} << (i & 63);
    }

    int TopAfter(int depth) const { return s.weighted ? s.pick : std::min(depth, s.pick); }

    void Draw(int depth, int x) {
        Step(s, levels[depth], tops[depth], levels[depth + 1], TopAfter(depth + 1), x);
        tops[depth + 1] = TopAfter(depth + 1);
    }

    void Descend(int depth, int start) {
        if (depth == s.pick - 1) {
            if (signals.stop->load(std::memory_order_relaxed)) {
                stopped = true;
                return;
            }
            Last(start);
            signals.done->store(done, std::memory_order_relaxed);
            return;
        }
        const int last = s.numbers - (s.pick - depth);
        for (int x = start; x <= last && !stopped; ++x) {
            Draw(depth, x);
            Set(drawn, x);
            Descend(depth + 1, x + 1);
            drawn[x >> 6] &= ~(std::uint64_t{1} << (x & 63));
        }
    }

    void Last(int start) {
        if (start >= s.numbers) return;
        done += static_cast<std::uint64_t>(s.numbers - start);
        if (!s.weighted && s.bonus == 0) {
            JudgeLastNumbers(s, levels[s.pick - 1], start, tally);
            return;
        }
        if (!s.weighted && s.full) {
            JudgeLastNumbersWithBonus(s, levels[s.pick - 1], start, drawn, tally);
            return;
        }
        const int depth = s.pick - 1;
        for (int x = start; x < s.numbers; ++x) {
            Draw(depth, x);
            Set(drawn, x);
            AccountDraw(s, levels[depth + 1], tops[depth + 1], drawn, tally);
            drawn[x >> 6] &= ~(std::uint64_t{1} << (x & 63));
        }
    }

    bool Judge(const std::vector<int>& prefix) {
        drawn = NumberMask{};
        int depth = 0;
        for (int x : prefix) {
            Draw(depth++, x);
            Set(drawn, x);
        }
        Descend(depth, prefix.empty() ? 0 : prefix.back() + 1);
        return !stopped;
    }
};

namespace {

std::uint64_t Power(std::uint64_t base, int exponent) {
    std::uint64_t r = 1;
    for (int i = 0; i < exponent; ++i)
        r *= base;
    return r;
}

std::uint64_t Factorial(int n) {
    std::uint64_t r = 1;
    for (int i = 2; i <= n; ++i)
        r *= static_cast<std::uint64_t>(i);
    return r;
}

// The orders in which a multiset of digits can be drawn.
std::uint64_t Orders(const std::array<std::uint8_t, 10>& counts) {
    int n = 0;
    std::uint64_t r = 1;
    for (std::uint8_t c : counts) {
        n += c;
        r *= Factorial(c);
    }
    return Factorial(n) / r;
}

void AddMultisets(int digit, int left, std::array<std::uint8_t, 10>& counts, int values,
                  std::vector<std::array<std::uint8_t, 10>>& out) {
    if (digit == values - 1) {
        counts[digit] = static_cast<std::uint8_t>(left);
        out.push_back(counts);
        counts[digit] = 0;
        return;
    }
    for (int c = left; c >= 0; --c) {
        counts[digit] = static_cast<std::uint8_t>(c);
        AddMultisets(digit + 1, left - c, counts, values, out);
    }
    counts[digit] = 0;
}

std::vector<std::array<std::uint8_t, 10>> MultisetsOf(int count, int values) {
    std::vector<std::array<std::uint8_t, 10>> out;
    std::array<std::uint8_t, 10> counts{};
    AddMultisets(0, count, counts, values, out);
    return out;
}

// MatchTicket's count of a ticket of digits against a draw of digits: Pick 3
// and 4 pair equal digits, Pick 5 to 7 count every equal pair.
int DigitMatches(const PreparedSet& s, int t, const std::array<std::uint8_t, 10>& draw) {
    const auto& held = s.times[static_cast<std::size_t>(t)];
    int m = 0;
    for (int d = 0; d < s.numbers; ++d)
        m += s.pick <= 4 ? std::min<int>(held[d], draw[d]) : held[d] * draw[d];
    return m;
}

}  // namespace

void Tally::Add(const Tally& o) {
    draws += o.draws;
    drawsWithWinner += o.drawsWithWinner;
    winningTickets += o.winningTickets;
    winningTicketsSquared += o.winningTicketsSquared;
    for (std::size_t d = 0; d < bestMatch.size(); ++d)
        bestMatch[d] += o.bestMatch[d];
    leastBest = std::min(leastBest, o.leastBest);
}

std::uint64_t Choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    std::uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return r;
}

PreparedSet Prepare(const GameDefinition& g, const WinRule& rule,
                    const std::vector<std::vector<int>>& tickets) {
    PreparedSet s;
    s.pick = std::clamp(g.pickSize, 1, 7);
    s.digits = g.largestNumber <= 9;
    s.numbers = std::clamp(g.largestNumber - g.smallestNumber + 1, s.pick, 99);
    if (s.digits) s.numbers = std::min(s.numbers, 10);
    s.rule = rule;
    s.bonus = s.pick >= 5 ? std::clamp(rule.bonusCount, 0, 2) : 0;
    if (!s.digits) s.bonus = std::min(s.bonus, s.numbers - s.pick);
    if (tickets.size() > static_cast<std::size_t>(kMaxWords * 64))
        throw std::invalid_argument("more tickets than a LOG file holds");
    s.ticketCount = static_cast<int>(tickets.size());
    s.words = (s.ticketCount + 63) / 64;
    s.holding.assign(static_cast<std::size_t>(s.numbers), TicketBits{});
    s.holdingTimes.assign(static_cast<std::size_t>(s.numbers), std::array<TicketBits, 8>{});
    s.once.assign(tickets.size(), NumberMask{});
    s.twice = s.held = s.once;
    s.times.assign(tickets.size(), std::array<std::uint8_t, 100>{});
    for (int t = 0; t < s.ticketCount; ++t) {
        auto& times = s.times[static_cast<std::size_t>(t)];
        const auto& ticket = tickets[static_cast<std::size_t>(t)];
        for (int i = 0; i < std::min<int>(static_cast<int>(ticket.size()), s.pick); ++i) {
            const int x = ticket[static_cast<std::size_t>(i)] - g.smallestNumber;
            // A number the game cannot draw never matches.
            if (x >= 0 && x < s.numbers) ++times[static_cast<std::size_t>(x)];
        }
        const auto bit = std::uint64_t{1} << (t & 63);
        int distinct = 0;
        for (int x = 0; x < s.numbers; ++x) {
            const int held = times[static_cast<std::size_t>(x)];
            if (held == 0) continue;
            // Pick 3 and 4 pair each drawn number with one ticket place at most.
            const int weight = s.pick <= 4 ? 1 : held;
            s.holding[x][t >> 6] |= bit;
            s.holdingTimes[x][std::min(weight, 7)][t >> 6] |= bit;
            if (weight > 1) s.weighted = true;
            Set(s.held[t], x);
            ++distinct;
            if (held == 1) Set(s.once[t], x);
            if (held == 2) Set(s.twice[t], x);
        }
        if (distinct != s.pick) s.full = false;
    }
    return s;
}

std::vector<std::vector<int>> CombinationPrefixes(const PreparedSet& s, int length) {
    std::vector<std::vector<int>> out;
    std::vector<int> prefix(static_cast<std::size_t>(length));
    auto add = [&](auto&& self, int place, int start) -> void {
        if (place == length) {
            out.push_back(prefix);
            return;
        }
        for (int x = start; x <= s.numbers - (s.pick - place); ++x) {
            prefix[static_cast<std::size_t>(place)] = x;
            self(self, place + 1, x + 1);
        }
    };
    add(add, 0, 0);
    // The longest pieces first: the threads then end together on short ones.
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
        return DrawsAfterPrefix(s, a) > DrawsAfterPrefix(s, b);
    });
    return out;
}

std::uint64_t DrawsAfterPrefix(const PreparedSet& s, const std::vector<int>& prefix) {
    const int after = prefix.empty() ? 0 : prefix.back() + 1;
    return Choose(s.numbers - after, s.pick - static_cast<int>(prefix.size()));
}

CombinationJudge::CombinationJudge(const PreparedSet& set, Tally& tally, WorkerSignals signals)
    : descent_(std::make_unique<Descent>(set, tally, signals)) {
    descent_->done = signals.done->load(std::memory_order_relaxed);
}

CombinationJudge::~CombinationJudge() = default;

bool CombinationJudge::Judge(const std::vector<int>& prefix) {
    return descent_->Judge(prefix);
}

std::vector<std::array<std::uint8_t, 10>> DigitMultisets(int count) {
    return MultisetsOf(count, 10);
}

std::uint64_t DrawsOfDigitMultiset(const PreparedSet& s, const std::array<std::uint8_t, 10>& c) {
    return Orders(c) * Power(static_cast<std::uint64_t>(s.numbers), s.bonus);
}

VARNEK_HOT
void JudgeDigitMultiset(const PreparedSet& s, const std::array<std::uint8_t, 10>& counts,
                        Tally& tally) {
    const std::uint64_t orders = Orders(counts);
    const std::uint64_t bonusDraws = Power(static_cast<std::uint64_t>(s.numbers), s.bonus);
    int best = 0, always = 0;
    std::vector<std::pair<int, int>> candidates;  // ticket, its matches
    for (int t = 0; t < s.ticketCount; ++t) {
        const int m = DigitMatches(s, t, counts);
        best = std::max(best, m);
        if (m >= s.rule.winMatches)
            ++always;
        else if (s.bonus > 0 && (s.Wins(m, 1) || s.Wins(m, 2)))
            candidates.emplace_back(t, m);
    }
    best = std::min(best, s.pick);
    tally.draws += orders * bonusDraws;
    tally.bestMatch[best] += orders * bonusDraws;
    tally.leastBest = std::min(tally.leastBest, best);
    if (candidates.empty()) {
        if (always > 0) tally.drawsWithWinner += orders * bonusDraws;
        tally.winningTickets += orders * bonusDraws * static_cast<std::uint64_t>(always);
        return;
    }
    for (const auto& bonus : MultisetsOf(s.bonus, s.numbers)) {
        const std::uint64_t ways = orders * Orders(bonus);
        int winners = always;
        for (const auto& [t, m] : candidates) {
            int b = 0;
            for (int d = 0; d < s.numbers; ++d)
                b += s.times[static_cast<std::size_t>(t)][d] * bonus[d];
            winners += s.Wins(m, b);
        }
        if (winners > 0) tally.drawsWithWinner += ways;
        tally.winningTickets += ways * static_cast<std::uint64_t>(winners);
    }
}

VARNEK_HOT
void JudgeRandomDraws(const PreparedSet& s, std::uint64_t seed, int count, Tally& tally) {
    std::mt19937_64 random(seed);
    std::vector<int> order(static_cast<std::size_t>(s.numbers));
    for (int x = 0; x < s.numbers; ++x)
        order[static_cast<std::size_t>(x)] = x;
    std::array<int, 10> drawn{};
    const int places = s.pick + s.bonus;
    for (int n = 0; n < count; ++n) {
        // The first places of a partly shuffled order are a uniform draw of distinct numbers.
        for (int i = 0; i < places; ++i) {
            if (s.digits) {
                drawn[i] = std::uniform_int_distribution<int>(0, s.numbers - 1)(random);
                continue;
            }
            const int j = std::uniform_int_distribution<int>(i, s.numbers - 1)(random);
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
            drawn[i] = order[static_cast<std::size_t>(i)];
        }
        NumberMask main{}, bonus{};
        std::array<std::uint8_t, 10> mainDigits{}, bonusDigits{};
        for (int i = 0; i < s.pick; ++i) {
            Set(main, drawn[i]);
            if (s.digits) ++mainDigits[drawn[i]];
        }
        for (int i = s.pick; i < places; ++i) {
            Set(bonus, drawn[i]);
            if (s.digits) ++bonusDigits[drawn[i]];
        }
        int best = 0, winners = 0;
        for (int t = 0; t < s.ticketCount; ++t) {
            int m = 0, b = 0;
            if (s.digits) {
                m = DigitMatches(s, t, mainDigits);
                for (int d = 0; d < s.numbers && s.bonus > 0; ++d)
                    b += s.times[static_cast<std::size_t>(t)][d] * bonusDigits[d];
            } else if (!s.weighted) {
                m = Count(And(s.held[t], main));
                b = Count(And(s.held[t], bonus));
            } else {
                const auto& times = s.times[static_cast<std::size_t>(t)];
                for (int i = 0; i < s.pick; ++i)
                    m += times[drawn[i]];
                for (int i = s.pick; i < places; ++i)
                    b += times[drawn[i]];
            }
            best = std::max(best, m);
            winners += s.Wins(m, s.bonus > 0 ? b : 0);
        }
        best = std::min(best, s.pick);
        ++tally.draws;
        ++tally.bestMatch[best];
        tally.leastBest = std::min(tally.leastBest, best);
        tally.drawsWithWinner += winners > 0;
        tally.winningTickets += static_cast<std::uint64_t>(winners);
        tally.winningTicketsSquared +=
            static_cast<std::uint64_t>(winners) * static_cast<std::uint64_t>(winners);
    }
}

}  // namespace possible_draws
