// atan x, correctly rounded for every double x (round to nearest).
//
// Method: atan is odd and rounding symmetric, so |x| is worked on and the
// sign put back. atan|x| = atan c + atan u for |x| <= 1, and pi/2 - atan c -
// atan u beyond, with c = n/64 nearest to |x| or to 1/|x| and u = (a - c b)
// / (b + c a), (a, b) = (|x|, 1) or (1, |x|), |u| <= 2^-7. Below 2^-27 atan x
// rounds to x (x - atan x < x^3/3, a third of x's half unit at most); above
// 2^60 it rounds to the double nearest pi/2 (pi/2 - atan x < 2^-60).
//
// Phases:
// 1. Fast, in doubles: u as a quotient with one division and its
//    correction, atan u = u + u^3 P(u^2) with a minimax P (sollya,
//    relative error 2.4e-15 on |u| <= 0x1.01p-7), atan c from a
//    double-double table. Error bound 2^-63 relative for |x| <= 1 and
//    2^-69 beyond (where |x| > 1 takes c = m/128 from cells of its bits),
//    the sum of each step's bound as stated beside it; held on 4M random
//    arguments against MPFR. Ziv's test rounds it when the bound allows
//    (0.06% of 4M mixed random arguments went on). Processors with a fused
//    multiply-add run it with fused instructions, each error within the
//    plain one's bound: both paths round correctly, so their bits agree.
// 2. Accurate, in triple-double: the same reduction with c = n/64 and num
//    and den kept exact, u to 2^-150, atan u by its Taylor series to u^19
//    (the first terms in triple-double), atan c and pi/2 - atan c from
//    three-part tables. Error bound 2^-134 relative, from the operations'
//    bounds in elementary_td.h (2^-135.8 in all) with a margin; the largest
//    error measured against MPFR at 400 bits is 2^-144.4, over the 28,689
//    public hard-to-round arguments and 2M random ones, on none of which
//    its rounding test failed.
// 3. Last, where even that test fails: |x| as a ratio of integers and
//    Euler's series for atan in fixed point on 32-bit limbs
//    (multiprecision.h, shared with log and pow's last phase; pi/2 by
//    Machin's formula), every truncation bounded, the precision doubled from
//    256 bits until the value's interval rounds to one double. It ends: atan
//    of a nonzero double is neither a double nor a midpoint between two
//    (tan of a nonzero algebraic number is transcendental).
// Both builds run the same operations in IEEE double and integer arithmetic.

#include "mathlib/atan/elementary_atan.h"
#include "mathlib/arithmetic/cpu_features.h"
#include "mathlib/arithmetic/elementary_horner.h"
#include "mathlib/arithmetic/elementary_td.h"
#include "mathlib/arithmetic/lane_loops.h"
#include "mathlib/arithmetic/multiprecision.h"
#include "mathlib/coefficients/atan_coefficients.h"
#include "mathlib/coefficients/elementary_coefficients.h"
#include "mathlib/elementary.h"
#include "mathlib/lanes.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace calc::elementary::detail {

// Named by a table's check that fails: not constexpr (and defined nowhere),
// so the table's evaluation at compile time stops there and the build fails
// with the check's text. It works without exceptions, which the WebAssembly
// build has not.
void tableCheckFailed(const char* check);

