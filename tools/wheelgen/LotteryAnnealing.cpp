#include "LotteryAnnealing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <stdexcept>

#include "SubsetRanks.h"

namespace wheelgen {
namespace {

using Rng = std::mt19937_64;

constexpr int kMostNumbers = 40;
constexpr int kMostDrawn = 13;  // t + 1 with t < k <= 12

// The r-subsets of the set bits of `from`.
std::vector<TicketMask> SubsetsOf(TicketMask from, int r) {
    std::vector<TicketMask> all;
    int points[64];
    int n = 0;
    for (; from != 0; from &= from - 1)
        points[n++] = std::countr_zero(from);
    if (r > n) return all;
    // Each r-bit choice in turn, by the next higher number with r bits.
    for (TicketMask choice = (TicketMask{1} << r) - 1; choice < (TicketMask{1} << n);) {
        TicketMask set = 0;
        for (TicketMask rest = choice; rest != 0; rest &= rest - 1)
            set |= TicketMask{1} << points[std::countr_zero(rest)];
        all.push_back(set);
        if (choice == 0) break;
        const TicketMask low = choice & -choice;
        const TicketMask ripple = choice + low;
        choice = ripple | (((choice ^ ripple) >> 2) / low);
    }
    return all;
}

TicketMask NthBit(TicketMask set, int n) {
    for (; n > 0; --n)
        set &= set - 1;
    return set & -set;
}

// The wheel at a fixed size: how many tickets match each draw, and the draws no ticket matches,
// each with its place in that list.
class Annealer {
public:
    Annealer(const SearchRequest& request, const LotteryAnnealingTuning& tuning,
             std::vector<TicketMask> tickets)
        : numbers_(request.numbers),
          guarantee_(request.guarantee),
          drawn_(request.drawn),
          ranks_(request.numbers, request.drawn, 4'000'000, "too many draws"),
          tuning_(tuning),
          rng_(request.seed ^ 0x6c6f7474657279ULL),
          tickets_(std::move(tickets)),
          all_((TicketMask{1} << numbers_) - 1),
          count_(ranks_.Count(), 0),
          place_(ranks_.Count(), -1),
          draws_(ranks_.Count()) {
        for (int n = 0; n <= kMostNumbers; ++n) {
            binom_[n][0] = 1;
            for (int r = 1; r <= n && r <= kMostDrawn; ++r)
                binom_[n][r] = binom_[n - 1][r - 1] + binom_[n - 1][r];
        }
        for (TicketMask draw : SubsetsOf(all_, drawn_))
            draws_[ranks_.Of(draw)] = draw;
        Reset(std::vector<TicketMask>(tickets_));
        // Uphill by `delta` is taken when a 53-bit draw falls below the bound.
        for (int delta = 1; delta < static_cast<int>(std::size(accept_)); ++delta)
            accept_[delta] = tuning_.heat > 0 ? std::exp(-delta / tuning_.heat) : 0.0;
        rest_ = SubsetsOf((TicketMask{1} << (request.pickSize - 1)) - 1, guarantee_ - 1);
        candidates_.resize(tickets_.size());
        if (tuning_.breakout > 0) weight_.assign(ranks_.Count(), 1);
    }

    void Reset(const std::vector<TicketMask>& tickets) {
        tickets_ = tickets;
        std::fill(count_.begin(), count_.end(), 0);
        std::fill(place_.begin(), place_.end(), -1);
        open_.clear();
        for (TicketMask ticket : tickets_)
            ForEachMatched(ticket, [&](int d) { ++count_[d]; });
        for (int d = 0; d < ranks_.Count(); ++d)
            if (count_[d] == 0) Open(d);
    }

    bool Whole() const { return open_.empty(); }
    const std::vector<TicketMask>& Tickets() const { return tickets_; }

    void ClearWeights() {
        std::fill(weight_.begin(), weight_.end(), 1);
        refused_ = 0;
    }

