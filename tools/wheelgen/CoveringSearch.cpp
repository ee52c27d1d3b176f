#include "CoveringSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <stdexcept>
#include <tuple>

namespace wheelgen {
namespace {

using Rng = std::mt19937_64;

std::uint64_t Below(Rng& rng, std::uint64_t n) {
    return rng() % n;
}
double Uniform(Rng& rng) {
    return static_cast<double>(rng() >> 11) * 0x1.0p-53;
}

int RandomBit(Rng& rng, TicketMask mask) {
    int skip = static_cast<int>(Below(rng, std::popcount(mask)));
    while (skip-- > 0)
        mask &= mask - 1;
    return std::countr_zero(mask);
}

// Every way to choose r of n positions, as index lists.
std::vector<std::vector<int>> Choices(int n, int r) {
    std::vector<std::vector<int>> all;
    std::vector<int> pick(r);
    for (int i = 0; i < r; ++i)
        pick[i] = i;
    if (r > n) return all;
    while (true) {
        all.push_back(pick);
        int i = r - 1;
        while (i >= 0 && pick[i] == n - r + i)
            --i;
        if (i < 0) break;
        ++pick[i];
        for (int j = i + 1; j < r; ++j)
            pick[j] = pick[j - 1] + 1;
    }
    return all;
}

double Binomial(int n, int r) {
    double value = 1;
    for (int i = 1; i <= r; ++i)
        value = value * (n - r + i) / i;
    return r < 0 || r > n ? 0 : value;
}

// Numbers the m-sets of the v numbers 0 .. C(v, m) - 1 (colex order).
class SubsetIndex {
public:
    SubsetIndex(int numbers, int size) : size_(size) {
        for (int n = 0; n <= numbers; ++n) {
            binom_[n][0] = 1;
            for (int r = 1; r <= n; ++r)
                binom_[n][r] = binom_[n - 1][r - 1] + binom_[n - 1][r];
        }
        if (binom_[numbers][size] > 20'000'000) throw std::invalid_argument("too many draws");
        count_ = static_cast<int>(binom_[numbers][size]);
        sets_.resize(count_);
        for (const std::vector<int>& choice : Choices(numbers, size)) {
            TicketMask set = 0;
            for (int i : choice)
                set |= TicketMask{1} << i;
            sets_[Of(set)] = set;
        }
    }
    int Count() const { return count_; }
    int Of(TicketMask set) const {
        long long index = 0;
        for (int i = 1; set != 0; ++i, set &= set - 1)
            index += binom_[std::countr_zero(set)][i];
        return static_cast<int>(index);
    }
    int Size() const { return size_; }
    TicketMask SetAt(int s) const { return sets_[s]; }

private:
    std::vector<TicketMask> sets_;
    long long binom_[51][51] = {};
    int size_;
    int count_ = 0;
};

// The bits of a mask, lowest first.
int Points(TicketMask mask, int* points) {
    int n = 0;
    for (; mask != 0; mask &= mask - 1)
        points[n++] = std::countr_zero(mask);
    return n;
}

TicketMask Pick(const std::vector<int>& choice, const int* points) {
    TicketMask set = 0;
    for (int i : choice)
        set |= TicketMask{1} << points[i];
    return set;
}

// How often each m-set is matched in t by the current tickets, and the list of the unmatched
// ones so that one can be drawn at random.
class Coverage {
public:
    Coverage(const SubsetIndex& index, int numbers, int pickSize, int guarantee,
             const std::function<bool(TicketMask)>& needed = {})
        : index_(index),
          all_((numbers == 64 ? ~TicketMask{0} : (TicketMask{1} << numbers) - 1)),
          covers_(index.Count(), 0),
          place_(index.Count(), -1),
          withPoint_(Choices(pickSize - 1, guarantee - 1)),
          pool_(Choices(numbers - pickSize - 1, index.Size() - guarantee)) {
        for (int j = guarantee; j <= std::min(pickSize, index.Size()); ++j)
            if (index.Size() - j <= numbers - pickSize)
                whole_.push_back(
                    {Choices(pickSize, j), Choices(numbers - pickSize, index.Size() - j)});
        for (int s = 0; s < index.Count(); ++s) {
            if (!needed || needed(index.SetAt(s)))
                MarkUncovered(s);
            else
                covers_[s] = kSpared;  // never reaches 0 or 1, so no move weighs it
        }
    }

