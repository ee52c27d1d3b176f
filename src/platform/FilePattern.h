#pragma once
// File name patterns of the 8.3 form ("*.LOG", "6*.LOG", "*.*"), shared by
// the file systems and the program's file lookup.
#include <string>

// Patterns of 1 to 64 characters; anything else finds nothing.
bool UsablePattern(const std::string& pattern);
// A file name or part of one in capitals, as the program builds its names.
std::string UpperName(std::string name);
// Whether an 8.3 pattern matches a name, ignoring case.
bool MatchesPattern(const std::string& pattern, const std::string& name);
