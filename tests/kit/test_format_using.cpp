/*
 * Checks how numbers are printed through masks of "#", commas, signs and fill characters.
 * NumberText turns a value into a text whose first column is a blank or a minus sign, and
 * FormatUsing fits such a text into a mask. The two are tested apart with tables, then chained.
 * The result has the width of the mask in each table case, even when the number does not fit or
 * the mask is malformed.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/FormatUsing.h"

namespace {

// The number is given as text with its sign column in front, the form that NumberText returns.
struct Case {
    const char* number;
    const char* mask;
    const char* expected;
};

// A number that is too wide keeps its rightmost characters and gets "%" in the first column:
// 1,234,567 needs 9 columns, so the 8 of "#######," show "%234,567". Rounding comes before this
// test, so 999.5 becomes 1000 and shows "%00" in "###". The characters "$$", "**" and "+" also
// count as columns: "$$##" is 4 wide and puts a single dollar right before the number.
const Case kCases[] = {
    // Digit positions, overflow into "%".
    {" 5", "##", " 5"},
    {" 12", "##", "12"},
    {" 123", "##", "%3"},
    {" 0", "##", " 0"},
    {" 0", "#", "0"},
    {" 123456", "####", "%456"},
    // The sign takes a position of its own, and overflows like a digit.
    {"-5", "####", "  -5"},
    {"-123", "###", "%23"},
    {"-12", "##", "%2"},
    {"-12", "###", "-12"},
    // Thousands separators: exactly one comma in the mask.
    {" 1234567", "##########,", "  1,234,567"},
    {" 1234", "######,", "  1,234"},
    {" 123", "######,", "    123"},
    {" 1234567", "####,####,##", "     1234567"},
    {"-1234567", "##########,", " -1,234,567"},
    {" 1234567", "#######,", "%234,567"},
    // Exponent texts expand to their full integer.
    {" 1.234568E+07", "##############,", "     12,345,680"},
    {" 1.234568D+07", "##############,", "     12,345,680"},
    {"-1.5E+03", "######", " -1500"},
    {" 1.25E+01", "##.##", "12.50"},
    {" 1.5E-02", "#.###", "0.015"},
    {" 1.5E-03", "#.##", "0.00"},
    {" 5E-03", "#.##", "0.01"},
    // Half-up rounding on the digits, the carry running left.
    {" 12.5", "####", "  13"},
    {" 12.49", "####", "  12"},
    {" 9.99", "##.#", "10.0"},
    {" 0.05", "#.#", "0.1"},
    {" .05", "#.#", "0.1"},
    {" .95", "#.#", "1.0"},
    {" 999.5", "####", "1000"},
    {" 999.5", "###", "%00"},
    {" 0.4", "#", "0"},
    {" 0.5", "#", "1"},
    {"-2.5", "###", " -3"},
    {"-0.125", "##.##", "-0.13"},
    // Decimal places pad with zeros; no integer position means no lone zero.
    {" 5", "##.##", " 5.00"},
    {" 1.5", "#.###", "1.500"},
    {"-3.25", "###.#", " -3.3"},
    {" .25", ".##", ".25"},
    {" 0.25", ".##", ".25"},
    {" 1.25", ".##", "%25"},
    {" 7", "##.", " 7."},
    // Plus sign, dollar and star fill.
    {" 5", "+##", " +5"},
    {" 0", "+##", " +0"},
    {"-5", "+##", " -5"},
    {" 12", "+##", "+12"},
    {" 5", "$$##", "  $5"},
    {" 1234", "$$######,", "   $1,234"},
    {" 12.5", "$$##.##", " $12.50"},
    {"-5", "$$##", " -$5"},
    {" 12", "**####", "****12"},
    {"-12", "**####", "***-12"},
    {" 12", "**$####", "****$12"},
    {" 123456", "**$#", "%456"},
    {" 5", "+**##", "***+5"},
    // Malformed masks show a blank column of their width.
    {" 5", "#x#", "   "},
    {" 5", "$##", "   "},
    {" 5", "*##", "   "},
    {" 5", "##.#.#", "      "},
    {" 5", "", ""},
    // Odd number texts never read out of range.
    {"", "##", " 0"},
    {"-", "##", "-0"},
    {"5", "##", " 5"},
    {" 1E+", "###", "  1"},
};

TEST(FormatUsing, MaskTable) {
    for (const Case& c : kCases) {
        std::string got = FormatUsing(c.number, c.mask);
        EXPECT_EQ(got, c.expected) << "number \"" << c.number << "\" mask \"" << c.mask << "\"";
        // The width is checked apart from the text, so a wrong expected string in the table is
        // noticed too.
        EXPECT_EQ(got.size(), std::string(c.mask).size()) << c.mask;
    }
}

// A value that is not negative gets a leading blank, and so does -0.0. The zero before the decimal
// point is dropped, and one third stops after 15 digits. 1e15 is still written out in full, while
// 1.5e20 and 2.5e-7 switch to an exponent of two digits.
TEST(FormatUsing, NumberTexts) {
    struct Text {
        std::string got;
        const char* expected;
    };
    const Text texts[] = {
        {NumberText(0LL), " 0"},
        {NumberText(5), " 5"},
        {NumberText(-12), "-12"},
        {NumberText(static_cast<short>(1000)), " 1000"},
        {NumberText(0.0), " 0"},
        {NumberText(-0.0), " 0"},
        {NumberText(14887031544.0), " 14887031544"},
        {NumberText(1e15), " 1000000000000000"},
        {NumberText(999999999999999.0), " 999999999999999"},
        {NumberText(-13983816.0), "-13983816"},
        {NumberText(12.5), " 12.5"},
        {NumberText(0.05), " .05"},
        {NumberText(-0.25), "-.25"},
        {NumberText(1.0 / 3.0), " .333333333333333"},
        {NumberText(1.5e20), " 1.5E+20"},
        {NumberText(2.5e-7), " 2.5E-07"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(t.got, t.expected);
}

TEST(FormatUsing, NumberTextsFeedTheMasks) {
    EXPECT_EQ(FormatUsing(NumberText(13983816.0), "##############,"), "     13,983,816");
    // The text " 1.5E+20" expands to 21 digits, and with 6 commas these fill all 27 columns of the
    // mask.
    EXPECT_EQ(FormatUsing(NumberText(1.5e20), "##########################,"),
              "150,000,000,000,000,000,000");
    // The text is " .333333333333333", without a zero before the point. The mask has integer
    // positions, so FormatUsing puts the zero back.
    EXPECT_EQ(FormatUsing(NumberText(1.0 / 3.0), "##.###"), " 0.333");
    EXPECT_EQ(FormatUsing(NumberText(2.0 / 3.0), "##.###"), " 0.667");
    EXPECT_EQ(FormatUsing(NumberText(-7), "####"), "  -7");
}

}  // namespace