namespace {

// Relative error bound of the fast phase. At |u| = 0x1.01p-7 with c = 0 the
// polynomial alone contributes 2^-64.1 and its rounding 2^-66.6, so the
// bound is 2^-63 rather than 2^-64.
constexpr double kFastError = 0x1p-63;

// The same for |x| > 1, where the result is at least pi/4 and |u| stays
// within 0x1.008p-7, so every error is absolute and small beside it: the
// polynomial's 2^-71.1, its rounding 2^-73.3, the terms dropped from the
// expansion about q 2^-73.9, combine's sums 2^-74.5, Ziv's test's own
// roundings 2^-75.4 and the quotient's 2^-76 add to below 2^-70.1 relative.
constexpr double kFastErrorInverted = 0x1p-69;

// Below it atan x rounds to x; beyond the other, pi/2 - 1/x rounds to the
// double nearest pi/2.
constexpr double kTiny = 0x1p-27;
constexpr double kHuge = 0x1p60;
constexpr std::uint64_t kTinyBits = std::bit_cast<std::uint64_t>(kTiny);
constexpr std::uint64_t kHugeBits = std::bit_cast<std::uint64_t>(kHuge);
constexpr std::uint64_t kSignBit = 1ull << 63;

// atan|x| = atan c + atan u (|x| <= 1) or pi/2 - atan c - atan u (|x| > 1),
// with c = n/64 next to |x| or 1/|x| (for the fast phase's |x| > 1, m/128
// from the cells) and u = (a - c b) / (b + c a), where (a, b) = (|x|, 1) or
// (1, |x|); |u| <= 1/128 (0x1.008p-7 with the cells). num is exact, and so
// is den but for 1 + c |x|, rounded to two parts; for |x| > 1 both are
// left unnormalised (num.hi may be zero).
struct AtanParts {
    bool inverted;
    int n;
    DD num, den;
};

// The n for 1/|x|, as the rounding of 64/|x| + 0.5 gives it.
constexpr int invertedIndex(double ax) {
    return static_cast<int>(64.0 / ax + 0.5);
}

// The same n without a division: n falls with |x|, and within each 64th of
// a binade in [1, 256) by at most one, so one comparison with the largest
// |x| there that still has the greater n decides it. From 256 on n is 0.
struct InvertedStep {
    double last; // largest |x| of the cell with n = low + 1; 0 if none
    double c;    // low / 64
    int low;     // n at the cell's top
};

constexpr std::uint64_t kOneBits = 0x3ff0000000000000ull;
constexpr int kInvertedCells = 8 * 64;

constexpr auto kInvertedSteps = []() consteval {
    std::array<InvertedStep, kInvertedCells> t{};
    for (int i = 0; i < kInvertedCells; ++i) {
        const std::uint64_t first = kOneBits + (std::uint64_t(i) << 46);
        const std::uint64_t top = first + (1ull << 46) - 1;
        const int low = invertedIndex(std::bit_cast<double>(top));
        const int high = invertedIndex(std::bit_cast<double>(first));
        if (high - low > 1) tableCheckFailed("two steps in one cell");
        t[i] = {0.0, low * 0x1p-6, low};
        if (high == low) continue;
        std::uint64_t a = first, b = top; // n(a) = high, n(b) = low
        while (b - a > 1) {
            const std::uint64_t m = a + (b - a) / 2;
            (invertedIndex(std::bit_cast<double>(m)) == high ? a : b) = m;
        }
        t[i].last = std::bit_cast<double>(a);
    }
    return t;
}
();

// The n of the reduction and its c = n/64.
struct Slope {
    int n;
    double c;
};

// invertedIndex(ax) for ax > 1 by the table; c without a conversion.
inline Slope invertedSlopeOf(double ax) {
    const std::uint64_t cell = (std::bit_cast<std::uint64_t>(ax) - kOneBits) >> 46;
    const InvertedStep& s = kInvertedSteps[cell < kInvertedCells ? cell : kInvertedCells - 1];
    const bool greater = ax <= s.last;
    return {s.low + greater, s.c + (greater ? 0x1p-6 : 0.0)};
}

// n for |x| <= 1, where 64|x| is exact, without conversions: adding 2^52
// rounds 64|x| to the nearest integer (ties to even), left in the sum's low
// bits, so |x - c| <= 1/128.
inline Slope nearSlopeOf(double ax) {
    constexpr double kRound = 0x1p52;
    const double t = 64.0 * ax + kRound;
    return {static_cast<int>(std::bit_cast<std::uint64_t>(t) & 0x7f), (t - kRound) * 0x1p-6};
}

// The fast phase's c for |x| > 1, one per 128th of a binade in [1, 256):
// the multiple m/128 nearest the middle of 1/|x| over the cell, so no
// comparison is needed; |x| >= 256 takes c = 0. Each c keeps |u| within
// the polynomial's 0x1.01p-7 and c x in [1/2, 2] over its cell (u and c x
// are monotonic in x, so the cell's ends decide).
struct CellSlope {
    double c;
    int m;
};

constexpr int kSlopeCells = 8 * 128;

constexpr auto kCellSlopes = []() consteval {
    std::array<CellSlope, kSlopeCells + 1> t{};
    for (int i = 0; i < kSlopeCells; ++i) {
        const std::uint64_t first = kOneBits + (std::uint64_t(i) << 45);
        const double a = std::bit_cast<double>(first);
        const double b = std::bit_cast<double>(first + (1ull << 45) - 1);
        const int m = static_cast<int>(64.0 * (1.0 / a + 1.0 / b) + 0.5);
        const double c = m * 0x1p-7;
        for (const double x : {a, b}) {
            const double u = (1.0 - c * x) / (x + c);
            if (u > 0x1.008p-7 || u < -0x1.008p-7)
                tableCheckFailed("u beyond the polynomial's range");
            // c xh, exact and at most c x, stays at or below 2 when the
            // rounded c x does; at the low end a margin covers x - xh.
            if (c != 0.0 && (c * x < 0x1.0001p-1 || c * x > 2.0))
                tableCheckFailed("1 - c x inexact");
        }
        t[i] = {c, m};
    }
    t[kSlopeCells] = {0.0, 0};
    return t;
}
();

// The cell's c for |x| > 1 from |x|'s bits, and its index m into
// kAtanComplement.
inline Slope cellSlopeOf(std::uint64_t bits) {
    const std::uint64_t cell = (bits - kOneBits) >> 45;
    const CellSlope& s = kCellSlopes[cell < kSlopeCells ? cell : kSlopeCells];
    return {s.m, s.c};
}

// The reduction of ax = |x| by c (s.n indexes c's table).
[[gnu::always_inline]] inline AtanParts reduce(double ax, bool inverted, Slope s) {
    const double c = s.c;
    // ax = xh + xl with xh of 46 bits: c has 7, so c*xh and c*xl are exact.
    const double xh = std::bit_cast<double>(std::bit_cast<std::uint64_t>(ax) & ~0x7full);
    const double cxh = c * xh, cxl = c * (ax - xh);
    // For |x| <= 1, |x - c| <= 1/128 makes c/2 <= ax <= 2c when n >= 1, so
    // ax - c is exact (Sterbenz). For |x| > 1, c ax = n / (64/|x|) stays in
    // [2/3, 2] though 64/|x| + 0.5 may round n up at an interval's edge (c xh
    // = 2 at the one edge where it reaches 2), and the cells' c keep it in
    // [1/2, 2]: 1 - c xh is exact.
    if (!inverted) {
        const DD d = fastTwoSum(1.0, cxh);
        return {false, s.n, DD{ax - c, 0.0}, fastTwoSum(d.hi, d.lo + cxl)};
    }
    // xh + c is exact too: both lie on xh's grid, below 4 times xh.
    return {true, s.n, DD{1.0 - cxh, -cxl}, DD{xh + c, ax - xh}};
}

// The fast phase's, from |x|'s bits: for |x| > 1, c = m/128 from the cells.
[[gnu::always_inline]] inline AtanParts fastPartsOf(std::uint64_t bits) {
    const double ax = std::bit_cast<double>(bits);
    const bool inverted = bits > kOneBits;
    return reduce(ax, inverted, inverted ? cellSlopeOf(bits) : nearSlopeOf(ax));
}

// atan c + v or pi/2 - atan c - v as hi + lo, v = atan u = vh + vEarly +
// vLate, the last known last; both leading parts are far above |vh| <= 2^-7
// or zero. lo is left unnormalised, below 2^-14 |hi|: Ziv's test rounds
// lo +- err within 2^-67 |hi|.
DD combine(const AtanParts& p, double vh, double vEarly, double vLate) {
    if (!p.inverted) {
        const double ah = kAtanTable[p.n][0], al = kAtanTable[p.n][1];
        const DD s = fastTwoSum(ah, vh);
        return {s.hi, ((s.lo + al) + vEarly) + vLate};
    }
    const double ch = kAtanComplement[p.n][0], cl = kAtanComplement[p.n][1];
    const DD s = fastTwoSum(ch, -vh);
    return {s.hi, ((s.lo + cl) - vEarly) - vLate};
}

// A head of t = num.hi / den.hi with at most 26 bits, so that its product
// with den.hi's 26-bit head or 27-bit rest is exact. For |x| > 1, where
// |t| < 2^-6, t rounded to a multiple of 2^-32 (two additions); else t's
// leading 26 bits.
double quotientHead(const AtanParts& p, double t) {
    constexpr double kGrid = 0x1.8p20; // adding it rounds below 2^-6 to 2^-32
    if (p.inverted) return (t + kGrid) - kGrid;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(t) & 0xfffffffff8000000ull);
}

