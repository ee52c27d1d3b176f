#include "OrbitSwapSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace wheelgen {
namespace {

using Rng = std::mt19937_64;

// The orbits of the k-sets under the group, and for each orbit the orbits one swap away (a
// member of the one a swap from a member of the other), itself first. The relation is the
// same both ways, so a ticket orbit reaches a draw orbit exactly when the draw orbit reaches
// it.
class OrbitGraph {
public:
    OrbitGraph(int numbers, int pickSize, const std::vector<std::vector<int>>& generators)
        : numbers_(numbers), pickSize_(pickSize) {
        std::uint64_t(&binom)[25][25] = binom_;
        for (int n = 0; n <= numbers; ++n) {
            binom[n][0] = 1;
            for (int r = 1; r <= n; ++r)
                binom[n][r] = binom[n - 1][r - 1] + binom[n - 1][r];
        }
        const std::uint64_t count = binom[numbers][pickSize];
        if (count > 2'000'000) throw std::invalid_argument("too many tickets for the swap search");
        auto rankOf = [&](TicketMask set) {
            std::uint64_t rank = 0;
            for (int i = 1; set != 0; ++i, set &= set - 1)
                rank += binom[std::countr_zero(set)][i];
            return static_cast<int>(rank);
        };
        // Colex order: the next set is the one with the next higher mask of k bits.
        std::vector<TicketMask> sets(count);
        TicketMask set = (TicketMask{1} << pickSize) - 1;
        for (std::uint64_t r = 0; r < count; ++r) {
            sets[r] = set;
            const TicketMask low = set & -set;
            const TicketMask ripple = set + low;
            set = ripple | (((set ^ ripple) >> 2) / low);
        }
        // Each set joined to its image under each generator; the lowest rank leads its orbit.
        std::vector<int> parent(count);
        for (std::uint64_t r = 0; r < count; ++r)
            parent[r] = static_cast<int>(r);
        auto root = [&](int x) {
            while (parent[x] != x)
                x = parent[x] = parent[parent[x]];
            return x;
        };
        for (const std::vector<int>& image : generators) {
            if (static_cast<int>(image.size()) != numbers)
                throw std::invalid_argument("a permutation of other numbers");
            std::vector<char> seen(numbers, 0);
            for (const int x : image) {
                if (x < 0 || x >= numbers || seen[x] != 0)
                    throw std::invalid_argument("not a permutation");
                seen[x] = 1;
            }
            for (std::uint64_t r = 0; r < count; ++r) {
                const int a = root(static_cast<int>(r));
                const int b = root(rankOf(MoveNumbers(image, sets[r])));
                if (a != b) parent[std::max(a, b)] = std::min(a, b);
            }
        }
        std::vector<int>& orbitOf = orbitOf_;
        orbitOf.assign(count, -1);
        for (std::uint64_t r = 0; r < count; ++r) {
            const int lead = root(static_cast<int>(r));
            if (orbitOf[lead] < 0) {
                orbitOf[lead] = static_cast<int>(members_.size());
                members_.emplace_back();
            }
            orbitOf[r] = orbitOf[lead];
            members_[orbitOf[r]].push_back(sets[r]);
        }
        const TicketMask all = (TicketMask{1} << numbers) - 1;
        std::vector<int> near;
        start_.push_back(0);
        for (int o = 0; o < Count(); ++o) {
            near.assign(1, o);
            for (const TicketMask member : members_[o])
                for (TicketMask in = member; in != 0; in &= in - 1)
                    for (TicketMask out = all & ~member; out != 0; out &= out - 1) {
                        const int q = orbitOf[rankOf((member & ~(in & -in)) | (out & -out))];
                        if (q != o) near.push_back(q);
                    }
            std::sort(near.begin() + 1, near.end());
            near.erase(std::unique(near.begin() + 1, near.end()), near.end());
            near_.insert(near_.end(), near.begin(), near.end());
            start_.push_back(static_cast<int>(near_.size()));
        }
    }

