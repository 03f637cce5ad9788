// sin, cos and tan, correctly rounded for every double.
//
// Method: x = k pi/256 + r, |r| <= pi/512 (elementary_reduce.h: Cody-Waite
// in two parts below 2^5, three below 2^20, Payne-Hanek beyond; near the
// multiples of pi/2 below 2^21 where the result is small, a quarter-turn
// reduction in five parts and Taylor kernels, below), then with
// a = k pi/256, S = sin a and C = cos a from a 512-row table (double-double,
// S + C rh exact for the 26-bit rh):
//   sin(a + r) = S + C r + S (cos r - 1) + C (sin r - r),
//   cos(a + r) = sin(a + pi/2 + r),
//   tan(a + r) = N / D,  N = S + C u,  D = C - S u,  u = tan r = rh + v,
// the small terms by minimax polynomials in r^2 (relative errors 2^-54 for
// sin r - r, 2^-53 for (tan r - r) / r^3, 2^-43 for the quartic part of
// cos r - 1).
//
// Phases: the fast estimate above, in double with a double-double result,
// and its error bound: 2^-64 of the result for the kernel, by the analyses
// at turnSin and below for tan, plus the reduction's own bound carried in
// Turn::err (times 1 + tan^2 for tan where a is a multiple of pi/2). If
// every value within that bound rounds alike (Ziv's test) that is the
// result; otherwise the accurate phase (elementary_trig_accurate.cpp,
// triple-double within 2^-128) decides, for 0.08% of the arguments on
// [-pi, pi] (measured on 1M; 0.07% for tan on 2M), and where even its test
// fails, the last phase (elementary_trig_long.cpp, 288-bit fixed point).
//
// tan, fast phase. rh, rl, err from the reduction: rh on the grid 2^-33,
// |rh| <= 0x1.93p-8, |rl| <= 2^-32.5, |rh + rl - r| <= err. v = tan r - rh
// = rl + r^3 p(r^2), taken at r = rh + rl rounded: no series rest, and
// |v| <= 2^-23.6. Both parts are double-doubles with the exact head S + C rh
// (resp. C - S rh) and a low part holding C v, the tables' low parts and
// C's rest times rh. D's two parts are summed (exactly), so the division
// q = N.hi / D.hi needs no correction for D's low part: corr = (N - q D) /
// D.hi.
// Error bound away from the multiples of pi/2 (k not a multiple of 128):
// there |N| and |D| are at least sin(pi/512) = 2^-7.35 and never both
// small, 1 / |N D| <= 2^7.35, and |N.lo / N.hi| and |rem / (q D)| are at
// most 2^-16.2, so
//   - v errs by at most 2^-73.3: r's rounding moves r^3 p by 2^-75.05, and
//     p's 2^-53 with the five roundings of r^2, r^3, p, the product and the
//     sum (four fused) are 2^-76.6 each; N and D share it, and their
//     quotient moves by it over N D (the tan r parts cancel to that), so
//     2^-66.0 of N / D;
//   - the rest of the low parts of N and D errs by 2^-75.0 each (C v's two
//     roundings and C's low part times v, 2^-76.6 each; C's rest times rh
//     and the tables' low parts 2^-86), 2^-67.6 of N / D;
//   - the quotient: rem's two roundings 2^-69.2 each, and rem / D.hi,
//     which drops D.lo / D.hi <= 2^-53 and rounds twice, 2^-51.4 of a term
//     at most 2^-16.2 of the result, together 2^-66.9;
//   - Ziv's test rounds lo -+ err once more, 2^-69.2;
//   - the reduction's error, err <= 2^-82.7 times (1 + tan^2) / |tan| <=
//     2^7.35, is 2^-75.4;
// 0.49 of 2^-64 in all, and the bound is 2^-64 |q|. Where k is a multiple
// of 128 the step's sine or cosine is zero (or 2^-403), N or D is +-(rh +
// v), the other +-1, and the result about tan r or -1/tan r: the low part
// rl is rounded once more in v and once in Ziv's test, which Turn::err
// allows for; v's other errors are 2^-53 r^2 (1 + 5/3), 2^-66.3 of tan r,
// and the quotient's 2^-100 (D normalised, whatever the size of r); the
// bound adds err (1 + q^2). Near a pole q is within 2^-52 of the result;
// near a zero q = rh, at least about half the result where rh is not zero,
// and where it is, err alone is 2^-51 of the result. The plain path's q has
// 26 bits and an exact remainder; the same terms bound it.
//
// Near the multiples of pi/2 (|x| < 2^21, |r| < kAxisReach = 2^-14 from
// kq pi/2 and the result small: sin for even kq, cos for odd, tan for any;
// from 2^20 on, every quadrant, so that the long reduction is not needed)
// the step reduction's absolute error is too large for a small result, so
// the fast phase reduces again, by the quarter turn: kq = round(x 2/pi)
// (|kq| < 2^20.35), pi/2 = a1 + ... + a5, a1 to a4 with 32 bits so that kq
// a1 .. kq a4 are exact (the assertions are in the generator):
//   x - kq a1 is exact by Sterbenz's lemma, below 2^-13.6 + |r|;
//   minus kq a2, a multiple of 2^-65 below 2^-13.9 (|kq a3| < 2^-48): exact;
//   minus kq a3 by twoSum, minus kq a4 (< 2^-82.9) by twoSum, both exact;
//   the two low parts and kq a5 (< 2^-121.4) summed with two roundings,
//   2^-105 |r| each (l3 is zero unless |r| > 2^-47), kq a5 rounded 2^-174,
//   the rest of pi/2 times kq 2^-177.6:
// r = rh + rl within 2^-104 |r| + 2^-172, |rl| <= 2^-52 |rh| + 2^-121.4.
// No double below 2^21 lies nearer than 2^-60.49 to a multiple of pi/2 (the
// nearest is at kq = 29), so r is known to 2^-103.9 of itself. Then, u =
// 2^-53, with |r| < 2^-13.99 and the Taylor coefficients rounded:
//   sin r = rh + (rl + rh^3 (c3 + c5 rh^2)): the terms left out 2^-96.2,
//     c3's rounding 2^-84, rh for r in the cube 2^-81, the four roundings
//     of the cubic term 2^-81.5, of the sum 2^-83.5, Ziv's lo -+ err
//     2^-83.5, the reduction 2^-103.9: 2^-79.6 of the result;
//   cos r = 1 + (r^2 (c2 + c4 r^2) - rh rl) for the quadrants where the
//     result is near +-1 (from 2^20 on): the roundings of rh^2, of the
//     polynomial, the product and the sum, and Ziv's lo -+ err, 2^-82 each,
//     truncation 2^-93, the reduction below 2^-130: 2^-79.7;
//   tan r = rh + (rl + rh^3 (t3 + t5 rh^2)): truncation 2^-88.1, t3's
//     rounding 2^-83, rh for r 2^-80, roundings 2^-80.6 and 2^-82.5:
//     2^-78.5;
//   -cot r = -(q + q (e - rl q)) + rh (d1 + d3 rh^2), q = 1/rh rounded,
//     e = 1 - q rh exact: 1/r = q (1 + e - rl/rh) + 2^-102 of it, rl q and
//     the two roundings of the correction 2^-103; the r/3 term (2^-29.6 of
//     the result) with its coefficient's rounding, rh for r and four
//     roundings, 2^-80.6; truncation 2^-92.8; the reduction 2^-103.9:
//     2^-79.8.
// The bound is 2^-77 of the result (kAxisError). Measured against MPFR
// (400 bits) on 600,000 arguments per function and path (k up to 2^20.35,
// up to 20 ulps from the nearest double to k pi/2 or within 2^-14 of it,
// both signs, every quadrant): at most 2^-81.3 for sin and cos (the largest
// from the cosine kernel), 2^-80.7 for tan, 0.075 of the bound.
//
// Measured against MPFR (300 bits) on 2.3M arguments per function and path
// (ordinary, near multiples of pi/2 and of the table's steps, |x| up to
// the largest double), plain and fused: no error beyond its bound; the
// largest error was 0.47 of the bound for sin and cos. tan, on 3M
// arguments per path of each of eight kinds ([-pi, pi], log-uniform below
// 2^5, [-1e5, 1e5], [2^18, 2^20], log-uniform from 2^20 to 2^1020, near
// multiples of pi/2, at the steps' edges with |r| near pi/512, and at the
// edges of the steps beside multiples of pi/2) and the published hard
// cases: no error beyond the bound, at most 0.46 of it near multiples of
// pi/2 (where the reduction's error dominates) and 0.21 elsewhere.
//
// The fused path compiles the same kernels with the fused multiply-add; it
// rounds less often, within the same bounds, so a decided result is the
// same correctly rounded double.

