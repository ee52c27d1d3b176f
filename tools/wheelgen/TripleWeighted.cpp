/*
 * Shrinks wheels that must hold 3 of any 4 drawn numbers, and builds such wheels from three groups
 * of numbers. Search keeps the current wheel beside tables by draw, by triple and by ticket, all
 * indexed by colex rank; Add, Remove and Weigh keep those tables in step, and Weakest and
 * Strongest choose the next swap from them. ShrinkThreeIfFour fills its start until no draw is
 * open, then alternates between dropping a ticket and swapping. FindWeightedGroupsWheel joins
 * parts from WeightedTwoGroupPart around three groups and hands the smallest join to
 * ShrinkThreeIfFour.
 */
#include "TripleWeighted.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "GroupedSearch.h"
#include "SubsetRanks.h"
#include "WeightedCover.h"

namespace wheelgen {
namespace {

constexpr std::uint64_t kLargestTicketCount = 20'000'000;
constexpr int kLargestNumbers = 50;
// Steps and events are held in 32 bits.
constexpr std::uint64_t kLargestSteps = 1'500'000'000;

// Binomial coefficients for sets of at most 7 numbers below 50, and the ranks built from them. The
// column count limits every set passed to Rank to 7 numbers.
class Binomials {
public:
    Binomials() {
        for (int n = 0; n <= kLargestNumbers; ++n) {
            table_[n][0] = 1;
            for (int r = 1; r <= 7 && r <= n; ++r)
                table_[n][r] = table_[n - 1][r - 1] + (r <= n - 1 ? table_[n - 1][r] : 0);
        }
    }
    std::uint64_t operator()(int n, int r) const { return r > n ? 0 : table_[n][r]; }
    // The colex rank of a set among the sets of its size.
    std::uint32_t Rank(TicketMask set) const {
        std::uint64_t rank = 0;
        // Adds C(position, i) for the i-th lowest number. For the set 0, 2, 3 that is C(0,1) +
        // C(2,2) + C(3,3) = 0 + 1 + 1 = 2, the third triple after 0 1 2 and 0 1 3.
        for (int i = 1; set != 0; ++i, set &= set - 1)
            rank += table_[std::countr_zero(set)][i];
        return static_cast<std::uint32_t>(rank);
    }

private:
    // The zeros matter: entries with r above n are left at 0, and Rank reads them, as in C(0,1)
    // for a set holding number 0.
    std::uint64_t table_[kLargestNumbers + 1][8] = {};
};

// Between calls, a draw is in open_ exactly when reached_ is 0, each triple's weight is the sum
// over the open draws holding it, and loss_ is right for every ticket in the wheel. A change to
// one of these tables has to be carried into the others.
class Search {
public:
    Search(int numbers, int pickSize, std::uint64_t seed)
        : k_(pickSize),
          every_((TicketMask{1} << numbers) - 1),
          rng_(seed),
          weight_(binom_(numbers, 4), 1),
          reached_(weight_.size(), 0),
          reachedXor_(weight_.size(), 0),
          place_(weight_.size(), 0),
          drawTriples_(weight_.size()),
          drawMask_(weight_.size()),
          tripleWeight_(binom_(numbers, 3), 0),
          tripleChanged_(tripleWeight_.size(), 0),
          in_(binom_(numbers, pickSize), 0),
          stamp_(in_.size(), 0),
          removedAt_(in_.size(), 0),
          loss_(in_.size(), 0) {
        // The tables are filled by rank, so the order in which the subsets arrive does not matter.
        ForEachSubset(every_, 4, [&](TicketMask draw) {
            const std::uint32_t e = binom_.Rank(draw);
            drawMask_[e] = draw;
            int i = 0;
            ForEachSubset(draw, 3,
                          [&](TicketMask triple) { drawTriples_[e][i++] = binom_.Rank(triple); });
        });
        // With an empty wheel every draw is open at weight 1, so each triple starts at numbers -
        // 3, one for each fourth number: 46 on 49 numbers.
        for (std::uint32_t e = 0; e < weight_.size(); ++e) {
            Open(e);
            for (const std::uint32_t triple : drawTriples_[e])
                tripleWeight_[triple] += weight_[e];
        }
    }

