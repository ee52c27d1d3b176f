/*
 * Shrinks a covering by dropping a ticket and mending the gap with swaps of one number, round
 * after round, keeping the last whole state as the answer. ShrinkCoveringTabu draws an unmatched
 * t-set from Cover, asks Near which tickets lack one number of it, scores their swaps with Gain
 * and applies the chosen one with Move. Cover's counts, unmatched list and holder lists must agree
 * with its tickets, so changes go through Add, Remove and Move. Tickets are known by index, and
 * Remove changes one of those, so whatever a caller keeps by index is stale after it.
 */
#include "TabuCover.h"

#include <algorithm>
#include <bit>
#include <random>
#include <stdexcept>

#include "SubsetRanks.h"

namespace wheelgen {
namespace {

using Rng = std::mt19937_64;

// A number moved out of a ticket stays out of it for this many steps.
constexpr std::uint64_t kBarredSteps = 12;

// The tickets, how many hold each t-set, the t-sets none holds, and for each (t - 1)-set the
// tickets that hold it.
class Cover {
public:
    // Needs guarantee of at least 2, since one table takes guarantee - 2 positions. The limit
    // bounds memory: 32 numbers with t = 8 give 10,518,300 sets and pass, t = 9 gives 28,048,800
    // and throws.
    Cover(int numbers, int pickSize, int guarantee)
        : ranks_(numbers, guarantee, 20'000'000, "too many t-sets"),
          shortRanks_(numbers, guarantee - 1, 20'000'000, "too many t-sets"),
          count_(ranks_.Count(), 0),
          place_(ranks_.Count(), -1),
          sets_(ranks_.Count()),
          held_(shortRanks_.Count()),
          all_(Subsets(pickSize, guarantee)),
          withOne_(Subsets(pickSize - 1, guarantee - 1)),
          shortAll_(Subsets(pickSize, guarantee - 1)),
          shortWithOne_(Subsets(pickSize - 1, guarantee - 2)),
          parts_(Subsets(guarantee, guarantee - 1)) {
        // The inverse of ranks_.Of, so that UnmatchedAt can turn a rank back into numbers.
        for (const TicketMask set : Subsets(numbers, guarantee))
            sets_[ranks_.Of(set)] = set;
        for (int s = 0; s < ranks_.Count(); ++s)
            Unmatch(s);
    }

    int Size() const { return static_cast<int>(tickets_.size()); }
    TicketMask Ticket(int j) const { return tickets_[j]; }
    const std::vector<TicketMask>& Tickets() const { return tickets_; }
    int Unmatched() const { return static_cast<int>(unmatched_.size()); }
    TicketMask UnmatchedAt(int i) const { return sets_[unmatched_[i]]; }

    void Add(TicketMask ticket) {
        const int j = Size();
        tickets_.push_back(ticket);
        SpreadRanks(ranks_, ticket, all_, 0, [&](int s) { Raise(s); });
        SpreadRanks(shortRanks_, ticket, shortAll_, 0, [&](int s) { held_[s].push_back(j); });
    }

    // Ticket j goes; the last ticket takes its place.
    void Remove(int j) {
        SpreadRanks(ranks_, tickets_[j], all_, 0, [&](int s) { Lower(s); });
        SpreadRanks(shortRanks_, tickets_[j], shortAll_, 0, [&](int s) { Forget(s, j); });
        // The holder lists name tickets by index, so the last ticket's entries are renumbered as
        // it moves into the hole: with 5 tickets, removing ticket 1 turns the entries 4 into 1.
        const int last = Size() - 1;
        if (j != last) {
            SpreadRanks(shortRanks_, tickets_[last], shortAll_, 0,
                        [&](int s) { *std::find(held_[s].begin(), held_[s].end(), last) = j; });
            tickets_[j] = tickets_[last];
        }
        tickets_.pop_back();
    }

    // The t-sets newly matched less those left unmatched when number `out` of ticket j gives
    // way to `in`.
    int Gain(int j, int out, int in) const {
        // Only t-sets with `out` or `in` can change, so t - 1 of the k - 1 staying numbers are
        // joined to each in turn: for k = 6 and t = 3 that is 10 sets lost and 10 won. A count of
        // 1 means ticket j is the sole holder. `out` must be in the ticket and `in` must not.
        int gain = 0;
        const TicketMask outBit = TicketMask{1} << out;
        const TicketMask rest = tickets_[j] & ~outBit;
        SpreadRanks(ranks_, rest, withOne_, outBit, [&](int s) { gain -= count_[s] == 1; });
        SpreadRanks(ranks_, rest, withOne_, TicketMask{1} << in,
                    [&](int s) { gain += count_[s] == 0; });
        return gain;
    }

