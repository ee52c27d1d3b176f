#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Program;

// year, month, day, hour, minute, second, size low, size high, attributes
using FileInfo = std::array<std::int16_t, 9>;

int CountFiles(Program& p, const std::string& pattern);
// Fills info for the first match; only element 0 (set to 0) when nothing matches.
void GetFileInfo(Program& p, const std::string& name, FileInfo& info);
// Writes matching names, padded to 12, into entries 1, 2, ...; returns how many.
int ListFiles(Program& p, const std::string& pattern, std::vector<std::string>& names);
// Whether an 8.3 pattern matches a name, ignoring case.
bool MatchesPattern(const std::string& pattern, const std::string& name);
