#pragma once
// The natural logarithm of a positive finite number (subnormals included):
// the fast kernel, inline for log, log10 and pow (the accurate one is in
// elementary_log_td.h).

#include "mathlib/arithmetic/elementary_dd.h"
#include "mathlib/coefficients/elementary_coefficients.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace calc::elementary::detail {

inline constexpr std::uint64_t kOffsetBits = 0x3fe6a00000000000ull; // 0x1.6ap-1, about 1/sqrt(2)

// x = 2^e * z with z in [0x1.6ap-1, 0x1.6ap0), and r = z*c - 1 exactly for
// the table's c of the interval z lies in, also as rh + rl: rh = zh*c - 1 is
// a multiple of 2^-34 below 2^-8 (26 bits), rl = zl*c a multiple of 2^-61
// below 2^-25.
struct LogParts {
    double e;
    const LogEntry* t;
    double r, rh, rl;
};

// The parts of a normal number's bits ix, with shift subtracted from e.
template <bool kFused = false>
[[gnu::always_inline]] inline LogParts normalLogPartsOf(std::uint64_t ix, int shift) {
    const std::uint64_t tmp = ix - kOffsetBits;
    const int e = static_cast<int>(static_cast<std::int64_t>(tmp) >> 52) - shift;
    const LogEntry& t = kLogTable[(tmp >> 44) & 255];
    const std::uint64_t iz = ix - (tmp & 0xfff0000000000000ull);
    const double z = std::bit_cast<double>(iz);
    // z = zh + zl with zh of 26 bits: both products by c are exact, and so
    // is their sum, since z*c - 1 is representable.
    const double zh = std::bit_cast<double>(iz & 0xfffffffff8000000ull);
    const double rh = mulAdd<kFused>(zh, t.c, -1.0), rl = (z - zh) * t.c;
    // r itself, for the polynomial, need not wait for the two parts where
    // one fused instruction gives the same exact value.
    const double r = kFused ? __builtin_fma(z, t.c, -1.0) : rh + rl;
    return {static_cast<double>(e), &t, r, rh, rl};
}

template <bool kFused = false> [[gnu::always_inline]] inline LogParts logPartsOf(double x) {
    std::uint64_t ix = std::bit_cast<std::uint64_t>(x);
    int shift = 0;
    // A subnormal m 2^-1074 is (m << shift) 2^-1074 2^-shift: its bits shifted
    // to a leading one at bit 52 read as a normal number times 2^shift. In
    // integers, since a subnormal operand stalls many processors' multiplier.
    if (ix < 0x0010000000000000ull) {
        shift = std::countl_zero(ix) - 11;
        ix <<= shift;
    }
    return normalLogPartsOf<kFused>(ix, shift);
}

// An error bound for Ziv's test of hi + lo: 2^-k times the power of two
// just above |hi| (at least 2^-k |hi|, at most twice that), from the bits
// alone. hi must be at least 2^(k-1021) in magnitude (hi = 0 gives a bound
// that fails the test).
inline double boundAbove(double hi, int k) {
    const std::uint64_t exponent = std::bit_cast<std::uint64_t>(hi) & 0x7ff0000000000000ull;
    return std::bit_cast<double>(exponent - (static_cast<std::uint64_t>(k - 1) << 52));
}

// The double nearest to hi + lo when every value within err of it rounds
// to the same double (Ziv's test; rounding is monotone, so err must also
// cover the rounding of lo -+ err, 2^-53 (|lo| + err)); false when that
// is not certain. down and up are compared as bits: one integer compare
// and branch where the floating comparison takes two (equal, unordered);
// they differ from == only on zeros of opposite signs, which fail safely.
inline bool roundsSafely(double hi, double lo, double err, double& out) {
    const double down = hi + (lo - err), up = hi + (lo + err);
    out = down;
    return std::bit_cast<std::uint64_t>(down) == std::bit_cast<std::uint64_t>(up);
}

// log x = hi + lo before rounding: |lo| below 2^-16 |hi|, not normalised.
struct LogFast {
    double hi, lo;
};

// hi - r^2/2 as an unevaluated sum, within 2^-105 |hi| of it, when the
// result is within a factor 2 of hi (|hi| >= 2^-9 >= r^2 or hi = r): the
// fused multiply-add rounds hi - r^2/2 once and gives that rounding's error
// to 2^-53 of it (hi minus the sum is exact by Sterbenz's lemma); without
// it, r^2 is an exact product first.
template <bool kFused> [[gnu::always_inline]] inline DD minusHalfSquare(double hi, double r) {
    if constexpr (kFused) {
        const double m = -0.5 * r;
        const double s = __builtin_fma(m, r, hi);
        return {s, __builtin_fma(m, r, hi - s)};
    } else {
        const DD sq = twoProd(r, r);
        const DD s = fastTwoSum(hi, -0.5 * sq.hi);
        return {s.hi, s.lo - 0.5 * sq.lo};
    }
}

