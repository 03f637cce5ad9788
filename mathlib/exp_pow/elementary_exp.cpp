// The exponential inside pow, e^z = 2^(k/256) e^r with k = round(256 z/ln2)
// and r = z - k ln2/256, |r| <= 2^-9.5; 2^(k/256) = 2^(k >> 8) 2^(j/256)
// from a table of 256 entries. The table twice the size of one of 128 halves
// r, so the fast polynomial is one degree shorter on pow's critical path.
//
// Fast phase (elementary_exp.h, expFastOf): for |z.hi| <= 745.2 and
// |z.lo| <= 2^-52 |z.hi|, |k| < 2^18.1. r1 = z.hi - k l1 is exact (l1 has 34
// bits, the difference is exact by Sterbenz's lemma); d = z.lo - k l23,
// |d| < 2^-25.7, is rounded once or twice, 2^-78, and l1 + l23 is within
// 2^-97.2 of ln2/256 a unit of k, 2^-79.2: r = r1 + d within 2^-77.6,
// |r| <= 0x1.63p-10. Then e^z = 2^(k/256) (th + tl) (1 + r + r^2 Q(r)), Q of
// degree 3 (sollya, relative error 2^-49.39 on |r| <= 0x1.7p-10). Error
// bound, u = 2^-53, absolute, per unit of th (th in [1, 2)):
//   th (1 + r1) as h + h.lo: 2^-106;
//   r^2 Q from rr = r1 + d rounded (2^-63): rr^2 rounded 2^-73 (of Q rr^2),
//     Q's evaluation (two half-ulps of 1/2, the plain products' roundings
//     2^-66) and error 2^-50.39 of Q <= 0.5003, 2^-50.17 together, 2^-69.15
//     of rr^2 <= 2^-18.98; rr's rounding through the slope e^r - 1 2^-72.5;
//     r's own error 2^-77.6;
//   d + r^2 Q rounded 2^-73 (2^-72 with the product rounded first); tl
//     (1 + rr) + h.lo rounded 2^-105, tl r^2 Q left out 2^-73 (tl <= 2^-53
//     th); the last multiply-add 2^-73 (2^-72 twice over th without the
//     fused multiply-add);
//   in all 10.94 2^-72 of th e^r (th e^r >= 0.9986 th): within 2^-68.5 of
//   e^z 2^-(k >> 8), the polynomial's error two thirds of it.
// The plain variant (plainTimesExp) has no exact product of two full
// doubles: 2^(j/256) = t.hi + t.lo, t.hi the leading 26 bits of th, t.lo =
// (th - t.hi) + tl rounded (below 2^-25, 2^-79); r1h = r1 rounded to the
// grid 2^-27 ((r1 + 1.5 2^25) - 1.5 2^25, exact) and r1l = r1 - r1h (|r1l|
// <= 2^-28, exact), so t.hi r1h (t.hi on the grid 2^-25: 44 bits on the
// grid 2^-52) and h = t.hi + t.hi r1h (in [0.998, 2), on the grid 2^-52)
// are exact; d + r1l rounded 2^-78.4 (below 2^-25.41), t.hi (d + r1l)
// rounded 2^-78.4, t.lo rr 2^-88, t.lo rr + t.lo 2^-79 and the sum of the
// low terms 2^-77.2 (below 2^-24.2), t.lo (r - rr) left out 2^-88: 7.5
// 2^-79 = 0.06 2^-72 together; then th rr^2 (th the table's full head, so
// that tl r^2 Q is all that is left out, as above), its product by Q and
// the last sum, 2^-73 each, where d + r^2 Q and the last multiply-add
// were 2^-72 each: 1.56 2^-72 in place of 2 2^-72, within the same 10.94
// 2^-72. h stays below 2^(255/256) (1 + 0x1.63p-10 + 2^-28) < 1.998, and at
// least 1.46 where j >= 142. Measured
//   against MPFR on 5.3 million evaluations, both instruction sets (z
//   uniform on [-745.2, 745.2], z within 1e-9 of the reduction's edges
//   (k + 1/2) ln2/256, and pow's own z for x log-uniform in [0.01, 100],
//   |y| <= 20, and for x within 2^-8 of 1, |y| up to 2^40): 2^-69.51.
// Accurate phase (expTD, below): a triple-double argument, ln2/256 in four
// parts, e^r from its Taylor series, 2^(j/256) in three parts. Error bounds
// relative to e^z: the reduced r is within 2^-147 of z - k ln2/256 (k l3 an
// exact product, k l4 and the small sums rounded, each below 2^-149; the
// split of ln2/256 within 2^-190 per unit of k); the series: n = 9..12 in
// double, 2^-52 r^9/9! = 2^-156, n = 4..8 in double-double, 2^-104 r^4/4! =
// 2^-146.6, n = 0..3 in triple-double, 2^-140 (the product's bound in
// elementary_td.h) plus 2^-150 (addAny) a step, 2^-139.9 together, the
// terms past 12 below 2^-156; the table within 2^-159 and its product
// 2^-140. Together below 2^-138.9; kExpTDError = 2^-137 keeps a margin.
// Rounding: Ziv's test on the bound; in the range of subnormal results the
// grid is 2^-1074 and the test is made on that grid, and the result's bits
// are the grid's integer, with no arithmetic on subnormals (which many
// processors take a microcode assist for: pow with subnormal results went
// from 44 to 18 ns, x86-64, fused).

