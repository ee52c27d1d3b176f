#pragma once
// Wheels left unchanged by a group of permutations of the numbers, solved exactly: the
// tickets fall into orbits and so do the draws, and the smallest union of ticket orbits
// that matches every draw orbit is a small integer program, handed to the CBC solver
// (Debian package coinor-cbc). Only the generator uses it.
#include <cstdint>
#include <string>
#include <vector>

#include "CoveringSearch.h"

namespace wheelgen {

// A permutation group on the numbers 0 .. v - 1, given by generators, each the images of
// the numbers.
struct Group {
    std::string name;
    std::vector<std::vector<int>> generators;
    std::uint64_t order = 0;  // how many elements, 0 where not known
};

// The groups worth trying on v numbers: the fractional maps of the projective line of a
// prime q, q + 1 of v down to v - 2 points; x -> a x + b modulo a prime p of v down to v - 4
// (the rest fixed) for each subgroup of multipliers a, the multipliers alone, the
// translations of 2^n or 3^n numbers, and rotations on blocks of consecutive numbers.
std::vector<Group> CandidateGroups(int numbers);

struct OrbitProblem {
    int numbers = 0;
    int pickSize = 0;
    int guarantee = 0;
    int drawn = 0;
    Group group;
    // Each ticket orbit by its lowest ticket, and its size.
    std::vector<TicketMask> firstTickets;
    std::vector<std::uint32_t> orbitSizes;
    // For each draw orbit, the ticket orbits that match its lowest draw in t or more.
    std::vector<std::vector<int>> matching;
};

// The orbits of a group; an empty problem when there would be too many ticket orbits.
OrbitProblem BuildOrbitProblem(int numbers, int pickSize, int guarantee, int drawn,
                               const Group& group, std::size_t largestOrbitCount);

// Every ticket of an orbit.
std::vector<TicketMask> OrbitTickets(const OrbitProblem& problem, std::size_t orbit);

// The integer program in LP file format: one binary per ticket orbit, weighted by its size.
std::string LpText(const OrbitProblem& problem);

// Whether the solver program can be run.
bool SolverAvailable();

// Solves the problem with CBC, single-threaded and limited by branch-and-bound nodes so that
// a run repeats; the tickets of the best solution found (empty when none), below `below`
// tickets only. `workFile` is the path stem for the solver's files.
std::vector<TicketMask> SolveOrbitProblem(const OrbitProblem& problem, int below,
                                          std::uint64_t nodes, const std::string& workFile);

}  // namespace wheelgen
