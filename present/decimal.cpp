// The exact decimal digits of a double, rounded half up, without the C runtime.
#include "present/decimal.h"

#include <charconv>
#include <cstdlib>

namespace calc {

// Every double has at most 767 significant decimal digits, so this
// precision gives the exact expansion and the rounding below sees true
// ties (1 + 2^-17 = 1.00000762939453125 rounds up to ...313).
constexpr int exactPrecision = 766;

Decimal roundedDecimal(double magnitude) {
    char text[exactPrecision + 16];
    auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                                exactPrecision);
    *result.ptr = '\0';
    // text is d.ddd...de±x: digit 1, then the fraction digits after the point
    Decimal d;
    d.digits[0] = text[0];
    for (int i = 1; i < significantDigits; ++i)
        d.digits[i] = text[i + 1];
    d.exponent = std::atoi(text + exactPrecision + 3);
    if (text[significantDigits + 1] >= '5') {
        int i = significantDigits - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i)
            d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits[0] = '1';
            ++d.exponent;
        }
    }
    return d;
}

} // namespace calc
