#pragma once
#include <concepts>
#include <string>

// Formats a number text (sign position, digits, optional point, fraction and
// exponent) into the mask's column: "##", "####", "##########,", "+$$#.##"...
// Rounds half-up on the decimal digits; a number too wide for the mask keeps
// its width with "%" in the leftmost position. A malformed mask (a character
// other than the mask's, a single "$" or "*", a second ".") gives blanks of
// the mask's width.
std::string FormatUsing(const std::string& numberText, const std::string& mask);
// The number text that FormatUsing expects: " 5", "-12", " .05", " 1.5E+20".
// Whole doubles below 1e18 come out with every digit; other reals with 15
// significant digits.
std::string NumberText(long long value);
std::string NumberText(double value);
// Any other integer type (int, std::int16_t...) is taken as an integer, not a real.
template <std::integral T>
std::string NumberText(T value) {
    return NumberText(static_cast<long long>(value));
}
