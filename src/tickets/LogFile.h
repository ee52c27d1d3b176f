#pragma once
// LOG files (binary images of the ticket store) and their text copies.
#include <cstddef>
#include <string>

#include "tickets/TicketStore.h"

struct Program;

// pickText + "-" + logBaseName + ext, ext being ".LOG", ".BAK" or ".TXT".
std::string LogFileName(const Program& p, const std::string& ext);

// The most of a LOG file that is read: its header and the whole table
// (7 x 2000 bytes); anything after carries no meaning.
inline constexpr std::size_t kMaxLogFileBytes = 7 + kMaxTickets * kMaxPick * 2;

// The LOG file image of the store: marker, two ignored words, the length word
// and the first pickSize positions of all 1000 tickets, position-major.
std::string EncodeLogFile(TicketStore& store, int pickSize);
// Reads a LOG image of a game of pickSize numbers into the store's table and
// returns the number of tickets found; throws Failure (62) for an image that
// is not a whole LOG file: shorter than its header, a first byte other than
// 0xFD, a length word that is odd, below pickSize x 2000, above the table
// (7 x 2000 bytes) or more than the file holds, or a logged ticket holding a
// number outside 0 to 99. The table is cleared first, and again on a refusal.
int DecodeLogFile(const std::string& bytes, const std::string& fileName, int pickSize,
                  TicketStore& store);

// Empties the store and reads the file; the tickets found are in viewCount
// (the caller copies it to loggedCount). Failures name the file.
void LoadLogFile(Program& p, const std::string& fileName);
// Sets the end mark and writes the LOG image through the file system.
void WriteLogFile(Program& p, const std::string& fileName);
// The ticket text of the logged tickets: one CRLF line each, "3,15,22,31,40,44".
std::string EncodeTicketText(const TicketStore& store, int pickSize);
// One CRLF line per logged ticket: "3,15,22,31,40,44".
void WriteTicketText(Program& p, const std::string& fileName);
