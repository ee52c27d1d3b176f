#pragma once
// Reads the shipped wheel files as the program reads them and proves what each wheel
// guarantees, by trying every combination of the player's numbers. Shares no code with
// the wheel generator, so that a fault in the search cannot hide itself.
#include <stdexcept>
#include <string>
#include <vector>

namespace wheelcheck {

// A file that ends in the middle of the items still to be read.
struct CutShort : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ReferenceRow {
    int pickSize = 0;   // k
    int guarantee = 0;  // t
    int numbers = 0;    // v
    int drawn = 0;      // m: t if m of the v are drawn; m = t for a covering
    int bestKnown = 0;
    int lowerBound = 0;  // 0 where the table gives none
};

// A table of best known wheel sizes: a header line naming the columns k, t, v, best_known
// and optionally m and lower_bound, in any order, then one row a line; lines starting
// with # are comments.
std::vector<ReferenceRow> ParseReferenceTable(const std::string& text);

struct DirectoryEntry {
    std::string name;
    int size = 0;
    int ticketCount = 0;
    std::string line1;
    std::string line2;
};

struct Directory {
    int header = 0;
    std::vector<DirectoryEntry> entries;
};

// A wheel directory: one number, then five items per wheel, until the text ends.
Directory ParseDirectory(const std::string& text);

// The first ticketCount * pickSize integers of a pattern file, one ticket per row.
std::vector<std::vector<int>> ParsePattern(const std::string& text, int ticketCount, int pickSize);

// Empty when every ticket holds pickSize distinct indices from 1 to size, else the fault.
std::string TicketFault(const std::vector<std::vector<int>>& tickets, int size, int pickSize);

// Whether every `drawn` of the numbers 1 .. size lie together on some ticket.
bool CoversEvery(const std::vector<std::vector<int>>& tickets, int size, int drawn);

// Whether every `drawn` of the numbers 1 .. size meet some ticket in at least `match` of
// them: the wheel's "match if drawn" guarantee, tried over every draw.
bool MeetsEvery(const std::vector<std::vector<int>>& tickets, int size, int drawn, int match);

// For each count m from 0 to min(pickSize, size) of the player's numbers drawn, the
// least, over every such draw, of the best match among the tickets.
std::vector<int> GuaranteeTable(const std::vector<std::vector<int>>& tickets, int size,
                                int pickSize);

// The largest m such that every m of the player's numbers drawn give a ticket matching m.
int Strength(const std::vector<int>& guaranteeTable);

// The two lines the wheel list shows for a wheel, in the player's words, at most 78
// characters each: its size and count, and what it guarantees.
// The guarantee line leads with what the wheel is for, "t if m" for the given m, then
// names the other counts where the guarantee rises (the ones between follow from them),
// leaving out full matches below m.
std::string SizeLine(int size, int ticketCount);
std::string GuaranteeLine(int size, const std::vector<int>& guaranteeTable, int drawn);
// For a covering: led by its strength.
std::string GuaranteeLine(int size, const std::vector<int>& guaranteeTable);

}  // namespace wheelcheck
