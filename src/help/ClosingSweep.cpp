#include "help/ClosingSweep.h"

#include <algorithm>

#include "kit/Kit.h"
#include "kit/Sounds.h"

namespace {

// The hand's slopes are fractions; rounding them down exactly keeps the
// steps the same on every machine.
int FloorDiv(int a, int b) {
    int q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

// Columns left to right of one row, from the saved cells at the same place.
void CopyRow(Kit& k, const CellBuffer& saved, int row, int left, int right) {
    if (left > right) return;
    PutBlock(k, row, left, row, right, kScreenCols, saved, (row - 1) * kScreenCols + left - 1);
}

void Step(Kit& k) {
    Delay(k, 1);
}

}  // namespace

void SweepScreenBack(Kit& k, const CellBuffer& saved) {
    // 1: from 12 o'clock, the upper right quarter's top part fans out.
    for (int u = 40; u <= 80; u += 8) {
        for (int r = 1; r <= 12; ++r)
            CopyRow(k, saved, r, 40, 40 + FloorDiv((13 - r) * (u - 40), 12));
        Step(k);
    }
    // 2: on towards 3 o'clock, the upper right quarter fills.
    for (int u = 2; u <= 12; ++u) {
        for (int o = u; o <= 12; ++o) {
            const int right = std::min(80, 40 + FloorDiv((13 - o) * 40, 13 - u));
            PutBlock(k, 1, 40, o, right, kScreenCols, saved, 39);
        }
        Step(k);
    }
    // 3: past 3 o'clock, the lower right quarter from the right edge.
    for (int u = 13; u <= 25; ++u) {
        for (int o = 13; o <= u; ++o)
            CopyRow(k, saved, o, std::min(80, 40 + FloorDiv((o - 12) * 40, u - 12)), 80);
        Step(k);
    }
    // 4: along the bottom towards 6 o'clock and beyond.
    for (int u = 73; u >= 1; u -= 8) {
        for (int v = 13; v <= 25; ++v)
            CopyRow(k, saved, v, 39 + FloorDiv((v - 12) * (u - 39), 13), 80);
        Step(k);
    }
    // 5: up the lower left quarter towards 9 o'clock.
    for (int u = 24; u >= 13; --u) {
        for (int o = 13; o <= u; ++o)
            CopyRow(k, saved, o, std::max(1, 39 - FloorDiv((o - 12) * 39, u - 12)), 39);
        Step(k);
    }
    // 6: past 9 o'clock, the upper left quarter from the left edge.
    for (int u = 12; u >= 1; --u) {
        for (int o = 12; o >= u; --o)
            CopyRow(k, saved, o, 1, std::max(1, 39 - FloorDiv((o - 13) * 39, u - 13)));
        Step(k);
    }
    // 7: back to 12 o'clock.
    for (int u = 8; u <= 40; u += 8) {
        for (int v = 1; v <= 12; ++v)
            CopyRow(k, saved, v, 1, 39 - FloorDiv((13 - v) * (39 - u), 12));
        Step(k);
    }
}