#include "mathlib/elementary.h"
#include "mathlib/lanes.h"

#include "mathlib/arithmetic/cpu_features.h"
#include "mathlib/arithmetic/lane_loops.h"
#include "mathlib/coefficients/elementary_coefficients.h"
#include "mathlib/trig/elementary_reduce.h"
#include "mathlib/trig/elementary_trig.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace calc::elementary::detail {

namespace {

// Relative error bound of the fast kernels, with a margin over the analyses
// at turnSin and at the top of this file for tan.
constexpr double kFastError = 0x1p-64;

// Below these magnitudes the function rounds to x itself (or to 1 for cos).
constexpr double kSinTiny = 0x1p-26;
constexpr double kTanTiny = 0x1p-27;

// The step reduction for every finite x beyond the tiny range.
template <bool kFused> [[gnu::always_inline]] inline Turn turnOfAny(double x) {
    const double ax = std::fabs(x);
    if (ax < kShortTurnLimit) return turnOfShort<kFused>(x);
    return ax < kTurnLimit ? turnOf(x) : turnOfHuge(x);
}

// Near a multiple of pi/2 (derivation at the top of this file): x = kq pi/2
// + rh + rl for |x| < kAxisLimit, within 2^-104 |r| + 2^-172, and kq mod 4.
struct AxisTurn {
    unsigned quadrant;
    double rh, rl;
};

inline constexpr double kAxisLimit = 0x1p21;
inline constexpr double kAxisReach = 0x1p-14; // |r| below it takes the axis kernels

template <bool kFused> [[gnu::always_inline]] inline AxisTurn axisTurnOf(double x) {
    const double shifted = mulAdd<kFused>(x, kInvPio2, kRoundMagic);
    const double kq = shifted - kRoundMagic;
    const auto quadrant = static_cast<unsigned>(std::bit_cast<std::uint64_t>(shifted)) & 3u;
    const double* a = kAxisPio2;
    const double a2 = mulAdd<kFused>(-kq, a[1], mulAdd<kFused>(-kq, a[0], x));
    const DD a3 = twoSum(a2, -(kq * a[2]));
    const DD u = twoSum(a3.hi, -(kq * a[3]));
    return {quadrant, u.hi, mulAdd<kFused>(-kq, a[4], u.lo + a3.lo)};
}

// Relative error bound of the axis kernels, with a margin over their
// analyses at the top of this file.
inline constexpr double kAxisError = 0x1p-77;

// sin(kq pi/2 + r) for an even kq: +-sin r = +-(rh + rl + r^3 (c3 + c5 r^2)),
// the cube taken at rh.
template <bool kFused>
[[gnu::always_inline]] inline Estimate sinOfAxis(unsigned quadrant, const AxisTurn& t) {
    const double r2 = t.rh * t.rh;
    const double p = mulAdd<kFused>(r2, kAxisSinPoly[1], kAxisSinPoly[0]);
    const double lo = mulAdd<kFused>(t.rh * r2, p, t.rl);
    const double sign = (quadrant & 2u) != 0 ? -1.0 : 1.0;
    return {sign * t.rh, sign * lo, std::fabs(t.rh) * kAxisError};
}

// sin(kq pi/2 + r) for an odd kq: +-cos r = +-(1 + r^2 (c2 + c4 r^2) - rh rl),
// r^2 taken at rh.
template <bool kFused>
[[gnu::always_inline]] inline Estimate cosOfAxis(unsigned quadrant, const AxisTurn& t) {
    const double r2 = t.rh * t.rh;
    const double p = mulAdd<kFused>(r2, kAxisCosPoly[1], kAxisCosPoly[0]);
    const double lo = mulAdd<kFused>(r2, p, -(t.rh * t.rl));
    const double sign = (quadrant & 2u) != 0 ? -1.0 : 1.0;
    return {sign, sign * lo, kAxisError};
}

// sin(kq pi/2 + r) for any kq (quadrant = kq mod 4).
template <bool kFused>
[[gnu::always_inline]] inline Estimate onAxis(unsigned quadrant, const AxisTurn& t) {
    if ((quadrant & 1u) != 0) return cosOfAxis<kFused>(quadrant, t);
    return sinOfAxis<kFused>(quadrant, t);
}

// tan(kq pi/2 + r): for an even kq tan r = rh + rl + r^3 (c3 + c5 r^2), for
// an odd one -cot r = -(1/r - r (d1 + d3 r^2)), 1/r = q (1 + e - rl q) with
// q = 1/rh rounded and e = 1 - q rh exact (the remainder of a correctly
// rounded reciprocal is a double; plain, twoProd's two parts subtract
// exactly to it).
template <bool kFused> [[gnu::always_inline]] inline Estimate tanOfAxis(const AxisTurn& t) {
    const double r2 = t.rh * t.rh;
    if ((t.quadrant & 1u) == 0) {
        const double p = mulAdd<kFused>(r2, kAxisTanPoly[1], kAxisTanPoly[0]);
        return {t.rh, mulAdd<kFused>(t.rh * r2, p, t.rl), std::fabs(t.rh) * kAxisError};
    }
    const double q = 1.0 / t.rh;
    double e;
    if constexpr (kFused) {
        e = __builtin_fma(-q, t.rh, 1.0);
    } else {
        const DD p = twoProd(q, t.rh);
        e = (1.0 - p.hi) - p.lo;
    }
    const double corr = q * mulAdd<kFused>(-t.rl, q, e);
    const double p = mulAdd<kFused>(r2, kAxisCotPoly[1], kAxisCotPoly[0]);
    return {-q, mulAdd<kFused>(t.rh, p, -corr), std::fabs(q) * kAxisError};
}

// sin(r) - r and cos(r) - 1, shared by the sine and cosine of each step.
struct Small {
    double sm1, cm1;
};

// cos(r) - 1 = -rh^2/2 - rh rl + O(r^4), the first term exact; the O(r^4)
// part is taken at r, not rh, for its share of rl (rh^3 rl / 6 matters).
template <bool kFused> [[gnu::always_inline]] inline Small smallOf(const Turn& t) {
    const double r = t.rh + t.rl, r2 = r * r;
    const double* s = kSinTurnPoly;
    const double sm1 = r * r2 * mulAdd<kFused>(r2, mulAdd<kFused>(r2, s[2], s[1]), s[0]);
    const double quartic = r2 * r2 * mulAdd<kFused>(r2, kCosTurnPoly[1], kCosTurnPoly[0]);
    const double cm1 = mulAdd<kFused>(-0.5 * t.rh, t.rh, mulAdd<kFused>(-t.rh, t.rl, quartic));
    return {sm1, cm1};
}

// sin(a + r) = S + C r + S (cos r - 1) + C (sin r - r) for a = index pi/256,
// S + C*rh exact. The rest is below 2^-15.7 S + 2^-17 |r|; its roundings
// that matter (of cos r - 1, of S cm1 and of two sums, each 2^-53 relative)
// stay below 2^-65.4 of the result, which is at least S/2 when S is not zero.
template <bool kFused>
[[gnu::always_inline]] inline DD turnSin(unsigned index, const Turn& t, const Small& m) {
    const TurnEntry& s = kSinTurnTable[index & 511u];
    const TurnEntry& c = kSinTurnTable[(index + 128u) & 511u];
    const DD h = fastTwoSumOfProduct<kFused>(s.hi, c.head, t.rh);
    const double small = (h.lo + s.lo) + mulAdd<kFused>(c.hi, t.rl, c.rest * t.rh);
    const double big = mulAdd<kFused>(c.hi, m.sm1, s.hi * m.cm1);
    return {h.hi, small + big};
}

// tan r - rh = rl + r^3 p(r^2) for r = rh + rl, rounded: the rounding moves
// r^3 p by at most r^2 2^-53 |r|, within the analysis at the top of this file.
template <bool kFused> [[gnu::always_inline]] inline double tanTailOf(const Turn& t) {
    const double r = t.rh + t.rl, r2 = r * r;
    const double p =
        mulAdd<kFused>(r2, mulAdd<kFused>(r2, kTanTurnPoly[2], kTanTurnPoly[1]), kTanTurnPoly[0]);
    return mulAdd<kFused>(r * r2, p, t.rl);
}

// S + C tan r, the numerator of tan(a + r) = (S + C tan r) / (C - S tan r),
// for tan r = rh + v; with C, S and -rh, -v its denominator. As in turnSin,
// S + C*rh is exact; C v goes in last, so that the sum waits for v the least.
template <bool kFused>
[[gnu::always_inline]] inline DD turnTanPart(const TurnEntry& s, const TurnEntry& c, double rh,
                                             double v) {
    const DD h = fastTwoSumOfProduct<kFused>(s.hi, c.head, rh);
    return {h.hi, mulAdd<kFused>(c.hi, v, mulAdd<kFused>(c.rest, rh, h.lo + s.lo))};
}

// a with its low 27 significand bits cleared: 26 bits, within 2^-26 of a.
inline double head26(double a) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(a) & ~0x7ffffffull);
}

