#pragma once
// The help file VARNEK.HLP: 80-byte records; record 1 is the index of topic
// lengths, the topics' texts follow from record 2 without gaps, each line
// ending in a carriage return.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kHelpRecordSize = 80;
inline constexpr int kHelpIndexEntries = 39;
inline constexpr int kHelpPageLines = 22;  // rows 3 to 24
inline constexpr int kHelpLineWidth = 76;  // columns 4 to 79
// The index and the longest texts its entries can announce: all of the
// file that any page can reach.
inline constexpr std::size_t kMaxHelpFileBytes = kHelpRecordSize + kHelpIndexEntries * 32767;

// The index entry of a topic (1 to 39): its length in bytes. A negative
// entry, or one that lies past the end of a short file, counts as 0.
int HelpTopicLength(std::string_view file, int topic);

// The lines of a topic (1 to 39) as its page shows them, read record by
// record. Reading never goes past the topic's length or the end of the file;
// a last line without its carriage return is still a line. At most 22 lines
// of at most 76 characters: what does not fit the page is left out.
std::vector<std::string> ReadHelpTopic(std::string_view file, int topic);
