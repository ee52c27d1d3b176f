#include "HotAnnealing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <stdexcept>

#include "SubsetRanks.h"

namespace wheelgen {
namespace {

using Rng = std::mt19937_64;

// How often each t-set lies on a ticket, and the list of those on none.
class Cover {
public:
    Cover(int numbers, int pickSize, int guarantee)
        : ranks_(numbers, guarantee, 20'000'000, "too many t-sets"),
          count_(ranks_.Count(), 0),
          place_(ranks_.Count(), -1),
          sets_(ranks_.Count()),
          all_(Subsets(pickSize, guarantee)),
          withOne_(Subsets(pickSize - 1, guarantee - 1)) {
        for (const TicketMask set : Subsets(numbers, guarantee))
            sets_[ranks_.Of(set)] = set;
        for (int s = 0; s < ranks_.Count(); ++s) {
            place_[s] = s;
            missing_.push_back(s);
        }
    }

    int Missing() const { return static_cast<int>(missing_.size()); }
    TicketMask MissingAt(int i) const { return sets_[missing_[i]]; }

    // The t-sets of the ticket, or only those holding `number`.
    template <class F>
    void ForEachSet(TicketMask ticket, F&& f) const {
        Spread(ticket, all_, 0, f);
    }
    template <class F>
    void ForEachWith(TicketMask ticket, int number, F&& f) const {
        const TicketMask bit = TicketMask{1} << number;
        Spread(ticket & ~bit, withOne_, bit, f);
    }

    void Add(TicketMask ticket) {
        ForEachSet(ticket, [&](int s) { Raise(s); });
    }
    void Remove(TicketMask ticket) {
        ForEachSet(ticket, [&](int s) { Lower(s); });
    }
    int OnlyBy(TicketMask ticket) const {
        int only = 0;
        ForEachSet(ticket, [&](int s) { only += count_[s] == 1; });
        return only;
    }

    // Change in unmatched t-sets when number `out` of the ticket gives way to `in`.
    int SwapCost(TicketMask ticket, int out, int in) const {
        int cost = 0;
        ForEachWith(ticket, out, [&](int s) { cost += count_[s] == 1; });
        ForEachWith(Moved(ticket, out, in), in, [&](int s) { cost -= count_[s] == 0; });
        return cost;
    }
    void Swap(TicketMask ticket, int out, int in) {
        ForEachWith(ticket, out, [&](int s) { Lower(s); });
        ForEachWith(Moved(ticket, out, in), in, [&](int s) { Raise(s); });
    }

    static TicketMask Moved(TicketMask ticket, int out, int in) {
        return (ticket & ~(TicketMask{1} << out)) | (TicketMask{1} << in);
    }

private:
    template <class F>
    void Spread(TicketMask ticket, const std::vector<TicketMask>& choices, TicketMask base,
                F&& f) const {
        SpreadRanks(ranks_, ticket, choices, base, f);
    }
    void Raise(int s) {
        if (count_[s]++ == 0) {
            const int last = missing_.back();
            missing_[place_[s]] = last;
            place_[last] = place_[s];
            missing_.pop_back();
            place_[s] = -1;
        }
    }
    void Lower(int s) {
        if (--count_[s] == 0) {
            place_[s] = static_cast<int>(missing_.size());
            missing_.push_back(s);
        }
    }

    SubsetRanks ranks_;
    std::vector<int> count_;
    std::vector<int> place_;
    std::vector<int> missing_;
    std::vector<TicketMask> sets_;
    std::vector<TicketMask> all_;      // t of a ticket's k positions
    std::vector<TicketMask> withOne_;  // t - 1 of the other k - 1
};

int RandomBit(Rng& rng, TicketMask mask) {
    for (int skip = static_cast<int>(rng() % std::popcount(mask)); skip > 0; --skip)
        mask &= mask - 1;
    return std::countr_zero(mask);
}

// For each (t - 1)-set, the tickets that hold it, by index: the tickets one short of an
// unmatched t-set are those holding one of its (t - 1)-subsets, each in just one of them.
class Holders {
public:
    Holders(int numbers, int pickSize, int guarantee, const std::vector<TicketMask>& tickets)
        : ranks_(numbers, guarantee - 1, 20'000'000, "too many t-sets"),
          held_(ranks_.Count()),
          parts_(Subsets(guarantee, guarantee - 1)),
          withOne_(Subsets(pickSize - 1, guarantee - 2)) {
        for (std::size_t j = 0; j < tickets.size(); ++j)
            Spread(tickets[j], Subsets(pickSize, guarantee - 1), 0,
                   [&](int s) { held_[s].push_back(static_cast<int>(j)); });
    }

