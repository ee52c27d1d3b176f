#pragma once
// LOG files (binary images of the ticket store) and their text copies.
#include <string>

#include "tickets/TicketStore.h"

struct Program;

// pickText + "-" + logBaseName + ext, ext being ".LOG", ".BAK" or ".TXT".
std::string LogFileName(const Program& p, const std::string& ext);

// The LOG file image of the store: marker, two ignored words, the length word
// and the first pickSize positions of all 1000 tickets, position-major.
std::string EncodeLogFile(TicketStore& store, int pickSize);
// Reads a LOG image into the store's table and returns the number of tickets
// found; throws Failure (62) for an image that is not a whole LOG file.
int DecodeLogFile(const std::string& bytes, const std::string& fileName, TicketStore& store);

void LoadLogFile(Program& p, const std::string& fileName);
void WriteLogFile(Program& p, const std::string& fileName);
void WriteTicketText(Program& p, const std::string& fileName);
