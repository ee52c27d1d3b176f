#pragma once
// "4 if 5" wheels by a weighted search over whole tickets. A wheel is a cover: each draw of
// m numbers must lie within the reach of some ticket (t of its numbers on that ticket). The
// search keeps a fixed number of tickets and swaps one whole ticket at a time: out goes the
// ticket whose draws the others cover best, in comes the ticket that reaches the most weight
// among the draws left open, one of which it must reach. Each step the open draws weigh more,
// so the search walks off any plateau; a ticket just taken out may come back only once a draw
// it reaches has changed. Where every draw is reached, the wheel is kept and one ticket goes.
#include <cstdint>
#include <vector>

#include "CoveringSearch.h"
#include "OrbitSolver.h"

namespace wheelgen {

// A cover problem: for each candidate ticket the draws it reaches, and for each draw the
// tickets that reach it.
struct CoverProblem {
    std::vector<TicketMask> tickets;
    std::vector<std::vector<std::uint32_t>> reaches;    // by ticket
    std::vector<std::vector<std::uint32_t>> reachedBy;  // by draw
    // What each ticket costs (all 1 where empty): an orbit of tickets costs its size.
    std::vector<std::uint32_t> cost;
};

// Every ticket of the wheel's pick size as a candidate, with every draw that `needed` accepts
// (all where it is empty); an empty problem when the tickets and their draws are too many to
// hold.
CoverProblem BuildCoverProblem(const SearchRequest& request);

// The search above, from the given tickets (indices into problem.tickets, a cover or not),
// for at most `steps` swaps, until a cover of `target` tickets is found; the smallest cover
// reached (empty when none). The same arguments always give the same tickets.
std::vector<std::uint32_t> WeightedCover(const CoverProblem& problem,
                                         const std::vector<std::uint32_t>& start, int target,
                                         std::uint64_t steps, std::uint64_t seed);

// A "4 if 5" wheel by the search above within request.stepBudget swaps, from the greedy wheel
// or request.start; no tickets when the problem is too large to hold.
SearchResult FindWeightedWheel(const SearchRequest& request);

// The problem of a wheel left unchanged by a group: its ticket orbits, each costing its size,
// and its draw orbits.
CoverProblem OrbitCoverProblem(const OrbitProblem& orbits);

// Groups from the field of 2^n elements on 2^n numbers, or 2^n + 1 with the last fixed:
// x -> ax + b and x -> ax for each subgroup of multipliers a.
std::vector<Group> FieldGroups(int numbers);

// The search above over the ticket orbits of a group (at most largestOrbitCount of them),
// within request.stepBudget swaps, until request.target tickets; no tickets when the group
// has too many orbits or no cover was reached.
SearchResult FindWeightedOrbitWheel(const SearchRequest& request, const Group& group,
                                    std::size_t largestOrbitCount);

// A "4 if 5" wheel: the search of the whole wheel within a quarter of request.stepBudget
// swaps, then over the orbits of each group in turn, orbitSteps swaps each, then the whole
// wheel again from the smallest so far, until a wheel of request.target tickets.
SearchResult FindFourIfFiveWheel(const SearchRequest& request, std::uint64_t orbitSteps,
                                 std::size_t largestOrbitCount);

}  // namespace wheelgen