// n / d = q + corr by one division, for a normalised d (|d.lo| at most half
// an ulp of d.hi). Fused, q = n.hi / d.hi within 2^-52 of it and n.hi -
// q d.hi exact but for 2^-105 of n; plain, q of 26 bits times d.hi split
// into 26 and 27 bits is exact and n.hi - q d.hi exact by Sterbenz's lemma.
// corr = rem / d.hi, within 2^-51.4 of rem / d.
template <bool kFused> [[gnu::always_inline]] inline DD quotient(DD n, DD d) {
    const double inv = 1.0 / d.hi;
    double q, rem;
    if constexpr (kFused) {
        q = n.hi * inv;
        rem = mulAdd<true>(-q, d.hi, n.hi) + mulAdd<true>(-q, d.lo, n.lo);
    } else {
        q = head26(n.hi * inv);
        const double bh = head26(d.hi), bl = d.hi - bh;
        rem = ((n.hi - q * bh) - q * bl) + (n.lo - q * d.lo);
    }
    return {q, rem * inv};
}

// An estimate of sin or cos from its value: the kernel's relative error
// plus the reduction's error. v need not be normalised: with |v.lo| below
// 2^-14 |v.hi|, the roundings of v.lo -+ err in Ziv's test stay below 2^-67
// of v, inside kFastError's margin; where the step's sine is zero, v.lo is
// rl and more, and the reduction's bound has room for them (Turn).
template <bool kFused>
[[gnu::always_inline]] inline Estimate estimate(DD v, double reductionError) {
    return {v.hi, v.lo, mulAdd<kFused>(std::fabs(v.hi), kFastError, reductionError)};
}

