#pragma once
#include <string>

// Formats a number text (sign position, digits, optional point, fraction and
// exponent) into the mask's column: "##", "####", "##########,", "+$$#.##"...
std::string FormatUsing(const std::string& numberText, const std::string& mask);
// The number text that FormatUsing expects, for an integer and for a real.
std::string NumberText(long long value);
std::string NumberText(double value);
