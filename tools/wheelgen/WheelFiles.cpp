/*
 * Turns ticket bit masks into pattern text and wheel records into a directory listing, leaving the
 * reading and writing of files to the caller. PatternText takes its numbers from TicketIndices, so
 * a pattern file and the positions given to the checker agree.
 */
#include "WheelFiles.h"

#include <bit>
#include <stdexcept>

namespace wheelgen {

std::string WheelName(int numbers, int guarantee, int drawn) {
    std::string name = "W" + std::to_string(numbers) + "-" + std::to_string(guarantee);
    // Left at 0, drawn counts as equal to guarantee. W27-3IF4 fills exactly the 8 characters
    // DirectoryText accepts.
    if (drawn != 0 && drawn != guarantee) name += "IF" + std::to_string(drawn);
    return name;
}

std::string DirectoryFileName(int pickSize) {
    return "WHEELS-" + std::to_string(pickSize) + ".DAT";
}

std::string PatternFileName(const std::string& name, int pickSize) {
    return name + "." + std::to_string(pickSize) + "WL";
}

std::vector<std::vector<int>> TicketIndices(const std::vector<TicketMask>& tickets) {
    std::vector<std::vector<int>> all;
    for (TicketMask ticket : tickets) {
        std::vector<int> indices;
        // Each pass clears the lowest set bit, which gives ascending order: binary 10110 yields 2,
        // 3, 5.
        for (TicketMask rest = ticket; rest != 0; rest &= rest - 1)
            indices.push_back(std::countr_zero(rest) + 1);
        all.push_back(indices);
    }
    return all;
}

std::string PatternText(const std::vector<TicketMask>& tickets) {
    std::string text;
    for (const std::vector<int>& ticket : TicketIndices(tickets)) {
        for (std::size_t i = 0; i < ticket.size(); ++i) {
            if (i > 0) text += ' ';
            text += std::to_string(ticket[i]);
        }
        // The last ticket ends its line too, as main.cpp counts newlines to learn how many tickets
        // a file holds.
        text += '\n';
    }
    return text;
}

// Keeps the order given; one unfit wheel throws, so no partial listing is returned.
std::string DirectoryText(const std::vector<ShippedWheel>& wheels) {
    std::string text = std::to_string(wheels.size()) + "\n";
    for (const ShippedWheel& wheel : wheels) {
        // A quote would end a description early; a name must fit the 8.3 file names.
        if (wheel.name.size() > 8 || wheel.line1.find('"') != std::string::npos ||
            wheel.line2.find('"') != std::string::npos)
            throw std::invalid_argument("wheel " + wheel.name + " cannot be listed");
        text += wheel.name + "," + std::to_string(wheel.numbers) + "," +
                std::to_string(wheel.ticketCount) + ",\"" + wheel.line1 + "\",\"" + wheel.line2 +
                "\"\n";
    }
    return text;
}

}  // namespace wheelgen
