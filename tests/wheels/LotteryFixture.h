// What the tests of the "t if t+1" searches share: a request and a wheel read back as the
// program would read it.
#pragma once

#include <cstdint>
#include <vector>

#include "wheelcheck/WheelCheck.h"
#include "wheelgen/CoveringSearch.h"
#include "wheelgen/WheelFiles.h"

namespace lotteryfixture {

inline wheelgen::SearchRequest Request(int v, int k, int t, int target, std::uint64_t steps,
                                       std::uint64_t seed) {
    wheelgen::SearchRequest request;
    request.numbers = v;
    request.pickSize = k;
    request.guarantee = t;
    request.drawn = t + 1;
    request.target = target;
    request.seed = seed;
    request.stepBudget = steps;
    return request;
}

// The wheel through its pattern file, so a fault in writing it shows too.
inline std::vector<std::vector<int>> ReadBack(const std::vector<wheelgen::TicketMask>& tickets,
                                              int k) {
    return wheelcheck::ParsePattern(wheelgen::PatternText(tickets),
                                    static_cast<int>(tickets.size()), k);
}

}  // namespace lotteryfixture