// num/den as q + d with one division: q = quotientHead, q times den.hi's
// 26-bit head and 27-bit rest are exact, and so is num.hi - q * head: by
// Sterbenz's lemma for the leading bits, and on the grid for |x| > 1 (both
// terms are multiples of 2^(e-57), e = |x|'s exponent, their difference
// below 2^(e-28)). The remainder is divided by the same reciprocal. For
// |x| <= 1 the error is below 2^-75 |u| + 2^-95 and |d| < 2^-24 |q| +
// 2^-44; for |x| > 1, |d| < 2^-32 and the error, mostly from dividing by
// den.hi alone (|den.lo| < 2^-45 den.hi), is below 2^-76.
template <bool kFused> DD quotient(const AtanParts& p) {
    const DD num = p.num, den = p.den;
    const double inv = 1.0 / den.hi;
    if constexpr (kFused) {
        // The remainder by one fused instruction is exact enough for any q,
        // so q needs no grid: d is then below 2^-51 |q|.
        const double q = num.hi * inv;
        return {q, (__builtin_fma(-q, den.hi, num.hi) - __builtin_fma(q, den.lo, -num.lo)) * inv};
    }
    const double q = quotientHead(p, num.hi * inv);
    const double dh =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(den.hi) & 0xfffffffff8000000ull);
    const DD d{dh, den.hi - dh};
    const double rem = (num.hi - q * d.hi) - (q * d.lo + (q * den.lo - num.lo));
    return {q, rem * inv};
}

