#include "GroupedSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace wheelgen {
namespace {

TicketMask Span(int from, int count) {
    return count == 0 ? 0 : ((count == 64 ? ~TicketMask{0} : (TicketMask{1} << count) - 1) << from);
}

// No pair covering of v numbers by blocks of k is smaller than this.
int PairBound(int v, int k) {
    const int perNumber = (v - 1 + k - 2) / (k - 1);
    return (v * perNumber + k - 1) / k;
}

// Blocks of `size` on `numbers` numbers holding every pair.
std::vector<TicketMask> PairCovering(int numbers, int size, std::uint64_t seed,
                                     std::uint64_t steps) {
    if (size >= numbers) return {Span(0, numbers)};
    SearchRequest request;
    request.numbers = numbers;
    request.pickSize = size;
    request.guarantee = 2;
    request.target = PairBound(numbers, size);
    request.seed = seed;
    request.stepBudget = steps;
    return FindWheel(request).tickets;
}

// How many blocks hold each triple of the group, and how many triples none holds.
class TripleCounts {
public:
    explicit TripleCounts(int numbers)
        : n_(numbers), held_(static_cast<std::size_t>(numbers) * numbers * numbers, 0) {
        for (int i = 0; i < numbers; ++i)
            for (int j = i + 1; j < numbers; ++j)
                unheld_ += numbers - j - 1;
    }
    int Unheld() const { return unheld_; }
    bool Held(int i, int j, int l) const { return held_[(i * n_ + j) * n_ + l] > 0; }

    void Add(TicketMask block, int by) {
        int points[64];
        int count = 0;
        for (; block != 0; block &= block - 1)
            points[count++] = std::countr_zero(block);
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                for (int l = j + 1; l < count; ++l) {
                    int& held = held_[(points[i] * n_ + points[j]) * n_ + points[l]];
                    unheld_ += (held + by == 0) - (held == 0);
                    held += by;
                }
    }

private:
    int n_;
    std::vector<int> held_;
    int unheld_ = 0;
};

// Each set of the group before takes its blocks through a shuffle of the group; the shuffles
// are searched so that the blocks of all sets together hold as many triples of the group as
// they can, leaving few for the greedy step.
std::vector<std::vector<int>> Shuffles(int group,
                                       const std::vector<const std::vector<TicketMask>*>& sets,
                                       std::mt19937_64& rng, std::uint64_t steps) {
    std::vector<std::vector<int>> shuffles(sets.size(), std::vector<int>(group));
    TripleCounts counts(group);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        for (int p = 0; p < group; ++p)
            shuffles[i][p] = p;
        if (i > 0) std::shuffle(shuffles[i].begin(), shuffles[i].end(), rng);
        for (TicketMask block : *sets[i])
            counts.Add(MoveNumbers(shuffles[i], block), 1);
    }
    if (sets.size() < 2) return shuffles;
    std::vector<std::vector<int>> best = shuffles;
    int bestUnheld = counts.Unheld();
    double heat = 2.0;
    const double cooling = std::pow(0.02 / heat, 1.0 / static_cast<double>(steps));
    for (std::uint64_t step = 0; step < steps && bestUnheld > 0; ++step, heat *= cooling) {
        const std::size_t i = 1 + rng() % (sets.size() - 1);
        const int x = static_cast<int>(rng() % group);
        const int y = static_cast<int>(rng() % group);
        if (x == y) continue;
        const int before = counts.Unheld();
        auto apply = [&] {
            for (TicketMask block : *sets[i])
                counts.Add(MoveNumbers(shuffles[i], block), -1);
            std::swap(shuffles[i][x], shuffles[i][y]);
            for (TicketMask block : *sets[i])
                counts.Add(MoveNumbers(shuffles[i], block), 1);
        };
        apply();
        const int change = counts.Unheld() - before;
        if (change > 0 &&
            std::uniform_real_distribution<double>(0, 1)(rng) >= std::exp(-change / heat)) {
            apply();  // the same swap again puts it back
            continue;
        }
        if (counts.Unheld() < bestUnheld) bestUnheld = counts.Unheld(), best = shuffles;
    }
    return best;
}

// How the numbers of the group before are put in sets: the sizes, last set first, of the mix
// that costs the fewest tickets, a set of g numbers costing blocks(g), the blocks of its pair
// covering of the group (0 where its tickets would be short); empty when no mix fills them.
std::vector<int> SetSizes(int before, int pickSize, const std::function<int(int)>& blocks) {
    const int none = 1 << 28;
    std::vector<int> least(before + 1, none);
    std::vector<int> last(before + 1, 0);
    least[0] = 0;
    for (int n = 1; n <= before; ++n)
        for (int g = 1; g <= std::min(pickSize - 2, n); ++g) {
            if (least[n - g] >= none) continue;
            const int cost = blocks(g);
            if (cost > 0 && least[n - g] + cost < least[n])
                least[n] = least[n - g] + cost, last[n] = g;
        }
    std::vector<int> sizes;
    for (int n = least[before] < none ? before : 0; n > 0; n -= last[n])
        sizes.push_back(last[n]);
    return sizes;
}

}  // namespace

