#pragma once
// Wheeling: a set of chosen numbers turned into tickets by the COMPLETE
// wheel (every combination) or by a listed wheel's pattern.
#include <array>
#include <cstdint>
#include <span>
#include <string>

struct Program;
struct Button;

// COMPLETE's ticket total for n numbers: C(n, pick) in a sorted game, n to
// the power pick in an unsorted one; exact (C(50, 7) and 15^7 fit easily).
std::uint64_t CompleteTicketTotal(int n, int pick, bool unsortedGame);

// About how many bytes the printer gets for a wheel of total tickets, as the
// wheel report writes them (the heading aside).
std::uint64_t WheelPrintBytes(int pick, std::uint64_t total);
// "8.2 KB", "22 MB", "3.8 GB": a size as a player reads it.
std::string ByteSizeText(std::uint64_t bytes);

// Where COMPLETE stands: pick positions into the n wheel numbers.
struct CompleteWheelOrder {
    int n = 0;
    int pick = 0;
    bool unsortedGame = false;
    std::array<int, 8> index{};  // 1..pick
};
// Sorted games go through the combinations in lexicographic order, from
// 1, 2, ..., pick; unsorted games turn the positions like an odometer whose
// first position turns fastest, from all at 1.
CompleteWheelOrder StartCompleteWheel(int n, int pick, bool unsortedGame);
// The next ticket's positions into positions[1..pick].
void NextCompleteTicket(CompleteWheelOrder& order, std::array<int, 8>& positions);

// The Wheel Numbers dialog over the tickets screen, from "SELECT A WHEEL" to
// the logged tickets.
void WheelNumbers(Program& p);
// The number entry's own button, for the help texts that name it.
std::span<const Button> WheelButtons();
