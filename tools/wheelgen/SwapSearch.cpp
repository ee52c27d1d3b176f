#include "SwapSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace wheelgen {
namespace {

using Rng = std::mt19937_64;

// Every k-set of the numbers by its colex rank, and for each the k-sets one swap away, itself
// first.
class SwapGraph {
public:
    SwapGraph(int numbers, int pickSize) : stride_(1 + pickSize * (numbers - pickSize)) {
        for (int n = 0; n <= numbers; ++n) {
            binom_[n][0] = 1;
            for (int r = 1; r <= n; ++r)
                binom_[n][r] = binom_[n - 1][r - 1] + binom_[n - 1][r];
        }
        const std::uint64_t count = binom_[numbers][pickSize];
        if (count > 2'000'000) throw std::invalid_argument("too many tickets for the swap search");
        sets_.resize(count);
        // Colex order: the next set is the one with the next higher mask of k bits.
        TicketMask set = (TicketMask{1} << pickSize) - 1;
        for (std::uint64_t r = 0; r < count; ++r) {
            sets_[r] = set;
            const TicketMask low = set & -set;
            const TicketMask ripple = set + low;
            set = ripple | (((set ^ ripple) >> 2) / low);
        }
        near_.resize(count * stride_);
        const TicketMask all = (TicketMask{1} << numbers) - 1;
        for (std::uint64_t r = 0; r < count; ++r) {
            int* row = &near_[r * stride_];
            *row++ = static_cast<int>(r);
            for (TicketMask in = sets_[r]; in != 0; in &= in - 1)
                for (TicketMask out = all & ~sets_[r]; out != 0; out &= out - 1)
                    *row++ = Of((sets_[r] & ~(in & -in)) | (out & -out));
        }
    }

    int Count() const { return static_cast<int>(sets_.size()); }
    int Stride() const { return stride_; }
    TicketMask SetAt(int r) const { return sets_[r]; }
    const int* Near(int r) const { return &near_[static_cast<std::size_t>(r) * stride_]; }
    int Of(TicketMask set) const {
        std::uint64_t rank = 0;
        for (int i = 1; set != 0; ++i, set &= set - 1)
            rank += binom_[std::countr_zero(set)][i];
        return static_cast<int>(rank);
    }

private:
    int stride_;
    std::uint64_t binom_[25][25] = {};
    std::vector<TicketMask> sets_;
    std::vector<int> near_;
};

// The tickets, how many of them reach each k-set, and the weights: `gain` of a k-set is the
// weight of the unreached k-sets a ticket there would reach, `loss` of a ticket the weight of
// the k-sets it alone reaches.
class SwapCover {
public:
    explicit SwapCover(const SwapGraph& graph)
        : graph_(graph),
          count_(graph.Count()),
          reach_(count_, 0),
          weight_(count_, 1),
          gain_(count_, graph.Stride()),
          loss_(count_, 0),
          sole_(count_, 0),
          owner_(count_, -1),
          place_(count_, -1) {
        for (int s = 0; s < count_; ++s)
            MarkUnreached(s);
    }

    int Size() const { return static_cast<int>(tickets_.size()); }
    int Ticket(int i) const { return tickets_[i]; }
    bool Holds(int s) const { return owner_[s] >= 0; }
    int Unreached() const { return static_cast<int>(unreached_.size()); }
    int UnreachedAt(int i) const { return unreached_[i]; }
    std::int64_t Gain(int s) const { return gain_[s]; }
    std::int64_t Loss(int ticket) const { return loss_[ticket]; }
    int Reach(int s) const { return reach_[s]; }
    // The one ticket that reaches s, where only one does.
    int Sole(int s) const { return sole_[s]; }
    std::int64_t Weight(int s) const { return weight_[s]; }

    void Add(int ticket) {
        owner_[ticket] = Size();
        tickets_.push_back(ticket);
        const int* near = graph_.Near(ticket);
        for (int j = 0; j < graph_.Stride(); ++j) {
            const int s = near[j];
            if (++reach_[s] == 1) {
                MarkReached(s);
                ShiftGain(s, -weight_[s]);
                loss_[ticket] += weight_[s];
            } else if (reach_[s] == 2) {
                loss_[sole_[s]] -= weight_[s];
            }
            sole_[s] ^= ticket;
        }
    }

