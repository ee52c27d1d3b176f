// What the tests of the wheel searches share: requests, starts, a wheel read back as the
// program would read it, and the closure of a group of permutations of the numbers.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <vector>

#include "wheelcheck/WheelCheck.h"
#include "wheelgen/CoveringSearch.h"
#include "wheelgen/WheelFiles.h"

namespace wheelfixture {

// A covering request ("t if t"); lottery requests set drawn after.
inline wheelgen::SearchRequest Request(int v, int k, int t, int target, std::uint64_t steps,
                                       std::uint64_t seed) {
    wheelgen::SearchRequest request;
    request.numbers = v;
    request.pickSize = k;
    request.guarantee = t;
    request.target = target;
    request.seed = seed;
    request.stepBudget = steps;
    return request;
}

// A "t if t+1" request.
inline wheelgen::SearchRequest LotteryRequest(int v, int k, int t, int target, std::uint64_t steps,
                                              std::uint64_t seed) {
    wheelgen::SearchRequest request = Request(v, k, t, target, steps, seed);
    request.drawn = t + 1;
    return request;
}

// Every k-set of the v numbers: a wheel far above any good one.
inline std::vector<wheelgen::TicketMask> EveryTicket(int v, int k) {
    std::vector<wheelgen::TicketMask> all;
    for (wheelgen::TicketMask set = 0; set < (wheelgen::TicketMask{1} << v); ++set)
        if (std::popcount(set) == k) all.push_back(set);
    return all;
}

// The wheel through its pattern file, so a fault in writing it shows too.
inline std::vector<std::vector<int>> ReadBack(const std::vector<wheelgen::TicketMask>& tickets,
                                              int k) {
    return wheelcheck::ParsePattern(wheelgen::PatternText(tickets),
                                    static_cast<int>(tickets.size()), k);
}

// Whole "t if m": each ticket sound and every m-set met in t, read back from the pattern file.
inline bool Meets(const std::vector<wheelgen::TicketMask>& wheel, int v, int k, int t, int m) {
    const std::vector<std::vector<int>> tickets = ReadBack(wheel, k);
    return !tickets.empty() && wheelcheck::TicketFault(tickets, v, k).empty() &&
           wheelcheck::MeetsEvery(tickets, v, m, t);
}

inline void ExpectCovering(const std::vector<wheelgen::TicketMask>& wheel, int v, int k, int t) {
    const std::vector<std::vector<int>> tickets = ReadBack(wheel, k);
    EXPECT_EQ(wheelcheck::TicketFault(tickets, v, k), "");
    EXPECT_TRUE(wheelcheck::CoversEvery(tickets, v, t));
}

using Permutation = std::vector<int>;

// Every element the generators make, by closing under them.
inline std::set<Permutation> Closure(const std::vector<Permutation>& generators) {
    Permutation identity(generators[0].size());
    for (std::size_t i = 0; i < identity.size(); ++i)
        identity[i] = static_cast<int>(i);
    std::set<Permutation> group{identity};
    std::vector<Permutation> fresh{identity};
    while (!fresh.empty()) {
        std::vector<Permutation> next;
        for (const Permutation& g : fresh)
            for (const Permutation& s : generators) {
                Permutation h(g.size());
                for (std::size_t i = 0; i < g.size(); ++i)
                    h[i] = s[g[i]];
                if (group.insert(h).second) next.push_back(h);
            }
        fresh = next;
    }
    return group;
}

}  // namespace wheelfixture