// atan u = u + g(u), g(u) = u^3 P(u^2), with u = num/den = q + d: g and its
// derivatives at q, which is known before d, and atan(q + d) = q + d + g(q)
// + d (g'(q) + d g''(q)/2), g'(q) = -q^2 + q^4, g''(q)/2 = -q, to 2^-67
// relative (|d| < 2^-24 |q| + 2^-44, or 2^-32 beside pi/2 - atan c).
template <bool kFused> [[gnu::always_inline]] inline Estimate atanFast(const AtanParts& p) {
    const DD u = quotient<kFused>(p);
    const double q = u.hi, d = u.lo, q2 = q * q;
    const double poly =
        mulAdd<kFused>(q2, mulAdd<kFused>(q2, kAtanPoly[2], kAtanPoly[1]), kAtanPoly[0]);
    const double g = q * q2 * poly;
    const double slope = mulAdd<kFused>(q2, q2 - 1.0, 1.0);
    const DD v = combine(p, q, g, mulAdd<kFused>(d, slope, -(q * (d * d))));
    return {v.hi, v.lo, v.hi * (p.inverted ? kFastErrorInverted : kFastError)};
}

// ---- The last phase: fixed point on 32-bit limbs (multiprecision.h).

// The limbs' division, beside the fast phase's quotient of that name.
using detail::quotient;

// atan(s/t) for 0 < s <= t by Euler's series, atan z = sum over k of
// (2k)!!/(2k+1)!! y^k z/(1+z^2), y = z^2/(1+z^2) = s^2/(s^2+t^2) <= 1/2.
// Every truncation rounds down, so a term is at most 6 units below its
// exact value (e_k <= e_(k-1)/2 + 3), and the terms left out after the
// first that vanishes add at most 12 units.
Fixed atanRatio(const Limbs& s, const Limbs& t, int bits) {
    const Limbs d = sum(product(s, s), product(t, t));
    const Limbs y = quotient(shiftedLeft(product(s, s), bits), d);
    Limbs term = quotient(shiftedLeft(product(s, t), bits), d);
    Limbs total = term;
    std::uint64_t k = 0;
    while (!term.empty()) {
        ++k;
        term = scaled(shiftedRight(product(term, y), bits), 2 * k, 2 * k + 1);
        total = sum(total, term);
    }
    return {total, 6.0 * static_cast<double>(k + 1) + 12.0};
}

// pi/2 = 8 atan(1/5) - 2 atan(1/239) (Machin).
Fixed halfPi(int bits) {
    const Fixed a = atanRatio(limbsOf(1), limbsOf(5), bits);
    const Fixed b = atanRatio(limbsOf(1), limbsOf(239), bits);
    return {difference(shiftedLeft(a.n, 3), shiftedLeft(b.n, 1)), 8.0 * a.err + 2.0 * b.err};
}

// The accurate phase's reduction as exact sums: num normalized, den in
// three parts (reduce rounds 1 + c |x| to two, which the fast phase allows
// for and this phase does not).
struct ExactParts {
    bool inverted;
    int n;
    DD num;
    TD den;
};

ExactParts exactPartsOf(double ax) {
    const bool inverted = ax > 1.0;
    const Slope s = inverted ? invertedSlopeOf(ax) : nearSlopeOf(ax);
    const AtanParts p = reduce(ax, inverted, s);
    if (inverted) return {true, s.n, twoSum(p.num.hi, p.num.lo), toTD(twoSum(p.den.hi, p.den.lo))};
    // 1 + c xh + c xl with both products exact, as in reduce.
    const double xh = std::bit_cast<double>(std::bit_cast<std::uint64_t>(ax) & ~0x7full);
    const DD d = fastTwoSum(1.0, s.c * xh);
    const DD e = twoSum(d.lo, s.c * (ax - xh));
    return {false, s.n, p.num, renormalize(TD{d.hi, e.hi, e.lo})};
}

// num/den to within 2^-150 relative: q = num.hi/den.hi, then the remainder
// num - q den, whose leading difference is exact (Sterbenz) and whose six
// small terms are summed exactly but for the last, divided in double-double.
TD quotientTD(DD num, TD den) {
    const double q = num.hi / den.hi;
    const DD p0 = twoProd(q, den.hi), p1 = twoProd(q, den.mid);
    const double terms[] = {num.lo, -p0.lo, -p1.hi, -p1.lo, -q * den.lo};
    DD r{num.hi - p0.hi, 0.0};
    for (const double t : terms) {
        const DD s = twoSum(r.hi, t);
        r = {s.hi, r.lo + s.lo};
    }
    const DD tail = div(fastTwoSum(r.hi, r.lo), DD{den.hi, den.mid});
    return renormalize(TD{q, tail.hi, tail.lo});
}

