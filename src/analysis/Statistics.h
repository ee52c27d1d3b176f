#pragma once
#include <span>

struct Program;
struct Button;

// Where the occurrences table goes for the current game.
struct StatisticsLayout {
    int rowsPerColumn;
    int boxTop;
    int boxHeight;
};
StatisticsLayout StatisticsLayoutFor(int smallestNumber, int largestNumber);

// Counts how often each number occurs in the tickets of the current view.
void CountOccurrences(Program& p);
void ShowStatistics(Program& p);
// The statistics window's buttons (Quit is the tickets screen's).
std::span<const Button> StatisticsButtons();
