#pragma once
// The rotations of the icosahedron, the group of the 60 even permutations of five letters,
// acting on the numbers: on the cosets of one of its subgroups each part of the numbers moves
// as the group moves those cosets (20 numbers as the cosets of a rotation of order 3, 15 of
// the four-group, 12 of a rotation of order 5, 10 of the six symmetries of a triangle, 6 of
// the ten of a pentagon, 5 of the tetrahedral group), several parts side by side and the
// numbers left over fixed. The group is large and its wheels are few, so the solver finds the
// smallest at once; on 20 numbers in Pick 6 needing 3 that beats the other groups by far.
#include <vector>

#include "OrbitSolver.h"

namespace wheelgen {

// The 60 elements, as images of the five letters 0 .. 4.
std::vector<std::vector<int>> IcosahedralElements();

// Every way to fill at least numbers - mostFixed of the numbers with parts as above, the
// rest fixed; where a part repeats, its second copy moves through the odd relabelling of the
// letters that swaps 0 and 1, which joins the two copies differently. Largest parts first.
std::vector<Group> IcosahedralGroups(int numbers, int mostFixed);

}  // namespace wheelgen
