#pragma once
// Turns the help texts (plain UTF-8, one file per topic) into the help file
// VARNEK.HLP that the viewer reads.
//
// A source's lines are its page's lines. Key and button names are written in
// braces, {F1} or {Generate Tickets}: the braces are marks only and do not
// show on the page. A page holds 22 lines of 76 characters, in code page 437.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kHelpTopics = 12;

// A source the help file cannot hold; what() names the source and the line.
struct HelpSourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CompiledTopic {
    std::vector<std::string> lines;  // code page 437, without the marks' braces
    std::vector<std::string> marks;  // the names written in braces, as written
};

// Compiles one topic's text. Refuses text that is not UTF-8, a character
// code page 437 lacks (control characters such as tabs included), a brace
// without its partner, a line over 76 characters and more than 22 lines.
CompiledTopic CompileHelpTopic(std::string_view sourceName, std::string_view utf8);

// The topic a source is for, from the number its file name starts with
// ("03-picking.txt" is 3); 0 when the name starts with no number.
int HelpSourceTopic(std::string_view fileName);

// The help file: the index record of 80 bytes with each topic's length, then
// the topics 1, 2, ... in order, every line ending in a carriage return.
std::string BuildHelpFile(const std::vector<CompiledTopic>& topics);
