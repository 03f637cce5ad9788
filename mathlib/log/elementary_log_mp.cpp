// The last phase of log, log10 and pow: Ziv's strategy in fixed point.
//
// Where the accurate phase's triple-double value (log 2^-137, log10 2^-136,
// pow's e^z |z| 2^-137 + 2^-137 relative) lies too close to a midpoint
// between doubles for its rounding test, the value is computed again on
// 32-bit limbs (multiprecision.h) at 256 bits, with a bound on every
// truncation, and its interval rounded; when the interval still straddles a
// midpoint the precision is doubled and all is computed again.
//
// Method, each value n 2^-bits with its error in units of 2^-bits:
//   ln2 = 2 atanh(1/3) and ln10 = 3 ln2 + 2 atanh(1/9), atanh(1/q) by its
//   series in 1/q^2: each power truncated at most 1.13 units below, each
//   term 2.2, the terms after the first power that vanishes below 0.2, so
//   within 3 (k + 2) units for k powers.
//   log x = e ln2 + 2 atanh(t), x = 2^e m, m in [sqrt2/2, sqrt2), t = (m -
//   1)/(m + 1) exact as a ratio of integers below 2^54, |t| <= 0.1716: t
//   and t^2 truncated (1 and 1.35 units), each power 1.3 units below, each
//   term 2.3, so 2 atanh(t) within 6 (k + 2) and log x within 6 (k + 2) +
//   |e| err(ln2).
//   log10 x = log x / ln10: err(log)/ln10 + 745 err(ln10)/ln10^2 + 1 (the
//   division), |log x| <= 745.
//   pow: z = y log ax, the product by y's integer significand exact and its
//   shift truncated: |y| err(log) + 1. e^z = 2^k e^r, k = floor(z / ln2)
//   from the computed values, so r = z - k ln2 lies in [0, ln2], within
//   err(z) + |k| err(ln2); e^r by Taylor's series, each term truncated
//   twice, 2.31 units below at most, the terms after the first that
//   vanishes below 2.31 more, and the error of r times e^r <= 2.01: within
//   3 err(r) + 3 n + 6 for n terms.
// Rounding: both ends of the interval rounded to the nearest double (on
// the 2^-1074 grid below 2^-1022, infinite beyond the largest double);
// equal, the rounding is decided, as rounding is monotonic.
//
// Why it ends: the bound shrinks as 2^-bits, so the loop ends unless the
// value is a midpoint between two doubles (or its interval keeps zero).
// log x for a double x other than 1 is transcendental (Lindemann: e^a is
// transcendental for a nonzero algebraic a), so not a midpoint. log10 x is
// rational only for x = 10^n, whose log10 n is an integer, itself a double
// far from any midpoint. ax^y is a midpoint only when it is a rational
// with at most 54 significant bits, an integer below 2^64 times a power of
// two: exactly the exact powers that decidePow settles with integers first
// (elementary_pow_exact.cpp). log 1 = 0 and log10 1 = 0 come out exactly,
// with no error to bound (t = 0, e = 0), and are decided at once.

#include "mathlib/log/elementary_log_mp.h"

#include "mathlib/exp_pow/elementary_pow.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace calc::elementary::detail {

namespace {

// The working precision the last phase starts at, some 120 bits beyond
// the triple-double's; pow's |y| up to 2^64 costs it at most 75.
constexpr int kStartBits = 256;

// 1 as a fixed-point value.
Limbs one(int bits) {
    return shiftedLeft(limbsOf(1), bits);
}

// atanh(1/q) for 3 <= q <= 9 by its series, within 3 (k + 2) units.
Fixed atanhOfInverse(std::uint32_t q, int bits) {
    Limbs power = scaled(one(bits), 1, q);
    Limbs total = power;
    std::uint32_t k = 0;
    while (!power.empty()) {
        power = scaled(power, 1, q * q);
        ++k;
        total = sum(total, scaled(power, 1, 2 * k + 1));
    }
    return {total, 3.0 * (k + 2)};
}

// atanh(a/b) for 0 <= a/b <= 0.1716 by its series in t^2, within 3 (k + 2)
// units; atanh 0 = 0 exactly.
Fixed atanhOfRatio(std::uint64_t a, std::uint64_t b, int bits) {
    if (a == 0) return {};
    const Limbs t = quotient(shiftedLeft(limbsOf(a), bits), limbsOf(b));
    const Limbs t2 = shiftedRight(product(t, t), bits);
    Limbs power = t, total = t;
    std::uint32_t k = 0;
    while (!power.empty()) {
        power = shiftedRight(product(power, t2), bits);
        ++k;
        total = sum(total, scaled(power, 1, 2 * k + 1));
    }
    return {total, 3.0 * (k + 2)};
}

// 2 v.
Fixed doubled(const Fixed& v) {
    return {shiftedLeft(v.n, 1), 2.0 * v.err, v.negative};
}

Fixed ln10At(const Fixed& ln2, int bits) {
    const Fixed b = atanhOfInverse(9, bits);
    return {sum(product(ln2.n, limbsOf(3)), shiftedLeft(b.n, 1)), 3.0 * ln2.err + 2.0 * b.err};
}

// A positive finite double as m 2^(e - 52), m in [2^52, 2^53).
struct Significand {
    std::uint64_t m;
    int e;
};

Significand significandOf(double x) {
    const std::uint64_t ix = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t field = ix >> 52, mant = ix & 0xfffffffffffffull;
    if (field != 0) return {mant | 1ull << 52, static_cast<int>(field) - 1023};
    const int shift = std::countl_zero(mant) - 11;
    return {mant << shift, -1022 - shift};
}

} // namespace

