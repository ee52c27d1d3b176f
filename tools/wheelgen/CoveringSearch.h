#pragma once
// The search for small wheels: a greedy start, then simulated annealing over the
// tickets, driven by the draws that no ticket matches well enough yet. A wheel "t if m"
// holds, for every m of the player's numbers, a ticket with t of them; m = t is the
// covering, where every t numbers lie together on a ticket.
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

namespace wheelgen {

// A ticket as a set of 0-based positions among the player's numbers, one bit each.
using TicketMask = std::uint64_t;

// The ticket with each of its positions p moved to image[p].
inline TicketMask MoveNumbers(const std::vector<int>& image, TicketMask ticket) {
    TicketMask moved = 0;
    for (; ticket != 0; ticket &= ticket - 1)
        moved |= TicketMask{1} << image[std::countr_zero(ticket)];
    return moved;
}

struct SearchRequest {
    int numbers = 0;    // v: how many numbers the player chooses (at most 50)
    int pickSize = 0;   // k: numbers on a ticket
    int guarantee = 0;  // t: the match promised
    int drawn = 0;      // m: how many of the v are drawn; 0 means m = t
    int target = 0;     // stop as soon as a wheel this small is found
    std::uint64_t seed = 0;
    // The bound on the work per wheel, in annealing steps, so that a run repeats exactly.
    std::uint64_t stepBudget = 0;
    // When the plain search stops above the target, the steps then spent on wheels that a
    // rotation of the numbers leaves unchanged.
    std::uint64_t symmetryBudget = 0;
    // When the greedy start is larger than this (and this is not 0), no search follows.
    int giveUpAbove = 0;
    // A wheel to start from in place of the greedy one, when not empty.
    std::vector<TicketMask> start;
    // When set, only the m-sets it accepts need a ticket; the others count as matched.
    std::function<bool(TicketMask)> needed;
};

struct SearchResult {
    std::vector<TicketMask> tickets;  // sorted ascending, every m-set matched in t
    int greedySize = 0;
    std::uint64_t stepsUsed = 0;
};

// The same request always gives the same tickets.
SearchResult FindWheel(const SearchRequest& request);

// The smallest wheel below `below` tickets made of whole orbits of a rotation of the numbers
// (tickets empty when none was found); the same request always gives the same tickets.
SearchResult FindSymmetricWheel(const SearchRequest& request, int below);

// The greedy wheel alone: each ticket in turn matches the most unmatched m-sets, chosen among
// every possible ticket or, where those are too many, among a seeded sample. Given tickets to
// begin with, it adds to them until the wheel is whole.
std::vector<TicketMask> GreedyWheel(int numbers, int pickSize, int guarantee, int drawn,
                                    std::uint64_t seed,
                                    const std::function<bool(TicketMask)>& needed = {},
                                    const std::vector<TicketMask>& begin = {});

}  // namespace wheelgen
