/*
 * Builds permutation groups on the numbers 0 .. numbers - 1 by letting the 60 even permutations of
 * five letters act on blocks of them. The group is closed from two generators; for each listed
 * subgroup the cosets are numbered, and each generator becomes a permutation of those numbers. A
 * recursive fill then sets such blocks side by side, shifting each by the numbers already used.
 * Both generators must go through the same blocks in the same order, since together they describe
 * one action.
 */
#include "IcosahedralGroups.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace wheelgen {
namespace {

using Permutation = std::vector<int>;

// p after q.
Permutation After(const Permutation& p, const Permutation& q) {
    Permutation r(q.size());
    for (std::size_t i = 0; i < q.size(); ++i)
        r[i] = p[q[i]];
    return r;
}

// Later cycles overwrite images rather than compose, so the cycles of one call must share no
// letter. No cycles give the identity.
Permutation Cycles(std::initializer_list<std::initializer_list<int>> cycles) {
    Permutation p{0, 1, 2, 3, 4};
    for (const auto& cycle : cycles) {
        const std::vector<int> c(cycle);
        for (std::size_t i = 0; i < c.size(); ++i)
            p[c[i]] = c[(i + 1) % c.size()];
    }
    return p;
}

// Closure by layers: only elements new in the last round are multiplied again. Inverses need no
// generators of their own, since in a finite group they are powers.
std::set<Permutation> Generated(const std::vector<Permutation>& generators) {
    std::set<Permutation> group{Cycles({})};
    std::vector<Permutation> fresh{Cycles({})};
    while (!fresh.empty()) {
        std::vector<Permutation> next;
        for (const Permutation& g : fresh)
            for (const Permutation& s : generators)
                if (const Permutation h = After(s, g); group.insert(h).second) next.push_back(h);
        fresh = next;
    }
    return group;
}

// The two generators of the group: a 5-cycle and a 3-cycle.
const Permutation kFive = Cycles({{0, 1, 2, 3, 4}});
const Permutation kThree = Cycles({{0, 1, 2}});

// `subgroup` holds generators only; CosetAction closes them into the full subgroup.
struct Part {
    const char* name;
    std::vector<Permutation> subgroup;
};

// The subgroups whose cosets make the parts, by number of cosets, largest first.
const std::vector<Part>& Parts() {
    static const std::vector<Part> parts = {
        {"rotation of order 3", {Cycles({{0, 1, 2}})}},
        {"four-group", {Cycles({{0, 1}, {2, 3}}), Cycles({{0, 2}, {1, 3}})}},
        {"rotation of order 5", {Cycles({{0, 1, 2, 3, 4}})}},
        {"triangle", {Cycles({{0, 1, 2}}), Cycles({{0, 1}, {3, 4}})}},
        {"pentagon", {Cycles({{0, 1, 2, 3, 4}}), Cycles({{1, 4}, {2, 3}})}},
        {"tetrahedron", {Cycles({{0, 1}, {2, 3}}), Cycles({{0, 1, 2}})}},
    };
    return parts;
}

// How each generator moves the cosets gH of the subgroup, numbered in the order of the
// group's elements; with `twisted`, the generator acts after relabelling by (0 1).
std::vector<Permutation> CosetAction(const std::vector<Permutation>& subgroup, bool twisted) {
    const std::vector<Permutation> elements = IcosahedralElements();
    const std::set<Permutation> h = Generated(subgroup);
    std::map<std::set<Permutation>, int> number;
    std::vector<std::set<Permutation>> cosets;
    // Each coset turns up once per element of h, and only the first meeting gives it a number:
    // with 3 elements in h, 60 / 3 = 20 cosets.
    for (const Permutation& g : elements) {
        std::set<Permutation> coset;
        for (const Permutation& x : h)
            coset.insert(After(g, x));
        if (number.emplace(coset, static_cast<int>(cosets.size())).second) cosets.push_back(coset);
    }
    const Permutation swap = Cycles({{0, 1}});
    std::vector<Permutation> images;
    for (Permutation s : {kFive, kThree}) {
        // The swap is its own inverse, so this is a conjugation: 0 -> 1 -> 2 -> 0 becomes 0 -> 2
        // -> 1 -> 0. The result is still even, so the moved cosets below are all in `number`.
        if (twisted) s = After(After(swap, s), swap);
        Permutation image;
        for (const std::set<Permutation>& coset : cosets) {
            std::set<Permutation> moved;
            for (const Permutation& g : coset)
                moved.insert(After(s, g));
            image.push_back(number.at(moved));
        }
        images.push_back(image);
    }
    return images;
}

}  // namespace

std::vector<std::vector<int>> IcosahedralElements() {
    const std::set<Permutation> group = Generated({kFive, kThree});
    return {group.begin(), group.end()};
}

std::vector<Group> IcosahedralGroups(int numbers, int mostFixed) {
    std::vector<std::vector<Permutation>> actions[2];
    std::vector<int> sizes;
    for (const Part& part : Parts()) {
        actions[0].push_back(CosetAction(part.subgroup, false));
        actions[1].push_back(CosetAction(part.subgroup, true));
        sizes.push_back(static_cast<int>(actions[0].back()[0].size()));
    }
    std::vector<Group> groups;
    std::vector<int> chosen;  // indices into Parts(), never increasing
    std::function<void(std::size_t, int)> fill = [&](std::size_t from, int left) {
        // Recorded before going deeper, so a filling and its extensions both count: 12 numbers
        // with at most 2 fixed give 12, 10, 6 + 6, 6 + 5 and 5 + 5.
        if (!chosen.empty() && left <= mostFixed) {
            Group group;
            group.order = 60;
            Permutation five, three;
            for (std::size_t i = 0; i < chosen.size(); ++i) {
                // True for the second copy in a run of equal parts only; a third is plain again.
                const bool twisted =
                    i > 0 && chosen[i - 1] == chosen[i] && (i < 2 || chosen[i - 2] != chosen[i]);
                const std::vector<Permutation>& action = actions[twisted][chosen[i]];
                const int offset = static_cast<int>(five.size());
                for (int x : action[0])
                    five.push_back(offset + x);
                for (int x : action[1])
                    three.push_back(offset + x);
                group.name += std::string(group.name.empty() ? "" : " + ") +
                              std::to_string(action[0].size()) + " as the cosets of a " +
                              Parts()[chosen[i]].name + (twisted ? " (relabelled)" : "");
            }
            for (int x = static_cast<int>(five.size()); x < numbers; ++x) {
                five.push_back(x);
                three.push_back(x);
            }
            group.name = "icosahedral: " + group.name + ", " + std::to_string(left) + " fixed";
            group.generators = {five, three};
            groups.push_back(group);
        }
        for (std::size_t p = from; p < sizes.size(); ++p)
            if (sizes[p] <= left) {
                chosen.push_back(static_cast<int>(p));
                // Passing p, not p + 1, lets a part repeat, while earlier parts stay barred, so no
                // combination comes up twice in another order.
                fill(p, left - sizes[p]);
                chosen.pop_back();
            }
    };
    fill(0, numbers);
    return groups;
}

}  // namespace wheelgen
