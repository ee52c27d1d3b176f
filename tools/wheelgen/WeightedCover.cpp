/*
 * Searches for the cheapest set of tickets that reaches every draw, working on explicit lists of
 * which ticket reaches which draw. BuildCoverProblem makes those lists for single tickets and
 * OrbitCoverProblem for whole orbits priced by their size; WeightedCover then runs Search on
 * either, filling the start and alternating drops with swaps. FindWeightedWheel and
 * FindWeightedOrbitWheel turn the chosen indices back into tickets. FindFourIfFiveWheel chains
 * them: a short plain search, then one for each symmetry group, then the remaining steps from the
 * smallest wheel found.
 */
#include "WeightedCover.h"

#include <algorithm>
#include <bit>
#include <random>

#include "OrbitSolver.h"
#include "SubsetRanks.h"

namespace wheelgen {
namespace {

// More ticket-draw pairs than this are not held: the search would not fit in memory.
constexpr std::size_t kLargestProblem = 24'000'000;

// Colex ranks of the r-sets of the numbers.
class Ranks {
public:
    explicit Ranks(int numbers) {
        for (int n = 0; n <= numbers; ++n) {
            binom_[n][0] = 1;
            for (int r = 1; r <= n; ++r)
                binom_[n][r] = binom_[n - 1][r - 1] + binom_[n - 1][r];
        }
    }
    // Gives 0 when more numbers are asked for than there are, so overlaps that cannot happen add
    // nothing to a count.
    std::uint64_t Count(int n, int r) const { return r > n ? 0 : binom_[n][r]; }
    std::uint64_t Of(TicketMask set) const {
        std::uint64_t rank = 0;
        // The i-th lowest number adds C(number, i). Numbers smaller than i hit table entries left
        // at 0, so the set 0, 1, 2 has rank 0.
        for (int i = 1; set != 0; ++i, set &= set - 1)
            rank += binom_[std::countr_zero(set)][i];
        return rank;
    }

private:
    std::uint64_t binom_[65][65] = {};
};

// The state of the search: which tickets are in, how often each draw is reached, the draws'
// weights, and for each ticket the weight it would win (out) or lose (in).
class Search {
public:
    // The problem is held by reference and must outlive the search. All draws start open at weight
    // 1, so a ticket's first score is simply how many draws it reaches.
    Search(const CoverProblem& problem, std::uint64_t seed)
        : problem_(problem),
          rng_(seed),
          weight_(problem.reachedBy.size(), 1),
          reached_(problem.reachedBy.size(), 0),
          reachedSum_(problem.reachedBy.size(), 0),
          place_(problem.reachedBy.size(), 0),
          score_(problem.tickets.size(), 0),
          in_(problem.tickets.size(), 0),
          stamp_(problem.tickets.size(), 0),
          canAdd_(problem.tickets.size(), 1) {
        for (std::size_t s = 0; s < problem.tickets.size(); ++s)
            score_[s] = static_cast<long long>(problem.reaches[s].size());
        for (std::uint32_t e = 0; e < problem.reachedBy.size(); ++e)
            Open(e);
    }

    // The ticket must be out of the wheel. Its score changes meaning here, from the weight it
    // would win to minus the weight only it holds, so the old value is replaced at the end rather
    // than adjusted.
    void Add(std::uint32_t s) {
        in_[s] = 1;
        chosen_.push_back(s);
        long long lose = 0;
        for (const std::uint32_t e : problem_.reaches[s]) {
            const int before = reached_[e]++;
            reachedSum_[e] += s;
            // A draw reached for the first time no longer offers its weight to the other tickets,
            // all of them out of the wheel. It also counts as a change for each of them, so they
            // may come in again.
            if (before == 0) {
                Close(e);
                for (const std::uint32_t other : problem_.reachedBy[e]) {
                    canAdd_[other] = 1;
                    if (other != s) score_[other] -= weight_[e];
                }
                lose += weight_[e];
            } else if (before == 1) {
                // The draw had one ticket and now has two, so the earlier one stops losing it. If
                // ticket 8 held a draw of weight 3 alone and 5 comes in, the sum is 13, 13 - 5
                // gives 8, and its score rises by 3.
                score_[reachedSum_[e] - s] += weight_[e];
            }
        }
        score_[s] = -lose;
    }