    // Drops the ticket whose removal opens the fewest draws, one of those at random, or with
    // `anyTicket` any ticket at random.
    void DropOne(bool anyTicket) {
        std::vector<int> fewest;
        long long least = -1;
        for (std::size_t i = 0; i < tickets_.size(); ++i) {
            if (anyTicket) {
                fewest.push_back(static_cast<int>(i));
                continue;
            }
            long long alone = 0;
            ForEachMatched(tickets_[i], [&](int d) { alone += count_[d] == 1; });
            if (least < 0 || alone < least) least = alone, fewest.clear();
            if (alone == least) fewest.push_back(static_cast<int>(i));
        }
        const int gone = fewest[rng_() % fewest.size()];
        ForEachMatched(tickets_[gone], [&](int d) {
            if (--count_[d] == 0) Open(d);
        });
        tickets_.erase(tickets_.begin() + gone);
    }

    // One proposed move weighed by the draws; true when the wheel is whole after it. The move
    // is found as in Step.
    bool StepWeighted() {
        ++steps_;
        const TicketMask draw = draws_[open_[rng_() % open_.size()]];
        const std::size_t n = ListCandidates(draw);
        const auto [which, out, in] = RandomMove(draw, n);
        const TicketMask ticket = tickets_[which];
        long long delta = 0;
        Exchange(ticket, out, in, [&](int lost, int gained) {
            delta += (count_[lost] == 1 ? static_cast<long long>(weight_[lost]) : 0) -
                     (count_[gained] == 0 ? static_cast<long long>(weight_[gained]) : 0);
        });
        if (delta > 0) {
            if (++refused_ >= tuning_.breakout) {
                refused_ = 0;
                for (int d : open_)
                    ++weight_[d];
            }
            return false;
        }
        refused_ = 0;
        Exchange(ticket, out, in, [&](int lost, int gained) {
            if (--count_[lost] == 0) Open(lost);
            if (count_[gained]++ == 0) Close(gained);
        });
        tickets_[which] = (ticket & ~out) | in;
        return open_.empty();
    }

    // One proposed move; true when the wheel is whole after it.
    bool Step() {
        ++steps_;
        const TicketMask draw = draws_[open_[rng_() % open_.size()]];
        const std::size_t n = ListCandidates(draw);
        // The best of `tries` random moves that match the draw, the first of equals.
        int which = 0;
        TicketMask out = 0, in = 0;
        long long delta = 0;
        for (int attempt = 0; attempt < std::max(tuning_.tries, 1); ++attempt) {
            const auto [one, o, i] = RandomMove(draw, n);
            const long long d = Weigh(tickets_[one], o, i);
            if (attempt == 0 || d < delta) which = one, out = o, in = i, delta = d;
        }
        const TicketMask ticket = tickets_[which];
        const TicketMask stay = ticket & ~out;
        if (delta > 0) {
            const double bound =
                delta < static_cast<long long>(std::size(accept_)) ? accept_[delta] : 0.0;
            if (static_cast<double>(rng_() >> 11) * 0x1.0p-53 >= bound) return false;
        }
        Exchange(ticket, out, in, [&](int lost, int gained) {
            if (--count_[lost] == 0) Open(lost);
            if (count_[gained]++ == 0) Close(gained);
        });
        tickets_[which] = stay | in;
        return open_.empty();
    }

    std::uint64_t Steps() const { return steps_; }

private:
    struct Move {
        int which;
        TicketMask out;
        TicketMask in;
    };

    // The tickets holding t - 1 of the draw, into candidates_; how many.
    std::size_t ListCandidates(TicketMask draw) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < tickets_.size(); ++i)
            if (std::popcount(tickets_[i] & draw) == guarantee_ - 1)
                candidates_[n++] = static_cast<int>(i);
        return n;
    }