    int Uncovered() const { return static_cast<int>(uncovered_.size()); }
    int UncoveredAt(int i) const { return uncovered_[i]; }

    // The m-sets that the ticket matches in exactly t with `number` among them, and that
    // leave out `spare`: those it stops matching when `number` gives way to `spare`.
    template <class F>
    void ForEachWith(TicketMask ticket, int number, int spare, F&& f) const {
        int others[64];
        int outside[64];
        Points(ticket & ~(TicketMask{1} << number), others);
        Points(all_ & ~ticket & ~(TicketMask{1} << spare), outside);
        for (const std::vector<int>& choice : withPoint_) {
            const TicketMask set = (TicketMask{1} << number) | Pick(choice, others);
            for (const std::vector<int>& rest : pool_)
                f(index_.Of(set | Pick(rest, outside)));
        }
    }

    // Every m-set that the ticket matches in t or more.
    template <class F>
    void ForEachSubset(TicketMask ticket, F&& f) const {
        int points[64];
        int outside[64];
        Points(ticket, points);
        Points(all_ & ~ticket, outside);
        for (const auto& [inside, rests] : whole_)
            for (const std::vector<int>& choice : inside) {
                const TicketMask set = Pick(choice, points);
                for (const std::vector<int>& rest : rests)
                    f(index_.Of(set | Pick(rest, outside)));
            }
    }

    void Add(TicketMask ticket) {
        ForEachSubset(ticket, [&](int s) { Raise(s); });
    }
    void Remove(TicketMask ticket) {
        ForEachSubset(ticket, [&](int s) { Lower(s); });
    }

    // Change in unmatched m-sets when number `out` of the ticket is replaced by `in`.
    int SwapCost(TicketMask ticket, int out, int in) const {
        int lost = 0;
        int gained = 0;
        ForEachWith(ticket, out, in, [&](int s) { lost += covers_[s] == 1; });
        TicketMask changed = (ticket & ~(TicketMask{1} << out)) | (TicketMask{1} << in);
        ForEachWith(changed, in, out, [&](int s) { gained += covers_[s] == 0; });
        return lost - gained;
    }
    void Swap(TicketMask ticket, int out, int in) {
        ForEachWith(ticket, out, in, [&](int s) { Lower(s); });
        TicketMask changed = (ticket & ~(TicketMask{1} << out)) | (TicketMask{1} << in);
        ForEachWith(changed, in, out, [&](int s) { Raise(s); });
    }

    // m-sets that only this ticket matches.
    int OnlyBy(TicketMask ticket) const {
        int only = 0;
        ForEachSubset(ticket, [&](int s) { only += covers_[s] == 1; });
        return only;
    }
    int CoverOf(int s) const { return covers_[s]; }

    // The same change weighted: m-sets that stayed unmatched through many steps weigh more.
    long WeightedSwapCost(TicketMask ticket, int out, int in,
                          const std::vector<long>& weight) const {
        long lost = 0;
        long gained = 0;
        ForEachWith(ticket, out, in, [&](int s) { lost += covers_[s] == 1 ? weight[s] : 0; });
        TicketMask changed = (ticket & ~(TicketMask{1} << out)) | (TicketMask{1} << in);
        ForEachWith(changed, in, out, [&](int s) { gained += covers_[s] == 0 ? weight[s] : 0; });
        return lost - gained;
    }

private:
    void Raise(int s) {
        if (covers_[s]++ == 0) MarkCovered(s);
    }
    void Lower(int s) {
        if (--covers_[s] == 0) MarkUncovered(s);
    }
    void MarkUncovered(int s) {
        place_[s] = static_cast<int>(uncovered_.size());
        uncovered_.push_back(s);
    }
    void MarkCovered(int s) {
        int last = uncovered_.back();
        uncovered_[place_[s]] = last;
        place_[last] = place_[s];
        uncovered_.pop_back();
        place_[s] = -1;
    }