inline TD tdOf(const double (&row)[3]) {
    return {row[0], row[1], row[2]};
}

// atan u = u (1 + u^2 (-1/3 + u^2 (1/5 + u^2 tail))) for |u| <= 2^-7, the
// tail (terms to u^19) in double-double; relative error below 2^-136.7
// (mostly the last sum's 2^-137; the series' truncation 2^-144.4).
TD atanSeries(TD u) {
    const TD u2 = renormalize(mul(u, u));
    const DD tail = horner(kAtanTaylorTail, DD{u2.hi, u2.mid});
    TD s = renormalize(add(tdOf(kAtanTaylorTD[1]), mul(u2, toTD(tail))));
    s = renormalize(add(tdOf(kAtanTaylorTD[0]), mul(u2, s)));
    s = renormalize(add(TD{1.0, 0.0, 0.0}, mul(u2, s)));
    return renormalize(mul(u, s));
}

// Relative error bound of the accurate phase: the series' 2^-136.7 (|atan u|
// is at most the result), the table's 2^-159, the final sum's 2^-137 and the
// quotient's 2^-150 add to 2^-135.8; the margin covers the parts' overlap.
constexpr double kAccurateError = 0x1p-134;

// atan|x| to within kAccurateError, normalized.
TDEstimate atanAccurate(double ax) {
    const ExactParts p = exactPartsOf(ax);
    const TD v = atanSeries(quotientTD(p.num, p.den));
    TD w;
    if (p.inverted)
        w = renormalize(add(tdOf(kAtanComplementTD[p.n]), TD{-v.hi, -v.mid, -v.lo}));
    else
        w = p.n == 0 ? v : renormalize(add(tdOf(kAtanTableTD[p.n]), v));
    return {w, w.hi * kAccurateError};
}

// The accurate phase's rounding when its test decides it, else the last
// phase's; out of line, as it is rarely needed and would crowd the fast path.
[[gnu::noinline]] double atanDecided(double x) {
    double out;
    const double ax = std::fabs(x);
    return std::copysign(roundsSafely(atanAccurate(ax), out) ? out : atanByLimbs(ax), x);
}

// NaN, |x| below kTiny and |x| above kHuge.
[[gnu::noinline]] double atanOutside(double x) {
    if (std::isnan(x)) return x + x;
    if (std::fabs(x) < kTiny) return x;
    return std::copysign(kPio2Hi, x);
}

} // namespace

double atanByLimbs(double ax) {
    // ax = a / b in integers, a below 2^61 and b below 2^80.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(ax);
    const int e = static_cast<int>(bits >> 52) - 1075;
    const std::uint64_t mant = (bits & 0xfffffffffffffull) | 1ull << 52;
    const Limbs a = shiftedLeft(limbsOf(mant), e > 0 ? e : 0);
    const Limbs b = shiftedLeft(limbsOf(1), e < 0 ? -e : 0);
    for (int precision = 256;; precision *= 2) {
        Fixed v;
        if (ax <= 1.0) {
            v = atanRatio(a, b, precision);
        } else { // pi/2 - atan(b/a)
            const Fixed h = halfPi(precision), r = atanRatio(b, a, precision);
            v = {difference(h.n, r.n), h.err + r.err};
        }
        double out;
        if (roundFixed(v, -precision, out)) return out;
    }
}

} // namespace calc::elementary::detail

namespace calc::elementary::detail {

namespace {

// The fast phase and its rounding test for 2^-27 <= |x| <= 2^60, bits = |x|'s.
template <bool kFused>
[[gnu::always_inline]] inline double atanInRange(double x, std::uint64_t bits) {
    double out;
    // atan is odd and rounding symmetric: |x|'s result takes x's sign.
    return roundsSafely(atanFast<kFused>(fastPartsOf(bits)), out) ? std::copysign(out, x)
                                                                  : atanDecided(x);
}

// atan of any x: one unsigned compare on |x|'s bits sends NaN, the tiny and
// the huge out of line (NaN's bits lie above every finite value's).
template <bool kFused> [[gnu::always_inline]] inline double atanOfAny(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & ~kSignBit;
    if (bits - kTinyBits > kHugeBits - kTinyBits) return atanOutside(x);
    return atanInRange<kFused>(x, bits);
}

} // namespace

double atanPlain(double x) {
    return atanOfAny<false>(x);
}

// The same compiled for processors with a fused multiply-add: fewer
// operations, each error within the plain path's bound, so the same
// correctly rounded results.
[[gnu::target("fma"), gnu::flatten]] double atanFused(double x) {
    return atanOfAny<true>(x);
}

} // namespace calc::elementary::detail