    void Move(int j, int out, int in) {
        const TicketMask outBit = TicketMask{1} << out;
        const TicketMask inBit = TicketMask{1} << in;
        const TicketMask rest = tickets_[j] & ~outBit;
        SpreadRanks(ranks_, rest, withOne_, outBit, [&](int s) { Lower(s); });
        SpreadRanks(ranks_, rest, withOne_, inBit, [&](int s) { Raise(s); });
        // The (t - 1)-sets within the staying numbers keep their entries. For t = 2 the only
        // choice is the empty set, so just the single numbers `out` and `in` change lists.
        SpreadRanks(shortRanks_, rest, shortWithOne_, outBit, [&](int s) { Forget(s, j); });
        SpreadRanks(shortRanks_, rest, shortWithOne_, inBit, [&](int s) { held_[s].push_back(j); });
        tickets_[j] = rest | inBit;
    }

    // The tickets that hold all of the t-set but one number, appended to `near`: each holds
    // just one of its (t - 1)-subsets.
    void Near(TicketMask set, std::vector<int>& near) const {
        // This relies on the t-set being unmatched: a ticket holding all of it would be appended t
        // times.
        SpreadRanks(shortRanks_, set, parts_, 0,
                    [&](int s) { near.insert(near.end(), held_[s].begin(), held_[s].end()); });
    }

    // How many t-sets ticket j alone matches.
    int OnlyBy(int j) const {
        int only = 0;
        SpreadRanks(ranks_, tickets_[j], all_, 0, [&](int s) { only += count_[s] == 1; });
        return only;
    }

private:
    void Raise(int s) {
        if (count_[s]++ == 0) {
            const int last = unmatched_.back();
            unmatched_[place_[s]] = last;
            place_[last] = place_[s];
            unmatched_.pop_back();
            // Must follow the update of place_[last]: where s is itself the last entry, both are
            // the same element and -1 has to stand.
            place_[s] = -1;
        }
    }
    void Lower(int s) {
        if (--count_[s] == 0) Unmatch(s);
    }
    void Unmatch(int s) {
        place_[s] = static_cast<int>(unmatched_.size());
        unmatched_.push_back(s);
    }
    void Forget(int s, int j) {
        // The index j must be in the list, as the result of the find is written through unchecked.
        // The order of the list is not kept.
        std::vector<int>& list = held_[s];
        *std::find(list.begin(), list.end(), j) = list.back();
        list.pop_back();
    }

