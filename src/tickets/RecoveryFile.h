#pragma once
// The tickets not yet saved, kept when a hang-up or a termination ends the run.
#include <string>

struct Program;

// The recovery files of the game are named like its LOG file with the
// extensions R01 to R99 (6-TIX.R01): an 8.3 name that the import's file list
// shows, and that is never a LOG, BAK or TXT file.
inline constexpr int kMaxRecoveryFiles = 99;

// With changed tickets in the store, writes them in the ticket text format
// (which LOAD TEXT FILE reads back as the same tickets) to the first recovery
// name that no file has yet, and returns that name. Returns "" when there is
// nothing to keep, when all names are taken or when the file cannot be
// written: the run is ending and there is no one left to tell.
std::string WriteRecoveryFile(Program& p);
