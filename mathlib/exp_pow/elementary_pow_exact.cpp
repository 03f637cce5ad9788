// pow's exact results: the powers that are an integer below 2^64 times a
// power of two, the only ones that can lie halfway between two doubles
// (odd cubes near 2^53 such as 208067^3, roots of perfect squares), decided
// with integers, so that they are rounded exactly where the accurate phase's
// test cannot tell. Every other power is transcendental or an exact value
// that the accurate phase rounds on its own.

#include "mathlib/exp_pow/elementary_pow.h"

#include "mathlib/arithmetic/elementary_dd.h"
#include "mathlib/exp_pow/elementary_exp.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace calc::elementary::detail {

namespace {

// Whether a finite v is an integer, from its bits: below 2^52 in magnitude
// the fraction is the significand's low 52 - e bits (e its exponent).
bool isIntegral(double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v) & 0x7fffffffffffffffull;
    const int e = static_cast<int>(bits >> 52) - 1023;
    if (e < 0) return bits == 0;
    return e >= 52 || (bits & ((1ull << (52 - e)) - 1)) == 0;
}

// ax = odd * 2^e.
struct OddPart {
    std::uint64_t odd;
    int e;
};

OddPart oddPartOf(double ax) {
    int e = 0;
    const double m = std::frexp(ax, &e); // ax = m * 2^e, 0.5 <= m < 1
    std::uint64_t odd = static_cast<std::uint64_t>(std::ldexp(m, 53));
    e -= 53;
    const int zeros = std::countr_zero(odd);
    return {odd >> zeros, e + zeros};
}

// t = odd^(1 / 2^k) when that is an integer.
bool integerRoot(std::uint64_t odd, int k, std::uint64_t& t) {
    for (int i = 0; i < k; ++i) {
        const std::uint64_t s = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(odd)));
        if (s * s != odd) return false;
        odd = s;
    }
    t = odd;
    return true;
}

// t^n when it stays below 2^64.
bool integerPower(std::uint64_t t, std::uint64_t n, std::uint64_t& result) {
    std::uint64_t acc = 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (acc > std::numeric_limits<std::uint64_t>::max() / t) return false;
        acc *= t;
    }
    result = acc;
    return true;
}

// An integer below 2^53 as a double, exactly on both builds.
double toDouble(std::uint64_t v) {
    return static_cast<double>(static_cast<std::uint32_t>(v >> 32)) * 0x1p32 +
           static_cast<double>(static_cast<std::uint32_t>(v));
}

// m * 2^e rounded to the nearest double, ties to even, subnormals included.
double roundInteger(std::uint64_t m, int e) {
    const int bits = 64 - std::countl_zero(m);
    const int ulpExponent = std::max(e + bits - 53, -1074);
    const int shift = ulpExponent - e;
    if (shift <= 0) return scaleBy(toDouble(m), e);
    std::uint64_t q = shift >= 64 ? 0 : m >> shift;
    const std::uint64_t rest = shift >= 64 ? m : m - (q << shift);
    const std::uint64_t half = shift > 64 ? 0 : 1ull << (shift - 1);
    if (shift <= 64 && (rest > half || (rest == half && (q & 1)))) ++q;
    return scaleBy(toDouble(q), ulpExponent);
}

} // namespace

// A power of two to a power is exact when the product of the exponents is
// an integer. Otherwise y = n / 2^k with n odd, and ax^y is exact only when
// y > 0, the odd part of ax is a perfect 2^k-th power t, and t^n is
// representable; 3^(2^6) is beyond every double, so k <= 5.
bool exactPower(double ax, double y, double& out) {
    const OddPart part = oddPartOf(ax);
    if (part.odd == 1) {
        const DD f = twoProd(static_cast<double>(part.e), y);
        if (f.lo != 0.0 || !isIntegral(f.hi) || std::fabs(f.hi) > 2000.0) return false;
        out = roundInteger(1, static_cast<int>(f.hi));
        return true;
    }
    if (!(y > 0.0 && y <= 64.0)) return false;
    int k = 0;
    double n = y;
    for (; !isIntegral(n); n *= 2.0)
        if (++k > 5) return false;
    std::uint64_t t = 0, value = 0;
    const std::int64_t e = static_cast<std::int64_t>(part.e) * static_cast<std::int64_t>(n);
    if (e % (std::int64_t{1} << k) != 0 || !integerRoot(part.odd, k, t)) return false;
    if (!integerPower(t, static_cast<std::uint64_t>(n), value)) return false;
    out = roundInteger(value, static_cast<int>(e / (std::int64_t{1} << k)));
    return true;
}

} // namespace calc::elementary::detail