    // Declared before the arrays because members are initialised in this order and the arrays take
    // their sizes from Count().
    SubsetRanks ranks_;
    SubsetRanks shortRanks_;
    std::vector<int> count_;
    std::vector<int> place_;  // index in unmatched_, or -1
    std::vector<TicketMask> sets_;
    std::vector<std::vector<int>> held_;
    std::vector<TicketMask> tickets_;
    std::vector<int> unmatched_;
    // These tables pick positions, not numbers; SpreadRanks maps them onto a ticket. Position mask
    // 0b0101 on the ticket 2, 5, 9, 11 gives 2 and 9.
    std::vector<TicketMask> all_;           // t of a ticket's k positions
    std::vector<TicketMask> withOne_;       // t - 1 of the other k - 1
    std::vector<TicketMask> shortAll_;      // t - 1 of k
    std::vector<TicketMask> shortWithOne_;  // t - 2 of the other k - 1
    std::vector<TicketMask> parts_;         // t - 1 of a t-set
};

// Clears the lowest bit a random number of times: for mask 0b10110, one skip leaves 2 as the
// answer. The mask must not be zero, or the remainder divides by zero.
int RandomBit(Rng& rng, TicketMask mask) {
    for (int skip = static_cast<int>(rng() % std::popcount(mask)); skip > 0; --skip)
        mask &= mask - 1;
    return std::countr_zero(mask);
}

}  // namespace

SearchResult ShrinkCoveringTabu(const SearchRequest& request, const std::vector<TicketMask>& from) {
    const int t = request.guarantee;
    const int v = request.numbers;
    if ((request.drawn != 0 && request.drawn != t) || t < 2 || t > request.pickSize ||
        request.pickSize >= v || v > 32)
        throw std::invalid_argument("no such covering");
    std::vector<TicketMask> start = from;
    // Ticket indices steer the random choices and ties, so sorting makes them independent of the
    // order given.
    std::sort(start.begin(), start.end());
    Cover cover(v, request.pickSize, t);
    for (const TicketMask ticket : start) {
        if (std::popcount(ticket) != request.pickSize || (ticket >> v) != 0)
            throw std::invalid_argument("a ticket of the start is not one of the numbers");
        cover.Add(ticket);
    }
    if (start.empty() || cover.Unmatched() != 0)
        throw std::invalid_argument("the start is not a covering");
    SearchResult result;
    result.greedySize = static_cast<int>(start.size());
    Rng rng(request.seed ^ 0x9fb21c651e98df25ULL);
    // For each ticket and number, the step until which the number stays out of the ticket.
    std::vector<std::uint64_t> barred(start.size() * static_cast<std::size_t>(v), 0);
    std::vector<int> near;
    std::uint64_t step = 0;
    while (true) {
        // Tested before the budget, so a wheel made whole by the last step still counts. Dropping
        // costs no step, so tickets that match nothing alone go even with a budget of 0.
        if (cover.Unmatched() == 0) {
            result.tickets = cover.Tickets();
            // The floor of 1 keeps the cover from running empty, which the random draw of a ticket
            // below depends on.
            if (cover.Size() <= std::max(request.target, 1)) break;
            int weakest = 0;
            int fewest = 1 << 30;
            for (int j = 0; j < cover.Size(); ++j)
                if (const int only = cover.OnlyBy(j); only < fewest) fewest = only, weakest = j;
            cover.Remove(weakest);
            // The rows belong to ticket indices, which Remove has just changed, so all bars are
            // lifted.
            barred.assign(static_cast<std::size_t>(cover.Size()) * v, 0);
            continue;
        }
        if (step >= request.stepBudget) break;
        ++step;
        const TicketMask wanted = cover.UnmatchedAt(
            static_cast<int>(rng() % static_cast<std::uint64_t>(cover.Unmatched())));
        near.clear();
        cover.Near(wanted, near);
        int moveTicket = -1;
        int moveOut = 0;
        int moveIn = 0;
        int best = 0;
        // The n-th equal move replaces the chosen one with chance 1/n, which leaves all equals
        // about equally likely: of three, the first survives with 1/2 times 2/3.
        int ties = 0;
        for (const int j : near) {
            const TicketMask ticket = cover.Ticket(j);
            // Exactly one number is missing here. With wanted 3, 8, 20 and ticket 3, 8, 11, 15,
            // 30, 31 it is 20, and 11, 15, 30 and 31 may leave.
            const int in = std::countr_zero(wanted & ~ticket);
            if (barred[static_cast<std::size_t>(j) * v + in] > step) continue;
            for (TicketMask outs = ticket & ~wanted; outs != 0; outs &= outs - 1) {
                const int out = std::countr_zero(outs);
                const int gain = cover.Gain(j, out, in);
                // The first open move is taken whatever its gain, so the search also accepts steps
                // that unmatch more than they match.
                if (moveTicket < 0 || gain > best) {
                    best = gain, moveTicket = j, moveOut = out, moveIn = in, ties = 1;
                } else if (gain == best && rng() % static_cast<std::uint64_t>(++ties) == 0) {
                    moveTicket = j, moveOut = out, moveIn = in;
                }
            }
        }
        if (moveTicket < 0) {
            // No ticket is one number short of the t-set, or all such moves are barred: a
            // ticket drawn at random takes one of its numbers.
            moveTicket = static_cast<int>(rng() % static_cast<std::uint64_t>(cover.Size()));
            const TicketMask ticket = cover.Ticket(moveTicket);
            // Neither mask can be empty: the ticket does not hold all of the t-set, and with at
            // least t numbers it has one outside it. Bars are ignored here, so a step always moves
            // something.
            moveIn = RandomBit(rng, wanted & ~ticket);
            moveOut = RandomBit(rng, ticket & ~wanted);
        }
        cover.Move(moveTicket, moveOut, moveIn);
        // A number that leaves at step 100 may return at step 112.
        barred[static_cast<std::size_t>(moveTicket) * v + moveOut] = step + kBarredSteps;
    }
    result.stepsUsed = step;
    std::sort(result.tickets.begin(), result.tickets.end());
    // The first pass stored the start itself, so a result of that size means nothing smaller was
    // found.
    if (result.tickets.size() >= start.size()) result.tickets.clear();
    return result;
}

}  // namespace wheelgen