    // The reverse of Add, for a ticket in the wheel: draws left open offer their weight to every
    // ticket reaching them, and a draw left with one ticket is charged to that ticket.
    void Remove(std::uint32_t s) {
        in_[s] = 0;
        chosen_.erase(std::find(chosen_.begin(), chosen_.end(), s));
        long long win = 0;
        for (const std::uint32_t e : problem_.reaches[s]) {
            const int after = --reached_[e];
            reachedSum_[e] -= s;
            if (after == 0) {
                Open(e);
                for (const std::uint32_t other : problem_.reachedBy[e]) {
                    canAdd_[other] = 1;
                    if (other != s) score_[other] += weight_[e];
                }
                win += weight_[e];
            } else if (after == 1) {
                score_[reachedSum_[e]] -= weight_[e];
            }
        }
        score_[s] = win;
        // Must follow the loop, which sets the flag for every ticket reaching a reopened draw,
        // this one included. The ticket stays barred until another Add or Remove opens or closes
        // one of its draws.
        canAdd_[s] = 0;
    }

    // The ticket in the wheel that loses the least when taken out, the longest unchanged of
    // those; never `keep`.
    std::uint32_t Weakest(std::uint32_t keep) {
        // All ones stands for no ticket, and is also what an empty wheel returns.
        std::uint32_t best = ~std::uint32_t{0};
        for (const std::uint32_t s : chosen_) {
            if (s == keep && chosen_.size() > 1) continue;
            // Scores in the wheel are 0 or below, so the highest score per cost is the smallest
            // loss. Compare treats a missing `best` as lower, so the first ticket is taken without
            // reading its score.
            const int order = Compare(s, best);
            if (best == ~std::uint32_t{0} || order > 0 || (order == 0 && stamp_[s] < stamp_[best]))
                best = s;
        }
        return best;
    }

    // The ticket that wins the most among those reaching an open draw picked at random.
    std::uint32_t Strongest() {
        // Needs an open draw, and each draw must have at least one ticket reaching it, or there is
        // nothing to return.
        const std::uint32_t e = open_[rng_() % open_.size()];
        std::uint32_t best = ~std::uint32_t{0};
        bool bestAllowed = false;
        for (const std::uint32_t s : problem_.reachedBy[e]) {
            const bool allowed = canAdd_[s] != 0;
            // Barred tickets are ranked only among themselves and give way to any allowed one, so
            // a draw whose tickets are all barred still gets one.
            if (best == ~std::uint32_t{0} || (allowed && !bestAllowed) ||
                (allowed == bestAllowed &&
                 (Compare(s, best) > 0 || (Compare(s, best) == 0 && stamp_[s] < stamp_[best])))) {
                best = s;
                bestAllowed = allowed;
            }
        }
        return best;
    }

    // Every open draw weighs one more, and so does each ticket that would reach it.
    void Weigh() {
        // No ticket in the wheel reaches an open draw, so only scores of tickets outside rise.
        // Tickets in the wheel keep theirs, since the weights of closed draws do not move.
        for (const std::uint32_t e : open_) {
            ++weight_[e];
            for (const std::uint32_t s : problem_.reachedBy[e])
                ++score_[s];
        }
    }

    // Kept apart from Add and Remove, so tickets placed while filling the start stay at 0 and
    // count as the longest unchanged.
    void Stamp(std::uint32_t s, std::uint64_t step) { stamp_[s] = step; }
    bool Whole() const { return open_.empty(); }
    const std::vector<std::uint32_t>& Chosen() const { return chosen_; }
    bool In(std::uint32_t s) const { return in_[s] != 0; }

    // The cost of the tickets in the wheel.
    long long Cost() const {
        long long cost = 0;
        for (const std::uint32_t s : chosen_)
            cost += CostOf(s);
        return cost;
    }

private:
    long long CostOf(std::uint32_t s) const { return problem_.cost.empty() ? 1 : problem_.cost[s]; }
    // The sign of score per cost of a less that of b; b may be none.
    int Compare(std::uint32_t a, std::uint32_t b) const {
        if (b == ~std::uint32_t{0}) return 1;
        // Multiplying crosswise compares the ratios without division, given positive costs. A
        // score of 12 at cost 6 against 5 at cost 2 gives 24 against 30, so the second wins. For
        // losses, -6 at cost 3 against -4 at cost 1 gives -6 against -12, so the first goes out
        // sooner.
        const long long left = score_[a] * CostOf(b);
        const long long right = score_[b] * CostOf(a);
        return left > right ? 1 : left < right ? -1 : 0;
    }

