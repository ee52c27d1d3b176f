#include "FieldLineGroups.h"

#include <string>

namespace wheelgen {
namespace {

// The product in the field of 2^n elements, as polynomials over two elements reduced by
// `modulus` (the bit of x^n included).
int Times(int a, int b, int n, int modulus) {
    int product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        a <<= 1;
        if (a >> n & 1) a ^= modulus;
    }
    return product;
}

}  // namespace

std::vector<Group> FieldLineGroups(int numbers) {
    // Irreducible polynomials of which x is a primitive element: x^3+x+1, x^4+x+1, x^5+x^2+1.
    int n = 0, modulus = 0;
    if (numbers == 9) n = 3, modulus = 0xB;
    if (numbers == 17) n = 4, modulus = 0x13;
    if (numbers == 33) n = 5, modulus = 0x25;
    if (n == 0) return {};
    const int size = 1 << n;
    std::vector<int> square(numbers);
    for (int x = 0; x < size; ++x)
        square[x] = Times(x, x, n, modulus);
    square[size] = size;
    std::vector<Group> groups;
    for (int order = size - 1; order >= 5; --order) {
        if ((size - 1) % order != 0) continue;
        int multiplier = 1;
        for (int i = 0; i < (size - 1) / order; ++i)
            multiplier = Times(multiplier, 2, n, modulus);
        std::vector<int> scale(numbers);
        for (int x = 0; x < size; ++x)
            scale[x] = Times(x, multiplier, n, modulus);
        scale[size] = size;
        groups.push_back({"x -> ax^2 in GF(" + std::to_string(size) + "), a of order " +
                              std::to_string(order) + ", 0 and infinity fixed",
                          {scale, square},
                          static_cast<std::uint64_t>(order) * n});
    }
    return groups;
}

}  // namespace wheelgen