    // One of the n candidates (any ticket when none), one of its numbers off the draw out and
    // one of the draw's in.
    Move RandomMove(TicketMask draw, std::size_t n) {
        const int which =
            n > 0 ? candidates_[rng_() % n] : static_cast<int>(rng_() % tickets_.size());
        const TicketMask outs = tickets_[which] & ~draw;
        const TicketMask ins = draw & ~tickets_[which];
        const TicketMask out = NthBit(outs, static_cast<int>(rng_() % std::popcount(outs)));
        const TicketMask in = NthBit(ins, static_cast<int>(rng_() % std::popcount(ins)));
        return {which, out, in};
    }

    // What swapping `out` of the ticket for `in` costs in unmatched draws, found without
    // listing the draws: those that lose their one ticket are counted as in Exchange, and the
    // draws left open that gain it are few, so they are looked up: each holds `in` and t - 1
    // of the numbers that stay (its last number cannot be `out`, or the ticket would match it
    // already).
    long long Weigh(TicketMask ticket, TicketMask out, TicketMask in) const {
        const TicketMask stay = ticket & ~out;
        const TicketMask outside = all_ & ~ticket & ~in;
        long long delta = 0;
        ForEachPart(stay, [&](TicketMask part) {
            const TicketMask lostSet = part | out;
            long long base[kMostDrawn + 1];
            Bases(lostSet, base);
            for (TicketMask z = outside; z != 0; z &= z - 1) {
                const int at = std::countr_zero(z);
                const int i = std::popcount(lostSet & ((TicketMask{1} << at) - 1));
                delta += count_[base[i] + binom_[at][i + 1]] == 1;
            }
        });
        for (int d : open_) {
            const TicketMask draw = draws_[d];
            delta -= (draw & in) != 0 && std::popcount(draw & stay) == guarantee_ - 1;
        }
        return delta;
    }

    // Calls f with each pair of draws that swapping `out` of the ticket for `in` changes: the
    // first loses the ticket, the second gains it. The draws holding `out`, t - 1 more of the
    // ticket and one number off it lose the ticket; those holding `in` in place of `out` gain it.
    template <class F>
    void Exchange(TicketMask ticket, TicketMask out, TicketMask in, F&& f) const {
        const TicketMask stay = ticket & ~out;
        const TicketMask outside = all_ & ~ticket & ~in;
        ForEachPart(stay, [&](TicketMask part) {
            // The rank of a draw is the sum over its numbers, each by its place among them; a
            // number outside joins the t numbers of either side at the place its size gives,
            // so each side's sums are found once for every such place.
            long long lostBase[kMostDrawn + 1], gainedBase[kMostDrawn + 1];
            Bases(part | out, lostBase);
            Bases(part | in, gainedBase);
            const TicketMask lostSet = part | out, gainedSet = part | in;
            for (TicketMask z = outside; z != 0; z &= z - 1) {
                const int at = std::countr_zero(z);
                const TicketMask below = (TicketMask{1} << at) - 1;
                const int li = std::popcount(lostSet & below),
                          gi = std::popcount(gainedSet & below);
                f(static_cast<int>(lostBase[li] + binom_[at][li + 1]),
                  static_cast<int>(gainedBase[gi] + binom_[at][gi + 1]));
            }
        });
    }

    // Calls f with each choice of t - 1 of the numbers that stay on a ticket.
    template <class F>
    void ForEachPart(TicketMask stay, F&& f) const {
        int points[64];
        int p = 0;
        for (TicketMask rest = stay; rest != 0; rest &= rest - 1)
            points[p++] = std::countr_zero(rest);
        for (TicketMask choice : rest_) {
            TicketMask part = 0;
            for (; choice != 0; choice &= choice - 1)
                part |= TicketMask{1} << points[std::countr_zero(choice)];
            f(part);
        }
    }