Fixed ln2At(int bits) {
    return doubled(atanhOfInverse(3, bits));
}

Fixed logFixed(double x, const Fixed& ln2, int bits) {
    constexpr std::uint64_t kSqrt2 = 0x16a09e667f3bccull; // floor(sqrt2 2^52)
    const Significand s = significandOf(x);
    // m/2 for m above sqrt2, so that |t| <= 0.1716 either way.
    const bool halve = s.m > kSqrt2;
    const std::uint64_t base = halve ? 1ull << 53 : 1ull << 52;
    const int e = s.e + halve;
    Fixed logM = doubled(atanhOfRatio(halve ? base - s.m : s.m - base, s.m + base, bits));
    logM.negative = halve;
    const auto ae = static_cast<std::uint32_t>(std::abs(e));
    return signedSum({product(ln2.n, limbsOf(ae)), ae * ln2.err, e < 0}, logM);
}

// y's integer significand times log ax exactly, the shift by y's exponent
// truncated.
Fixed exponentFixed(double y, const Fixed& l) {
    const std::uint64_t iy = std::bit_cast<std::uint64_t>(y);
    const int field = static_cast<int>(iy >> 52 & 0x7ff);
    const std::uint64_t mant = iy & 0xfffffffffffffull;
    const std::uint64_t significand = field ? mant | 1ull << 52 : mant;
    const int shift = (field ? field : 1) - 1075;
    const Limbs p = product(l.n, limbsOf(significand));
    return {shift >= 0 ? shiftedLeft(p, shift) : shiftedRight(p, -shift),
            l.err * std::fabs(y) + 1.0, l.negative != (y < 0)};
}

ScaledFixed expFixed(const Fixed& z, const Fixed& ln2, int bits) {
    // k = floor(z / ln2) in integers, r = z - k ln2 >= 0.
    Limbs q = quotient(z.n, ln2.n);
    if (z.negative) q = sum(q, limbsOf(1));
    const Limbs kLn2 = product(q, ln2.n);
    const Limbs r = z.negative ? difference(kLn2, z.n) : difference(z.n, kLn2);
    const int k = q.empty() ? 0 : static_cast<int>(q[0]);
    const double rErr = z.err + k * ln2.err;
    Limbs term = r, total = sum(one(bits), r);
    std::uint32_t n = 1;
    while (!term.empty()) {
        ++n;
        term = scaled(shiftedRight(product(term, r), bits), 1, n);
        total = sum(total, term);
    }
    return {z.negative ? -k : k, {total, 3.0 * rErr + 3.0 * n + 6.0}};
}

double logByLimbs(double x) {
    for (int bits = kStartBits;; bits *= 2) {
        double out;
        if (roundFixed(logFixed(x, ln2At(bits), bits), -bits, out)) return out;
    }
}

Fixed log10Fixed(double x, const Fixed& ln2, int bits) {
    const Fixed ln10 = ln10At(ln2, bits), l = logFixed(x, ln2, bits);
    // log 1 = 0 is exact, and so is its quotient.
    const bool exact = l.n.empty() && l.err == 0.0;
    return {quotient(shiftedLeft(l.n, bits), ln10.n), exact ? 0.0 : l.err + 141.0 * ln10.err + 1.0,
            l.negative};
}

double log10ByLimbs(double x) {
    for (int bits = kStartBits;; bits *= 2) {
        double out;
        if (roundFixed(log10Fixed(x, ln2At(bits), bits), -bits, out)) return out;
    }
}

double powByLimbs(double ax, double y) {
    for (int bits = kStartBits;; bits *= 2) {
        const Fixed ln2 = ln2At(bits);
        const ScaledFixed e = expFixed(exponentFixed(y, logFixed(ax, ln2, bits)), ln2, bits);
        double out;
        if (roundFixed(e.v, e.scale - bits, out)) return out;
    }
}

double decideLog(const TD& v, double relErr, double x) {
    double out;
    return roundsSafely({v, std::fabs(v.hi) * relErr}, out) ? out : logByLimbs(x);
}

double decideLog10(const TD& v, double relErr, double x) {
    double out;
    return roundsSafely({v, std::fabs(v.hi) * relErr}, out) ? out : log10ByLimbs(x);
}

double decidePow(const ScaledTD& e, double relErr, double ax, double y) {
    double out, exact;
    if (roundScaledTD(e, relErr, out)) return out;
    return exactPower(ax, y, exact) ? exact : powByLimbs(ax, y);
}

} // namespace calc::elementary::detail
