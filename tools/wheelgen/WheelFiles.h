#pragma once
// The text of the wheel files the program reads: the wheel directory of a pick size and
// each wheel's pattern file.
#include <string>
#include <vector>

#include "CoveringSearch.h"

namespace wheelgen {

struct ShippedWheel {
    std::string name;  // at most 8 characters
    int numbers = 0;
    int ticketCount = 0;
    std::string line1;
    std::string line2;
};

// "W" + numbers + "-" + guarantee: W12-3 is the wheel of 12 numbers that matches 3 if 3 of
// them are drawn; a weaker promise adds "IF" + drawn: W16-4IF5 matches 4 if 5 are drawn.
std::string WheelName(int numbers, int guarantee, int drawn = 0);

// "WHEELS-" + pick size + ".DAT" and name + "." + pick size + "WL".
std::string DirectoryFileName(int pickSize);
std::string PatternFileName(const std::string& name, int pickSize);

// One ticket a line, its 1-based positions among the player's numbers in ascending order.
std::string PatternText(const std::vector<TicketMask>& tickets);

// The 1-based positions of each ticket, for the checker.
std::vector<std::vector<int>> TicketIndices(const std::vector<TicketMask>& tickets);

// The wheel count, then one wheel a line: name, size, ticket count and the two quoted
// description lines.
std::string DirectoryText(const std::vector<ShippedWheel>& wheels);

}  // namespace wheelgen