    bool In(TicketMask ticket) const { return in_[binom_.Rank(ticket)] != 0; }
    bool Whole() const { return open_.empty(); }
    const std::vector<TicketMask>& Chosen() const { return chosen_; }

    // The ticket must not be in the wheel already, or its draws would be counted twice and its
    // bits would cancel in the xor. A ticket from Strongest meets this, as it reaches a draw that
    // no ticket in the wheel reaches.
    void Add(TicketMask ticket, std::uint32_t step) {
        ++event_;
        const std::uint32_t s = binom_.Rank(ticket);
        in_[s] = 1;
        stamp_[s] = step;
        loss_[s] = 0;
        chosen_.push_back(ticket);
        ForEachReached(ticket, [&](std::uint32_t e) {
            // Only the counts 0 and 1 before the change matter. From 0 the draw closes and the new
            // ticket alone answers for it; from 1 the ticket that held it alone no longer does, so
            // its loss falls. From 2 up, no loss changes.
            const int before = reached_[e]++;
            reachedXor_[e] ^= ticket;
            if (before == 0) {
                Close(e);
                for (const std::uint32_t triple : drawTriples_[e]) {
                    tripleWeight_[triple] -= weight_[e];
                    tripleChanged_[triple] = event_;
                }
                loss_[s] += weight_[e];
            } else if (before == 1) {
                // The xor now holds two tickets, so taking out the new one leaves the earlier one.
                loss_[binom_.Rank(reachedXor_[e] ^ ticket)] -= weight_[e];
            }
        });
    }

    // The ticket must be in the wheel, since the position found is erased unchecked. This mirrors
    // Add: draws left with no ticket open again, and a draw left with one ticket adds its weight
    // to that ticket's loss.
    void Remove(TicketMask ticket, std::uint32_t step) {
        ++event_;
        const std::uint32_t s = binom_.Rank(ticket);
        in_[s] = 0;
        stamp_[s] = step;
        chosen_.erase(std::find(chosen_.begin(), chosen_.end(), ticket));
        ForEachReached(ticket, [&](std::uint32_t e) {
            const int after = --reached_[e];
            reachedXor_[e] ^= ticket;
            if (after == 0) {
                Open(e);
                for (const std::uint32_t triple : drawTriples_[e]) {
                    tripleWeight_[triple] += weight_[e];
                    tripleChanged_[triple] = event_;
                }
            } else if (after == 1) {
                loss_[binom_.Rank(reachedXor_[e])] += weight_[e];
            }
        });
        loss_[s] = 0;
        // Takes the same event number as the triples this removal has just changed, so the removal
        // alone does not let the ticket back in; Strongest asks for a later event.
        removedAt_[s] = event_;
    }

    // The ticket in the wheel whose draws the others reach best, the longest unchanged of
    // those; never `keep` while another is there.
    TicketMask Weakest(TicketMask keep) const {
        TicketMask best = 0;
        long long bestLoss = 0;
        std::uint32_t bestStamp = 0;
        for (const TicketMask ticket : chosen_) {
            // A lone ticket is given back even if it is `keep`, so a wheel that is not empty
            // always yields one. An empty wheel yields 0, and passing 0 as `keep` spares nothing,
            // since no ticket is the empty set.
            if (ticket == keep && chosen_.size() > 1) continue;
            const std::uint32_t s = binom_.Rank(ticket);
            if (best == 0 || loss_[s] < bestLoss ||
                (loss_[s] == bestLoss && stamp_[s] < bestStamp)) {
                best = ticket;
                bestLoss = loss_[s];
                bestStamp = stamp_[s];
            }
        }
        return best;
    }