namespace calc::elementary {

double atan(double x) {
    return ProcessorVariant<detail::atanFused, detail::atanPlain>::call(x);
}

} // namespace calc::elementary

namespace calc::elementary::detail {
namespace {

// The arctangents of the ratios, one argument at a time.
double atanOfSineRatio(double s) {
    return atan(sineRatio(s));
}
double atanOfCosineRatio(double s) {
    return atan(cosineRatio(s));
}

} // namespace
} // namespace calc::elementary::detail

#if defined(__x86_64__)
#include <immintrin.h>

namespace calc::elementary::detail {
namespace {

// Which reductions four lanes need: all |x| <= 1, all beyond 1, or some of
// each, where both are computed and each lane takes its own. Arguments
// next to each other are nearly always on one side, and the one-sided
// forms skip the other side's steps.
enum class Sides { near, far, both };

// The near value for |x| <= 1, the far one beyond, as the lanes' side is.
template <Sides kSides>
[[gnu::target("avx2,fma"), gnu::always_inline]] inline __m256d
pick(__m256d nearValue, __m256d farValue, __m256d inverted) {
    if constexpr (kSides == Sides::near) return nearValue;
    if constexpr (kSides == Sides::far) return farValue;
    return _mm256_blendv_pd(nearValue, farValue, inverted);
}

// The num and den of AtanParts in four lanes.
struct FourParts {
    __m256d numHi, numLo, denHi, denLo;
};

// reduce(ax, false, nearSlopeOf(ax)) or reduce(ax, true, cellSlopeOf(ax))
// in each lane, c already the lane's.
template <Sides kSides>
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourParts
fourReductions(__m256d ax, __m256d c, __m256d inverted) {
    const __m256d xh = _mm256_and_pd(ax, _mm256_castsi256_pd(_mm256_set1_epi64x(~0x7fll)));
    const __m256d xl = _mm256_sub_pd(ax, xh);
    const __m256d cxh = _mm256_mul_pd(c, xh), cxl = _mm256_mul_pd(c, xl);
    const __m256d one = _mm256_set1_pd(1.0);
    // |x| <= 1: num = (ax - c, 0), den = fastTwoSum(d.hi, d.lo + cxl), d = fastTwoSum(1, cxh)
    const __m256d dHi = _mm256_add_pd(one, cxh);
    const __m256d dLo = _mm256_sub_pd(cxh, _mm256_sub_pd(dHi, one));
    const __m256d b = _mm256_add_pd(dLo, cxl);
    const __m256d nearDenHi = _mm256_add_pd(dHi, b);
    const __m256d nearDenLo = _mm256_sub_pd(b, _mm256_sub_pd(nearDenHi, dHi));
    // |x| > 1: num = (1 - cxh, -cxl), den = (xh + c, xl), neither pair summed
    const __m256d minus = _mm256_set1_pd(-0.0);
    return {pick<kSides>(_mm256_sub_pd(ax, c), _mm256_sub_pd(one, cxh), inverted),
            pick<kSides>(_mm256_setzero_pd(), _mm256_xor_pd(cxl, minus), inverted),
            pick<kSides>(nearDenHi, _mm256_add_pd(xh, c), inverted),
            pick<kSides>(nearDenLo, xl, inverted)};
}

// The lanes' c (nearSlopeOf's for |x| <= 1, the cell's beyond) and their
// table rows {hi, lo} (kAtanTable's, or kAtanComplement's beyond 1),
// transposed into one register per part.
struct FourSlopes {
    __m256d c, tableHi, tableLo;
};

template <Sides kSides>
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourSlopes fourSlopesOf(__m256d ax,
                                                                               __m256d inverted) {
    constexpr double kRound = 0x1p52;
    const __m256d t =
        _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(64.0), ax), _mm256_set1_pd(kRound));
    const __m256d nearC =
        _mm256_mul_pd(_mm256_sub_pd(t, _mm256_set1_pd(kRound)), _mm256_set1_pd(0x1p-6));
    // cellSlopeOf's index, clamped alike: below 1 the difference wraps and
    // the shifted value, under 2^19, still lies above the last cell.
    const __m256i cells = _mm256_srli_epi64(
        _mm256_sub_epi64(_mm256_castpd_si256(ax), _mm256_set1_epi64x(kOneBits)), 45);
    const __m256i last = _mm256_set1_epi64x(kSlopeCells);
    alignas(32) std::int64_t cell[4], near[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(cell),
                       _mm256_blendv_epi8(cells, last, _mm256_cmpgt_epi64(cells, last)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(near),
                       _mm256_and_si256(_mm256_castpd_si256(t), _mm256_set1_epi64x(0x7f)));
    const int invertedLanes = _mm256_movemask_pd(inverted);
    __m128d row[4];
    for (int k = 0; k < 4; ++k) {
        const bool far = kSides == Sides::both ? invertedLanes >> k & 1 : kSides == Sides::far;
        row[k] = _mm_loadu_pd(far ? kAtanComplement[kCellSlopes[cell[k]].m] : kAtanTable[near[k]]);
    }
    // {hi0 lo0 hi2 lo2} and {hi1 lo1 hi3 lo3}, then unpacked.
    const __m256d r02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(row[0]), row[2], 1);
    const __m256d r13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(row[1]), row[3], 1);
    const __m256d hi = _mm256_unpacklo_pd(r02, r13), lo = _mm256_unpackhi_pd(r02, r13);
    if constexpr (kSides == Sides::near) return {nearC, hi, lo};
    // From scalar loads into a register: four stores read back as one
    // vector would wait for the stores to retire.
    const __m256d cellC = _mm256_setr_pd(kCellSlopes[cell[0]].c, kCellSlopes[cell[1]].c,
                                         kCellSlopes[cell[2]].c, kCellSlopes[cell[3]].c);
    return {pick<kSides>(nearC, cellC, inverted), hi, lo};
}