    // For a set and each place i among its numbers, the rank of the set with one more number
    // at place i, less that number's own term.
    void Bases(TicketMask set, long long* base) const {
        int points[kMostDrawn];
        int n = 0;
        for (; set != 0; set &= set - 1)
            points[n++] = std::countr_zero(set);
        for (int i = 0; i <= n; ++i) {
            long long rank = 0;
            for (int j = 0; j < n; ++j)
                rank += binom_[points[j]][j < i ? j + 1 : j + 2];
            base[i] = rank;
        }
    }

    // Calls f with each draw the ticket matches in t or more: t + 1 of its numbers, or t of them
    // and one more.
    template <class F>
    void ForEachMatched(TicketMask ticket, F&& f) const {
        for (TicketMask whole : SubsetsOf(ticket, drawn_))
            f(ranks_.Of(whole));
        for (TicketMask part : SubsetsOf(ticket, guarantee_))
            for (TicketMask z = all_ & ~ticket; z != 0; z &= z - 1)
                f(ranks_.Of(part | (z & -z)));
    }

    void Open(int d) {
        place_[d] = static_cast<int>(open_.size());
        open_.push_back(d);
    }
    void Close(int d) {
        const int at = place_[d];
        open_[at] = open_.back();
        place_[open_[at]] = at;
        open_.pop_back();
        place_[d] = -1;
    }

    int numbers_;
    int guarantee_;
    int drawn_;
    SubsetRanks ranks_;
    LotteryAnnealingTuning tuning_;
    Rng rng_;
    std::vector<TicketMask> tickets_;
    TicketMask all_;
    std::vector<std::uint16_t> count_;
    std::vector<int> place_;
    std::vector<int> open_;
    std::vector<TicketMask> draws_;
    std::vector<TicketMask> rest_;  // the choices of t - 1 of the k - 1 numbers that stay
    std::vector<int> candidates_;
    std::vector<std::uint32_t> weight_;
    std::uint64_t refused_ = 0;  // moves refused in a row
    double accept_[64] = {};
    long long binom_[kMostNumbers + 1][kMostDrawn + 2] = {};  // n choose r, for the ranks
    std::uint64_t steps_ = 0;
};

// The seed of the n-th of several searches from one seed.
std::uint64_t RunSeed(std::uint64_t seed, std::uint64_t n) {
    std::uint64_t x = seed + 0x9e3779b97f4a7c15ULL * n;
    x ^= x >> 31;
    x *= 0xbf58476d1ce4e5b9ULL;
    return x ^ (x >> 29);
}

// Counts the steps of a search and keeps its wheel when it is smaller than the best so far.
void KeepSmaller(SearchResult& best, const SearchResult& found) {
    best.stepsUsed += found.stepsUsed;
    if (!found.tickets.empty() &&
        (best.tickets.empty() || found.tickets.size() < best.tickets.size()))
        best.tickets = found.tickets;
}

}  // namespace

bool IsLotteryAnnealingWheel(const SearchRequest& request) {
    return request.guarantee >= 2 && request.drawn == request.guarantee + 1 &&
           request.pickSize > request.guarantee && request.pickSize <= 12 &&
           request.numbers > request.pickSize && request.numbers <= kMostNumbers;
}

