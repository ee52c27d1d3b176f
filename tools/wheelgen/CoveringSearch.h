#pragma once
// The search for small wheels: a greedy start, then simulated annealing over the
// tickets, driven by the combinations of numbers that no ticket covers yet.
#include <cstdint>
#include <vector>

namespace wheelgen {

// A ticket as a set of 0-based positions among the player's numbers, one bit each.
using TicketMask = std::uint32_t;

struct SearchRequest {
    int numbers = 0;    // v: how many numbers the player chooses (at most 32)
    int pickSize = 0;   // k: numbers on a ticket
    int guarantee = 0;  // t: every t of the player's numbers lie on some ticket
    int target = 0;     // stop as soon as a wheel this small is found
    std::uint64_t seed = 0;
    // The bound on the work per wheel, in annealing steps, so that a run repeats exactly.
    std::uint64_t stepBudget = 0;
    // When the plain search stops above the target, the steps then spent on wheels that a
    // rotation of the numbers leaves unchanged.
    std::uint64_t symmetryBudget = 0;
};

struct SearchResult {
    std::vector<TicketMask> tickets;  // sorted ascending, every t-set covered
    int greedySize = 0;
    std::uint64_t stepsUsed = 0;
};

// The same request always gives the same tickets.
SearchResult FindWheel(const SearchRequest& request);

// The smallest wheel below `below` tickets made of whole orbits of a rotation of the numbers
// (tickets empty when none was found); the same request always gives the same tickets.
SearchResult FindSymmetricWheel(const SearchRequest& request, int below);

// The greedy wheel alone: each ticket in turn covers the most uncovered t-sets.
std::vector<TicketMask> GreedyWheel(int numbers, int pickSize, int guarantee, std::uint64_t seed);

}  // namespace wheelgen