    void Remove(int ticket) {
        const int i = owner_[ticket];
        owner_[ticket] = -1;
        tickets_[i] = tickets_.back();
        tickets_.pop_back();
        if (i < Size()) owner_[tickets_[i]] = i;
        const int* near = graph_.Near(ticket);
        for (int j = 0; j < graph_.Stride(); ++j) {
            const int s = near[j];
            sole_[s] ^= ticket;
            if (--reach_[s] == 0) {
                MarkUnreached(s);
                ShiftGain(s, weight_[s]);
                loss_[ticket] -= weight_[s];
            } else if (reach_[s] == 1) {
                loss_[sole_[s]] += weight_[s];
            }
        }
    }

    // The draws still unreached weigh one more, so that the moves turn to them.
    void RaiseUnreached() {
        for (const int s : unreached_) {
            ++weight_[s];
            ShiftGain(s, 1);
        }
    }

private:
    void ShiftGain(int s, std::int64_t by) {
        const int* near = graph_.Near(s);
        for (int j = 0; j < graph_.Stride(); ++j)
            gain_[near[j]] += by;
    }
    void MarkUnreached(int s) {
        place_[s] = static_cast<int>(unreached_.size());
        unreached_.push_back(s);
    }
    void MarkReached(int s) {
        const int last = unreached_.back();
        unreached_[place_[s]] = last;
        place_[last] = place_[s];
        unreached_.pop_back();
        place_[s] = -1;
    }

    const SwapGraph& graph_;
    int count_;
    std::vector<int> reach_;
    std::vector<std::int64_t> weight_;
    std::vector<std::int64_t> gain_;
    std::vector<std::int64_t> loss_;
    std::vector<int> sole_;   // the tickets that reach each set, xor-ed: the one where one does
    std::vector<int> owner_;  // index in tickets_, or -1
    std::vector<int> place_;  // index in unreached_, or -1
    std::vector<int> tickets_;
    std::vector<int> unreached_;
};

// Moves that put a ticket back where it just left are barred for this many steps.
constexpr std::uint64_t kTabuSteps = 10;

// One search: from the given tickets filled up greedily, or from `randomTickets` tickets
// drawn at random, until the budget is spent or the wheel is down to the target.
struct Run {
    std::vector<int> best;  // the smallest whole wheel met, empty when none
    int startSize = 0;
    std::uint64_t steps = 0;
};

Run Search(const SwapGraph& graph, const std::vector<int>& start, int randomTickets, int target,
           std::uint64_t budget, Rng& rng) {
    SwapCover cover(graph);
    for (const int s : start)
        if (!cover.Holds(s)) cover.Add(s);
    while (cover.Size() < randomTickets) {
        const int s = static_cast<int>(rng() % static_cast<std::uint64_t>(graph.Count()));
        if (!cover.Holds(s)) cover.Add(s);
    }
    // The greedy start, or the rest of a given one: each ticket reaches the most unreached
    // sets among those one swap from an unreached set drawn at random.
    while (randomTickets == 0 && cover.Unreached() > 0) {
        const int* near =
            graph.Near(cover.UnreachedAt(static_cast<int>(rng() % cover.Unreached())));
        int chosen = near[0];
        for (int j = 1; j < graph.Stride(); ++j)
            if (cover.Gain(near[j]) > cover.Gain(chosen)) chosen = near[j];
        cover.Add(chosen);
    }
    Run run;
    run.startSize = cover.Size();
    std::vector<int>& best = run.best;
    std::vector<std::uint64_t> barredUntil(graph.Count(), 0);
    // For each ticket, the weight of the sets it alone reaches that a new place would keep.
    std::vector<std::int64_t> kept(graph.Count(), 0);
    std::vector<int> keeping;
    auto dropCheapest = [&] {
        int cheapest = cover.Ticket(0);
        for (int i = 1; i < cover.Size(); ++i)
            if (cover.Loss(cover.Ticket(i)) < cover.Loss(cheapest)) cheapest = cover.Ticket(i);
        cover.Remove(cheapest);
    };
    std::uint64_t step = 0;
    while (true) {
        if (cover.Unreached() == 0) {
            best.clear();
            for (int i = 0; i < cover.Size(); ++i)
                best.push_back(cover.Ticket(i));
            if (cover.Size() <= target || cover.Size() <= 1) break;
            dropCheapest();
            continue;
        }
        if (step >= budget) break;
        ++step;
        const int draw = cover.UnreachedAt(static_cast<int>(rng() % cover.Unreached()));
        // A ticket moved to a new place loses the sets it alone reaches, less those the new
        // place reaches too; of the tickets that keep none, the one that loses least is best.
        int far = cover.Ticket(0);
        for (int i = 1; i < cover.Size(); ++i)
            if (cover.Loss(cover.Ticket(i)) < cover.Loss(far)) far = cover.Ticket(i);
        std::int64_t bestChange = 0;
        int from = -1;
        int to = -1;
        int ties = 0;
        const int* places = graph.Near(draw);
        for (int j = 0; j < graph.Stride(); ++j) {
            const int place = places[j];
            if (cover.Holds(place) || barredUntil[place] > step) continue;
            const int* around = graph.Near(place);
            for (int a = 0; a < graph.Stride(); ++a) {
                const int s = around[a];
                if (cover.Reach(s) != 1) continue;
                const int ticket = cover.Sole(s);
                if (kept[ticket] == 0) keeping.push_back(ticket);
                kept[ticket] += cover.Weight(s);
            }
            int leaving = far;
            std::int64_t change = kept[far] - cover.Loss(far);
            for (const int ticket : keeping) {
                if (kept[ticket] - cover.Loss(ticket) > change)
                    change = kept[ticket] - cover.Loss(ticket), leaving = ticket;
                kept[ticket] = 0;
            }
            keeping.clear();
            change += cover.Gain(place);
            if (from < 0 || change > bestChange) {
                bestChange = change, from = leaving, to = place, ties = 1;
            } else if (change == bestChange && rng() % static_cast<std::uint64_t>(++ties) == 0) {
                from = leaving, to = place;
            }
        }
        if (from < 0) continue;
        cover.Remove(from);
        barredUntil[from] = step + kTabuSteps;
        cover.Add(to);
        if (bestChange <= 0) cover.RaiseUnreached();
    }
    run.steps = step;
    return run;
}

}  // namespace