    static constexpr int kSpared = 1 << 28;
    const SubsetIndex& index_;
    TicketMask all_;
    std::vector<int> covers_;
    std::vector<int> place_;
    std::vector<int> uncovered_;
    // t - 1 further numbers of a ticket, and m - t numbers off it.
    std::vector<std::vector<int>> withPoint_;
    std::vector<std::vector<int>> pool_;
    // For each match j from t up: j numbers of a ticket, and m - j off it.
    std::vector<std::pair<std::vector<std::vector<int>>, std::vector<std::vector<int>>>> whole_;
};

std::vector<TicketMask> AllTickets(int numbers, int pickSize) {
    std::vector<TicketMask> all;
    for (const std::vector<int>& choice : Choices(numbers, pickSize)) {
        TicketMask ticket = 0;
        for (int i : choice)
            ticket |= TicketMask{1} << i;
        all.push_back(ticket);
    }
    return all;
}

// One annealing run at a fixed number of tickets; true when every m-set got matched in t.
// Each step takes an unmatched m-set and a ticket one short of matching it, and swaps in one
// of the m-set's numbers.
bool Anneal(std::vector<TicketMask>& tickets, Coverage& coverage, const SubsetIndex& index, int t,
            std::uint64_t steps, Rng& rng, std::uint64_t& used) {
    const double startHeat = 0.5;
    const double endHeat = 0.05;
    const double cooling = std::pow(endHeat / startHeat, 1.0 / static_cast<double>(steps));
    double heat = startHeat;
    std::vector<int> near;
    for (std::uint64_t step = 0; step < steps; ++step) {
        if (coverage.Uncovered() == 0) return true;
        ++used;
        heat *= cooling;
        TicketMask wanted = index.SetAt(coverage.UncoveredAt(
            static_cast<int>(Below(rng, static_cast<std::uint64_t>(coverage.Uncovered())))));
        near.clear();
        for (int j = 0; j < static_cast<int>(tickets.size()); ++j)
            if (std::popcount(tickets[j] & wanted) == t - 1) near.push_back(j);
        int j = near.empty() ? static_cast<int>(Below(rng, tickets.size()))
                             : near[Below(rng, near.size())];
        TicketMask ticket = tickets[j];
        int in = RandomBit(rng, wanted & ~ticket);
        int out = RandomBit(rng, ticket & ~wanted);
        int cost = coverage.SwapCost(ticket, out, in);
        if (cost <= 0 || Uniform(rng) < std::exp(-cost / heat)) {
            coverage.Swap(ticket, out, in);
            tickets[j] = (ticket & ~(TicketMask{1} << out)) | (TicketMask{1} << in);
        }
    }
    return coverage.Uncovered() == 0;
}

// A weighted local search at a fixed number of tickets: each step matches one unmatched
// m-set by the best swap that matches it, never undoing a recently changed ticket, and each
// step that does not help makes the m-sets still unmatched weigh more (breakout weights).
bool Weighted(std::vector<TicketMask>& tickets, Coverage& coverage, const SubsetIndex& index, int t,
              std::uint64_t steps, Rng& rng, std::uint64_t& used) {
    std::vector<long> weight(index.Count(), 1);
    std::vector<std::uint64_t> changedAt(tickets.size(), 0);
    const std::uint64_t tenure = 2 + tickets.size() / 10;
    std::vector<int> near;
    for (std::uint64_t step = 1; step <= steps; ++step) {
        if (coverage.Uncovered() == 0) return true;
        ++used;
        TicketMask wanted = index.SetAt(coverage.UncoveredAt(
            static_cast<int>(Below(rng, static_cast<std::uint64_t>(coverage.Uncovered())))));
        near.clear();
        for (int j = 0; j < static_cast<int>(tickets.size()); ++j)
            if (std::popcount(tickets[j] & wanted) == t - 1 &&
                (changedAt[j] == 0 || step - changedAt[j] > tenure))
                near.push_back(j);
        int bestJ = -1, bestOut = 0, bestIn = 0, ties = 0;
        long bestCost = 0;
        if (near.empty()) {
            bestJ = static_cast<int>(Below(rng, tickets.size()));
            bestIn = RandomBit(rng, wanted & ~tickets[bestJ]);
            bestOut = RandomBit(rng, tickets[bestJ] & ~wanted);
            bestCost = coverage.WeightedSwapCost(tickets[bestJ], bestOut, bestIn, weight);
        }
        for (int j : near) {
            TicketMask ticket = tickets[j];
            for (TicketMask ins = wanted & ~ticket; ins != 0; ins &= ins - 1) {
                int in = std::countr_zero(ins);
                for (TicketMask outs = ticket & ~wanted; outs != 0; outs &= outs - 1) {
                    int out = std::countr_zero(outs);
                    long cost = coverage.WeightedSwapCost(ticket, out, in, weight);
                    if (bestJ < 0 || cost < bestCost) {
                        bestJ = j, bestOut = out, bestIn = in, bestCost = cost, ties = 1;
                    } else if (cost == bestCost &&
                               Below(rng, static_cast<std::uint64_t>(++ties)) == 0) {
                        bestJ = j, bestOut = out, bestIn = in;
                    }
                }
            }
        }
        coverage.Swap(tickets[bestJ], bestOut, bestIn);
        tickets[bestJ] = (tickets[bestJ] & ~(TicketMask{1} << bestOut)) | (TicketMask{1} << bestIn);
        changedAt[bestJ] = step;
        if (bestCost >= 0)
            for (int i = 0; i < coverage.Uncovered(); ++i)
                ++weight[coverage.UncoveredAt(i)];
    }
    return coverage.Uncovered() == 0;
}

}  // namespace

std::vector<TicketMask> GreedyWheel(int numbers, int pickSize, int guarantee, int drawn,
                                    std::uint64_t seed,
                                    const std::function<bool(TicketMask)>& needed,
                                    const std::vector<TicketMask>& begin) {
    if (drawn == 0) drawn = guarantee;
    if (numbers > 50 || pickSize > numbers || guarantee > pickSize || guarantee < 1 ||
        drawn < guarantee || drawn > numbers)
        throw std::invalid_argument("no such wheel");
    Rng rng(seed);
    SubsetIndex index(numbers, drawn);
    Coverage coverage(index, numbers, pickSize, guarantee, needed);
    // Every ticket is a candidate while they are few; else a fresh sample each time, half of
    // it built on unmatched m-sets so that some candidate always gains.
    const bool sampled = Binomial(numbers, pickSize) > 60000;
    std::vector<TicketMask> candidates =
        sampled ? std::vector<TicketMask>{} : AllTickets(numbers, pickSize);
    const TicketMask everyNumber = (TicketMask{1} << numbers) - 1;
    std::vector<TicketMask> wheel = begin;
    for (TicketMask ticket : wheel)
        coverage.Add(ticket);
    while (coverage.Uncovered() > 0) {
        if (sampled) {
            candidates.clear();
            for (int c = 0; c < 2000; ++c) {
                TicketMask ticket = 0;
                if (c % 2 == 1) {
                    TicketMask wanted = index.SetAt(coverage.UncoveredAt(static_cast<int>(
                        Below(rng, static_cast<std::uint64_t>(coverage.Uncovered())))));
                    while (std::popcount(ticket) < guarantee) {
                        const int bit = RandomBit(rng, wanted);
                        ticket |= TicketMask{1} << bit;
                        wanted &= ~(TicketMask{1} << bit);
                    }
                }
                while (std::popcount(ticket) < pickSize)
                    ticket |= TicketMask{1} << RandomBit(rng, everyNumber & ~ticket);
                candidates.push_back(ticket);
            }
        }
        int bestGain = -1;
        int ties = 0;
        TicketMask chosen = 0;
        for (TicketMask candidate : candidates) {
            int gain = 0;
            coverage.ForEachSubset(candidate, [&](int s) { gain += coverage.CoverOf(s) == 0; });
            if (gain > bestGain) {
                bestGain = gain;
                ties = 1;
                chosen = candidate;
            } else if (gain == bestGain && Below(rng, static_cast<std::uint64_t>(++ties)) == 0) {
                chosen = candidate;
            }
        }
        coverage.Add(chosen);
        wheel.push_back(chosen);
    }
    return wheel;
}

SearchResult FindWheel(const SearchRequest& request) {
    SearchResult result;
    const int t = request.guarantee;
    const int m = request.drawn == 0 ? t : request.drawn;
    std::vector<TicketMask> best =
        request.start.empty()
            ? GreedyWheel(request.numbers, request.pickSize, t, m, request.seed, request.needed)
            : request.start;
    result.greedySize = static_cast<int>(best.size());
    if (request.giveUpAbove > 0 && result.greedySize > request.giveUpAbove) {
        std::sort(best.begin(), best.end());
        result.tickets = best;
        return result;
    }
    Rng rng(request.seed ^ 0x9e3779b97f4a7c15ULL);
    SubsetIndex index(request.numbers, m);

    // Each smaller size starts from the last wheel found, less the ticket that matches the
    // fewest m-sets alone; a failed run is retried with a longer schedule.
    std::uint64_t runLength = 2000 + 400 * best.size();
    bool weightedTurn = false;
    // A wheel of one ticket has nothing left to drop.
    while (static_cast<int>(best.size()) > std::max(request.target, 1) &&
           result.stepsUsed < request.stepBudget) {
        Coverage coverage(index, request.numbers, request.pickSize, t, request.needed);
        for (TicketMask ticket : best)
            coverage.Add(ticket);
        int weakest = 0;
        int weakestOnly = 1 << 30;
        int ties = 0;
        for (int j = 0; j < static_cast<int>(best.size()); ++j) {
            int only = coverage.OnlyBy(best[j]);
            if (only < weakestOnly) {
                weakestOnly = only;
                weakest = j;
                ties = 1;
            } else if (only == weakestOnly && Below(rng, static_cast<std::uint64_t>(++ties)) == 0) {
                weakest = j;
            }
        }
        std::vector<TicketMask> tickets = best;
        coverage.Remove(tickets[weakest]);
        tickets.erase(tickets.begin() + weakest);
        std::uint64_t steps = std::min(runLength, request.stepBudget - result.stepsUsed);
        // The two searches fail on different wheels, so a failed size is retried by the
        // other one; a weighted step costs about as much as eight annealing steps.
        bool ok = weightedTurn
                      ? Weighted(tickets, coverage, index, t, std::max<std::uint64_t>(1, steps / 8),
                                 rng, result.stepsUsed)
                      : Anneal(tickets, coverage, index, t, steps, rng, result.stepsUsed);
        if (weightedTurn) result.stepsUsed += (steps - std::max<std::uint64_t>(1, steps / 8));
        if (ok) {
            best = tickets;
        } else {
            weightedTurn = !weightedTurn;
            if (!weightedTurn) runLength *= 2;
        }
    }
    std::sort(best.begin(), best.end());
    result.tickets = best;
    if (static_cast<int>(best.size()) > request.target && request.symmetryBudget > 0) {
        SearchRequest symmetric = request;
        symmetric.stepBudget = request.symmetryBudget;
        const SearchResult found = FindSymmetricWheel(symmetric, static_cast<int>(best.size()));
        result.stepsUsed += found.stepsUsed;
        if (!found.tickets.empty() && found.tickets.size() < best.size())
            result.tickets = found.tickets;
    }
    return result;
}

}  // namespace wheelgen

