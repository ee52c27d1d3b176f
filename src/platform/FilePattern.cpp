/*
 * Matches names against 8.3 patterns: both are put in capitals and split at the last dot, then
 * base and extension must each match.
 */
#include "platform/FilePattern.h"

#include <cctype>

namespace {

// One part of an 8.3 name: "*" ends the part's comparison, "?" takes any one
// character (or none at the end).
bool MatchPart(const std::string& pat, const std::string& name) {
    size_t i = 0;
    for (; i < pat.size(); ++i) {
        if (pat[i] == '*') return true;
        if (pat[i] == '?') continue;
        if (i >= name.size() || pat[i] != name[i]) return false;
    }
    // Without a star the name may not run past the pattern: "6?" takes "6" and "6A", not "6AB".
    return i >= name.size();
}

// A name without a dot gets an empty extension, so the pattern "*" does not match "A.LOG", while
// "*.*" also matches "A".
void Split(const std::string& s, std::string& base, std::string& ext) {
    size_t dot = s.rfind('.');
    if (dot == std::string::npos) {
        base = s;
        ext.clear();
    } else {
        base = s.substr(0, dot);
        ext = s.substr(dot + 1);
    }
}

}  // namespace

std::string UpperName(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool UsablePattern(const std::string& pattern) {
    return !pattern.empty() && pattern.size() <= 64;
}

bool MatchesPattern(const std::string& pattern, const std::string& name) {
    if (!UsablePattern(pattern)) return false;
    std::string pb, pe, nb, ne;
    Split(UpperName(pattern), pb, pe);
    Split(UpperName(name), nb, ne);
    return MatchPart(pb, nb) && MatchPart(pe, ne);
}