bool IsSwapWheel(const SearchRequest& request) {
    const int drawn = request.drawn == 0 ? request.guarantee : request.drawn;
    return request.pickSize >= 2 && drawn == request.pickSize &&
           request.guarantee == request.pickSize - 1 && request.numbers > request.pickSize &&
           request.numbers <= 24;
}

SearchResult FindSwapWheel(const SearchRequest& request, const SearchRequest* fewer) {
    if (!IsSwapWheel(request)) throw std::invalid_argument("not a k-1 if k wheel");
    if (fewer != nullptr && (fewer->numbers != request.numbers - 1 ||
                             fewer->pickSize != request.pickSize || !IsSwapWheel(*fewer)))
        throw std::invalid_argument("not the wheel on one number fewer");
    const SwapGraph graph(request.numbers, request.pickSize);
    Rng rng(request.seed);
    std::vector<int> start;
    for (const TicketMask ticket : request.start)
        if (std::popcount(ticket) == request.pickSize) start.push_back(graph.Of(ticket));
    // Half the steps from tickets drawn at random, a tenth fewer than the greedy wheel came
    // down to: on some rows that leads to far smaller wheels than the greedy start does. The
    // rest from the greedy wheel, shared with the wheel on one number fewer, filled up.
    const std::uint64_t half = request.stepBudget / 2;
    const std::uint64_t first = fewer != nullptr ? half / 2 : half;
    SearchResult result;
    const Run greedy = Search(graph, start, 0, request.target, first, rng);
    result.greedySize = greedy.startSize;
    std::vector<int> best = greedy.best;
    std::uint64_t used = greedy.steps;
    auto take = [&](const Run& run) {
        used += run.steps;
        if (!run.best.empty() && run.best.size() < best.size()) best = run.best;
    };
    // Without steps to spend, the first wheel stands.
    auto above = [&] { return half > 0 && static_cast<int>(best.size()) > request.target; };
    if (above() && best.size() > 10)
        take(Search(graph, {}, static_cast<int>(best.size() * 9 / 10), request.target, half, rng));
    if (above() && fewer != nullptr) {
        const SearchResult smaller = FindSwapWheel(*fewer);
        std::vector<int> grown;
        for (const TicketMask ticket : smaller.tickets)
            grown.push_back(graph.Of(ticket));
        take(Search(graph, grown, 0, request.target,
                    request.stepBudget - std::min(used, request.stepBudget), rng));
        used += smaller.stepsUsed;
    }
    result.stepsUsed = used;
    for (const int s : best)
        result.tickets.push_back(graph.SetAt(s));
    std::sort(result.tickets.begin(), result.tickets.end());
    return result;
}

}  // namespace wheelgen
