/*
 * Looks for lottery wheels built from whole orbits of a group of renumberings, so that a solver
 * decides on orbits of tickets instead of single tickets. CandidateGroups proposes the groups as
 * generator permutations; BuildOrbitProblem turns one of them into a covering problem, and
 * SolveOrbitProblem writes it as LP text, runs cbc on it and expands the chosen orbits through
 * OrbitTickets. A problem with no orbits means the sizes were refused, and solving it gives no
 * tickets. SolveOrbitProblem does not ask SolverAvailable itself: without cbc its command fails
 * and it returns no tickets.
 */
#include "OrbitSolver.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace wheelgen {
namespace {

using Permutation = std::vector<int>;

bool IsPrime(int n) {
    if (n < 2) return false;
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

// Multiplies step by step and reduces each time, so with base and p as ints the product stays
// within long long. An exponent of 0 gives 1.
int PowerMod(int base, int exponent, int p) {
    long long result = 1;
    for (int i = 0; i < exponent; ++i)
        result = result * base % p;
    return static_cast<int>(result);
}

// The lowest g whose powers run through all of 1 .. p - 1, for a prime p. The order of g divides p
// - 1, so only proper divisors need a test: for p = 7, 2 drops out because 2^3 = 8 = 1, while 3
// gives 3, 2 and 6 for d = 1, 2 and 3 and is returned.
int PrimitiveRoot(int p) {
    for (int g = 2; g < p; ++g) {
        bool primitive = true;
        for (int d = 1; d < p - 1 && primitive; ++d)
            if ((p - 1) % d == 0 && PowerMod(g, d, p) == 1) primitive = false;
        if (primitive) return g;
    }
    return 1;
}

// Calls f with every r-element subset of 0 .. n - 1, as a bit set, in increasing order.
template <class F>
void ForEachSet(int n, int r, F&& f) {
    // No call is made for r = 0, not even with the empty set. n must be below the width of
    // TicketMask, or the shift that forms the end mark overflows.
    if (r == 0 || r > n) return;
    TicketMask set = (TicketMask{1} << r) - 1;
    const TicketMask end = TicketMask{1} << n;
    while (set < end) {
        f(set);
        // Steps to the next higher mask with as many bits: the lowest run of ones carries into the
        // zero above it, and the rest of the run drops to the bottom. From 0110, low is 0010 and
        // ripple 1000; their difference 1110 shifted by 2 and divided by low leaves 0001, giving
        // 1001.
        const TicketMask low = set & -set;
        const TicketMask ripple = set + low;
        set = (((ripple ^ set) >> 2) / low) | ripple;
    }
}

// Held in a double so that large counts can be compared with limits without overflow. Multiplying
// before dividing keeps each partial value a binomial itself, C(n - r + i, i).
double Binomial(int n, int r) {
    double value = 1;
    for (int i = 1; i <= r; ++i)
        value = value * (n - r + i) / i;
    return r < 0 || r > n ? 0 : value;
}

}  // namespace

// Each permutation starts as the identity, so numbers beyond the points a group acts on stay
// fixed. The order stored with a group must be its true size, since BuildOrbitProblem rejects
// groups by it before doing any heavy work.
std::vector<Group> CandidateGroups(int numbers) {
    std::vector<Group> groups;
    auto identity = [&] {
        Permutation image(numbers);
        for (int i = 0; i < numbers; ++i)
            image[i] = i;
        return image;
    };
    // The fractional maps x -> (ax + b) / (cx + d) modulo a prime q on the q + 1 points of
    // its projective line, the last point standing for infinity; all of them (PGL) or those
    // of square determinant (PSL).
    for (int q = numbers - 1; q >= numbers - 3; --q) {
        if (q < 5 || !IsPrime(q)) continue;
        const int root = PrimitiveRoot(q);
        Permutation shift = identity();
        Permutation invert = identity();
        for (int x = 0; x < q; ++x) {
            shift[x] = (x + 1) % q;
            // This is x -> -1/x, with the inverse taken as x^(q - 2) by Fermat's theorem; 0 and
            // the infinity point q change places. The minus sign gives the map determinant 1, so
            // it belongs to PSL as well as PGL.
            invert[x] = x == 0 ? q : q - PowerMod(x, q - 2, q);
        }
        invert[q] = 0;
        // The scaling has its multiplier as determinant. The root itself is not a square and
        // yields all of PGL; its square keeps to PSL, which has half the elements. For q = 5 the
        // orders are 120 and 60.
        for (const int power : {1, 2}) {
            Permutation scale = identity();
            const int multiplier = PowerMod(root, power, q);
            for (int x = 0; x < q; ++x)
                scale[x] = static_cast<int>(static_cast<long long>(x) * multiplier % q);
            const std::uint64_t order = static_cast<std::uint64_t>(q) * (q * q - 1) / power;
            groups.push_back({std::string(power == 1 ? "PGL" : "PSL") + "(2," + std::to_string(q) +
                                  "), " + std::to_string(numbers - q - 1) + " fixed",
                              {shift, scale, invert},
                              order});
        }
    }
    for (int p = numbers; p >= numbers - 4; --p) {
        if (p < 5 || !IsPrime(p)) continue;
        const int root = PrimitiveRoot(p);
        for (int order = p - 1; order >= 1; --order) {
            if ((p - 1) % order != 0) continue;
            // Raising the root to (p - 1) / order leaves a multiplier of exactly that order. For p
            // = 13 and order 3, the root 2 gives 2^4 = 3, whose powers are 3, 9, 1.
            const int multiplier = PowerMod(root, (p - 1) / order, p);
            Permutation shift = identity();
            Permutation scale = identity();
            for (int x = 0; x < p; ++x) {
                shift[x] = (x + 1) % p;
                scale[x] = static_cast<int>(static_cast<long long>(x) * multiplier % p);
            }
            Group group;
            group.name = "x -> ax+b mod " + std::to_string(p) + ", a of order " +
                         std::to_string(order) + ", " + std::to_string(numbers - p) + " fixed";
            group.generators = {shift};
            // With order 1 the scaling would be the identity, so the shift alone generates the
            // group.
            if (order > 1) group.generators.push_back(scale);
            group.order = static_cast<std::uint64_t>(p) * order;
            groups.push_back(group);
            // The multipliers alone, fixing 0 as well.
            if (order > 1 && order < p - 1) {
                group.name = "x -> ax mod " + std::to_string(p) + ", a of order " +
                             std::to_string(order) + ", " + std::to_string(numbers - p) + " fixed";
                group.generators = {scale};
                group.order = order;
                groups.push_back(group);
            }
        }
    }
    // The translations of a vector space over 2 or 3 elements: 16 = 2^4, 27 = 3^3.
    for (int base : {2, 3})
        for (int size = base * base; size <= numbers; size *= base) {
            // Leaves at most one number fixed and passes over the size 4, so base 2 begins at 8
            // and base 3 at 9.
            if (numbers - size > 1 || size < 8) continue;
            Group group;
            group.name = "translations of " + std::to_string(size) + ", " +
                         std::to_string(numbers - size) + " fixed";
            // One generator per digit of x in this base, adding 1 to that digit without a carry.
            // For size 9 and digit 3, x = 7 has the digits 2 and 1; the 2 wraps to 0 and 7 goes to
            // 1.
            for (int digit = 1; digit < size; digit *= base) {
                Permutation add = identity();
                for (int x = 0; x < size; ++x)
                    add[x] = x - (x / digit % base) * digit + ((x / digit + 1) % base) * digit;
                group.generators.push_back(add);
            }
            group.order = size;
            groups.push_back(group);
        }
    // Rotations on blocks of consecutive numbers, alone and with the blocks also cycled.
    for (int length = numbers; length >= 3; --length)
        for (int cycles = numbers / length; cycles >= 1; --cycles) {
            // At most three numbers stay fixed. A single cycle of prime length from 5 up is
            // already listed above, as the shift with a of order 1.
            if (numbers - length * cycles > 3 || (cycles == 1 && IsPrime(length))) continue;
            Permutation rotate = identity();
            Permutation blocks = identity();
            for (int i = 0; i < length * cycles; ++i) {
                // The rotation stays within its block: with length 5, number 9 goes to 5, not 10.
                // The block step keeps the place within the block, so the two commute and the
                // order of both together is length times cycles.
                rotate[i] = (i / length) * length + (i % length + 1) % length;
                blocks[i] = (i + length) % (length * cycles);
            }
            groups.push_back({std::to_string(cycles) + " cycles of " + std::to_string(length),
                              {rotate},
                              static_cast<std::uint64_t>(length)});
            if (cycles > 1)
                groups.push_back(
                    {std::to_string(cycles) + " cycles of " + std::to_string(length) + ", cycled",
                     {rotate, blocks},
                     static_cast<std::uint64_t>(length) * cycles});
        }
    return groups;
}

namespace {

// Colex ranks of the r-sets of the v numbers, so that a set can index a table.
class Ranks {
public:
    // Fills Pascal's triangle up to the given number, at most 64. Entries with r above n stay
    // zero, which both the recurrence and Of rely on.
    Ranks(int numbers, int size) : size_(size) {
        for (int n = 0; n <= numbers; ++n) {
            binom_[n][0] = 1;
            for (int r = 1; r <= n; ++r)
                binom_[n][r] = binom_[n - 1][r - 1] + binom_[n - 1][r];
        }
        count_ = binom_[numbers][size];
    }
    std::uint64_t Count() const { return count_; }
    // Adds C(c, i) for the i-th lowest number c of the set. For {0, 2, 3} that is C(0,1) + C(2,2)
    // + C(3,3) = 2, the third set after {0, 1, 2} and {0, 1, 3}; ranks follow the order in which
    // ForEachSet visits the sets.
    std::uint64_t Of(TicketMask set) const {
        std::uint64_t rank = 0;
        for (int i = 1; set != 0; ++i, set &= set - 1)
            rank += binom_[std::countr_zero(set)][i];
        return rank;
    }

private:
    std::uint64_t binom_[65][65] = {};
    int size_;
    std::uint64_t count_ = 0;
};

// The orbits of the r-sets, joined through the generators alone: each set is joined to its
// image under each generator, so no list of the group's elements is needed.
struct Orbits {
    std::vector<std::uint32_t> orbitOf;  // by rank
    std::vector<TicketMask> first;       // the lowest set of each orbit
    std::vector<std::uint32_t> size;
};

// Follows the links to the set that stands for the whole tree, pointing each visited entry at its
// grandparent on the way, so later lookups are shorter. It therefore changes parent even when only
// asked for a root.
std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t x) {
    while (parent[x] != x)
        x = parent[x] = parent[parent[x]];
    return x;
}

Orbits FindOrbits(int numbers, int size, const Group& group, const Ranks& ranks) {
    std::vector<std::uint32_t> parent(ranks.Count());
    for (std::uint64_t r = 0; r < ranks.Count(); ++r)
        parent[r] = static_cast<std::uint32_t>(r);
    ForEachSet(numbers, size, [&](TicketMask set) {
        const std::uint32_t a = Root(parent, static_cast<std::uint32_t>(ranks.Of(set)));
        for (const Permutation& generator : group.generators) {
            const std::uint32_t b =
                Root(parent, static_cast<std::uint32_t>(ranks.Of(MoveNumbers(generator, set))));
            if (a != b) parent[std::max(a, b)] = std::min(a, b);
        }
    });
    Orbits orbits;
    orbits.orbitOf.resize(ranks.Count());
    // All ones marks a root that has no orbit number yet. Numbers are handed out in the order the
    // roots are first met, and as sets come in increasing order, the set stored on that first
    // meeting is the lowest of its tree.
    std::vector<std::uint32_t> idOfRoot(ranks.Count(), ~std::uint32_t{0});
    ForEachSet(numbers, size, [&](TicketMask set) {
        const std::uint64_t rank = ranks.Of(set);
        const std::uint32_t root = Root(parent, static_cast<std::uint32_t>(rank));
        if (idOfRoot[root] == ~std::uint32_t{0}) {
            idOfRoot[root] = static_cast<std::uint32_t>(orbits.first.size());
            orbits.first.push_back(set);
            orbits.size.push_back(0);
        }
        orbits.orbitOf[rank] = idOfRoot[root];
        ++orbits.size[idOfRoot[root]];
    });
    return orbits;
}

}  // namespace

