#include "elementary_log.h"

#include "elementary.h"

#include "elementary_coefficients.h"
#include "elementary_horner.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace calc::elementary::detail {

namespace {

constexpr std::uint64_t kOffsetBits = 0x3fe6a00000000000ull; // 0x1.6ap-1, about 1/sqrt(2)
constexpr double kAccurateError = 0x1p-98;

// x = 2^e * z with z in [0x1.6ap-1, 0x1.6ap0), and r = z*c - 1 exactly for
// the table's c of the interval z lies in.
struct LogParts {
    double e;
    const LogEntry* t;
    double r;
};

LogParts partsOf(double x) {
    std::uint64_t ix = std::bit_cast<std::uint64_t>(x);
    int shift = 0;
    if (ix < 0x0010000000000000ull) { // subnormal: make it normal first
        ix = std::bit_cast<std::uint64_t>(x * 0x1p54);
        shift = 54;
    }
    const std::uint64_t tmp = ix - kOffsetBits;
    const int e = static_cast<int>(static_cast<std::int64_t>(tmp) >> 52) - shift;
    const LogEntry& t = kLogTable[(tmp >> 44) & 255];
    const std::uint64_t iz = ix - (tmp & 0xfff0000000000000ull);
    const double z = std::bit_cast<double>(iz);
    // z = zh + zl with zh of 26 bits: both products by c are exact, and so
    // is their sum, since z*c - 1 is representable.
    const double zh = std::bit_cast<double>(iz & 0xfffffffff8000000ull);
    const double r = (zh * t.c - 1.0) + (z - zh) * t.c;
    return {static_cast<double>(e), &t, r};
}

// e * ln2 - log(c) as a double-double, to about 2^-105.
DD tablePart(const LogParts& p) {
    const DD eLn2 = add(DD{p.e * kLn2Hi, 0.0}, add(twoProd(p.e, kLn2Mid), DD{p.e * kLn2Lo, 0.0}));
    return add(eLn2, add(DD{p.t->lHi, 0.0}, DD{p.t->lMid, p.t->lLo}));
}

// log1p(r) for x = 1 + r near 1, rounded exactly: r - r^2/2 is the sum of
// three doubles (r^2 is an exact product) and the tail r^3 (1/3 - r/4 ...)
// a double-double, so a result halfway between two doubles is decided by
// the tail rather than by rounding errors.
double log1pNearOne(double r) {
    const DD q = twoProd(r, r);
    const DD tail = mul(mul(horner(kLog1pTaylor, r, 2), r), q);
    const DD a = twoSum(r, -0.5 * q.hi);
    const DD b = twoSum(a.lo, -0.5 * q.lo);
    const DD top = fastTwoSum(a.hi, b.hi);
    const DD c = twoSum(b.lo, tail.hi);
    const DD m = twoSum(top.lo, c.hi);
    return roundSum3(top.hi, m.hi, m.lo + (c.lo + tail.lo));
}

} // namespace

// log x = e ln2 - log c + log1p(r): the terms above 2^-22 of the result
// enter through exact sums, r^2 through an exact product.
Estimate logFast(double x) {
    const LogParts p = partsOf(x);
    const double r = p.r;
    const double a = p.e * kLn2Hi + p.t->lHi; // exact: both on the grid 2^-42
    const DD r2 = twoProd(r, r);
    const double poly =
        r * r2.hi *
        (kLog1pPoly[0] +
         r * (kLog1pPoly[1] +
              r * (kLog1pPoly[2] + r * (kLog1pPoly[3] + r * (kLog1pPoly[4] + r * kLog1pPoly[5])))));
    const DD s1 = twoSum(a, r);
    const DD s2 = twoSum(s1.hi, -0.5 * r2.hi);
    const double lo = s1.lo + s2.lo - 0.5 * r2.lo + poly + p.e * kLn2Mid + (p.t->lMid + p.t->lLo);
    const DD v = fastTwoSum(s2.hi, lo);
    const double err =
        std::fabs(r * r2.hi) * 0x1p-51 + std::fabs(p.e) * 0x1p-96 + std::fabs(v.hi) * 0x1p-100;
    return {v.hi, v.lo, err};
}

// The same decomposition with log1p(r) from its Taylor series in
// double-double arithmetic.
Estimate logAccurateEstimate(double x) {
    const LogParts p = partsOf(x);
    const DD series = mul(horner(kLog1pTaylor, p.r), p.r);
    const DD v = add(tablePart(p), series);
    return {v.hi, v.lo, std::fabs(v.hi) * kAccurateError};
}

namespace {

// The rounded logarithm, exact also where r - r^2/2 lies halfway between two
// doubles (x = 1 + r with few bits).
double logAccurate(double x) {
    const LogParts p = partsOf(x);
    if (p.e == 0 && p.t->c == 1.0) return log1pNearOne(p.r);
    const Estimate v = logAccurateEstimate(x);
    return v.hi + v.lo;
}

Estimate log10Fast(double x) {
    const Estimate l = logFast(x);
    const DD v = mul(DD{l.hi, l.lo}, DD{kInvLn10Hi, kInvLn10Lo});
    return {v.hi, v.lo, l.err * 0.5 + std::fabs(v.hi) * 0x1p-100};
}

double log10Accurate(double x) {
    const Estimate l = logAccurateEstimate(x);
    return nearest(mul(DD{l.hi, l.lo}, DD{kInvLn10Hi, kInvLn10Lo}));
}

// The results C defines for NaN, negative numbers, zero and infinity; false
// for a positive finite x, which is computed.
bool outsideDomain(double x, double& out) {
    if (std::isnan(x)) return out = x + x, true;
    if (x < 0) return out = std::numeric_limits<double>::quiet_NaN(), true;
    if (x == 0) return out = -std::numeric_limits<double>::infinity(), true;
    if (std::isinf(x)) return out = x, true;
    return false;
}

} // namespace
} // namespace calc::elementary::detail

namespace calc::elementary {

double log(double x) {
    double out;
    if (detail::outsideDomain(x, out)) return out;
    return detail::firstDecided(detail::logFast(x), detail::logAccurate, x);
}

double log10(double x) {
    double out;
    if (detail::outsideDomain(x, out)) return out;
    return detail::firstDecided(detail::log10Fast(x), detail::log10Accurate, x);
}

} // namespace calc::elementary