#include "mathlib/exp_pow/elementary_exp.h"

#include "mathlib/coefficients/log_coefficients.h"
#include "mathlib/log/elementary_log_td.h"

#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace calc::elementary::detail {

namespace {

// Whether shifted = n + big, for big = 2^52 g and 0 <= n <= 2^52 g a
// multiple of g, holds an even multiple: its spacing there is g (2g at
// 2^53 g, where n / g = 2^52 is even and the significand's bits are zero),
// so the last bit of its significand is the parity of n / g.
bool evenOnGrid(double shifted) {
    return (std::bit_cast<std::uint64_t>(shifted) & 1u) == 0;
}

// Rounds hi + lo to a multiple of g, ties to even; g is a power of two at
// least ulp(hi), and 0 <= hi <= 2^52 g. Every step is exact.
double roundToGrid(double hi, double lo, double g) {
    const double big = g * 0x1p52;
    const double shifted = hi + big;
    const double n = shifted - big;
    const double d = hi - n;
    const double above = 0.5 * g - d, below = -0.5 * g - d;
    const bool nEven = evenOnGrid(shifted);
    if (lo > above || (lo == above && !nEven)) return n + g;
    if (lo < below || (lo == below && !nEven)) return n - g;
    return n;
}

// hi + mid + lo + delta rounded to a multiple of g, ties to even, under the
// same conditions: n is hi on the grid, and the rest d + mid + lo + delta
// (d = hi - n exact) is compared with +-g/2 as an exact sum w.hi + w.lo of
// a value rounded below 2^-104 g; near g/2, w.hi - g/2 is exact.
double roundTDToGrid(const TD& v, double delta, double g) {
    const double big = g * 0x1p52;
    const double shifted = v.hi + big;
    const double n = shifted - big;
    const DD s = twoSum(v.hi - n, v.mid);
    const DD w = twoSum(s.hi, s.lo + (v.lo + delta));
    const double above = (w.hi - 0.5 * g) + w.lo, below = (w.hi + 0.5 * g) + w.lo;
    const bool nEven = evenOnGrid(shifted);
    if (above > 0 || (above == 0 && !nEven)) return n + g;
    if (below < 0 || (below == 0 && !nEven)) return n - g;
    return n;
}

// n 2^scale for a multiple n of g = 2^(-1074 - scale), 0 <= n <= 2^52 g: a
// subnormal (or the least normal number) whose bits are the integer n / g,
// put together from n / g + 2^52 (exact) rather than by a product, since an
// operation that gives a subnormal result costs many processors a long
// microcode assist.
double subnormalOf(double n, int scale) {
    const double m = n * pow2(1074 + scale) + 0x1p52;
#if defined(__SSE2__) && !defined(__x86_64__)
    // In a vector register: a 32-bit build's 64-bit integer subtraction goes
    // through memory in halves, and the whole read back waits out a failed
    // store forward.
    const __m128i bias = _mm_set_epi64x(0, 0x4330000000000000ll);
    return _mm_cvtsd_f64(_mm_castsi128_pd(_mm_sub_epi64(_mm_castpd_si128(_mm_set_sd(m)), bias)));
#else
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(m) - 0x4330000000000000ull);
#endif
}

