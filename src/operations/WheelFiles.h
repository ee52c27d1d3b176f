#pragma once
// The wheel list: the built-in COMPLETE wheel and the wheels that the wheel
// directory of the pick size lists, with the pattern file of each.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "operations/WheelListState.h"

struct Program;
struct GameDefinition;

inline constexpr int kMaxListedWheels = 100;
// The number entry holds at most this many wheel numbers.
inline constexpr int kMaxWheelSize = 50;
inline constexpr int kMaxWheelTickets = 32767;

// One row of the wheel list.

// Back to COMPLETE alone; the next entry to the tickets screen reads the directory.

// "WHEELS-6.DAT" for Pick 6.
std::string WheelDirectoryName(int pickSize);
// "W10.6WL" for the wheel W10 in Pick 6.
std::string WheelFileName(const WheelEntry& wheel, int pickSize);
// The most numbers COMPLETE wheels: 50, or the largest number when smaller,
// and 10 for games of 0 to 9.
int LargestWheelQuantity(const GameDefinition& game);

// Rebuilds the COMPLETE entry's name and its two lines for the game.
void PrepareCompleteEntry(Program& p);
// Reads the directory of the pick size into the list when it is not loaded
// (or was loaded for another pick size). A missing directory leaves COMPLETE
// alone. A damaged one (an entry no wheel can have, or cut short) has the
// failure handler tell of it, then lists its sound entries, and is read again
// on the next call.
void LoadWheelDirectory(Program& p);

// "SELECT A WHEEL" and the list with the lines of the highlighted wheel;
// returns the chosen entry's index, 0 when the user left the list.
int SelectWheel(Program& p);
// Empty when the listed wheel (index 2 and up) can be used, else the message
// to show: one line, or two parted by a line feed.
std::string CheckWheelFile(Program& p, int index);
// The box that shows CheckWheelFile's message until a key or click.
void ShowWheelMessage(Program& p, const std::string& message);

// A wheel's pattern: for each ticket, pick-size positions into the wheel
// numbers, from 1 to the wheel's size.
struct WheelFile {
    std::string name;
    int pickSize = 0;
    int ticketCount = 0;
    std::vector<std::uint8_t> positions;
    int nextTicket = 0;  // from 0
};
// Reads the pattern of a listed wheel and checks it whole, so that nothing is
// wheeled from a damaged file: too few numbers (Failure 62), a position
// outside 1 to the wheel's size or, in a sorted game, a position named twice
// in one ticket (Failure 54), with the file's name. Only as much of the file
// is read as the wheel's tickets need.
WheelFile OpenWheelFile(Program& p, int index);
// The next ticket's positions into positions[1..pickSize]; false after the last.
bool ReadWheelTicket(WheelFile& file, std::array<int, 8>& positions);
