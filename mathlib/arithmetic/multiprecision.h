#pragma once
// Fixed-point arithmetic on 32-bit limbs for the last phases, which run
// where even the triple-double rounding test fails: a value is an unsigned
// integer n read as n 2^-bits at a working precision of the caller's, with
// a bound on its distance from the true value. Only 32-bit limbs and 64-bit
// integers, so both builds (x86-64 and i686) give the same bits. Slow and
// simple on purpose: no known argument needs it, it only has to be right.

#include <cstdint>
#include <vector>

namespace calc::elementary::detail {

// An unsigned integer, least significant limb first, without leading zeros
// (zero is empty).
using Limbs = std::vector<std::uint32_t>;

Limbs limbsOf(std::uint64_t v);
// The integer of `count` words, least significant first.
Limbs limbsOf(const std::uint32_t* words, int count);
int bitLength(const Limbs& a);
Limbs shiftedLeft(const Limbs& a, int bits);
// floor(a / 2^bits).
Limbs shiftedRight(const Limbs& a, int bits);
// -1, 0 or 1 as a is below, equal to or above b.
int compare(const Limbs& a, const Limbs& b);
Limbs sum(const Limbs& a, const Limbs& b);
// a - b for a >= b.
Limbs difference(const Limbs& a, const Limbs& b);
Limbs product(const Limbs& a, const Limbs& b);
// floor(a m / d) for 32-bit m and d.
Limbs scaled(const Limbs& a, std::uint32_t m, std::uint32_t d);
// floor(a / d) for d nonzero.
Limbs quotient(const Limbs& a, const Limbs& d);

// A value (-1)^negative n 2^-bits whose distance from the true value is at
// most err 2^-bits. err is an upper bound in units of 2^-bits, a double so
// that it may exceed 2^64 (pow multiplies by exponents up to 2^64): its
// operations round by 2^-53 each, which roundFixed allows for.
struct Fixed {
    Limbs n;
    double err = 0.0;
    bool negative = false;
};

// a + b with their signs, the bounds added.
Fixed signedSum(const Fixed& a, const Fixed& b);
// a b and a / d with their signs, all three read as n 2^-bits, truncated
// to that precision; the bound is carried from the operands' (d must lie
// farther from zero than its bound; an exact zero's quotient is exact).
Fixed signedProduct(const Fixed& a, const Fixed& b, int bits);
Fixed signedQuotient(const Fixed& a, const Fixed& d, int bits);

// The double nearest to v 2^exponent (normal, subnormal, or infinite when
// it overflows), when every value within v.err 2^exponent of it rounds to
// the same double; false when that is not certain, or the interval reaches
// zero (an exact zero, err = 0, is decided).
bool roundFixed(const Fixed& v, int exponent, double& out);

} // namespace calc::elementary::detail