SearchResult ShrinkLotteryWheel(const SearchRequest& request, const std::vector<TicketMask>& from,
                                const LotteryAnnealingTuning& tuning) {
    if (!IsLotteryAnnealingWheel(request))
        throw std::invalid_argument("the annealing serves wheels t if t+1 on at most 40 numbers");
    const TicketMask all = (TicketMask{1} << request.numbers) - 1;
    for (TicketMask ticket : from)
        if ((ticket & ~all) != 0 || std::popcount(ticket) != request.pickSize)
            throw std::invalid_argument("a ticket of the start does not fit the wheel");
    if (from.size() < 2 || from.size() > 60'000)
        throw std::invalid_argument("the start holds too few or too many tickets");
    Annealer annealer(request, tuning, from);
    if (!annealer.Whole()) throw std::invalid_argument("the start misses a draw");
    SearchResult result;
    result.greedySize = static_cast<int>(from.size());
    std::vector<TicketMask> whole = from;
    while (static_cast<int>(whole.size()) > std::max(request.target, 2)) {
        bool found = false;
        for (int attempt = 0; !found && annealer.Steps() < request.stepBudget; ++attempt) {
            if (attempt > 0) annealer.Reset(whole);
            if (tuning.breakout > 0) annealer.ClearWeights();
            annealer.DropOne(attempt > 0);
            const std::uint64_t end =
                tuning.attemptSteps > 0
                    ? std::min(request.stepBudget, annealer.Steps() + tuning.attemptSteps)
                    : request.stepBudget;
            found = annealer.Whole();
            while (!found && annealer.Steps() < end)
                found = tuning.breakout > 0 ? annealer.StepWeighted() : annealer.Step();
        }
        if (!found) break;
        whole = annealer.Tickets();
        result.tickets = whole;
    }
    std::sort(result.tickets.begin(), result.tickets.end());
    result.stepsUsed = annealer.Steps();
    return result;
}

SearchResult ShrinkLotteryWheelInRuns(const SearchRequest& request,
                                      const std::vector<TicketMask>& from,
                                      const LotteryAnnealingTuning& tuning, int runs,
                                      int firstRun) {
    SearchResult best;
    best.greedySize = static_cast<int>(from.size());
    for (int run = 0; run < runs; ++run) {
        if (!best.tickets.empty() &&
            static_cast<int>(best.tickets.size()) <= std::max(request.target, 2))
            break;
        SearchRequest asked = request;
        asked.seed = RunSeed(request.seed, static_cast<std::uint64_t>(firstRun + run + 1));
        KeepSmaller(best, ShrinkLotteryWheel(asked, from, tuning));
    }
    return best;
}

std::vector<TicketMask> NarrowWheel(const std::vector<TicketMask>& tickets, int numbers, int gone) {
    if (numbers < 2 || numbers > 64 || gone < 0 || gone >= numbers)
        throw std::invalid_argument("no such number to drop");
    const TicketMask all = numbers == 64 ? ~TicketMask{0} : (TicketMask{1} << numbers) - 1;
    const TicketMask dropped = TicketMask{1} << gone;
    const TicketMask below = dropped - 1;
    std::vector<TicketMask> narrowed;
    for (TicketMask ticket : tickets) {
        if ((ticket & ~all) != 0 || std::popcount(ticket) >= numbers)
            throw std::invalid_argument("a ticket does not fit the wheel to narrow");
        if ((ticket & dropped) != 0) {
            // Any number in its place keeps what the ticket matched among the numbers left.
            ticket &= ~dropped;
            const TicketMask free = all & ~ticket & ~dropped;
            ticket |= free & -free;
        }
        narrowed.push_back((ticket & below) | ((ticket >> (gone + 1)) << gone));
    }
    std::sort(narrowed.begin(), narrowed.end());
    narrowed.erase(std::unique(narrowed.begin(), narrowed.end()), narrowed.end());
    return narrowed;
}

SearchResult ShrinkNarrowedWheel(const SearchRequest& request, const std::vector<TicketMask>& wider,
                                 int attempts) {
    SearchResult best;
    auto reached = [&] {
        return !best.tickets.empty() && static_cast<int>(best.tickets.size()) <= request.target;
    };
    for (int gone = 0; gone <= request.numbers && !reached(); ++gone) {
        const std::vector<TicketMask> start = NarrowWheel(wider, request.numbers + 1, gone);
        if (best.greedySize == 0 || static_cast<int>(start.size()) < best.greedySize)
            best.greedySize = static_cast<int>(start.size());
        // Each attempt its own stream, so that a start that stalls on one seed is tried afresh.
        KeepSmaller(best, ShrinkLotteryWheelInRuns(request, start, {}, attempts, gone * attempts));
    }
    return best;
}

}  // namespace wheelgen