std::vector<TicketMask> TwoGroupPart(int before, int group, int pickSize, std::uint64_t seed,
                                     std::uint64_t steps) {
    if (before < 0 || group < 3 || before + group > 50 || pickSize < 3 || pickSize > before + group)
        throw std::invalid_argument("no such part");
    const int numbers = before + group;
    const TicketMask inGroup = Span(before, group);
    auto needed = [inGroup](TicketMask s) { return std::popcount(s & inGroup) >= 2; };

    // Sets of g numbers of the group before go with pair coverings of the group by blocks of
    // pickSize - g; the mix of set sizes that costs the fewest tickets in all is used.
    std::vector<TicketMask> blocksOf[8];
    std::uint64_t used = 0;
    for (int g = 1; g <= std::min(pickSize - 2, before); ++g) {
        if (pickSize - g > group) continue;  // a ticket would be short
        blocksOf[g] = PairCovering(group, pickSize - g, seed + g, steps / 8);
        used += steps / 8;
    }
    std::vector<TicketMask> tickets;
    if (before > 0) {
        const std::vector<int> sizes =
            SetSizes(before, pickSize, [&](int g) { return static_cast<int>(blocksOf[g].size()); });
        std::vector<const std::vector<TicketMask>*> sets;
        for (int g : sizes)
            sets.push_back(&blocksOf[g]);
        std::mt19937_64 rng(seed);
        const std::uint64_t shuffleSteps = steps / 4;
        used += shuffleSteps;
        const std::vector<std::vector<int>> shuffles = Shuffles(group, sets, rng, shuffleSteps);
        TripleCounts counts(group);
        for (std::size_t i = 0, first = 0; i < sets.size(); first += sizes[i], ++i)
            for (TicketMask block : *sets[i]) {
                const TicketMask moved = MoveNumbers(shuffles[i], block);
                counts.Add(moved, 1);
                tickets.push_back(Span(static_cast<int>(first), sizes[i]) | (moved << before));
            }
        // The triples of the group that no block holds are a small wheel of their own on the
        // group's numbers.
        std::vector<TicketMask> unheld;
        for (int i = 0; i < group; ++i)
            for (int j = i + 1; j < group; ++j)
                for (int l = j + 1; l < group; ++l)
                    if (!counts.Held(i, j, l))
                        unheld.push_back((TicketMask{1} << i) | (TicketMask{1} << j) |
                                         (TicketMask{1} << l));
        if (!unheld.empty() && pickSize <= group) {
            SearchRequest rest;
            rest.numbers = group;
            rest.pickSize = pickSize;
            rest.guarantee = 3;
            rest.seed = seed ^ 0x6a09e667;
            rest.stepBudget = steps / 8;
            used += rest.stepBudget;
            std::sort(unheld.begin(), unheld.end());
            rest.needed = [&unheld](TicketMask s) {
                return std::binary_search(unheld.begin(), unheld.end(), s);
            };
            for (TicketMask ticket : FindWheel(rest).tickets)
                tickets.push_back(ticket << before);
        }
    }

    SearchRequest request;
    request.numbers = numbers;
    request.pickSize = pickSize;
    request.guarantee = 3;
    request.seed = seed ^ 0x2545f491;
    request.stepBudget = steps - std::min(steps, used);
    request.needed = needed;
    request.start = tickets;
    return FindWheel(request).tickets;
}