    // The tickets one short of the t-set, appended to `near`.
    void Near(TicketMask set, std::vector<int>& near) const {
        Spread(set, parts_, 0,
               [&](int s) { near.insert(near.end(), held_[s].begin(), held_[s].end()); });
    }

    // Ticket j, whose number `out` gives way to `in`.
    void Swap(int j, TicketMask ticket, int out, int in) {
        const TicketMask outBit = TicketMask{1} << out;
        const TicketMask inBit = TicketMask{1} << in;
        Spread(ticket & ~outBit, withOne_, outBit, [&](int s) {
            std::vector<int>& list = held_[s];
            *std::find(list.begin(), list.end(), j) = list.back();
            list.pop_back();
        });
        Spread(ticket & ~outBit, withOne_, inBit, [&](int s) { held_[s].push_back(j); });
    }

private:
    template <class F>
    void Spread(TicketMask ticket, const std::vector<TicketMask>& choices, TicketMask base,
                F&& f) const {
        SpreadRanks(ranks_, ticket, choices, base, f);
    }

    SubsetRanks ranks_;
    std::vector<std::vector<int>> held_;
    std::vector<TicketMask> parts_;    // t - 1 of a t-set
    std::vector<TicketMask> withOne_;  // t - 2 of the other k - 1 numbers of a ticket
};

// The ticket that matches the fewest t-sets alone, the first of equals.
std::size_t Weakest(const Cover& cover, const std::vector<TicketMask>& tickets) {
    std::size_t weakest = 0;
    int fewest = 1 << 30;
    for (std::size_t j = 0; j < tickets.size(); ++j)
        if (const int only = cover.OnlyBy(tickets[j]); only < fewest) fewest = only, weakest = j;
    return weakest;
}

}  // namespace

SearchResult ShrinkCoveringHot(const SearchRequest& request, const std::vector<TicketMask>& from,
                               std::uint64_t runSteps) {
    const int t = request.guarantee;
    if ((request.drawn != 0 && request.drawn != t) || t < 2 || t > request.pickSize ||
        request.pickSize > request.numbers || request.numbers > 50 || runSteps == 0)
        throw std::invalid_argument("no such covering");
    SearchResult result;
    result.greedySize = static_cast<int>(from.size());
    Cover cover(request.numbers, request.pickSize, t);
    std::vector<TicketMask> tickets = from;
    for (TicketMask ticket : tickets)
        cover.Add(ticket);
    if (cover.Missing() != 0) throw std::invalid_argument("the start is not a covering");
    Rng rng(request.seed ^ 0x2545f4914f6cdd1dULL);
    const double cooling = std::pow(kHotEnd / kHotStart, 1.0 / static_cast<double>(runSteps));
    Holders holders(request.numbers, request.pickSize, t, tickets);
    std::vector<int> near;
    while (result.stepsUsed < request.stepBudget) {
        if (cover.Missing() == 0) {
            result.tickets = tickets;
            if (static_cast<int>(tickets.size()) <= std::max(request.target, 1)) break;
            const std::size_t weakest = Weakest(cover, tickets);
            cover.Remove(tickets[weakest]);
            tickets.erase(tickets.begin() + static_cast<std::ptrdiff_t>(weakest));
            holders = Holders(request.numbers, request.pickSize, t, tickets);
            continue;
        }
        // One run: each step takes an unmatched t-set and a ticket one short of it, and
        // swaps in the missing number for one that is not in the t-set.
        double heat = kHotStart;
        const std::uint64_t steps = std::min(runSteps, request.stepBudget - result.stepsUsed);
        for (std::uint64_t step = 0; step < steps && cover.Missing() != 0; ++step) {
            ++result.stepsUsed;
            heat *= cooling;
            const TicketMask wanted = cover.MissingAt(
                static_cast<int>(rng() % static_cast<std::uint64_t>(cover.Missing())));
            near.clear();
            holders.Near(wanted, near);
            const int j =
                static_cast<int>(near.empty() ? rng() % tickets.size() : near[rng() % near.size()]);
            const TicketMask ticket = tickets[j];
            const int in = RandomBit(rng, wanted & ~ticket);
            const int out = RandomBit(rng, ticket & ~wanted);
            const int cost = cover.SwapCost(ticket, out, in);
            if (cost <= 0 ||
                static_cast<double>(rng() >> 11) * 0x1.0p-53 < std::exp(-cost / heat)) {
                cover.Swap(ticket, out, in);
                holders.Swap(j, ticket, out, in);
                tickets[j] = Cover::Moved(ticket, out, in);
            }
        }
    }
    if (cover.Missing() == 0) result.tickets = tickets;
    std::sort(result.tickets.begin(), result.tickets.end());
    if (result.tickets.size() >= from.size()) result.tickets.clear();
    return result;
}

}  // namespace wheelgen