// Whether the turn finds x within kAxisReach of a multiple of pi/2 whose
// quadrant has bit 0 equal to parity (any quadrant for parity 2): below
// 2^20 the turn's index names the multiple, and its rh is r within 2^-32.
inline bool nearAxis(const Turn& t, unsigned parity) {
    const unsigned mask = parity == 2u ? 127u : 255u;
    return ((t.index - 128u * parity) & mask) == 0 && std::fabs(t.rh) < kAxisReach;
}

// The same for 2^20 <= |x| < kAxisLimit and any quadrant, where no turn is
// taken first.
template <bool kFused> [[gnu::always_inline]] inline bool nearAxis(double x, AxisTurn& a) {
    if (!(std::fabs(x) < kAxisLimit)) return false;
    a = axisTurnOf<kFused>(x);
    return std::fabs(a.rh) < kAxisReach;
}

// sin x, and cos x as sin(x + pi/2) (shift 1, a quadrant more): the axis
// kernels within kAxisReach of the multiples of pi/2 where the result is
// small (and from 2^20 on, of every multiple), else the step kernel.
template <bool kFused>
[[gnu::always_inline]] inline Estimate sinOrCosFast(double x, unsigned shift) {
    const double ax = std::fabs(x);
    Turn t;
    if (ax < kTurnLimit) {
        t = ax < kShortTurnLimit ? turnOfShort<kFused>(x) : turnOf(x);
        if (nearAxis(t, shift)) [[unlikely]] {
            const AxisTurn a = axisTurnOf<kFused>(x);
            return sinOfAxis<kFused>(a.quadrant + shift, a);
        }
    } else {
        AxisTurn a;
        if (nearAxis<kFused>(x, a)) return onAxis<kFused>(a.quadrant + shift, a);
        t = turnOfHuge(x);
    }
    return estimate<kFused>(turnSin<kFused>(t.index + 128u * shift, t, smallOf<kFused>(t)), t.err);
}

template <bool kFused> [[gnu::always_inline]] inline Estimate sinFast(double x) {
    return sinOrCosFast<kFused>(x, 0u);
}

template <bool kFused> [[gnu::always_inline]] inline Estimate cosFast(double x) {
    return sinOrCosFast<kFused>(x, 1u);
}

// tan(a + r) = N / D as q + corr. The denominator's parts are summed first
// (exactly: where its head is not 2^-403, the low part's exponent is at most
// the head's), so that the quotient needs no correction for them.
template <bool kFused> [[gnu::always_inline]] inline DD tanOfTurn(const Turn& t) {
    const TurnEntry& s = kSinTurnTable[t.index & 511u];
    const TurnEntry& c = kSinTurnTable[(t.index + 128u) & 511u];
    const double v = tanTailOf<kFused>(t);
    const DD d = turnTanPart<kFused>(c, s, -t.rh, -v);
    return quotient<kFused>(turnTanPart<kFused>(s, c, t.rh, v), fastTwoSum(d.hi, d.lo));
}

// Where a is a multiple of pi/2 the reduction's error, times the slope 1 +
// tan^2, joins the bound; tiny arguments, which only reach here, round to x.
template <bool kFused>
[[gnu::always_inline]] inline double tanNearAxis(DD v, const Turn& t, double x) {
    if (std::fabs(x) < kTanTiny) return x;
    const double slope = mulAdd<kFused>(v.hi, v.hi, 1.0);
    const double err = mulAdd<kFused>(std::fabs(v.hi), kFastError, t.err * slope);
    return firstDecided({v.hi, v.lo, err}, tanAccurate, x);
}

// tan x from its reduction, fast, else accurate. Away from the multiples of
// pi/2 the bound is relative alone, and its sign is of no matter to Ziv's
// test, which tries both sides.
template <bool kFused> [[gnu::always_inline]] inline double tanDecided(const Turn& t, double x) {
    const DD v = tanOfTurn<kFused>(t);
    if ((t.index & 127u) == 0) return tanNearAxis<kFused>(v, t, x);
    return firstDecided({v.hi, v.lo, v.hi * kFastError}, tanAccurate, x);
}

// tan x within kAxisReach of a multiple of pi/2; tiny arguments round to x.
template <bool kFused> [[gnu::always_inline]] inline double tanOnAxis(const AxisTurn& a, double x) {
    if (std::fabs(x) < kTanTiny) return x;
    return firstDecided(tanOfAxis<kFused>(a), tanAccurate, x);
}

// tan x from its turn, or from the axis reduction where the turn finds x
// within kAxisReach of a multiple of pi/2.
template <bool kFused> [[gnu::always_inline]] inline double tanFromTurn(const Turn& t, double x) {
    if (nearAxis(t, 2u)) [[unlikely]]
        return tanOnAxis<kFused>(axisTurnOf<kFused>(x), x);
    return tanDecided<kFused>(t, x);
}

// tan of any double. NaN and the infinities fail every range comparison and
// are sorted out after them, off the common path.
template <bool kFused> [[gnu::always_inline]] inline double tanOf(double x) {
    const double ax = std::fabs(x);
    if (ax < kShortTurnLimit) return tanFromTurn<kFused>(turnOfShort<kFused>(x), x);
    if (ax < kTurnLimit) return tanFromTurn<kFused>(turnOf(x), x);
    if (!std::isfinite(x)) return x - x;
    AxisTurn a;
    if (nearAxis<kFused>(x, a)) return tanOnAxis<kFused>(a, x);
    return tanDecided<kFused>(turnOfHuge(x), x);
}