OrbitProblem BuildOrbitProblem(int numbers, int pickSize, int guarantee, int drawn,
                               const Group& group, std::size_t largestOrbitCount) {
    OrbitProblem problem;
    // A drawn size of 0 stands for a draw of exactly the guaranteed numbers. The limits below
    // bound the tables indexed by rank and keep every rank within 32 bits.
    if (drawn == 0) drawn = guarantee;
    if (Binomial(numbers, pickSize) > 1e8 || Binomial(numbers, drawn) > 1e7) return problem;
    // There are at least as many orbits as tickets over the group's order.
    if (group.order > 0 &&
        Binomial(numbers, pickSize) / static_cast<double>(group.order) > largestOrbitCount)
        return problem;
    // Tickets and draws differ in size, so each needs ranks of its own. The ticket orbits are
    // counted before the draws are touched, so a group with too many of them costs no more work.
    const Ranks ticketRanks(numbers, pickSize);
    const Ranks drawRanks(numbers, drawn);
    const Orbits tickets = FindOrbits(numbers, pickSize, group, ticketRanks);
    if (tickets.first.size() > largestOrbitCount) return problem;
    const Orbits draws = FindOrbits(numbers, drawn, group, drawRanks);
    // Every ticket against the first draw of each draw orbit, as bit rows of ticket orbits.
    std::vector<std::vector<char>> hit(draws.first.size(),
                                       std::vector<char>(tickets.first.size(), 0));
    // A hit by one ticket is enough to mark its orbit, because choosing an orbit brings in all its
    // tickets. Moving a ticket and a draw by the same permutation leaves their common numbers
    // unchanged, so the first draw can speak for its images.
    ForEachSet(numbers, pickSize, [&](TicketMask ticket) {
        const std::uint32_t orbit = tickets.orbitOf[ticketRanks.Of(ticket)];
        for (std::size_t d = 0; d < draws.first.size(); ++d)
            if (std::popcount(ticket & draws.first[d]) >= guarantee) hit[d][orbit] = 1;
    });
    problem.numbers = numbers;
    problem.pickSize = pickSize;
    problem.guarantee = guarantee;
    problem.drawn = drawn;
    problem.group = group;
    problem.firstTickets = tickets.first;
    problem.orbitSizes = tickets.size;
    // Turns each row into the list of ticket orbits of which at least one must be chosen for that
    // draw orbit.
    for (const std::vector<char>& row : hit) {
        std::vector<int> matching;
        for (std::size_t o = 0; o < row.size(); ++o)
            if (row[o] != 0) matching.push_back(static_cast<int>(o));
        problem.matching.push_back(matching);
    }
    return problem;
}

