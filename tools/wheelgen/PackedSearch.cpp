#include "PackedSearch.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <stdexcept>

#include "GroupedSearch.h"

namespace wheelgen {
namespace {

// The lines of the space: its 35 planes through 0, each as the set of its 3 points other
// than 0 (the points 1 .. 15 as bits of a mask).
std::vector<unsigned> Lines() {
    std::vector<unsigned> lines;
    for (unsigned a = 1; a < 16; ++a)
        for (unsigned b = a + 1; b < 16; ++b)
            if ((a ^ b) > b) lines.push_back((1u << a) | (1u << b) | (1u << (a ^ b)));
    return lines;
}

// Every way to pick 5 lines that share no point, so that each point other than 0 lies on
// exactly one, as sets of line indices; found in a fixed order.
std::vector<std::vector<int>> Spreads(const std::vector<unsigned>& lines) {
    std::vector<std::vector<int>> spreads;
    std::vector<int> chosen;
    std::function<void(unsigned)> extend = [&](unsigned covered) {
        if (covered == 0xfffeu) {
            spreads.push_back(chosen);
            return;
        }
        const int lowest = std::countr_one(covered | 1u);  // the first point left
        for (int l = 0; l < static_cast<int>(lines.size()); ++l)
            if ((lines[l] >> lowest & 1u) != 0 && (lines[l] & covered) == 0) {
                chosen.push_back(l);
                extend(covered | lines[l]);
                chosen.pop_back();
            }
    };
    extend(0);
    return spreads;
}

}  // namespace

std::vector<std::vector<TicketMask>> PlanePacking() {
    const std::vector<unsigned> lines = Lines();
    const std::vector<std::vector<int>> spreads = Spreads(lines);
    // 7 spreads that share no line take every line once: each takes the first line left.
    std::vector<int> chosen;
    std::vector<char> used(lines.size(), 0);
    std::function<bool()> extend = [&] {
        const auto first = std::find(used.begin(), used.end(), 0);
        if (first == used.end()) return true;
        const int line = static_cast<int>(first - used.begin());
        for (int s = 0; s < static_cast<int>(spreads.size()); ++s) {
            const std::vector<int>& spread = spreads[s];
            if (std::find(spread.begin(), spread.end(), line) == spread.end() ||
                std::any_of(spread.begin(), spread.end(), [&](int l) { return used[l] != 0; }))
                continue;
            for (int l : spread)
                used[l] = 1;
            chosen.push_back(s);
            if (extend()) return true;
            chosen.pop_back();
            for (int l : spread)
                used[l] = 0;
        }
        return false;
    };
    if (!extend()) throw std::logic_error("no packing of the lines");
    // A line with 0 is a plane; with its shifts by every point it gives 4 blocks.
    std::vector<std::vector<TicketMask>> coverings;
    for (int s : chosen) {
        std::vector<TicketMask> blocks;
        for (int l : spreads[s]) {
            const unsigned plane = lines[l] | 1u;
            std::vector<TicketMask> shifts;
            for (unsigned x = 0; x < 16; ++x) {
                TicketMask block = 0;
                for (unsigned p = 0; p < 16; ++p)
                    if ((plane >> p & 1u) != 0) block |= TicketMask{1} << (p ^ x);
                shifts.push_back(block);
            }
            std::sort(shifts.begin(), shifts.end());
            shifts.erase(std::unique(shifts.begin(), shifts.end()), shifts.end());
            blocks.insert(blocks.end(), shifts.begin(), shifts.end());
        }
        std::sort(blocks.begin(), blocks.end());
        coverings.push_back(blocks);
    }
    return coverings;
}

std::vector<TicketMask> PackedPart(int before, int pickSize, std::uint64_t seed,
                                   std::uint64_t steps) {
    const int setSize = pickSize - 4;
    if (setSize < 1 || setSize > 3 || before < setSize || before + 16 > 50)
        throw std::invalid_argument("no such part");
    const std::vector<std::vector<TicketMask>> packing = PlanePacking();
    // The numbers before in sets of pickSize - 4, the last set ending on the last number.
    const int sets = (before + setSize - 1) / setSize;
    std::vector<TicketMask> tickets;
    for (int i = 0; i < sets; ++i) {
        const int first = std::min(i * setSize, before - setSize);
        const TicketMask set = ((TicketMask{1} << setSize) - 1) << first;
        for (TicketMask block : packing[i % 7])
            tickets.push_back(set | (block << before));
    }
    if (sets < 7) {
        // The triples of the 16 that no block holds, held by tickets of the 16 alone.
        std::vector<TicketMask> unheld;
        for (int a = 0; a < 16; ++a)
            for (int b = a + 1; b < 16; ++b)
                for (int c = b + 1; c < 16; ++c) {
                    const TicketMask triple =
                        (TicketMask{1} << a) | (TicketMask{1} << b) | (TicketMask{1} << c);
                    bool held = false;
                    for (int i = 0; i < sets && !held; ++i)
                        held = std::any_of(
                            packing[i].begin(), packing[i].end(),
                            [&](TicketMask block) { return (block & triple) == triple; });
                    if (!held) unheld.push_back(triple);
                }
        std::sort(unheld.begin(), unheld.end());
        SearchRequest rest;
        rest.numbers = 16;
        rest.pickSize = pickSize;
        rest.guarantee = 3;
        rest.seed = seed;
        rest.stepBudget = steps;
        rest.needed = [&unheld](TicketMask s) {
            return std::binary_search(unheld.begin(), unheld.end(), s);
        };
        for (TicketMask ticket : FindWheel(rest).tickets)
            tickets.push_back(ticket << before);
    }
    return tickets;
}

SearchResult FindPackedWheel(const SearchRequest& request) {
    SearchResult result;
    const int v = request.numbers;
    const int k = request.pickSize;
    if (request.guarantee != 3 || request.drawn != 4 || k < 5 || k > 7) return result;
    const std::uint64_t partSteps = request.stepBudget / 8;
    // Each part by the sizes of its group before and its group; a group of 16 takes its
    // part from the packing.
    std::map<std::pair<int, int>, std::vector<TicketMask>> parts;
    auto part = [&](int before, int group) -> const std::vector<TicketMask>& {
        std::vector<TicketMask>& known = parts[{before, group}];
        if (known.empty())
            known =
                group == 16
                    ? PackedPart(before, k, request.seed + 1, partSteps)
                    : TwoGroupPart(before, group, k,
                                   request.seed + static_cast<std::uint64_t>(before * 64 + group),
                                   partSteps);
        return known;
    };
    std::vector<TicketMask> best;
    // The group before the 16 up to 7 sets (21 numbers in Pick 7), tried after the others.
    const int most = std::max(16, 7 * (k - 4));
    for (int n = 0; n <= most - 3; ++n) {
        const int f = n <= 13 ? 16 - n : n + 3;
        const int x = v - 16 - f;
        // Two groups must fill a ticket, and the one after the 16 is no larger.
        if (x < 3 || x > 16 || x + f < k) continue;
        // The groups in order: 16 at 0, x after it, f last (the group before the 16).
        const int sizes[3] = {16, x, f};
        const int starts[3] = {0, 16, 16 + x};
        std::vector<TicketMask> wheel;
        for (int i = 0; i < 3; ++i) {
            const int g = (i + 2) % 3;  // the group before
            std::vector<int> places(sizes[g] + sizes[i]);
            for (int p = 0; p < sizes[g]; ++p)
                places[p] = starts[g] + p;
            for (int p = 0; p < sizes[i]; ++p)
                places[sizes[g] + p] = starts[i] + p;
            for (TicketMask ticket : part(sizes[g], sizes[i]))
                wheel.push_back(MoveNumbers(places, ticket));
        }
        std::sort(wheel.begin(), wheel.end());
        wheel.erase(std::unique(wheel.begin(), wheel.end()), wheel.end());
        if (best.empty() || wheel.size() < best.size()) best = wheel;
    }
    if (best.empty()) return result;
    return SearchWholeWheel(request, best);
}

}  // namespace wheelgen