    // Among the tickets reaching an open draw picked at random, one that may come back and
    // wins the most, the longest unchanged of those.
    TicketMask Strongest() {
        // Needs at least one open draw, or the remainder would divide by zero; callers check Whole
        // first.
        const std::uint32_t e = open_[rng_() % open_.size()];
        const TicketMask draw = drawMask_[e];
        const TicketMask outside = every_ & ~draw;
        TicketMask best = 0;
        bool bestAllowed = false;
        long long bestScore = 0;
        std::uint32_t bestStamp = 0;
        auto consider = [&](TicketMask ticket) {
            const std::uint32_t s = binom_.Rank(ticket);
            long long score = 0;
            std::uint32_t changed = 0;
            // Sums the ticket's triples rather than walking its draws: for Pick 6, 20 triples and
            // 15 inner draws instead of 875 draws. A draw sharing exactly 3 numbers with the
            // ticket holds one of its triples and is counted once.
            ForEachSubset(ticket, 3, [&](TicketMask triple) {
                const std::uint32_t t = binom_.Rank(triple);
                score += tripleWeight_[t];
                changed = std::max(changed, tripleChanged_[t]);
            });
            // An open draw inside the ticket was counted once for each of its 4 triples.
            ForEachSubset(ticket, 4, [&](TicketMask inside) {
                const std::uint32_t d = binom_.Rank(inside);
                // An inner open draw of weight 5 came in as 4 * 5 = 20, and taking off 15 leaves
                // its true 5. Closed draws added nothing to the triples, so they are skipped.
                if (reached_[d] == 0) score -= 3 * weight_[d];
            });
            // Events count from 1, so 0 means never taken out. Any draw the ticket reaches shares
            // a triple with it, so the latest change among its triples shows whether one of its
            // draws opened or closed since.
            const bool allowed = removedAt_[s] == 0 || changed > removedAt_[s];
            // A barred ticket is kept only until an allowed one turns up, so there is an answer
            // even when all candidates are barred.
            if (best == 0 || (allowed && !bestAllowed) ||
                (allowed == bestAllowed &&
                 (score > bestScore || (score == bestScore && stamp_[s] < bestStamp)))) {
                best = ticket;
                bestAllowed = allowed;
                bestScore = score;
                bestStamp = stamp_[s];
            }
        };
        // Tickets holding the whole draw come first, then those holding exactly 3 of it. As
        // `outside` leaves out the draw's fourth number, no ticket is tried twice. For 6 of 49
        // that is 990 + 4 * 14190 = 57750 candidates.
        ForEachSubset(outside, k_ - 4, [&](TicketMask more) { consider(draw | more); });
        ForEachSubset(draw, 3, [&](TicketMask triple) {
            ForEachSubset(outside, k_ - 3, [&](TicketMask more) { consider(triple | more); });
        });
        return best;
    }

    // Every open draw weighs one more, and so do its triples.
    void Weigh() {
        // Closed draws keep their weight, which is why loss_ needs no update here. tripleChanged_
        // is left alone too, so growing weights do not let a barred ticket back in.
        for (const std::uint32_t e : open_) {
            ++weight_[e];
            for (const std::uint32_t triple : drawTriples_[e])
                ++tripleWeight_[triple];
        }
    }

private:
    // Calls f with every draw of 4 the ticket reaches: those inside it, and each of its
    // triples with one number off it.
    template <class F>
    void ForEachReached(TicketMask ticket, F&& f) const {
        ForEachSubset(ticket, 4, [&](TicketMask inside) { f(binom_.Rank(inside)); });
        // Each reached draw must come up once, because Add and Remove count every call. It does: a
        // draw with one number off the ticket fixes its triple. For 6 of 49 there are 15 + 20 * 43
        // = 875.
        const TicketMask off = every_ & ~ticket;
        ForEachSubset(ticket, 3, [&](TicketMask triple) {
            for (TicketMask rest = off; rest != 0; rest &= rest - 1)
                f(binom_.Rank(triple | (rest & -rest)));
        });
    }