namespace wheelgen {
namespace {

// A permutation of the player's numbers: one cycle of `length` on each of `cycles` blocks of
// consecutive positions, the positions past them fixed.
struct Rotation {
    int length = 0;
    int cycles = 0;
};

// The powers of the rotation, as images of each position.
std::vector<std::vector<int>> Powers(int numbers, Rotation rotation) {
    std::vector<std::vector<int>> powers;
    for (int p = 0; p < rotation.length; ++p) {
        std::vector<int> image(numbers);
        for (int i = 0; i < numbers; ++i)
            image[i] = i < rotation.length * rotation.cycles
                           ? (i / rotation.length) * rotation.length +
                                 (i % rotation.length + p) % rotation.length
                           : i;
        powers.push_back(image);
    }
    return powers;
}

// The wheels left unchanged by the rotation: its tickets fall into orbits, so the search
// chooses only one ticket per orbit, a far smaller space in which good wheels are common.
class OrbitSearch {
public:
    OrbitSearch(const SubsetIndex& index, int pickSize, int guarantee, int numbers,
                Rotation rotation)
        : index_(index),
          guarantee_(guarantee),
          coverage_(index, numbers, pickSize, guarantee),
          powers_(Powers(numbers, rotation)),
          inverse_(powers_.size()) {
        for (std::size_t p = 0; p < powers_.size(); ++p)
            inverse_[p] = static_cast<int>((powers_.size() - p) % powers_.size());
    }

