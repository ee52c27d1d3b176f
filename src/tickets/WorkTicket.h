#pragma once
#include <array>
#include <cstdint>

// The scratch ticket that operations fill before it is logged; positions 1-7.
using WorkTicket = std::array<std::int16_t, 8>;