    int Count() const { return static_cast<int>(members_.size()); }
    // The orbit of a k-set, -1 for anything else.
    int OrbitOf(TicketMask set) const {
        if (std::popcount(set) != pickSize_ || (set >> numbers_) != 0) return -1;
        std::uint64_t rank = 0;
        for (int i = 1; set != 0; ++i, set &= set - 1)
            rank += binom_[std::countr_zero(set)][i];
        return orbitOf_[rank];
    }
    const std::vector<TicketMask>& Members(int o) const { return members_[o]; }
    int Size(int o) const { return static_cast<int>(members_[o].size()); }
    const int* Near(int o) const { return near_.data() + start_[o]; }
    int Degree(int o) const { return start_[o + 1] - start_[o]; }

private:
    int numbers_;
    int pickSize_;
    std::uint64_t binom_[25][25] = {};
    std::vector<int> orbitOf_;  // by colex rank
    std::vector<std::vector<TicketMask>> members_;
    std::vector<int> near_;
    std::vector<int> start_;
};

// The orbits held, how many of them reach each orbit, and the weights: `gain` of an orbit is
// the weight of the unreached orbits it would reach, `loss` of a held orbit the weight of the
// orbits it alone reaches.
class OrbitCover {
public:
    explicit OrbitCover(const OrbitGraph& graph)
        : graph_(graph),
          reach_(graph.Count(), 0),
          weight_(graph.Count(), 1),
          gain_(graph.Count(), 0),
          loss_(graph.Count(), 0),
          sole_(graph.Count(), 0),
          owner_(graph.Count(), -1),
          place_(graph.Count(), -1) {
        for (int s = 0; s < graph.Count(); ++s) {
            gain_[s] = graph.Degree(s);
            place_[s] = s;
            unreached_.push_back(s);
        }
    }

    int Held() const { return static_cast<int>(held_.size()); }
    int HeldAt(int i) const { return held_[i]; }
    bool Holds(int o) const { return owner_[o] >= 0; }
    int Unreached() const { return static_cast<int>(unreached_.size()); }
    int UnreachedAt(int i) const { return unreached_[i]; }
    std::int64_t Gain(int o) const { return gain_[o]; }
    std::int64_t Loss(int o) const { return loss_[o]; }
    int Reach(int s) const { return reach_[s]; }
    int Sole(int s) const { return sole_[s]; }
    std::int64_t Weight(int s) const { return weight_[s]; }
    int Tickets() const {
        int tickets = 0;
        for (const int o : held_)
            tickets += graph_.Size(o);
        return tickets;
    }

    void Add(int o) {
        owner_[o] = Held();
        held_.push_back(o);
        const int* near = graph_.Near(o);
        for (int j = 0; j < graph_.Degree(o); ++j) {
            const int s = near[j];
            if (++reach_[s] == 1) {
                MarkReached(s);
                ShiftGain(s, -weight_[s]);
                loss_[o] += weight_[s];
            } else if (reach_[s] == 2) {
                loss_[sole_[s]] -= weight_[s];
            }
            sole_[s] ^= o;
        }
    }

    void Remove(int o) {
        const int i = owner_[o];
        owner_[o] = -1;
        held_[i] = held_.back();
        held_.pop_back();
        if (i < Held()) owner_[held_[i]] = i;
        const int* near = graph_.Near(o);
        for (int j = 0; j < graph_.Degree(o); ++j) {
            const int s = near[j];
            sole_[s] ^= o;
            if (--reach_[s] == 0) {
                MarkUnreached(s);
                ShiftGain(s, weight_[s]);
                loss_[o] -= weight_[s];
            } else if (reach_[s] == 1) {
                loss_[sole_[s]] += weight_[s];
            }
        }
    }

