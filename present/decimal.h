#pragma once
// Exact decimal digits of a double, rounded half up to 17 significant
// digits: the C runtimes differ in how they print these, so the program
// forms them itself.

namespace calc {

constexpr int significantDigits = 17;

struct Decimal {
    char digits[significantDigits]; // '0' to '9', the first one non-zero
    int exponent;                   // value = d.ddd... x 10^exponent
};

// `magnitude` must be finite and greater than zero.
Decimal roundedDecimal(double magnitude);

} // namespace calc