    void Open(std::uint32_t e) {
        place_[e] = static_cast<std::uint32_t>(open_.size());
        open_.push_back(e);
    }
    // Moves the last open draw into the gap, so closing takes constant time. With open_ = 4, 9, 7,
    // closing 4 leaves 7, 9 and sets the place of 7 to 0. The draw must be open, as place_ is
    // stale for closed ones.
    void Close(std::uint32_t e) {
        const std::uint32_t last = open_.back();
        open_[place_[e]] = last;
        place_[last] = place_[e];
        open_.pop_back();
    }

    // Declared first because members are initialised in this order, and the sizes of the tables
    // below are computed with it.
    const Binomials binom_;
    const int k_;
    const TicketMask every_;
    std::mt19937_64 rng_;
    // By draw of 4.
    std::vector<long long> weight_;
    std::vector<int> reached_;
    // The tickets reaching the draw, xor-ed: the one ticket, where only one does.
    std::vector<TicketMask> reachedXor_;
    std::vector<std::uint32_t> place_;
    std::vector<std::uint32_t> open_;
    std::vector<std::array<std::uint32_t, 4>> drawTriples_;
    std::vector<TicketMask> drawMask_;
    // By triple: the weight of the open draws around it, and the last event that opened or
    // closed one of them.
    std::vector<long long> tripleWeight_;
    std::vector<std::uint32_t> tripleChanged_;
    // By ticket.
    std::vector<char> in_;
    // The step at which the ticket last went in or out, 0 while it has not moved since the start;
    // ties go to the lowest.
    std::vector<std::uint32_t> stamp_;
    std::vector<std::uint32_t> removedAt_;
    // For a ticket in the wheel, the weight of the draws no other ticket reaches.
    std::vector<long long> loss_;
    std::vector<TicketMask> chosen_;
    // Rises once for each Add or Remove, so at most twice a step: 1,500,000,000 steps make
    // 3,000,000,000 events, below the 32-bit limit of 4,294,967,295 with room for the fill.
    std::uint32_t event_ = 0;
};

}  // namespace

bool TripleWeightedFits(int numbers, int pickSize) {
    // The ranges are checked before the table is read, as they are also its bounds. The ticket
    // limit then decides: 6 of 49 gives 13,983,816 and fits, 7 of 49 gives 85,900,584 and does
    // not.
    if (numbers < 5 || numbers > kLargestNumbers || pickSize < 4 || pickSize > 7 ||
        pickSize >= numbers)
        return false;
    return Binomials()(numbers, pickSize) <= kLargestTicketCount;
}

SearchResult ShrinkThreeIfFour(const SearchRequest& request, const std::vector<TicketMask>& start) {
    SearchResult result;
    result.greedySize = static_cast<int>(start.size());
    if (request.guarantee != 3 || request.drawn != 4 ||
        !TripleWeightedFits(request.numbers, request.pickSize))
        return result;
    const TicketMask every = (TicketMask{1} << request.numbers) - 1;
    Search search(request.numbers, request.pickSize, request.seed);
    // Tickets with numbers out of range, of the wrong size or repeated are dropped, which Add
    // relies on.
    for (const TicketMask ticket : start)
        if ((ticket & ~every) == 0 && std::popcount(ticket) == request.pickSize &&
            !search.In(ticket))
            search.Add(ticket, 0);
    // A start that is not a wheel yet is first filled, each time with the ticket that
    // reaches the most open draws, among those reaching one picked at random.
    while (!search.Whole())
        search.Add(search.Strongest(), 0);
    const std::uint64_t steps = std::min(request.stepBudget, kLargestSteps);
    std::vector<TicketMask> best;
    TicketMask added = 0;
    for (std::uint32_t step = 1; step <= steps; ++step) {
        // A whole wheel of 20 is saved and cut to 19; swaps then hold the size at 19 until no draw
        // is open, and that wheel is saved in turn. Dropping a ticket uses up a step like a swap
        // does.
        if (search.Whole()) {
            if (best.empty() || search.Chosen().size() < best.size()) best = search.Chosen();
            // The floor of 1 ends the search at a single ticket, so the wheel is not emptied and
            // Weakest always has a ticket to give.
            if (static_cast<int>(best.size()) <= std::max(request.target, 1)) break;
            search.Remove(search.Weakest(0), step);
            continue;
        }
        // The order counts. Removing first lets Strongest see the draws just opened, and weighing
        // last raises only the draws the new ticket still left open. Sparing the ticket added last
        // keeps a step from undoing the one before.
        search.Remove(search.Weakest(added), step);
        added = search.Strongest();
        search.Add(added, step);
        search.Weigh();
    }
    // The last swap may have closed the last open draw after the check at the top of the loop;
    // with no steps at all, this saves the filled start.
    if (search.Whole() && (best.empty() || search.Chosen().size() < best.size()))
        best = search.Chosen();
    std::sort(best.begin(), best.end());
    result.tickets = best;
    result.stepsUsed = steps;
    return result;
}

std::vector<TicketMask> WeightedTwoGroupPart(int before, int group, int pickSize,
                                             std::uint64_t seed, std::uint64_t partSteps,
                                             std::uint64_t weightedSteps) {
    std::vector<TicketMask> part = TwoGroupPart(before, group, pickSize, seed, partSteps);
    const int numbers = before + group;
    const Binomials binom;
    // Every ticket's draws are listed here, so the limit is an eighth of the other one, 2,500,000
    // tickets. The test on numbers must come before the table lookup, and pickSize must be at most
    // 7.
    if (weightedSteps == 0 || numbers > kLargestNumbers ||
        binom(numbers, pickSize) > kLargestTicketCount / 8)
        return part;
    const TicketMask every = (TicketMask{1} << numbers) - 1;
    // With 3 numbers before and a group of 4, `every` is 0x7f and the group is 0x78.
    const TicketMask inGroup = every & ~((TicketMask{1} << before) - 1);
    // The triples to hold, numbered; the others have none.
    std::vector<std::uint32_t> drawOf(binom(numbers, 3), ~std::uint32_t{0});
    std::uint32_t draws = 0;
    ForEachSubset(every, 3, [&](TicketMask triple) {
        if (std::popcount(triple & inGroup) >= 2) drawOf[binom.Rank(triple)] = draws++;
    });
    std::vector<TicketMask> tickets;
    ForEachSubset(every, pickSize, [&](TicketMask ticket) {
        bool holds = false;
        ForEachSubset(ticket, 3, [&](TicketMask triple) {
            holds = holds || drawOf[binom.Rank(triple)] != ~std::uint32_t{0};
        });
        // Tickets with fewer than 2 numbers of the group hold none of the wanted triples and are
        // left out.
        if (holds) tickets.push_back(ticket);
    });
    // Sorted before the indices are given out, since the lists below refer to tickets by position
    // and the lookup of the part needs increasing order.
    std::sort(tickets.begin(), tickets.end());
    CoverProblem problem;
    problem.tickets = tickets;
    problem.reachedBy.resize(draws);
    for (std::uint32_t s = 0; s < tickets.size(); ++s) {
        std::vector<std::uint32_t>& reaches = problem.reaches.emplace_back();
        ForEachSubset(tickets[s], 3, [&](TicketMask triple) {
            const std::uint32_t e = drawOf[binom.Rank(triple)];
            if (e == ~std::uint32_t{0}) return;
            reaches.push_back(e);
            problem.reachedBy[e].push_back(s);
        });
    }
    std::vector<std::uint32_t> start;
    for (const TicketMask ticket : part) {
        const auto at = std::lower_bound(tickets.begin(), tickets.end(), ticket);
        if (at != tickets.end() && *at == ticket)
            start.push_back(static_cast<std::uint32_t>(at - tickets.begin()));
    }
    // A target of 0 does not end the search early, short of a wheel of one ticket. The changed
    // seed sets its random choices apart from those started from the plain seed.
    const std::vector<std::uint32_t> found =
        WeightedCover(problem, start, 0, weightedSteps, seed ^ 0x243f6a8885a308d3ULL);
    if (found.empty() || found.size() >= part.size()) return part;
    std::vector<TicketMask> shrunk;
    for (const std::uint32_t s : found)
        shrunk.push_back(tickets[s]);
    return shrunk;
}

SearchResult FindWeightedGroupsWheel(const SearchRequest& request, std::uint64_t partSteps,
                                     std::uint64_t weightedSteps, int spread, int seeds) {
    SearchResult result;
    const int v = request.numbers;
    const int k = request.pickSize;
    if (request.guarantee != 3 || request.drawn != 4 || !TripleWeightedFits(v, k)) return result;
    // Each split once: its rotations are the same wheel, its mirror image is not. Each group
    // and the one before it must fill a ticket.
    std::set<std::tuple<int, int, int>> splits;
    for (int a = 3; a <= v; ++a)
        for (int b = 3; a + b + 3 <= v; ++b) {
            const int c = v - a - b;
            // The sums keep out any pair of neighbouring groups too small to fill a ticket.
            if (std::max({a, b, c}) - std::min({a, b, c}) > spread || a + b < k || b + c < k ||
                c + a < k)
                continue;
            // The largest rotation stands for all three: 5 4 6, 4 6 5 and 6 5 4 all become 6 5 4,
            // while the mirror image 6 4 5 stays a split of its own.
            splits.insert(
                std::max({std::tuple{a, b, c}, std::tuple{b, c, a}, std::tuple{c, a, b}}));
        }
    std::map<std::pair<int, int>, std::vector<TicketMask>> parts;  // by before, group
    // Parts are keyed by sizes alone, so splits with the same neighbouring sizes share one search.
    for (const auto& [a, b, c] : splits)
        for (const auto& key : {std::pair{c, a}, std::pair{a, b}, std::pair{b, c}})
            parts[key];
    // Each part from a few seeds, the smallest kept: the parts differ more by seed than by
    // the length of the search.
    for (auto& [key, part] : parts)
        for (int seedIndex = 0; seedIndex < std::max(1, seeds); ++seedIndex) {
            // Group sizes are below 64, so first * 64 + second differs for each pair.
            const std::vector<TicketMask> tried = WeightedTwoGroupPart(
                key.first, key.second, k,
                request.seed + static_cast<std::uint64_t>(key.first * 64 + key.second) +
                    0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(seedIndex),
                partSteps, weightedSteps);
            if (part.empty() || tried.size() < part.size()) part = tried;
        }
    std::vector<TicketMask> best;
    for (const auto& [a, b, c] : splits) {
        const int sizes[3] = {a, b, c};
        const int starts[3] = {0, a, a + b};
        std::vector<TicketMask> wheel;
        // Three parts suffice because any 4 numbers hold a triple with 2 in one group and the
        // third in that group or the one before. When they split 2 and 2, one of the two groups
        // comes before the other round the circle; when they split 2, 1, 1, the group before the
        // pair holds a number.
        for (int i = 0; i < 3; ++i) {
            const int f = (i + 2) % 3;  // the group before
            // Sends the part's positions to the wheel's numbers. With sizes 5, 4, 4 and i = 0, the
            // group before is the third: positions 0 to 3 become 9 to 12, and 4 to 8 become 0 to
            // 4.
            std::vector<int> places(sizes[f] + sizes[i]);
            for (int p = 0; p < sizes[f]; ++p)
                places[p] = starts[f] + p;
            for (int p = 0; p < sizes[i]; ++p)
                places[sizes[f] + p] = starts[i] + p;
            for (const TicketMask ticket : parts[{sizes[f], sizes[i]}])
                wheel.push_back(MoveNumbers(places, ticket));
        }
        // A ticket lying inside one group can come from two parts, so repeats are removed before
        // sizes are compared; unique needs them side by side.
        std::sort(wheel.begin(), wheel.end());
        wheel.erase(std::unique(wheel.begin(), wheel.end()), wheel.end());
        if (best.empty() || wheel.size() < best.size()) best = wheel;
    }
    if (best.empty()) return result;
    result = ShrinkThreeIfFour(request, best);
    if (result.tickets.empty()) result.tickets = best;
    result.greedySize = static_cast<int>(best.size());
    return result;
}

}  // namespace wheelgen