// sin and cos of any double: the values C defines for NaN and the
// infinities, x and 1 in the tiny range, else fast, then accurate.
template <bool kFused> [[gnu::always_inline]] inline double sinOf(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < kSinTiny) return x;
    return firstDecided(sinFast<kFused>(x), sinAccurate, x);
}
template <bool kFused> [[gnu::always_inline]] inline double cosOf(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < kTanTiny) return 1.0;
    return firstDecided(cosFast<kFused>(x), cosAccurate, x);
}

} // namespace

double sinPlain(double x) {
    return sinOf<false>(x);
}
double cosPlain(double x) {
    return cosOf<false>(x);
}
double tanPlain(double x) {
    return tanOf<false>(x);
}

// The same compiled for processors with a fused multiply-add: the
// polynomials' and the reduction's multiply-adds round once, within the same
// error bounds, so the same correctly rounded results.
[[gnu::target("fma"), gnu::flatten]] double sinFused(double x) {
    return sinOf<true>(x);
}
[[gnu::target("fma"), gnu::flatten]] double cosFused(double x) {
    return cosOf<true>(x);
}
[[gnu::target("fma"), gnu::flatten]] double tanFused(double x) {
    return tanOf<true>(x);
}

} // namespace calc::elementary::detail

// Each function answers the cases C defines by itself (sin and cos first,
// tan after its range tests), then tries the fast estimate and, when that
// cannot decide the rounding, the accurate phase. The kernels live in this
// file so that the fast path inlines.
namespace calc::elementary {

double sin(double x) {
    return ProcessorVariant<detail::sinFused, detail::sinPlain>::call(x);
}

double cos(double x) {
    return ProcessorVariant<detail::cosFused, detail::cosPlain>::call(x);
}

double tan(double x) {
    return ProcessorVariant<detail::tanFused, detail::tanPlain>::call(x);
}

} // namespace calc::elementary

#if defined(__x86_64__)
#include <immintrin.h>