// Grows the list while walking it, by index because push_back may move the elements. Generators
// alone reach the full orbit, since the inverse of a permutation of finitely many numbers is one
// of its powers; `seen` ends the walk once no image is new.
std::vector<TicketMask> OrbitTickets(const OrbitProblem& problem, std::size_t orbit) {
    std::vector<TicketMask> tickets{problem.firstTickets[orbit]};
    std::set<TicketMask> seen(tickets.begin(), tickets.end());
    for (std::size_t i = 0; i < tickets.size(); ++i)
        for (const Permutation& generator : problem.group.generators) {
            const TicketMask image = MoveNumbers(generator, tickets[i]);
            if (seen.insert(image).second) tickets.push_back(image);
        }
    return tickets;
}

// Each variable is weighted with its orbit's size, so the objective counts tickets, not orbits.
// The names x0, x1 and so on carry the orbit index, which SolveOrbitProblem reads back. Line
// breaks within the sums keep the lines short.
std::string LpText(const OrbitProblem& problem) {
    std::ostringstream text;
    text << "Minimize\n obj:";
    for (std::size_t o = 0; o < problem.orbitSizes.size(); ++o)
        text << (o % 12 == 11 ? "\n " : "") << " + " << problem.orbitSizes[o] << " x" << o;
    text << "\nSubject To\n";
    for (std::size_t d = 0; d < problem.matching.size(); ++d) {
        text << " c" << d << ":";
        for (std::size_t i = 0; i < problem.matching[d].size(); ++i)
            text << (i % 16 == 15 ? "\n " : "") << " + x" << problem.matching[d][i];
        text << " >= 1\n";
    }
    text << "Binary\n";
    for (std::size_t o = 0; o < problem.orbitSizes.size(); ++o)
        text << " x" << o << "\n";
    text << "End\n";
    return text.str();
}