    void Add(TicketMask base) {
        for (const std::vector<int>& image : powers_)
            coverage_.Add(MoveNumbers(image, base));
    }
    void Remove(TicketMask base) {
        for (const std::vector<int>& image : powers_)
            coverage_.Remove(MoveNumbers(image, base));
    }

    // Annealing over the orbit representatives; true when every m-set got matched.
    bool Anneal(std::vector<TicketMask>& bases, std::uint64_t steps, Rng& rng,
                std::uint64_t& used) {
        const int t = guarantee_;
        const double orbit = static_cast<double>(powers_.size());
        const double startHeat = 0.6;
        const double endHeat = 0.05;
        const double cooling = std::pow(endHeat / startHeat, 1.0 / static_cast<double>(steps));
        double heat = startHeat;
        std::vector<std::pair<int, int>> near;  // representative, power
        for (std::uint64_t step = 0; step < steps; ++step) {
            if (coverage_.Uncovered() == 0) return true;
            // An orbit move changes as many tickets as the orbit holds.
            used += powers_.size();
            heat *= cooling;
            TicketMask wanted = index_.SetAt(coverage_.UncoveredAt(
                static_cast<int>(Below(rng, static_cast<std::uint64_t>(coverage_.Uncovered())))));
            near.clear();
            for (int j = 0; j < static_cast<int>(bases.size()); ++j)
                for (int p = 0; p < static_cast<int>(powers_.size()); ++p)
                    if (std::popcount(MoveNumbers(powers_[p], bases[j]) & wanted) == t - 1)
                        near.push_back({j, p});
            int j = 0;
            int p = 0;
            if (near.empty()) {
                j = static_cast<int>(Below(rng, bases.size()));
                p = static_cast<int>(Below(rng, powers_.size()));
            } else {
                std::tie(j, p) = near[Below(rng, near.size())];
            }
            const TicketMask ticket = MoveNumbers(powers_[p], bases[j]);
            if ((wanted & ~ticket) == 0) continue;
            const int in = RandomBit(rng, wanted & ~ticket);
            const int out = RandomBit(rng, ticket & ~wanted);
            const TicketMask changed = MoveNumbers(
                powers_[inverse_[p]], (ticket & ~(TicketMask{1} << out)) | (TicketMask{1} << in));
            const int before = coverage_.Uncovered();
            Remove(bases[j]);
            Add(changed);
            const double cost = (coverage_.Uncovered() - before) / orbit;
            if (cost <= 0 || Uniform(rng) < std::exp(-cost / heat)) {
                bases[j] = changed;
            } else {
                Remove(changed);
                Add(bases[j]);
            }
        }
        return coverage_.Uncovered() == 0;
    }

