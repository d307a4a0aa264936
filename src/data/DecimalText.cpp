#include "DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstring>

char* putShortestDecimal(char* first, double value) {
    constexpr int kRoom = 31;
    if (!(value > 0 && value < 1e7))
        return std::to_chars(first, first + kRoom, value).ptr;
    // value = k / 10^8 exactly as a double: the division of two exact numbers is rounded once, to the double
    // nearest the decimal. Below ten million two decimals of eight places never share a double, so that decimal,
    // without its trailing zeros, is the shortest text of the value in fixed form.
    const long long k = std::llround(value * 1e8);
    if (double(k) / 1e8 != value)
        return std::to_chars(first, first + kRoom, value).ptr;
    char digits[24];
    int n = int(std::to_chars(digits, digits + sizeof digits, k).ptr - digits);
    int decimals = 8;
    while (decimals > 0 && digits[n - 1] == '0') {
        --n;
        --decimals;
    }
    const int integerDigits = n - decimals; // 0 or less: "0." and leading zeros
    const int fixedLength = integerDigits > 0 ? integerDigits + (decimals > 0 ? 1 + decimals : 0) : 2 + decimals;
    // The scientific form: its significant digits (a whole number also loses its trailing zeros), "e", the sign
    // and at least two digits of the exponent.
    int significant = n;
    while (decimals == 0 && significant > 1 && digits[significant - 1] == '0')
        --significant;
    const int exponent = integerDigits - 1;
    const int scientificLength = significant + (significant > 1 ? 1 : 0) + 2 + (std::abs(exponent) >= 100 ? 3 : 2);
    if (scientificLength < fixedLength)
        return std::to_chars(first, first + kRoom, value).ptr;
    char* p = first;
    if (integerDigits > 0) {
        std::memcpy(p, digits, size_t(integerDigits));
        p += integerDigits;
        if (decimals > 0) {
            *p++ = '.';
            std::memcpy(p, digits + integerDigits, size_t(decimals));
            p += decimals;
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        std::memset(p, '0', size_t(-integerDigits));
        p += -integerDigits;
        std::memcpy(p, digits, size_t(n));
        p += n;
    }
    return p;
}