// The plain variant of minusHalfSquare in logFastOf, for an r on the grid
// 2^-62 with |r| <= 2^-8 (the table's r) and the same hi: r = top + rest,
// top r rounded to the grid 2^-34 (26 bits), |rest| <= 2^-35 (27 bits), so
// top^2 and top rest are exact products; hi - top^2/2 an exact sum, and top
// rest + rest^2/2 rounded into its low part: the kernel's bound grows by
// 2^-84.5 |r| (derivation in elementary_log.cpp).
[[gnu::always_inline]] inline DD minusHalfSquareOnGrid(double hi, double r) {
    constexpr double kGrid = 0x1.8p18; // adding it rounds |r| <= 2^-8 to a multiple of 2^-34
    const double top = (r + kGrid) - kGrid, rest = r - top;
    const DD s = fastTwoSum(hi, (-0.5 * top) * top);
    return {s.hi, s.lo - (top * rest + (0.5 * rest) * rest)};
}

// log x = e ln2 - log c + log1p(r), log1p(r) = r - r^2/2 + r^3 P(r): the
// first three terms as two exact sums (e ln2hi + lHi is exact on the grid
// 2^-42 and at least |r| unless zero; then minus r^2/2), the small parts
// e ln2mid + lMid and r^3 P(r) rounded (lLo, below 2^-96, left out). The
// error bound is derived in elementary_log.cpp.
// P(r) = (log1p(r) - r + r^2/2) / r^3 by Estrin's scheme, r2 = r^2 rounded.
template <bool kFused> [[gnu::always_inline]] inline double log1pCubicPoly(double r, double r2) {
    const double* c = kLog1pPoly;
    const double high =
        mulAdd<kFused>(r2, mulAdd<kFused>(r, c[5], c[4]), mulAdd<kFused>(r, c[3], c[2]));
    return mulAdd<kFused>(r2, high, mulAdd<kFused>(r, c[1], c[0]));
}

template <bool kFused> [[gnu::always_inline]] inline LogFast logFastOf(const LogParts& p) {
    const double r = p.r, r2 = r * r;
    const DD s1 = fastTwoSum(mulAdd<kFused>(p.e, kLn2Hi, p.t->lHi), r);
    const DD s2 = kFused ? minusHalfSquare<kFused>(s1.hi, r) : minusHalfSquareOnGrid(s1.hi, r);
    const double q = log1pCubicPoly<kFused>(r, r2);
    const double tail = mulAdd<kFused>(r2 * r, q, mulAdd<kFused>(p.e, kLn2Mid, p.t->lMid));
    return {s2.hi, (s1.lo + s2.lo) + tail};
}

// True for x in [511/512, 257/256), where the table's c is 1 and e = 0: one
// unsigned comparison of the bits.
inline bool isNearOne(double x) {
    constexpr std::uint64_t kLow = 0x3feff00000000000ull, kHigh = 0x3ff0100000000000ull;
    return std::bit_cast<std::uint64_t>(x) - kLow < kHigh - kLow;
}

// logFastOf for an x near 1 (isNearOne) without the table: r = x - 1 is
// exact (Sterbenz's lemma), s1 = r, and e ln2mid + lMid = 0, so the sums
// and the bound are the relative kernel's with c = 1 and e = 0.
template <bool kFused> [[gnu::always_inline]] inline LogFast nearOneLogFast(double x) {
    const double r = x - 1.0, r2 = r * r;
    const DD s2 = minusHalfSquare<kFused>(r, r);
    const double q = log1pCubicPoly<kFused>(r, r2);
    return {s2.hi, mulAdd<kFused>(r2 * r, q, s2.lo)};
}

// True for the positive normal numbers, the fast path: one unsigned
// comparison of the bits.
inline bool isPositiveNormal(double x) {
    return std::bit_cast<std::uint64_t>(x) - 0x0010000000000000ull < 0x7fe0000000000000ull;
}

// True for the positive subnormal numbers, which logPartsOf scales first.
inline bool isPositiveSubnormal(double x) {
    return std::bit_cast<std::uint64_t>(x) - 1 < 0x000fffffffffffffull;
}

// log x by the fast phase, for any positive finite x.
template <bool kFused = false> [[gnu::always_inline]] inline LogFast logFast(double x) {
    return logFastOf<kFused>(logPartsOf<kFused>(x));
}

// The same for a positive normal x, without the test for subnormals.
template <bool kFused = false> [[gnu::always_inline]] inline LogFast normalLogFast(double x) {
    return logFastOf<kFused>(normalLogPartsOf<kFused>(std::bit_cast<std::uint64_t>(x), 0));
}

// The results C defines for log and log10 of NaN, negative numbers, zero
// and infinity.
double logOutsideDomain(double x);

// log of any x by the plain instructions, and by the fused multiply-add
// (only where the processor has it): the public log's two variants, which
// the tests check give the same bits.
double logPlain(double x);
[[gnu::target("fma")]] double logFused(double x);

// log10 of any x, the same way.
double log10Plain(double x);
[[gnu::target("fma")]] double log10Fused(double x);

} // namespace calc::elementary::detail
