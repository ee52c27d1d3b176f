#pragma once
// The maps x -> a x^(2^i) of the field of 2^n elements, on 2^n + 1 numbers: the field's
// elements and one number for infinity, which stays fixed with 0. The multipliers a of one
// order together with the field's automorphisms (the squarings) make a group none of the
// groups modulo a prime or of rotations is; on 17 numbers in Pick 5 needing 4 its wheels come
// close to the best known size where those stall well above it.
#include <vector>

#include "OrbitSolver.h"

namespace wheelgen {

// For v = 2^n + 1 (n from 3 to 5), a group for each order d of multipliers that divides
// 2^n - 1, largest first, down to order 5 (a group of order d n); none for other v.
std::vector<Group> FieldLineGroups(int numbers);

}  // namespace wheelgen