namespace calc::elementary::detail {
namespace {

// The table's rows for the step indices row[0..3], transposed: one register
// per field of TurnEntry, loaded whole rather than gathered field by field.
struct FourRows {
    __m256d hi, lo, head, rest;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourRows rowsOf(const std::int64_t* row) {
    const FourColumns t = transposeRows(&kSinTurnTable[row[0]].hi, &kSinTurnTable[row[1]].hi,
                                        &kSinTurnTable[row[2]].hi, &kSinTurnTable[row[3]].hi);
    return {t.c0, t.c1, t.c2, t.c3};
}

// turnOfShort<true> or turnOf on four arguments: the turn index in the
// low bits of `index` (not yet reduced mod 512), rh, rl and err.
struct FourTurnSteps {
    __m256i index;
    __m256d rh, rl, err;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourTurnSteps fourShortTurnsOf(__m256d v) {
    const __m256d magic = _mm256_set1_pd(kRoundMagic);
    const __m256d shifted = _mm256_fmadd_pd(v, _mm256_set1_pd(kInvPio256), magic);
    const __m256d k = _mm256_sub_pd(shifted, magic);
    const __m256i index = _mm256_castpd_si256(shifted);
    const __m256d minusK = _mm256_xor_pd(k, _mm256_set1_pd(-0.0));
    const __m256d a = _mm256_fmadd_pd(minusK, _mm256_set1_pd(kPio256S1), v);
    const __m256d grid = _mm256_set1_pd(kGridMagic);
    const __m256d rh = _mm256_sub_pd(_mm256_add_pd(a, grid), grid);
    const __m256d rl = _mm256_fmadd_pd(minusK, _mm256_set1_pd(kPio256S2), _mm256_sub_pd(a, rh));
    const __m256d absK = _mm256_andnot_pd(_mm256_set1_pd(-0.0), k);
    const __m256d absRl = _mm256_andnot_pd(_mm256_set1_pd(-0.0), rl);
    const __m256d err = _mm256_fmadd_pd(absK, _mm256_set1_pd(0x1p-99),
                                        _mm256_mul_pd(absRl, _mm256_set1_pd(0x1p-51)));
    return {index, rh, rl, err};
}

// turnOf on four arguments, each step unfused as in the one-argument turnOf.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourTurnSteps fourMediumTurnsOf(__m256d v) {
    const __m256d magic = _mm256_set1_pd(kRoundMagic), minus = _mm256_set1_pd(-0.0);
    const __m256d shifted = _mm256_add_pd(_mm256_mul_pd(v, _mm256_set1_pd(kInvPio256)), magic);
    const __m256d k = _mm256_sub_pd(shifted, magic);
    const __m256i index = _mm256_castpd_si256(shifted);
    // twoSum(x - k p1, -(k p2))
    const __m256d a = _mm256_sub_pd(v, _mm256_mul_pd(k, _mm256_set1_pd(kPio256P1)));
    const __m256d b = _mm256_xor_pd(_mm256_mul_pd(k, _mm256_set1_pd(kPio256P2)), minus);
    const __m256d sHi = _mm256_add_pd(a, b);
    const __m256d bb = _mm256_sub_pd(sHi, a);
    const __m256d sLo =
        _mm256_add_pd(_mm256_sub_pd(a, _mm256_sub_pd(sHi, bb)), _mm256_sub_pd(b, bb));
    const __m256d tail = _mm256_sub_pd(sLo, _mm256_mul_pd(k, _mm256_set1_pd(kPio256P3)));
    const __m256d grid = _mm256_set1_pd(kGridMagic);
    const __m256d rh = _mm256_sub_pd(_mm256_add_pd(sHi, grid), grid);
    const __m256d rl = _mm256_add_pd(_mm256_sub_pd(sHi, rh), tail);
    const __m256d err = _mm256_add_pd(
        _mm256_add_pd(_mm256_mul_pd(_mm256_andnot_pd(minus, k), _mm256_set1_pd(0x1p-112)),
                      _mm256_mul_pd(_mm256_andnot_pd(minus, rl), _mm256_set1_pd(0x1p-51))),
        _mm256_mul_pd(_mm256_andnot_pd(minus, tail), _mm256_set1_pd(0x1p-52)));
    return {index, rh, rl, err};
}

// The lanes' turns and the lanes the steps decide: |x| in [low,
// kShortTurnLimit) by the short reduction, and up to kTurnLimit by turnOf
// where the index is not a multiple of 128; next to those multiples the
// one-argument functions may take the axis kernels instead, so those lanes
// are left to them. Out of range the turns are taken of 1.0, which raises
// nothing.
struct FourTurnsInRange {
    FourTurnSteps turn;
    __m256d inRange;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourTurnsInRange fourTurnsOf(__m256d x,
                                                                                    double low) {
    const __m256d ax = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d inShort =
        _mm256_and_pd(_mm256_cmp_pd(ax, _mm256_set1_pd(low), _CMP_GE_OQ),
                      _mm256_cmp_pd(ax, _mm256_set1_pd(kShortTurnLimit), _CMP_LT_OQ));
    const __m256d inMedium =
        _mm256_and_pd(_mm256_cmp_pd(ax, _mm256_set1_pd(kShortTurnLimit), _CMP_GE_OQ),
                      _mm256_cmp_pd(ax, _mm256_set1_pd(kTurnLimit), _CMP_LT_OQ));
    const int medium = _mm256_movemask_pd(inMedium);
    if (medium == 0) return {fourShortTurnsOf(_mm256_blendv_pd(one, x, inShort)), inShort};
    const FourTurnSteps m = fourMediumTurnsOf(_mm256_blendv_pd(one, x, inMedium));
    const __m256i step = _mm256_and_si256(m.index, _mm256_set1_epi64x(127));
    const __m256d onAxis = _mm256_castsi256_pd(_mm256_cmpeq_epi64(step, _mm256_setzero_si256()));
    const __m256d mediumInRange = _mm256_andnot_pd(onAxis, inMedium);
    if (medium == 0xf) return {m, mediumInRange};
    const FourTurnSteps t = fourShortTurnsOf(_mm256_blendv_pd(one, x, inShort));
    const __m256i pickIndex = _mm256_castpd_si256(inMedium);
    return {{_mm256_blendv_epi8(t.index, m.index, pickIndex),
             _mm256_blendv_pd(t.rh, m.rh, inMedium), _mm256_blendv_pd(t.rl, m.rl, inMedium),
             _mm256_blendv_pd(t.err, m.err, inMedium)},
            _mm256_or_pd(inShort, mediumInRange)};
}

// The steps of sinFast<true> and cosFast<true> for |x| in [kSinTiny,
// kTurnLimit) (cos from kTanTiny) on four arguments in the lanes of AVX2
// registers: turnOfShort or turnOf, smallOf, turnSin and the rounding test,
// each the same operation on the same doubles, so each lane holds what
// the one-argument path computes. `decided` has all bits set in a lane in
// range whose test passed.
template <unsigned kQuarter>
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourResults fourTurns(__m256d x) {
    const FourTurnsInRange turns = fourTurnsOf(x, kQuarter == 0 ? kSinTiny : kTanTiny);
    const FourTurnSteps t = turns.turn;
    const __m256d rh = t.rh, rl = t.rl, turnErr = t.err, inRange = turns.inRange;
    const __m256i index = t.index;
    // smallOf<true>
    const __m256d r = _mm256_add_pd(rh, rl), r2 = _mm256_mul_pd(r, r);
    const double* sp = kSinTurnPoly;
    const __m256d sm1 = _mm256_mul_pd(
        _mm256_mul_pd(r, r2),
        _mm256_fmadd_pd(r2, _mm256_fmadd_pd(r2, _mm256_set1_pd(sp[2]), _mm256_set1_pd(sp[1])),
                        _mm256_set1_pd(sp[0])));
    const __m256d quartic =
        _mm256_mul_pd(_mm256_mul_pd(r2, r2), _mm256_fmadd_pd(r2, _mm256_set1_pd(kCosTurnPoly[1]),
                                                             _mm256_set1_pd(kCosTurnPoly[0])));
    const __m256d minusRh = _mm256_xor_pd(rh, _mm256_set1_pd(-0.0));
    const __m256d cm1 = _mm256_fmadd_pd(_mm256_mul_pd(_mm256_set1_pd(-0.5), rh), rh,
                                        _mm256_fmadd_pd(minusRh, rl, quartic));
    // turnSin<true> at index + kQuarter
    const __m256i mask = _mm256_set1_epi64x(511);
    const __m256i sIndex = _mm256_add_epi64(index, _mm256_set1_epi64x(kQuarter));
    alignas(32) std::int64_t sRow[4], cRow[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sRow), _mm256_and_si256(sIndex, mask));
    _mm256_store_si256(reinterpret_cast<__m256i*>(cRow),
                       _mm256_and_si256(_mm256_add_epi64(sIndex, _mm256_set1_epi64x(128)), mask));
    const FourRows s = rowsOf(sRow), c = rowsOf(cRow);
    const __m256d sHi = s.hi, sLo = s.lo, cHi = c.hi, cHead = c.head, cRest = c.rest;
    const __m256d hHi = _mm256_fmadd_pd(cHead, rh, sHi);
    const __m256d hLo =
        _mm256_fmadd_pd(cHead, rh, _mm256_xor_pd(_mm256_sub_pd(hHi, sHi), _mm256_set1_pd(-0.0)));
    const __m256d small =
        _mm256_add_pd(_mm256_add_pd(hLo, sLo), _mm256_fmadd_pd(cHi, rl, _mm256_mul_pd(cRest, rh)));
    const __m256d big = _mm256_fmadd_pd(cHi, sm1, _mm256_mul_pd(sHi, cm1));
    const __m256d lo = _mm256_add_pd(small, big);
    // estimate<true> and roundsSafely
    const __m256d absHi = _mm256_andnot_pd(_mm256_set1_pd(-0.0), hHi);
    const __m256d err = _mm256_fmadd_pd(absHi, _mm256_set1_pd(kFastError), turnErr);
    const __m256d down = _mm256_add_pd(hHi, _mm256_sub_pd(lo, err));
    const __m256d up = _mm256_add_pd(hHi, _mm256_add_pd(lo, err));
    return {down, _mm256_and_pd(_mm256_cmp_pd(down, up, _CMP_EQ_OQ), inRange)};
}

// turnTanPart<true>: S + C tan r for tan r = rh + v (the denominator with
// C, S and -rh, -v), as a head and a low part.
struct FourPairs {
    __m256d hi, lo;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourPairs
fourTanParts(const FourRows& s, const FourRows& c, __m256d rh, __m256d v) {
    const __m256d hHi = _mm256_fmadd_pd(c.head, rh, s.hi);
    const __m256d hLo =
        _mm256_fmadd_pd(c.head, rh, _mm256_xor_pd(_mm256_sub_pd(hHi, s.hi), _mm256_set1_pd(-0.0)));
    return {hHi, _mm256_fmadd_pd(c.hi, v, _mm256_fmadd_pd(c.rest, rh, _mm256_add_pd(hLo, s.lo)))};
}

// The steps of tanOf<true> for |x| in [kTanTiny, kTurnLimit) away from the
// multiples of pi/2 (a turn index that is not a multiple of 128): on four
// arguments, turnOfShort or turnOf, tanTailOf, tanOfTurn and tanDecided's
// rounding test, each the same operation on the same doubles, so each lane
// holds what the one-argument path computes. `decided` has all bits set in
// a lane on that path whose test passed.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourResults fourTans(__m256d x) {
    const FourTurnsInRange turns = fourTurnsOf(x, kTanTiny);
    const FourTurnSteps t = turns.turn;
    const __m256d inRange = turns.inRange;
    const __m256i step = _mm256_and_si256(t.index, _mm256_set1_epi64x(127));
    const __m256d offAxis = _mm256_castsi256_pd(
        _mm256_xor_si256(_mm256_cmpeq_epi64(step, _mm256_setzero_si256()), _mm256_set1_epi64x(-1)));
    // tanTailOf<true>
    const __m256d r = _mm256_add_pd(t.rh, t.rl), r2 = _mm256_mul_pd(r, r);
    const double* tp = kTanTurnPoly;
    const __m256d p =
        _mm256_fmadd_pd(r2, _mm256_fmadd_pd(r2, _mm256_set1_pd(tp[2]), _mm256_set1_pd(tp[1])),
                        _mm256_set1_pd(tp[0]));
    const __m256d v = _mm256_fmadd_pd(_mm256_mul_pd(r, r2), p, t.rl);
    // tanOfTurn<true>
    const __m256i mask = _mm256_set1_epi64x(511);
    alignas(32) std::int64_t sRow[4], cRow[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sRow), _mm256_and_si256(t.index, mask));
    _mm256_store_si256(reinterpret_cast<__m256i*>(cRow),
                       _mm256_and_si256(_mm256_add_epi64(t.index, _mm256_set1_epi64x(128)), mask));
    const FourRows s = rowsOf(sRow), c = rowsOf(cRow);
    const __m256d minus = _mm256_set1_pd(-0.0);
    const FourPairs d = fourTanParts(c, s, _mm256_xor_pd(t.rh, minus), _mm256_xor_pd(v, minus));
    const FourPairs n = fourTanParts(s, c, t.rh, v);
    const __m256d dHi = _mm256_add_pd(d.hi, d.lo);
    const __m256d dLo = _mm256_sub_pd(d.lo, _mm256_sub_pd(dHi, d.hi));
    // quotient<true>
    const __m256d inv = _mm256_div_pd(_mm256_set1_pd(1.0), dHi);
    const __m256d q = _mm256_mul_pd(n.hi, inv);
    const __m256d minusQ = _mm256_xor_pd(q, minus);
    const __m256d rem =
        _mm256_add_pd(_mm256_fmadd_pd(minusQ, dHi, n.hi), _mm256_fmadd_pd(minusQ, dLo, n.lo));
    const __m256d corr = _mm256_mul_pd(rem, inv);
    // tanDecided's test, on the relative bound alone
    const __m256d err = _mm256_mul_pd(q, _mm256_set1_pd(kFastError));
    const __m256d down = _mm256_add_pd(q, _mm256_sub_pd(corr, err));
    const __m256d up = _mm256_add_pd(q, _mm256_add_pd(corr, err));
    const __m256d same = _mm256_cmp_pd(down, up, _CMP_EQ_OQ);
    return {down, _mm256_and_pd(same, _mm256_and_pd(inRange, offAxis))};
}

} // namespace
} // namespace calc::elementary::detail
#endif

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

