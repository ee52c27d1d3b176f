#pragma once
// Tickets read from any text file: digits and capital letters make numbers,
// everything else separates them.
#include <cstddef>
#include <string>

#include "tickets/TicketStore.h"

struct Program;

// The import reads its file in blocks of this size: large enough that the
// system calls cost little beside the scan, small enough to stay in the cache.
inline constexpr std::size_t kTextBlockSize = 64 * 1024;

// The scan of a text file, fed block by block in file order; a block may
// end anywhere, even between a CR and its LF. It keeps no line, only the
// number being read, so any line length costs nothing.
class TicketTextScan {
public:
    // Clears the store's whole table; tickets fill it from ticket 1.
    TicketTextScan(TicketStore& store, int pickSize);

    // Scans a block; returns false once 1000 tickets are complete and the
    // rest of the file is not needed.
    bool Feed(const char* bytes, std::size_t size);
    // The end of the file ends its last line. Returns the completed tickets,
    // 0 to 1000; the positions of an unfinished ticket are cleared again.
    int Finish();

private:
    void EndLine();
    void Store();

    TicketStore& store_;
    int pickSize_;
    int ticket_ = 1;         // the ticket being filled
    int position_ = 1;       // its next position
    int digits_ = 0;         // characters in the number being read, 0 for none
    int value_ = 0;          // its value
    bool skipLine_ = false;  // the line is done: given up, or its ticket complete
};

// Empties the table and fills it from the file; returns the number of
// complete tickets (0 to 1000). The file is streamed in blocks and left as
// soon as 1000 tickets are complete. Throws Failure.
int ReadTicketText(Program& p, const std::string& fileName);