SearchResult FindGroupedWheel(const SearchRequest& request) {
    if (request.guarantee != 3 || request.drawn != 4)
        throw std::invalid_argument("groups serve only \"3 if 4\"");
    const int v = request.numbers;
    const int k = request.pickSize;
    const int none = 1 << 28;

    // What a part costs, reckoned from the sizes of the pair coverings alone: the cheapest
    // mix of sets of the group before, each set with its pair covering of the group.
    std::map<std::pair<int, int>, int> coverSizes;
    auto coverSize = [&](int group, int size) {
        int& known = coverSizes[{group, size}];
        if (known == 0)
            known = size == 2 ? group * (group - 1) / 2
                              : static_cast<int>(
                                    PairCovering(group, size, 1, request.stepBudget / 64).size());
        return known;
    };
    // The triples inside the group that the blocks leave out take tickets of their own: as
    // many as the shuffles, which spread the blocks, leave out of a fair share, packed a
    // quarter as well as a ticket's triples could be.
    auto triples = [](int n) { return n * (n - 1) * (n - 2) / 6; };
    auto partCost = [&](int before, int group) {
        const std::vector<int> sizes = SetSizes(
            before, k, [&](int g) { return k - g <= group ? coverSize(group, k - g) : 0; });
        if (sizes.empty()) return none;
        int tickets = 0;
        double held = 0;
        for (int g : sizes) {
            tickets += coverSize(group, k - g);
            held += coverSize(group, k - g) * triples(k - g);
        }
        const double left = triples(group) * std::exp(-2 * held / triples(group));
        return tickets + static_cast<int>(std::ceil(4 * left / triples(k)));
    };
    // Every split into three groups, each split once (its rotations are the same wheel, its
    // mirror image is not), none of the groups above half the numbers; the cheapest two by
    // that reckoning are built, and the split into near equal groups, whose parts are the
    // most alike, with them.
    struct Split {
        int sizes[3];
        int cost;
        int spread;
    };
    auto reckon = [&](int a, int b, int c) {
        const int sizes[3] = {a, b, c};
        int cost = 0;
        for (int i = 0; i < 3 && cost < none; ++i) {
            const int before = sizes[(i + 2) % 3];
            const int part = before + sizes[i] < k ? none : partCost(before, sizes[i]);
            cost = part >= none ? none : cost + part;
        }
        return Split{{a, b, c}, cost, std::max({a, b, c}) - std::min({a, b, c})};
    };
    std::vector<Split> splits;
    for (int a = 3; a <= v / 2; ++a)
        for (int b = 3; b <= v / 2 && v - a - b >= 3; ++b) {
            const int c = v - a - b;
            if (c > v / 2 || a < b || a < c || (a == b && c > a) || (a == c && b > a)) continue;
            const Split split = reckon(a, b, c);
            if (split.cost < none) splits.push_back(split);
        }
    SearchResult result;
    if (splits.empty()) return result;  // too few numbers in two groups to fill a ticket
    std::stable_sort(splits.begin(), splits.end(), [](const Split& x, const Split& y) {
        return std::tie(x.cost, x.spread) < std::tie(y.cost, y.spread);
    });
    splits.resize(std::min<std::size_t>(splits.size(), 2));
    const Split even = reckon(v / 3 + (v % 3 > 0), v / 3 + (v % 3 > 1), v / 3);
    if (even.cost < none && std::none_of(splits.begin(), splits.end(), [&](const Split& s) {
            return std::equal(s.sizes, s.sizes + 3, even.sizes);
        }))
        splits.push_back(even);

    std::map<std::pair<int, int>, std::vector<TicketMask>> parts;
    for (const Split& split : splits)
        for (int i = 0; i < 3; ++i)
            parts[{split.sizes[(i + 2) % 3], split.sizes[i]}];
    const std::uint64_t partSteps = request.stepBudget / 8;
    for (auto& [key, part] : parts)
        part = TwoGroupPart(key.first, key.second, k,
                            request.seed + static_cast<std::uint64_t>(key.first * 64 + key.second),
                            partSteps);
    std::vector<TicketMask> best;
    for (const Split& split : splits) {
        const int* sizes = split.sizes;
        const int starts[3] = {0, sizes[0], sizes[0] + sizes[1]};
        std::vector<TicketMask> wheel;
        for (int i = 0; i < 3; ++i) {
            const int f = (i + 2) % 3;  // the group before
            std::vector<int> places(sizes[f] + sizes[i]);
            for (int p = 0; p < sizes[f]; ++p)
                places[p] = starts[f] + p;
            for (int p = 0; p < sizes[i]; ++p)
                places[sizes[f] + p] = starts[i] + p;
            for (TicketMask ticket : parts[{sizes[f], sizes[i]}])
                wheel.push_back(MoveNumbers(places, ticket));
        }
        std::sort(wheel.begin(), wheel.end());
        wheel.erase(std::unique(wheel.begin(), wheel.end()), wheel.end());
        if (best.empty() || wheel.size() < best.size()) best = wheel;
    }

    return SearchWholeWheel(request, best);
}

SearchResult SearchWholeWheel(const SearchRequest& request, const std::vector<TicketMask>& best) {
    SearchRequest whole = request;
    whole.start = best;
    whole.needed = {};
    whole.symmetryBudget = 0;
    // A step of that search costs more the more tickets there are to weigh; past 100 the
    // steps shrink in proportion, so that the large wheels take no longer than the others.
    whole.stepBudget = request.stepBudget / 2 * std::min<std::size_t>(100, best.size()) /
                       std::max<std::size_t>(100, best.size());
    SearchResult result = FindWheel(whole);
    result.greedySize = static_cast<int>(best.size());
    return result;
}

}  // namespace wheelgen
