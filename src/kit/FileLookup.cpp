#include "kit/FileLookup.h"

#include <cctype>

#include "kit/Kit.h"
#include "platform/FilePattern.h"

namespace {

// A search that fails throws its Failure: a folder that cannot be listed
// must not look like one without the file, or the file would be written over.
std::vector<FileEntry> Search(Kit& k, const std::string& pattern) {
    if (!UsablePattern(pattern)) return {};
    return k.os.files.Find(pattern);
}

bool IsDirectory(const FileEntry& e) {
    return (e.attributes & 16) != 0;
}

// The lists show names of the 8.3 form only: a longer one would not fit the
// 12 cells every list gives a name.
bool IsListable(const FileEntry& e) {
    if (IsDirectory(e)) return false;
    const size_t dot = e.name.find('.');
    if (dot == std::string::npos) return !e.name.empty() && e.name.size() <= 8;
    return dot >= 1 && dot <= 8 && e.name.size() - dot - 1 <= 3 &&
           e.name.find('.', dot + 1) == std::string::npos;
}

}  // namespace

int CountFiles(Kit& k, const std::string& pattern) {
    int count = 0;
    for (const FileEntry& e : Search(k, pattern))
        if (IsListable(e)) ++count;
    return count;
}

void GetFileInfo(Kit& k, const std::string& name, FileInfo& info) {
    if (!UsablePattern(name)) return;
    std::vector<FileEntry> found = Search(k, name);
    if (found.empty()) {
        info[0] = 0;
        return;
    }
    const FileEntry& e = found.front();
    info[0] = static_cast<std::int16_t>(e.modified.year);
    info[1] = static_cast<std::int16_t>(e.modified.month);
    info[2] = static_cast<std::int16_t>(e.modified.day);
    info[3] = static_cast<std::int16_t>(e.modified.hour);
    info[4] = static_cast<std::int16_t>(e.modified.minute);
    // The file dates of the program's format have two-second steps.
    info[5] = static_cast<std::int16_t>(e.modified.second & ~1);
    info[6] = static_cast<std::int16_t>(static_cast<std::uint16_t>(e.size & 0xFFFF));
    info[7] = static_cast<std::int16_t>(static_cast<std::uint16_t>(e.size >> 16));
    info[8] = static_cast<std::int16_t>(e.attributes);
}

int ListFiles(Kit& k, const std::string& pattern, std::vector<std::string>& names) {
    int written = 0;
    size_t entry = 1;
    for (const FileEntry& e : Search(k, pattern)) {
        if (!IsListable(e)) continue;
        // Callers size every entry to 12 blanks; a shorter one ends the list.
        if (entry >= names.size() || names[entry].size() < 12) break;
        std::string text = e.name;
        if (text.size() < 12) text.append(12 - text.size(), ' ');
        names[entry++] = text;
        ++written;
    }
    return written;
}