// atanInRange<true> on four arguments in the lanes of AVX2 registers:
// fastPartsOf, quotient, atanFast, combine and the rounding test, each the
// same operation on the same doubles, so each lane holds what the
// one-argument path computes. `decided` has all bits set in a lane in
// [kTiny, kHuge] whose test passed. For ax = |x| in range (elsewhere 0.5),
// `inverted` where ax > 1.
template <Sides kSides>
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourResults
fourAtansOn(__m256d x, __m256d ax, __m256d inRange, __m256d inverted) {
    const __m256d minus = _mm256_set1_pd(-0.0);
    const FourSlopes s = fourSlopesOf<kSides>(ax, inverted);
    const FourParts p = fourReductions<kSides>(ax, s.c, inverted);
    // quotient<true>
    const __m256d inv = _mm256_div_pd(_mm256_set1_pd(1.0), p.denHi);
    const __m256d q = _mm256_mul_pd(p.numHi, inv);
    const __m256d rem = _mm256_sub_pd(_mm256_fmadd_pd(_mm256_xor_pd(q, minus), p.denHi, p.numHi),
                                      _mm256_fmadd_pd(q, p.denLo, _mm256_xor_pd(p.numLo, minus)));
    const __m256d d = _mm256_mul_pd(rem, inv);
    // atanFast<true>
    const __m256d q2 = _mm256_mul_pd(q, q);
    const __m256d poly = _mm256_fmadd_pd(
        q2, _mm256_fmadd_pd(q2, _mm256_set1_pd(kAtanPoly[2]), _mm256_set1_pd(kAtanPoly[1])),
        _mm256_set1_pd(kAtanPoly[0]));
    const __m256d g = _mm256_mul_pd(_mm256_mul_pd(q, q2), poly);
    const __m256d slope =
        _mm256_fmadd_pd(q2, _mm256_sub_pd(q2, _mm256_set1_pd(1.0)), _mm256_set1_pd(1.0));
    const __m256d late =
        _mm256_fmadd_pd(d, slope, _mm256_xor_pd(_mm256_mul_pd(q, _mm256_mul_pd(d, d)), minus));
    // combine: beyond 1 the terms are subtracted, which is adding them negated
    const __m256d sign = pick<kSides>(_mm256_setzero_pd(), minus, inverted);
    const __m256d vq = _mm256_xor_pd(q, sign);
    const __m256d hi = _mm256_add_pd(s.tableHi, vq);
    const __m256d sLo = _mm256_sub_pd(vq, _mm256_sub_pd(hi, s.tableHi));
    const __m256d lo =
        _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(sLo, s.tableLo), _mm256_xor_pd(g, sign)),
                      _mm256_xor_pd(late, sign));
    // the estimate's bound and roundsSafely, then x's sign
    const __m256d bound =
        pick<kSides>(_mm256_set1_pd(kFastError), _mm256_set1_pd(kFastErrorInverted), inverted);
    const __m256d err = _mm256_mul_pd(hi, bound);
    const __m256d down = _mm256_add_pd(hi, _mm256_sub_pd(lo, err));
    const __m256d up = _mm256_add_pd(hi, _mm256_add_pd(lo, err));
    const __m256d value = _mm256_or_pd(_mm256_andnot_pd(minus, down), _mm256_and_pd(minus, x));
    return {value, _mm256_and_pd(_mm256_cmp_pd(down, up, _CMP_EQ_OQ), inRange)};
}