    void Open(std::uint32_t e) {
        place_[e] = static_cast<std::uint32_t>(open_.size());
        open_.push_back(e);
    }
    // Fills the gap with the last open draw, so the order of open_ changes but closing takes
    // constant time. The draw must be open, as its place is read without a check.
    void Close(std::uint32_t e) {
        const std::uint32_t last = open_.back();
        open_[place_[e]] = last;
        place_[last] = place_[e];
        open_.pop_back();
    }

    const CoverProblem& problem_;
    std::mt19937_64 rng_;
    std::vector<long long> weight_;
    std::vector<int> reached_;
    // The sum of the tickets reaching each draw: the one ticket, where only one does.
    std::vector<std::uint64_t> reachedSum_;
    std::vector<std::uint32_t> place_;
    std::vector<std::uint32_t> open_;
    // Outside the wheel, the weight of the open draws the ticket reaches; inside, minus the weight
    // of the draws it alone reaches. Add and Remove switch a ticket from one meaning to the other.
    std::vector<long long> score_;
    std::vector<char> in_;
    std::vector<std::uint64_t> stamp_;
    // 0 from the moment a ticket is taken out until one of its draws opens or closes.
    std::vector<char> canAdd_;
    std::vector<std::uint32_t> chosen_;
};

}  // namespace

// Lists every ticket with the draws it reaches, in both directions. Arguments out of range or a
// problem too large give an empty one, which callers recognise by its lack of tickets.
CoverProblem BuildCoverProblem(const SearchRequest& request) {
    CoverProblem problem;
    const int v = request.numbers;
    const int k = request.pickSize;
    const int t = request.guarantee;
    const int m = request.drawn == 0 ? t : request.drawn;
    if (v > 50 || k > v || t < 1 || t > k || m < t || m > v) return problem;
    const Ranks ranks(v);
    // The draws one ticket reaches, summed by how many numbers they share. For 6 of 20 with 3 of 4
    // to hold, that is 20 * 14 + 15 = 295, and with 38,760 tickets 11,434,200 pairs, which fits.
    std::uint64_t pairs = 0;
    for (int j = t; j <= std::min(k, m); ++j)
        pairs += ranks.Count(k, j) * ranks.Count(v - k, m - j);
    // The first two tests bound the factors before they are multiplied. A ticket cannot reach more
    // draws than exist, so the product stays below 24,000,000 squared, well within 64 bits.
    if (ranks.Count(v, k) > kLargestProblem || ranks.Count(v, m) > kLargestProblem ||
        ranks.Count(v, k) * pairs > kLargestProblem)
        return problem;
    const TicketMask every = (TicketMask{1} << v) - 1;
    // Each needed draw by its rank; the others have none.
    std::vector<std::uint32_t> drawOf(ranks.Count(v, m), ~std::uint32_t{0});
    std::uint32_t draws = 0;
    ForEachSubset(every, m, [&](TicketMask draw) {
        // Without a `needed` test every draw counts. Needed draws are numbered without gaps, so
        // reachedBy has no entries for the others.
        if (!request.needed || request.needed(draw)) drawOf[ranks.Of(draw)] = draws++;
    });
    problem.reachedBy.resize(draws);
    ForEachSubset(every, k, [&](TicketMask ticket) {
        const std::uint32_t s = static_cast<std::uint32_t>(problem.tickets.size());
        problem.tickets.push_back(ticket);
        std::vector<std::uint32_t>& reaches = problem.reaches.emplace_back();
        // Each draw shares one exact count j with the ticket, so taking the counts apart lists
        // every reached draw once. Search relies on that when it counts how often a draw is
        // reached.
        for (int j = t; j <= std::min(k, m); ++j)
            ForEachSubset(ticket, j, [&](TicketMask inside) {
                ForEachSubset(every & ~ticket, m - j, [&](TicketMask outside) {
                    const std::uint32_t e = drawOf[ranks.Of(inside | outside)];
                    if (e == ~std::uint32_t{0}) return;
                    reaches.push_back(e);
                    problem.reachedBy[e].push_back(s);
                });
            });
    });
    // Tickets in increasing order, for looking them up.
    std::vector<std::size_t> order(problem.tickets.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // FindWeightedWheel looks tickets up by binary search, so they must be in increasing order
    // whatever order ForEachSubset gives them in.
    if (!std::is_sorted(problem.tickets.begin(), problem.tickets.end())) {
        CoverProblem sorted;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return problem.tickets[a] < problem.tickets[b];
        });
        // The inverse of `order`, from old index to new. For tickets 9, 3, 5 the order is 1, 2, 0
        // and the new indices are 2, 0, 1.
        std::vector<std::uint32_t> newIndex(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            newIndex[order[i]] = static_cast<std::uint32_t>(i);
        for (std::size_t i = 0; i < order.size(); ++i) {
            sorted.tickets.push_back(problem.tickets[order[i]]);
            sorted.reaches.push_back(std::move(problem.reaches[order[i]]));
        }
        // Draws keep their numbers, so the lists in `reaches` move over unchanged and only the
        // ticket indices in reachedBy are rewritten.
        sorted.reachedBy = std::move(problem.reachedBy);
        for (std::vector<std::uint32_t>& by : sorted.reachedBy) {
            for (std::uint32_t& s : by)
                s = newIndex[s];
            // Strongest keeps the first of tickets equal in score and stamp, so the order of these
            // lists can decide which one it takes.
            std::sort(by.begin(), by.end());
        }
        problem = std::move(sorted);
    }
    return problem;
}

// Indices in `start` may repeat but must be valid for the problem, and a start that leaves draws
// open is completed first. The result holds sorted indices into problem.tickets and is empty only
// if the problem has no draws and the start no tickets.
std::vector<std::uint32_t> WeightedCover(const CoverProblem& problem,
                                         const std::vector<std::uint32_t>& start, int target,
                                         std::uint64_t steps, std::uint64_t seed) {
    Search search(problem, seed);
    for (const std::uint32_t s : start)
        if (!search.In(s)) search.Add(s);
    // A wheel that is not whole yet is first filled: each time the ticket reaching the most
    // open draws, among those reaching one picked at random.
    while (!search.Whole())
        search.Add(search.Strongest());
    std::vector<std::uint32_t> best;
    long long bestCost = 0;
    std::uint32_t added = ~std::uint32_t{0};
    for (std::uint64_t step = 1; step <= steps; ++step) {
        if (search.Whole()) {
            // Compared by cost, not by number of tickets: a swap keeps the number but can change
            // the cost when orbits differ in size.
            if (best.empty() || search.Cost() < bestCost) {
                best = search.Chosen();
                bestCost = search.Cost();
            }
            // The test for a single ticket is needed besides the target, because one orbit may
            // cost far more than 1. Taking it out would leave Weakest with nothing to choose on
            // the next step.
            if (bestCost <= std::max(target, 1) || search.Chosen().size() == 1) break;
            const std::uint32_t out = search.Weakest(~std::uint32_t{0});
            search.Remove(out);
            search.Stamp(out, step);
            continue;
        }
        // The ticket that came in last is spared while another is there. Strongest has to run
        // after the removal, to see the draws it opened, and Weigh after the addition, so that
        // only draws still open gain weight.
        const std::uint32_t out = search.Weakest(added);
        search.Remove(out);
        search.Stamp(out, step);
        added = search.Strongest();
        search.Add(added);
        search.Stamp(added, step);
        search.Weigh();
    }
    // Catches a wheel completed by the very last step, and the filled start when no steps are
    // allowed.
    if (search.Whole() && (best.empty() || search.Cost() < bestCost)) best = search.Chosen();
    std::sort(best.begin(), best.end());
    return best;
}

SearchResult FindWeightedWheel(const SearchRequest& request) {
    SearchResult result;
    const CoverProblem problem = BuildCoverProblem(request);
    // No tickets means that the request was out of range or the lists too large to hold, and the
    // result stays empty.
    if (problem.tickets.empty()) return result;
    const int m = request.drawn == 0 ? request.guarantee : request.drawn;
    // Wheels passed in by the caller take the place of the greedy one. FindFourIfFiveWheel uses
    // this to carry on from its best wheel.
    const std::vector<TicketMask> begin =
        request.start.empty() ? GreedyWheel(request.numbers, request.pickSize, request.guarantee, m,
                                            request.seed, request.needed)
                              : request.start;
    result.greedySize = static_cast<int>(begin.size());
    std::vector<std::uint32_t> start;
    for (const TicketMask ticket : begin) {
        const auto at = std::lower_bound(problem.tickets.begin(), problem.tickets.end(), ticket);
        // A starting ticket that is not in the problem, such as one of the wrong size, is skipped;
        // WeightedCover closes whatever draws that leaves open.
        if (at != problem.tickets.end() && *at == ticket)
            start.push_back(static_cast<std::uint32_t>(at - problem.tickets.begin()));
    }
    const std::vector<std::uint32_t> found =
        WeightedCover(problem, start, request.target, request.stepBudget, request.seed);
    result.stepsUsed = request.stepBudget;
    for (const std::uint32_t s : found)
        result.tickets.push_back(problem.tickets[s]);
    std::sort(result.tickets.begin(), result.tickets.end());
    return result;
}

// Treats each orbit of tickets as one ticket and each orbit of draws as one draw. With the orbit
// size as cost, the search weighs what an orbit wins against how many tickets it adds.
CoverProblem OrbitCoverProblem(const OrbitProblem& orbits) {
    CoverProblem problem;
    problem.tickets = orbits.firstTickets;
    problem.cost = orbits.orbitSizes;
    problem.reaches.resize(orbits.firstTickets.size());
    problem.reachedBy.resize(orbits.matching.size());
    for (std::size_t d = 0; d < orbits.matching.size(); ++d)
        for (const int o : orbits.matching[d]) {
            problem.reachedBy[d].push_back(static_cast<std::uint32_t>(o));
            problem.reaches[o].push_back(static_cast<std::uint32_t>(d));
        }
    return problem;
}

// Gives groups only for 8, 9, 16, 17, 32 and 33 numbers, and an empty list otherwise. Numbers
// stand for the elements of a field of 8, 16 or 32, and an extra last number stays where it is.
std::vector<Group> FieldGroups(int numbers) {
    std::vector<Group> groups;
    for (int bits = 3; bits <= 5; ++bits) {
        const int size = 1 << bits;
        if (numbers < size || numbers > size + 1) continue;
        // x^3 + x + 1, x^4 + x + 1 and x^5 + x^2 + 1 are primitive: x generates the
        // multipliers.
        const int modulus = bits == 3 ? 0xb : bits == 4 ? 0x13 : 0x25;
        // Multiplies polynomials over two elements, then clears the high bits from the top with
        // shifted copies of the modulus. In the field of 8, 5 times 6 first gives 30; bit 4 is
        // cleared by 30 ^ 22 = 8 and bit 3 by 8 ^ 11 = 3.
        auto times = [&](int a, int b) {
            int product = 0;
            for (int i = 0; i < bits; ++i)
                if ((b >> i & 1) != 0) product ^= a << i;
            for (int i = 2 * bits - 2; i >= bits; --i)
                if ((product >> i & 1) != 0) product ^= modulus << (i - bits);
            return product;
        };
        std::vector<int> identity(numbers);
        for (int x = 0; x < numbers; ++x)
            identity[x] = x;
        std::vector<std::vector<int>> shifts;
        // Adding b is an xor, so the shifts by 1, 2, 4 and so on combine to give all of them: 3
        // generators make the 8 shifts of the field of 8.
        for (int digit = 1; digit < size; digit *= 2) {
            std::vector<int> shift = identity;
            for (int x = 0; x < size; ++x)
                shift[x] = x ^ digit;
            shifts.push_back(shift);
        }
        const std::string fixed = ", " + std::to_string(numbers - size) + " fixed";
        // Takes each divisor of size - 1 above 1, largest first: 15, 5 and 3 in the field of 16.
        for (int order = size - 1; order > 1; --order) {
            if ((size - 1) % order != 0) continue;
            // Since 2, the element x, has order size - 1, its power (size - 1) / order has exactly
            // the order wanted. In the field of 16, order 5 takes 2 to the power 3, which is 8.
            int multiplier = 1;
            for (int i = 0; i < (size - 1) / order; ++i)
                multiplier = times(multiplier, 2);
            std::vector<int> scale = identity;
            for (int x = 0; x < size; ++x)
                scale[x] = times(x, multiplier);
            const std::string name =
                "GF(" + std::to_string(size) + "), a of order " + std::to_string(order) + fixed;
            // The shifts with the scaling generate size * order maps, 80 for order 5 on 16
            // numbers. The scaling alone generates just `order` maps and keeps 0 fixed.
            std::vector<std::vector<int>> affine = shifts;
            affine.push_back(scale);
            groups.push_back(
                {"x -> ax+b in " + name, affine, static_cast<std::uint64_t>(size) * order});
            groups.push_back({"x -> ax in " + name, {scale}, static_cast<std::uint64_t>(order)});
        }
    }
    return groups;
}

SearchResult FindWeightedOrbitWheel(const SearchRequest& request, const Group& group,
                                    std::size_t largestOrbitCount) {
    SearchResult result;
    const OrbitProblem orbits =
        BuildOrbitProblem(request.numbers, request.pickSize, request.guarantee, request.drawn,
                          group, largestOrbitCount);
    if (orbits.orbitSizes.empty()) return result;
    const CoverProblem problem = OrbitCoverProblem(orbits);
    // Starts from no orbits, so WeightedCover fills the wheel itself. As the costs are orbit
    // sizes, the target is measured in tickets, not in orbits.
    const std::vector<std::uint32_t> found =
        WeightedCover(problem, {}, request.target, request.stepBudget, request.seed);
    result.stepsUsed = request.stepBudget;
    // Each chosen orbit is written out in full, since choosing it stands for all its tickets.
    for (const std::uint32_t o : found) {
        const std::vector<TicketMask> members = OrbitTickets(orbits, o);
        result.tickets.insert(result.tickets.end(), members.begin(), members.end());
    }
    std::sort(result.tickets.begin(), result.tickets.end());
    result.tickets.erase(std::unique(result.tickets.begin(), result.tickets.end()),
                         result.tickets.end());
    return result;
}

// The guarantee and the draw size come from the request and are not fixed here. Each stage can
// only replace the wheel with a smaller one, and reaching the target skips the stages that remain.
SearchResult FindFourIfFiveWheel(const SearchRequest& request, std::uint64_t orbitSteps,
                                 std::size_t largestOrbitCount) {
    SearchResult best;
    auto smaller = [&](const SearchResult& found) {
        if (!found.tickets.empty() &&
            (best.tickets.empty() || found.tickets.size() < best.tickets.size()))
            best.tickets = found.tickets;
    };
    // With a target of 0 or less this stays false, since a wheel found has at least one ticket, so
    // all stages run.
    auto done = [&] {
        return !best.tickets.empty() && static_cast<int>(best.tickets.size()) <= request.target;
    };
    // A short search of the whole wheel first: on few numbers it reaches the target alone.
    SearchRequest first = request;
    // A quarter of the budget goes here and the rest to the last stage: of 1000 steps, 250 and
    // then 750. Steps spent on the groups come on top, from orbitSteps.
    first.stepBudget = request.stepBudget / 4;
    const SearchResult plain = FindWeightedWheel(first);
    best.greedySize = plain.greedySize;
    smaller(plain);
    // Then the groups, those with the most ticket orbits first: they leave the search the
    // most room.
    std::vector<Group> groups = CandidateGroups(request.numbers);
    for (Group& group : FieldGroups(request.numbers))
        groups.push_back(std::move(group));
    std::vector<std::pair<std::size_t, std::size_t>> order;  // orbits, group
    // Only the number of orbits and the group's index are kept, so the orbit problems are not all
    // in memory together; each is built again when its turn comes. No orbitSteps means that no
    // group is tried.
    for (std::size_t g = 0; g < groups.size() && !done() && orbitSteps > 0; ++g) {
        const OrbitProblem orbits =
            BuildOrbitProblem(request.numbers, request.pickSize, request.guarantee, request.drawn,
                              groups[g], largestOrbitCount);
        if (!orbits.orbitSizes.empty()) order.push_back({orbits.orbitSizes.size(), g});
    }
    // The stable sort keeps groups with equally many orbits in the order they were listed.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [orbits, g] : order) {
        if (done()) break;
        SearchRequest asked = request;
        asked.stepBudget = orbitSteps;
        // g + 1 rather than g gives the first group too a seed other than the request's own.
        asked.seed = request.seed + 0x9e3779b97f4a7c15ULL * (g + 1);
        smaller(FindWeightedOrbitWheel(asked, groups[g], largestOrbitCount));
    }
    // The rest of the steps on the whole wheel, from the smallest so far.
    if (!done()) {
        SearchRequest asked = request;
        asked.stepBudget = request.stepBudget - first.stepBudget;
        // If nothing has been found yet this is empty, and FindWeightedWheel falls back to a
        // greedy start. The changed seed keeps this stage from repeating the random choices of the
        // first.
        asked.start = best.tickets;
        asked.seed = request.seed ^ 0x5851f42d4c957f2dULL;
        smaller(FindWeightedWheel(asked));
    }
    best.stepsUsed = request.stepBudget;
    return best;
}

}  // namespace wheelgen