bool SolverAvailable() {
    return std::system("command -v cbc >/dev/null 2>&1") == 0;
}

// Returns sorted tickets only when there are fewer than `below`; otherwise, and when the solver
// fails or finds nothing, the result is empty. The node limit may stop the search early, so a
// wheel returned is not proven smallest.
std::vector<TicketMask> SolveOrbitProblem(const OrbitProblem& problem, int below,
                                          std::uint64_t nodes, const std::string& workFile) {
    if (problem.orbitSizes.empty()) return {};
    {
        // The inner block closes the stream, so the text is written out before cbc opens the file.
        std::ofstream lp(workFile + ".lp");
        lp << LpText(problem);
        if (!lp) throw std::runtime_error("cannot write " + workFile + ".lp");
    }
    // A solution left from an earlier run must not be read as the answer to this one. In the
    // command, one thread and a fixed seed keep runs repeatable.
    std::remove((workFile + ".sol").c_str());
    const std::string command = "cbc '" + workFile + ".lp' -threads 1 -randomSeed 1 -maxNodes " +
                                std::to_string(nodes) + " -solve -solu '" + workFile + ".sol' >'" +
                                workFile + ".log' 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream sol(workFile + ".sol");
    std::string status;
    // The first line holds the solver's status, and values may follow it even when there is no
    // usable solution, so it is checked first. Leaving off the first letter matches both
    // "Infeasible" and "infeasible".
    if (!std::getline(sol, status) || status.find("nfeasible") != std::string::npos ||
        status.find("no integer") != std::string::npos)
        return {};
    std::vector<TicketMask> tickets;
    std::string line;
    while (std::getline(sol, line)) {
        std::istringstream fields(line);
        std::string index, name;
        double value = 0;
        if (!(fields >> index >> name >> value) || name.size() < 2 || name[0] != 'x') continue;
        // The solver prints binary values as reals that may be slightly off 0 or 1, so they are
        // split at one half.
        if (value < 0.5) continue;
        const std::size_t orbit = std::stoul(name.substr(1));
        if (orbit >= problem.orbitSizes.size()) continue;
        const std::vector<TicketMask> members = OrbitTickets(problem, orbit);
        tickets.insert(tickets.end(), members.begin(), members.end());
    }
    sol.close();
    for (const char* extension : {".lp", ".sol", ".log"})
        std::remove((workFile + extension).c_str());
    // Sorting brings equal tickets together, so that each is counted once before the size is
    // compared with `below`.
    std::sort(tickets.begin(), tickets.end());
    tickets.erase(std::unique(tickets.begin(), tickets.end()), tickets.end());
    if (tickets.empty() || static_cast<int>(tickets.size()) >= below) return {};
    return tickets;
}

}  // namespace wheelgen