// atanOfAny's range test on four lanes (out of range they compute on 0.5,
// which raises nothing), then the form for the sides the lanes are on.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourResults fourAtans(__m256d x) {
    const __m256d absX = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
    const __m256d inRange = _mm256_and_pd(_mm256_cmp_pd(absX, _mm256_set1_pd(kTiny), _CMP_GE_OQ),
                                          _mm256_cmp_pd(absX, _mm256_set1_pd(kHuge), _CMP_LE_OQ));
    const __m256d ax = _mm256_blendv_pd(_mm256_set1_pd(0.5), absX, inRange);
    const __m256d inverted = _mm256_cmp_pd(ax, _mm256_set1_pd(1.0), _CMP_GT_OQ);
    const int sides = _mm256_movemask_pd(inverted);
    if (sides == 0) return fourAtansOn<Sides::near>(x, ax, inRange, inverted);
    if (sides == 0xf) return fourAtansOn<Sides::far>(x, ax, inRange, inverted);
    return fourAtansOn<Sides::both>(x, ax, inRange, inverted);
}

// sineRatio and cosineRatio on four lanes: the same rounded product,
// difference, root and quotient.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline __m256d rootOfComplement(__m256d s) {
    return _mm256_sqrt_pd(_mm256_sub_pd(_mm256_set1_pd(1.0), _mm256_mul_pd(s, s)));
}

struct FourSineRatios {
    [[gnu::target("avx2,fma"), gnu::always_inline]] __m256d operator()(const double* s) const {
        const __m256d v = _mm256_loadu_pd(s);
        return _mm256_div_pd(v, rootOfComplement(v));
    }
};

struct FourCosineRatios {
    [[gnu::target("avx2,fma"), gnu::always_inline]] __m256d operator()(const double* s) const {
        const __m256d v = _mm256_loadu_pd(s);
        return _mm256_div_pd(rootOfComplement(v), v);
    }
};

// atan of a ratio on many arguments, four at a time by fourAtans. The
// ratios of the group two ahead are computed before the current group's
// arctangents: the root and the quotient take long, and in the same group
// the arctangents would wait for them, while in a loop of their own they
// would keep the divider busy with nothing beside it. Reading ahead is
// safe with out = s, since every group is read before it is written.
template <class Ratios, double (*kOne)(double)>
[[gnu::target("avx2,fma"), gnu::always_inline]] inline void atansOfRatios(const double* s,
                                                                          double* out, int n) {
    const Ratios ratios;
    const int groups = n / 4;
    __m256d now = groups > 0 ? ratios(s) : _mm256_setzero_pd();
    __m256d soon = groups > 1 ? ratios(s + 4) : _mm256_setzero_pd();
    for (int g = 0; g < groups; ++g) {
        __m256d later = soon;
        if (g + 2 < groups) later = ratios(s + 4 * (g + 2));
        alignas(32) double in[4];
        _mm256_store_pd(in, now);
        const FourResults f = fourAtans(now);
        _mm256_storeu_pd(out + 4 * g, f.value);
        const int decided = _mm256_movemask_pd(f.decided);
        for (int k = 0; decided != 0xf && k < 4; ++k)
            if (!(decided >> k & 1)) out[4 * g + k] = atan(in[k]);
        now = soon;
        soon = later;
    }
    for (int i = 4 * groups; i < n; ++i)
        out[i] = kOne(s[i]);
}

[[gnu::target("avx2,fma")]] void atanOfSineRatioLanesWide(const double* s, double* out, int n) {
    atansOfRatios<FourSineRatios, atanOfSineRatio>(s, out, n);
}

[[gnu::target("avx2,fma")]] void atanOfCosineRatioLanesWide(const double* s, double* out, int n) {
    atansOfRatios<FourCosineRatios, atanOfCosineRatio>(s, out, n);
}

} // namespace
} // namespace calc::elementary::detail
#endif

namespace calc::elementary {

// Outside [kTiny, kHuge], at NaN, or where the rounding test failed, the
// one-argument atan decides, so every result is atan's.
void atanLanes(const double* x, double* out, int n) {
#if defined(__x86_64__)
    detail::wideOrEach<detail::fourAtATime<detail::fourAtans, atan>, atan>(x, out, n);
#else
    detail::eachLane<atan>(x, out, n);
#endif
}

void atanOfSineRatioLanes(const double* s, double* out, int n) {
#if defined(__x86_64__)
    detail::wideOrEach<detail::atanOfSineRatioLanesWide, detail::atanOfSineRatio>(s, out, n);
#else
    detail::eachLane<detail::atanOfSineRatio>(s, out, n);
#endif
}

void atanOfCosineRatioLanes(const double* s, double* out, int n) {
#if defined(__x86_64__)
    detail::wideOrEach<detail::atanOfCosineRatioLanesWide, detail::atanOfCosineRatio>(s, out, n);
#else
    detail::eachLane<detail::atanOfCosineRatio>(s, out, n);
#endif
}

} // namespace calc::elementary