namespace calc::elementary::detail {
namespace {

// The steps of sinFast<false> and cosFast<false> for |x| in [kSinTiny,
// kShortTurnLimit) (cos from kTanTiny) on two arguments in the lanes of
// WebAssembly's 128-bit vectors: turnOfShort, smallOf, turnSin and the
// rounding test, each the same operation, unfused, on the same doubles in
// the same order, so each lane holds what the one-argument plain path
// computes. `decided` has all bits set in a lane in range whose test passed.
struct TwoTurns {
    v128_t value;
    v128_t decided;
};

// The table's rows for the step indices in the two lanes of `index`.
struct TwoRows {
    v128_t hi, lo, head, rest;
};

[[gnu::always_inline]] inline TwoRows rowsOf(v128_t index) {
    const TurnEntry& a = kSinTurnTable[wasm_i64x2_extract_lane(index, 0)];
    const TurnEntry& b = kSinTurnTable[wasm_i64x2_extract_lane(index, 1)];
    const v128_t aHiLo = wasm_v128_load(&a.hi), bHiLo = wasm_v128_load(&b.hi);
    const v128_t aHeadRest = wasm_v128_load(&a.head), bHeadRest = wasm_v128_load(&b.head);
    return {wasm_i64x2_shuffle(aHiLo, bHiLo, 0, 2), wasm_i64x2_shuffle(aHiLo, bHiLo, 1, 3),
            wasm_i64x2_shuffle(aHeadRest, bHeadRest, 0, 2),
            wasm_i64x2_shuffle(aHeadRest, bHeadRest, 1, 3)};
}

[[gnu::always_inline]] inline v128_t splat(double v) {
    return wasm_f64x2_splat(v);
}

// a * b + c rounded twice, as mulAdd<false>.
[[gnu::always_inline]] inline v128_t mulAdd2(v128_t a, v128_t b, v128_t c) {
    return wasm_f64x2_add(wasm_f64x2_mul(a, b), c);
}

template <unsigned kQuarter> [[gnu::always_inline]] inline TwoTurns twoTurns(v128_t x) {
    const v128_t ax = wasm_f64x2_abs(x);
    const double low = kQuarter == 0 ? kSinTiny : kTanTiny;
    const v128_t inRange =
        wasm_v128_and(wasm_f64x2_ge(ax, splat(low)), wasm_f64x2_lt(ax, splat(kShortTurnLimit)));
    const v128_t v = wasm_v128_bitselect(x, splat(1.0), inRange);
    // turnOfShort<false>
    const v128_t magic = splat(kRoundMagic);
    const v128_t shifted = mulAdd2(v, splat(kInvPio256), magic);
    const v128_t k = wasm_f64x2_sub(shifted, magic);
    const v128_t minusK = wasm_f64x2_neg(k);
    const v128_t a = mulAdd2(minusK, splat(kPio256S1), v);
    const v128_t grid = splat(kGridMagic);
    const v128_t rh = wasm_f64x2_sub(wasm_f64x2_add(a, grid), grid);
    const v128_t rl = mulAdd2(minusK, splat(kPio256S2), wasm_f64x2_sub(a, rh));
    const v128_t turnErr = mulAdd2(wasm_f64x2_abs(k), splat(0x1p-99),
                                   wasm_f64x2_mul(wasm_f64x2_abs(rl), splat(0x1p-51)));
    // smallOf<false>
    const v128_t r = wasm_f64x2_add(rh, rl), r2 = wasm_f64x2_mul(r, r);
    const double* sp = kSinTurnPoly;
    const v128_t sm1 = wasm_f64x2_mul(
        wasm_f64x2_mul(r, r2), mulAdd2(r2, mulAdd2(r2, splat(sp[2]), splat(sp[1])), splat(sp[0])));
    const v128_t quartic = wasm_f64x2_mul(
        wasm_f64x2_mul(r2, r2), mulAdd2(r2, splat(kCosTurnPoly[1]), splat(kCosTurnPoly[0])));
    const v128_t cm1 =
        mulAdd2(wasm_f64x2_mul(splat(-0.5), rh), rh, mulAdd2(wasm_f64x2_neg(rh), rl, quartic));
    // turnSin<false> at index + kQuarter
    const v128_t mask = wasm_i64x2_splat(511);
    const v128_t sIndex = wasm_i64x2_add(shifted, wasm_i64x2_splat(kQuarter));
    const TwoRows s = rowsOf(wasm_v128_and(sIndex, mask));
    const TwoRows c = rowsOf(wasm_v128_and(wasm_i64x2_add(sIndex, wasm_i64x2_splat(128)), mask));
    const v128_t product = wasm_f64x2_mul(c.head, rh);
    const v128_t hHi = wasm_f64x2_add(product, s.hi);
    const v128_t hLo = wasm_f64x2_add(product, wasm_f64x2_neg(wasm_f64x2_sub(hHi, s.hi)));
    const v128_t small =
        wasm_f64x2_add(wasm_f64x2_add(hLo, s.lo), mulAdd2(c.hi, rl, wasm_f64x2_mul(c.rest, rh)));
    const v128_t big = mulAdd2(c.hi, sm1, wasm_f64x2_mul(s.hi, cm1));
    const v128_t lo = wasm_f64x2_add(small, big);
    // estimate<false> and roundsSafely
    const v128_t err = mulAdd2(wasm_f64x2_abs(hHi), splat(kFastError), turnErr);
    const v128_t down = wasm_f64x2_add(hHi, wasm_f64x2_sub(lo, err));
    const v128_t up = wasm_f64x2_add(hHi, wasm_f64x2_add(lo, err));
    return {down, wasm_v128_and(wasm_f64x2_eq(down, up), inRange)};
}

// One pair of arguments: the two lanes, then the one-argument function for
// a lane left undecided (outside the short reduction's range, or where the
// rounding test failed).
template <unsigned kQuarter, double (*kOne)(double)>
[[gnu::always_inline]] inline void turnPair(const double* x, double* out) {
    const v128_t in = wasm_v128_load(x); // out may be x
    const TwoTurns t = twoTurns<kQuarter>(in);
    wasm_v128_store(out, t.value);
    if (wasm_i64x2_all_true(t.decided)) return;
    const int decided = wasm_i64x2_bitmask(t.decided);
    if (!(decided & 1)) out[0] = kOne(wasm_f64x2_extract_lane(in, 0));
    if (!(decided & 2)) out[1] = kOne(wasm_f64x2_extract_lane(in, 1));
}

// sin or cos on many arguments, two pairs at a time so that their chains
// overlap.
template <unsigned kQuarter, double (*kOne)(double)>
void turnLanesSimd(const double* x, double* out, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        turnPair<kQuarter, kOne>(x + i, out + i);
        turnPair<kQuarter, kOne>(x + i + 2, out + i + 2);
    }
    for (; i + 2 <= n; i += 2)
        turnPair<kQuarter, kOne>(x + i, out + i);
    for (; i < n; ++i)
        out[i] = kOne(x[i]);
}

} // namespace
} // namespace calc::elementary::detail
#endif

// Where the lanes leave an argument undecided (outside the turns' range,
// next to a multiple of pi/2 beyond the short reduction, or where the
// rounding test failed), the one-argument function decides.
namespace calc::elementary {

void sinLanes(const double* x, double* out, int n) {
#if defined(__x86_64__)
    detail::wideOrEach<detail::fourAtATime<detail::fourTurns<0>, sin>, sin>(x, out, n);
#elif defined(__wasm_simd128__)
    detail::turnLanesSimd<0, sin>(x, out, n);
#else
    detail::eachLane<sin>(x, out, n);
#endif
}

void tanLanes(const double* x, double* out, int n) {
#if defined(__x86_64__)
    detail::wideOrEach<detail::fourAtATime<detail::fourTans, tan>, tan>(x, out, n);
#else
    detail::eachLane<tan>(x, out, n);
#endif
}

void cosLanes(const double* x, double* out, int n) {
#if defined(__x86_64__)
    detail::wideOrEach<detail::fourAtATime<detail::fourTurns<128>, cos>, cos>(x, out, n);
#elif defined(__wasm_simd128__)
    detail::turnLanesSimd<128, cos>(x, out, n);
#else
    detail::eachLane<cos>(x, out, n);
#endif
}

} // namespace calc::elementary