// The subnormal case of roundScaledTD: the test is widened by 2^-100 g for
// the rounding inside roundTDToGrid.
bool roundSubnormalTD(const ScaledTD& s, double err, double& out) {
    const double g = pow2(-1074 - s.scale);
    const double wide = err + g * 0x1p-100;
    const double down = roundTDToGrid(s.v, -wide, g), up = roundTDToGrid(s.v, wide, g);
    out = subnormalOf(roundTDToGrid(s.v, 0.0, g), s.scale);
    return down == up;
}

// z - k ln2/256 for |z.hi| < 746: the exact leading difference, exact sums,
// and the small parts (below 2^-95) rounded.
TD reduced(TD z, const ExpParts& p) {
    const DD b = twoSum(p.r1, -p.r2);
    const DD kl3 = twoProd(p.kd, kExpL3);
    const DD m = twoSum(z.mid, -kl3.hi);
    const DD c = twoSum(b.hi, m.hi);
    const DD d = twoSum(b.lo, c.lo);
    const double rest = ((d.lo + m.lo) + (z.lo - kl3.lo)) - p.kd * kExpL4;
    const DD s = twoSum(c.hi, d.hi);
    const DD u = twoSum(s.lo, rest);
    return {s.hi, u.hi, u.lo};
}

// e^r for |r| <= 2^-9.5: the small terms in double, the middle ones in
// double-double, the leading ones in triple-double.
TD expSeries(TD r) {
    const auto& c = kExpSeries;
    double p = c[12][0];
    for (int n = 11; n >= 9; --n)
        p = p * r.hi + c[n][0];
    DD q{p, 0.0};
    for (int n = 8; n >= 4; --n)
        q = add(mul(q, DD{r.hi, r.mid}), DD{c[n][0], c[n][1]});
    TD t = toTD(q);
    for (int n = 3; n >= 0; --n)
        t = addAny(tdAt(c[n]), renormalize(mul(t, r)));
    return t;
}

} // namespace

bool roundSubnormal(const ScaledEstimate& s, double err, double& out) {
    const double g = pow2(-1074 - s.scale);
    const double down = roundToGrid(s.hi, s.lo - err, g);
    const double up = roundToGrid(s.hi, s.lo + err, g);
    out = subnormalOf(down, s.scale);
    return down == up;
}

ScaledTD expTD(TD z) {
    const ExpParts p = expPartsOf(DD{z.hi, 0.0});
    const TD e = expSeries(reduced(z, p));
    return {p.k >> 8, renormalize(mul(tdAt(kExp2Triple[p.k & 255]), e))};
}

bool roundScaledTD(const ScaledTD& s, double relErr, double& out) {
    const double err = std::fabs(s.v.hi) * relErr;
    if (s.scale < -1020 && s.v.hi <= pow2(-1022 - s.scale)) return roundSubnormalTD(s, err, out);
    double v;
    const bool decided = roundTD(s.v, err, v);
    out = scaleBy(v, s.scale);
    return decided;
}

} // namespace calc::elementary::detail
