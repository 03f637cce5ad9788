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
// the table's c of the interval z lies in, also as rh + rl: rh = zh*c - 1 is
// a multiple of 2^-34 below 2^-8 (26 bits), rl = zl*c a multiple of 2^-61
// below 2^-25.
struct LogParts {
    double e;
    const LogEntry* t;
    double r, rh, rl;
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
    const double rh = zh * t.c - 1.0, rl = (z - zh) * t.c;
    return {static_cast<double>(e), &t, rh + rl, rh, rl};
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

// log x = hi + lo before rounding (lo at most 2^-15 |hi|, not normalised),
// with r^3 and e for the error bounds.
struct LogSum {
    double hi, lo, r3, e;
};

// (log1p(r) - r + r^2/2) / r^3 in Estrin's order, for a short chain.
double log1pCubic(double r, double r2) {
    const double* c = kLog1pPoly;
    return (c[0] + r * c[1]) + r2 * ((c[2] + r * c[3]) + r2 * (c[4] + r * c[5]));
}

// log1p(r) for x = 1 + r in [511/512, 257/256) (c = 1, e = 0): r - r^2/2 as
// an exact sum, r^2 = rh^2 + rl (r + rh) with rh the leading 26 bits of r,
// so that rh^2 is exact and rl (r + rh) at most 2^-24 r^2.
LogSum nearOneSum(double r) {
    const double rh = std::bit_cast<double>(std::bit_cast<std::uint64_t>(r) & 0xfffffffff8000000ull);
    const DD u = fastTwoSum(r, -0.5 * (rh * rh));
    const double r2 = r * r, r3 = r * r2;
    return {u.hi, u.lo - 0.5 * ((r - rh) * (r + rh)) + r3 * log1pCubic(r, r2), r3, 0.0};
}

// log x = e ln2 - log c + log1p(r), log1p(r) = r - r^2/2 + r^3 P(r), where
// |log x| >= 2^-9. The leading terms add exactly without a single two-sum:
// a = e ln2hi - log c hi and rh lie on the grid 2^-42, rl and rh^2/2 on the
// grid 2^-69 below 2^-16, and the second sum is below 2^-16 while the first
// is above 2^-10.
[[gnu::always_inline]] inline LogSum logSum(double x) {
    const LogParts p = partsOf(x);
    if (p.e == 0 && p.t->c == 1.0) return nearOneSum(p.r);
    const double s0 = (p.e * kLn2Hi + p.t->lHi) + p.rh;
    const double t = p.rl - 0.5 * (p.rh * p.rh);
    const DD s = fastTwoSum(s0, t);
    const double r2 = p.r * p.r, r3 = p.r * r2;
    const double small =
        p.e * kLn2Mid + (p.t->lMid + p.t->lLo) - 0.5 * (p.rl * (p.r + p.rh));
    return {s.hi, s.lo + (small + r3 * log1pCubic(p.r, r2)), r3, p.e};
}

// The relative error of logSum's hi + lo, with the rounding of lo +- err in
// Ziv's test: at most 2^-67 near 1 (r^2 2^-52 for the polynomial), 2^-66
// elsewhere (the polynomial's absolute error at most 2^-76, |log x| >= 2^-9).
constexpr double kFastError = 0x1p-65;

// log x with a relative error bound, for log and log10.
Estimate logFastRelative(double x) {
    const LogSum l = logSum(x);
    return {l.hi, l.lo, std::fabs(l.hi) * kFastError};
}

} // namespace

// The absolute error bound for pow, whose y log x needs it tight: the
// polynomial term and the roundings of lo below (|r^3| + |lo|) 2^-50, the
// parts of ln2 and log c beyond the first (|e| + 1) 2^-96.
Estimate logFast(double x) {
    const LogSum l = logSum(x);
    const DD v = fastTwoSum(l.hi, l.lo);
    return {v.hi, v.lo,
            (std::fabs(l.r3) + std::fabs(l.lo)) * 0x1p-50 + (std::fabs(l.e) + 1.0) * 0x1p-96 +
                std::fabs(v.hi) * 0x1p-100};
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
    const Estimate l = logFastRelative(x);
    const DD v = mul(fastTwoSum(l.hi, l.lo), DD{kInvLn10Hi, kInvLn10Lo});
    return {v.hi, v.lo, l.err * 0.5 + std::fabs(v.hi) * 0x1p-100};
}

double log10Accurate(double x) {
    const Estimate l = logAccurateEstimate(x);
    return nearest(mul(DD{l.hi, l.lo}, DD{kInvLn10Hi, kInvLn10Lo}));
}

// True for the positive finite numbers, subnormals included, which are
// computed: one unsigned comparison of the bits.
bool inDomain(double x) {
    return std::bit_cast<std::uint64_t>(x) - 1 < 0x7fefffffffffffffull;
}

// The results C defines for NaN, negative numbers, zero and infinity.
double outsideDomain(double x) {
    if (std::isnan(x)) return x + x;
    if (x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    return x;
}

} // namespace
} // namespace calc::elementary::detail

namespace calc::elementary {

double log(double x) {
    if (!detail::inDomain(x)) return detail::outsideDomain(x);
    return detail::firstDecided(detail::logFastRelative(x), detail::logAccurate, x);
}

double log10(double x) {
    if (!detail::inDomain(x)) return detail::outsideDomain(x);
    return detail::firstDecided(detail::log10Fast(x), detail::log10Accurate, x);
}

} // namespace calc::elementary