    std::vector<TicketMask> Tickets(const std::vector<TicketMask>& bases) const {
        std::vector<TicketMask> tickets;
        for (TicketMask base : bases)
            for (const std::vector<int>& image : powers_)
                tickets.push_back(MoveNumbers(image, base));
        std::sort(tickets.begin(), tickets.end());
        tickets.erase(std::unique(tickets.begin(), tickets.end()), tickets.end());
        return tickets;
    }

private:
    const SubsetIndex& index_;
    int guarantee_;
    Coverage coverage_;
    std::vector<std::vector<int>> powers_;
    std::vector<int> inverse_;
};

// The rotations worth trying on v numbers: cycles of at least 3 that leave at most two
// numbers fixed, longest cycles first.
std::vector<Rotation> Rotations(int numbers) {
    std::vector<Rotation> rotations;
    for (int length = numbers; length >= 3; --length)
        for (int cycles = numbers / length; cycles >= 1; --cycles)
            if (numbers - length * cycles <= 2) rotations.push_back({length, cycles});
    return rotations;
}

}  // namespace

SearchResult FindSymmetricWheel(const SearchRequest& request, int below) {
    SearchResult result;
    Rng rng(request.seed ^ 0x5851f42d4c957f2dULL);
    SubsetIndex index(request.numbers, request.drawn == 0 ? request.guarantee : request.drawn);
    const std::vector<Rotation> rotations = Rotations(request.numbers);
    // Random first tickets: drawn from the list of them while it is short.
    const bool few = Binomial(request.numbers, request.pickSize) <= 60000;
    const std::vector<TicketMask> all =
        few ? AllTickets(request.numbers, request.pickSize) : std::vector<TicketMask>{};
    const TicketMask everyNumber = (TicketMask{1} << request.numbers) - 1;
    auto randomTicket = [&] {
        if (few) return all[Below(rng, all.size())];
        TicketMask ticket = 0;
        while (std::popcount(ticket) < request.pickSize)
            ticket |= TicketMask{1} << RandomBit(rng, everyNumber & ~ticket);
        return ticket;
    };
    const std::uint64_t share = request.stepBudget / rotations.size();
    for (const Rotation rotation : rotations) {
        const int length = rotation.length;
        if (!result.tickets.empty()) below = static_cast<int>(result.tickets.size());
        int orbits = (below - 1) / length;
        if (orbits < 1) continue;
        OrbitSearch search(index, request.pickSize, request.guarantee, request.numbers, rotation);
        std::vector<TicketMask> bases;
        for (int j = 0; j < orbits; ++j) {
            bases.push_back(randomTicket());
            search.Add(bases.back());
        }
        // As in the plain search: each success drops one orbit and searches again.
        std::uint64_t used = 0;
        std::uint64_t runLength = 20000 + 4000 * static_cast<std::uint64_t>(orbits);
        while (used < share && !bases.empty()) {
            const std::uint64_t steps =
                std::max<std::uint64_t>(1, std::min(runLength, (share - used) / length));
            if (!search.Anneal(bases, steps, rng, used)) {
                runLength *= 2;
                continue;
            }
            std::vector<TicketMask> tickets = search.Tickets(bases);
            if (result.tickets.empty() || tickets.size() < result.tickets.size())
                result.tickets = tickets;
            if (static_cast<int>(result.tickets.size()) <= request.target) break;
            search.Remove(bases.back());
            bases.pop_back();
        }
        result.stepsUsed += used;
        if (!result.tickets.empty() && static_cast<int>(result.tickets.size()) <= request.target)
            break;
    }
    return result;
}

}  // namespace wheelgen
