#include "kit/FormatUsing.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "kit/Screen.h"

namespace {

struct Mask {
    bool plus = false;
    bool dollar = false;
    char fill = ' ';
    int intPositions = 0;
    int decimals = 0;
    bool point = false;
    int commas = 0;
    bool valid = true;
};

Mask ParseMask(const std::string& m) {
    Mask mask;
    size_t i = 0;
    if (i < m.size() && m[i] == '+') {
        mask.plus = true;
        ++i;
    }
    if (m.compare(i, 2, "$$") == 0) {
        mask.dollar = true;
        mask.intPositions += 1;
        i += 2;
    } else if (m.compare(i, 2, "**") == 0) {
        mask.fill = '*';
        mask.intPositions += 2;
        i += 2;
        if (i < m.size() && m[i] == '$') {
            mask.dollar = true;
            ++i;
        }
    }
    for (; i < m.size(); ++i) {
        char c = m[i];
        if (c == '#') {
            if (mask.point)
                ++mask.decimals;
            else
                ++mask.intPositions;
        } else if (c == ',') {
            ++mask.commas;
            ++mask.intPositions;
        } else if (c == '.' && !mask.point) {
            mask.point = true;
        } else {
            mask.valid = false;
        }
    }
    return mask;
}

// The number as a digit string and the count of digits before the point.
struct Number {
    bool negative = false;
    std::string digits;
    int pointPos = 0;
};

Number ParseNumber(const std::string& t) {
    Number n;
    size_t i = 0;
    // The first character is the sign position; a text that starts straight
    // with a digit or the point has none.
    if (i < t.size() && (t[i] == ' ' || t[i] == '-' || t[i] == '+')) {
        n.negative = t[i] == '-';
        ++i;
    }
    int intDigits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
        n.digits += t[i++];
        ++intDigits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            n.digits += t[i++];
    }
    int exponent = 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        ++i;
        bool expNegative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
        // Real exponents have two or three digits; more would only overflow.
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            if (exponent < 10000) exponent = exponent * 10 + (t[i] - '0');
            ++i;
        }
        if (expNegative) exponent = -exponent;
    }
    n.pointPos = intDigits + exponent;
    return n;
}

// Fills the result from its right end; a character that finds no free
// position turns the leftmost one into "%" and is dropped with all later ones.
struct RightToLeft {
    std::string out;
    int used = 0;
    bool overflowed = false;

    explicit RightToLeft(size_t width) : out(width, ' ') {}
    int Width() const { return static_cast<int>(out.size()); }
    void Put(char c) {
        if (overflowed) return;
        if (used < Width()) {
            out[Width() - 1 - used] = c;
            ++used;
        } else {
            if (Width() > 0) out[0] = '%';
            overflowed = true;
        }
    }
};

}  // namespace

std::string FormatUsing(const std::string& numberText, const std::string& mask) {
    Mask m = ParseMask(mask);
    // No mask of the program is malformed; one that is shows a blank column.
    if (!m.valid) return std::string(mask.size(), ' ');

    Number n = ParseNumber(numberText);
    const int len = static_cast<int>(n.digits.size());
    auto digitAt = [&](int k) { return k >= 0 && k < len ? n.digits[k] : '0'; };

    // Integer digits without leading zeros, then the kept decimals.
    std::string integer;
    for (int k = 0; k < n.pointPos; ++k) {
        char c = digitAt(k);
        if (integer.empty() && c == '0') continue;
        integer += c;
    }
    std::string decimals;
    for (int k = 0; k < m.decimals; ++k)
        decimals += digitAt(n.pointPos + k);

    // Half-up on the first dropped digit, carrying leftwards.
    if (digitAt(n.pointPos + m.decimals) >= '5') {
        bool carry = true;
        for (int k = m.decimals - 1; k >= 0 && carry; --k) {
            if (decimals[k] == '9') {
                decimals[k] = '0';
            } else {
                ++decimals[k];
                carry = false;
            }
        }
        for (int k = static_cast<int>(integer.size()) - 1; k >= 0 && carry; --k) {
            if (integer[k] == '9') {
                integer[k] = '0';
            } else {
                ++integer[k];
                carry = false;
            }
        }
        // The leading 1 takes the place of the lone zero of a number below 1.
        if (carry) integer.insert(integer.begin(), '1');
    }
    if (integer.empty() && m.intPositions > 0) integer.assign(1, '0');

    RightToLeft r(mask.size());
    for (int k = m.decimals - 1; k >= 0; --k)
        r.Put(decimals[k]);
    if (m.point) r.Put('.');
    const bool separators = m.commas == 1;
    for (int k = static_cast<int>(integer.size()) - 1, counted = 0; k >= 0; --k, ++counted) {
        if (separators && counted > 0 && counted % 3 == 0) r.Put(',');
        r.Put(integer[k]);
    }
    if (m.dollar) r.Put('$');
    if (n.negative)
        r.Put('-');
    else if (m.plus)
        r.Put('+');
    if (!r.overflowed)
        for (int k = 0; k < r.Width() - r.used; ++k)
            r.out[k] = m.fill;
    return r.out;
}

std::string NumberText(long long value) {
    return NumText(value);
}

std::string NumberText(double value) {
    // Not numbers the program makes; they show as zero rather than as garbage.
    if (!std::isfinite(value) || value == 0.0) return " 0";
    // Whole values (counts, odds, combinations) come out with every digit.
    if (std::fabs(value) < 1e18 && value == std::trunc(value))
        return NumberText(static_cast<long long>(value));
    // Otherwise the 15 digits a double holds, in the platform's form: no
    // zero before the point, and an exponent as "E+20".
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", std::fabs(value));
    std::string body = buf;
    if (body.compare(0, 2, "0.") == 0) body.erase(0, 1);
    return (value < 0 ? "-" : " ") + body;
}
