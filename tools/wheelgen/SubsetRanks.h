#pragma once
// The searches that count, for every t-set or draw, how many tickets reach it keep those counts
// in one array indexed by the set's colex rank.
#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoveringSearch.h"

namespace wheelgen {

// Colex ranks of the r-sets of at most 50 numbers; refuses more than `most` of them.
class SubsetRanks {
public:
    SubsetRanks(int numbers, int size, long long most, const std::string& tooMany) {
        if (numbers < 0 || numbers > 50 || size < 0 || size > numbers)
            throw std::invalid_argument(tooMany);
        for (int n = 0; n <= numbers; ++n) {
            binom_[n][0] = 1;
            for (int r = 1; r <= n; ++r)
                binom_[n][r] = binom_[n - 1][r - 1] + binom_[n - 1][r];
        }
        if (binom_[numbers][size] > most) throw std::invalid_argument(tooMany);
        count_ = static_cast<int>(binom_[numbers][size]);
    }
    int Count() const { return count_; }
    int Of(TicketMask set) const {
        long long rank = 0;
        for (int i = 1; set != 0; ++i, set &= set - 1)
            rank += binom_[std::countr_zero(set)][i];
        return static_cast<int>(rank);
    }

private:
    long long binom_[51][51] = {};
    int count_ = 0;
};

// The r-subsets of n positions, as bit sets of positions.
inline std::vector<TicketMask> Subsets(int n, int r) {
    std::vector<TicketMask> all;
    for (TicketMask set = 0; set < (TicketMask{1} << n); ++set)
        if (std::popcount(set) == r) all.push_back(set);
    return all;
}

// Calls f with the rank of `base` joined to each chosen subset of the set's numbers.
template <class F>
void SpreadRanks(const SubsetRanks& ranks, TicketMask set, const std::vector<TicketMask>& choices,
                 TicketMask base, F&& f) {
    int points[64];
    int n = 0;
    for (; set != 0; set &= set - 1)
        points[n++] = std::countr_zero(set);
    for (TicketMask choice : choices) {
        TicketMask joined = base;
        for (; choice != 0; choice &= choice - 1)
            joined |= TicketMask{1} << points[std::countr_zero(choice)];
        f(ranks.Of(joined));
    }
}

// Calls f with every r-element subset of the bits of `from`, as a bit set.
template <class F>
void ForEachSubset(TicketMask from, int r, F&& f) {
    int points[64];
    int n = 0;
    for (TicketMask rest = from; rest != 0; rest &= rest - 1)
        points[n++] = std::countr_zero(rest);
    if (r > n) return;
    if (r == 0) {
        f(TicketMask{0});
        return;
    }
    int pick[64];
    for (int i = 0; i < r; ++i)
        pick[i] = i;
    while (true) {
        TicketMask set = 0;
        for (int i = 0; i < r; ++i)
            set |= TicketMask{1} << points[pick[i]];
        f(set);
        int i = r - 1;
        while (i >= 0 && pick[i] == n - r + i)
            --i;
        if (i < 0) return;
        ++pick[i];
        for (int j = i + 1; j < r; ++j)
            pick[j] = pick[j - 1] + 1;
    }
}

}  // namespace wheelgen
