#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "platform/FilePattern.h"

// A name without wildcards is found without listing the folder. A search
// that fails throws Failure, as a failing read does: it never finds nothing.

// Files that match, not counting directories nor names longer than the 8.3
// form; 0 for an empty or over-long pattern.
int CountFiles(Kit& k, const std::string& pattern);
// Fills info for the first match (directories too); only element 0 (set to 0)
// when nothing matches; an empty or over-long pattern leaves info untouched.
// Pass k.fileInfo when FormatLongDate("") is to show the file's date.
void GetFileInfo(Kit& k, const std::string& name, FileInfo& info);
// Writes matching file names (the files CountFiles counts), padded to 12, into entries
// 1, 2, ...; stops at the end of the list or at an entry shorter than 12.
// Returns how many it wrote.
int ListFiles(Kit& k, const std::string& pattern, std::vector<std::string>& names);