    // The orbits still unreached weigh one more, so that the moves turn to them.
    void RaiseUnreached() {
        for (const int s : unreached_) {
            ++weight_[s];
            ShiftGain(s, 1);
        }
    }

private:
    void ShiftGain(int s, std::int64_t by) {
        const int* near = graph_.Near(s);
        for (int j = 0; j < graph_.Degree(s); ++j)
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

    const OrbitGraph& graph_;
    std::vector<int> reach_;
    std::vector<std::int64_t> weight_;
    std::vector<std::int64_t> gain_;
    std::vector<std::int64_t> loss_;
    std::vector<int> sole_;   // the orbits that reach each orbit, xor-ed: the one where one does
    std::vector<int> owner_;  // index in held_, or -1
    std::vector<int> place_;  // index in unreached_, or -1
    std::vector<int> held_;
    std::vector<int> unreached_;
};

// An orbit just left may not come back for this many steps.
constexpr std::uint64_t kTabuSteps = 10;
// Of the orbits one swap from the draw, only this many with the highest gain are weighed in
// full against every held orbit that could leave: weighing them all costs far more steps than
// it saves.
constexpr int kWeighed = 4;

}  // namespace

std::vector<int> CyclesOf(int numbers, int length) {
    if (numbers < 1 || length < 1) throw std::invalid_argument("no numbers to cycle");
    std::vector<int> image(numbers);
    const int cycled = numbers / length * length;
    for (int x = 0; x < numbers; ++x)
        image[x] = x < cycled ? x / length * length + (x % length + 1) % length : x;
    return image;
}

bool IsOrbitSwapWheel(const SearchRequest& request) {
    const int drawn = request.drawn == 0 ? request.guarantee : request.drawn;
    return request.pickSize >= 2 && drawn == request.pickSize &&
           request.guarantee == request.pickSize - 1 && request.numbers > request.pickSize &&
           request.numbers <= 24;
}

SearchResult FindOrbitSwapWheel(const SearchRequest& request,
                                const std::vector<std::vector<int>>& generators) {
    if (!IsOrbitSwapWheel(request)) throw std::invalid_argument("not a k-1 if k wheel");
    const OrbitGraph graph(request.numbers, request.pickSize, generators);
    Rng rng(request.seed);
    OrbitCover cover(graph);
    // From the orbits of the given tickets, filled up greedily: each orbit then reaches the
    // most unreached orbits among those one swap from an unreached orbit drawn at random.
    for (const TicketMask ticket : request.start) {
        const int o = graph.OrbitOf(ticket);
        if (o >= 0 && !cover.Holds(o)) cover.Add(o);
    }
    while (cover.Unreached() > 0) {
        const int draw = cover.UnreachedAt(static_cast<int>(rng() % cover.Unreached()));
        const int* near = graph.Near(draw);
        int chosen = near[0];
        for (int j = 1; j < graph.Degree(draw); ++j)
            if (cover.Gain(near[j]) > cover.Gain(chosen)) chosen = near[j];
        cover.Add(chosen);
    }
    SearchResult result;
    result.greedySize = cover.Tickets();
    std::vector<int> best;
    std::vector<std::uint64_t> barredUntil(graph.Count(), 0);
    // For each held orbit, the weight of the orbits it alone reaches that a new place would
    // keep.
    std::vector<std::int64_t> kept(graph.Count(), 0);
    std::vector<int> keeping;
    // The places one swap from the draw, each with a random key that breaks ties in gain.
    struct Place {
        int orbit;
        std::uint64_t key;
    };
    std::vector<Place> places;
    auto ahead = [&](const Place& a, const Place& b) {
        if (cover.Gain(a.orbit) != cover.Gain(b.orbit))
            return cover.Gain(a.orbit) > cover.Gain(b.orbit);
        if (a.key != b.key) return a.key < b.key;
        return a.orbit < b.orbit;
    };
    auto cheapest = [&] {
        int found = cover.HeldAt(0);
        for (int i = 1; i < cover.Held(); ++i)
            if (cover.Loss(cover.HeldAt(i)) < cover.Loss(found)) found = cover.HeldAt(i);
        return found;
    };
    std::uint64_t step = 0;
    while (true) {
        if (cover.Unreached() == 0) {
            best.clear();
            for (int i = 0; i < cover.Held(); ++i)
                best.push_back(cover.HeldAt(i));
            if (cover.Tickets() <= request.target || cover.Held() <= 1) break;
            cover.Remove(cheapest());
            continue;
        }
        if (step >= request.stepBudget) break;
        ++step;
        const int draw = cover.UnreachedAt(static_cast<int>(rng() % cover.Unreached()));
        places.clear();
        const int* near = graph.Near(draw);
        for (int j = 0; j < graph.Degree(draw); ++j)
            if (!cover.Holds(near[j]) && barredUntil[near[j]] <= step)
                places.push_back({near[j], rng()});
        if (places.empty()) continue;
        const int weighed = std::min(kWeighed, static_cast<int>(places.size()));
        std::partial_sort(places.begin(), places.begin() + weighed, places.end(), ahead);
        // An orbit moved to a new place loses the orbits it alone reaches, less those the new
        // place reaches too; the change is never above the new place's gain, so the places
        // further down cannot do better once one has reached it.
        const int far = cheapest();
        std::int64_t bestChange = 0;
        int from = -1;
        int to = -1;
        for (int c = 0; c < weighed; ++c) {
            const int place = places[c].orbit;
            if (from >= 0 && cover.Gain(place) <= bestChange) break;
            const int* around = graph.Near(place);
            for (int a = 0; a < graph.Degree(place); ++a) {
                const int s = around[a];
                if (cover.Reach(s) != 1) continue;
                const int held = cover.Sole(s);
                if (kept[held] == 0) keeping.push_back(held);
                kept[held] += cover.Weight(s);
            }
            int leaving = far;
            std::int64_t change = kept[far] - cover.Loss(far);
            for (const int held : keeping) {
                if (kept[held] - cover.Loss(held) > change)
                    change = kept[held] - cover.Loss(held), leaving = held;
                kept[held] = 0;
            }
            keeping.clear();
            change += cover.Gain(place);
            if (from < 0 || change > bestChange) bestChange = change, from = leaving, to = place;
        }
        cover.Remove(from);
        barredUntil[from] = step + kTabuSteps;
        cover.Add(to);
        if (bestChange <= 0) cover.RaiseUnreached();
    }
    result.stepsUsed = step;
    for (const int o : best)
        result.tickets.insert(result.tickets.end(), graph.Members(o).begin(),
                              graph.Members(o).end());
    std::sort(result.tickets.begin(), result.tickets.end());
    return result;
}

SearchResult FindCycleSwapWheel(const SearchRequest& request, int rounds) {
    const std::vector<int> fours = CyclesOf(request.numbers, 4);
    std::vector<int> pairs(fours.size());
    for (std::size_t x = 0; x < fours.size(); ++x)
        pairs[x] = fours[fours[x]];
    SearchResult found;
    std::uint64_t used = 0;
    auto take = [&](const SearchResult& result) {
        used += result.stepsUsed;
        if (found.tickets.empty() || result.tickets.size() < found.tickets.size()) {
            const int greedy = found.tickets.empty() ? result.greedySize : found.greedySize;
            found = result;
            found.greedySize = greedy;
        }
    };
    auto done = [&] {
        return !found.tickets.empty() && static_cast<int>(found.tickets.size()) <= request.target;
    };
    // The searches over cycles of four end far apart from seed to seed, so several are run.
    for (int round = 0; round < rounds && !done(); ++round) {
        SearchRequest asked = request;
        asked.start.clear();
        asked.seed = request.seed + static_cast<std::uint64_t>(round);
        take(FindOrbitSwapWheel(asked, {fours}));
    }
    // The best of them is also a wheel of the pairs the square of the cycles moves: the finer
    // moves there often take a few tickets more away.
    if (!found.tickets.empty() && !done()) {
        SearchRequest asked = request;
        asked.start = found.tickets;
        asked.seed = request.seed + static_cast<std::uint64_t>(rounds);
        take(FindOrbitSwapWheel(asked, {pairs}));
    }
    found.stepsUsed = used;
    return found;
}

}  // namespace wheelgen
