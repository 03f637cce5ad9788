#include "elementary.h"
#include "elementary_coefficients.h"
#include "elementary_horner.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace calc::elementary::detail {

namespace {

// Relative error bound of the fast phase. At |u| = 0x1.01p-7 with c = 0 the
// polynomial alone contributes 2^-64.1 and its rounding 2^-66.6, so the
// bound is 2^-63 rather than 2^-64.
constexpr double kFastError = 0x1p-63;

// Below it atan x rounds to x; beyond the other, pi/2 - 1/x rounds to the
// double nearest pi/2.
constexpr double kTiny = 0x1p-27;
constexpr double kHuge = 0x1p60;

// atan|x| = atan c + atan u (|x| <= 1) or pi/2 - atan c - atan u (|x| > 1),
// with c = n/64 next to |x| or 1/|x| and u = (a - c b) / (b + c a), where
// (a, b) = (|x|, 1) or (1, |x|); |u| <= 1/128. num and den are exact.
struct AtanParts {
    double sign;
    bool inverted;
    int n;
    DD num, den;
};

AtanParts partsOf(double x) {
    const double ax = std::fabs(x);
    const bool inverted = ax > 1.0;
    const int n = static_cast<int>((inverted ? 64.0 / ax : 64.0 * ax) + 0.5);
    const double c = n * 0x1p-6;
    // ax = xh + xl with xh of 46 bits: c has 7, so c*xh and c*xl are exact.
    const double xh = std::bit_cast<double>(std::bit_cast<std::uint64_t>(ax) & ~0x7full);
    const double cxh = c * xh, cxl = c * (ax - xh);
    const double sign = x < 0 ? -1.0 : 1.0;
    // n may be one off at the edge of an interval (64 ax + 0.5 rounds up),
    // so ax - c is taken with an exact sum rather than by Sterbenz. For
    // |x| > 1, c ax = n / (64/|x|) stays in [2/3, 2] even so (c xh = 2 at
    // the one edge where it reaches 2), and 1 - c xh is exact.
    if (!inverted) {
        const DD d = fastTwoSum(1.0, cxh);
        return {sign, false, n, twoSum(ax, -c), fastTwoSum(d.hi, d.lo + cxl)};
    }
    return {sign, true, n, twoSum(1.0 - cxh, -cxl), twoSum(ax, c)};
}

// atan c + v or pi/2 - atan c - v as hi + lo, v = atan u = vh + vl.
DD combine(const AtanParts& p, double vh, double vl) {
    const double ah = kAtanTable[p.n][0], al = kAtanTable[p.n][1];
    if (!p.inverted) {
        const DD s = fastTwoSum(ah, vh);
        return fastTwoSum(s.hi, s.lo + al + vl);
    }
    const DD q = twoSum(kPio2Hi, -ah);
    const DD s = fastTwoSum(q.hi, -vh);
    return fastTwoSum(s.hi, s.lo + q.lo + kPio2Mid - al - vl);
}

// num/den as q + d with one division: q is the leading 26 bits of
// num.hi / den.hi, so q times the split den.hi is exact and num.hi - q * hi
// is exact by Sterbenz's lemma; the remainder, below 2^-23 |num|, is divided
// by the same reciprocal. Relative error below 2^-75; |d| <= 2^-24 |q|.
DD quotient(DD num, DD den) {
    const double inv = 1.0 / den.hi;
    const double q =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(num.hi * inv) & 0xfffffffff8000000ull);
    const DD d = split(den.hi);
    const double rem = ((num.hi - q * d.hi) - q * d.lo) + (num.lo - q * den.lo);
    return {q, rem * inv};
}

// atan u = u + u^3 P(u^2) with u = num/den as q + d.
Estimate atanFast(double x) {
    const AtanParts p = partsOf(x);
    const DD u = quotient(p.num, p.den);
    const double uu = u.hi + u.lo, u2 = uu * uu;
    const double poly = uu * u2 * (kAtanPoly[0] + u2 * (kAtanPoly[1] + u2 * kAtanPoly[2]));
    const DD v = combine(p, u.hi, u.lo + poly);
    return {v.hi * p.sign, v.lo * p.sign, std::fabs(v.hi) * kFastError};
}

// The same reduction with atan u from its Taylor series in double-double.
double atanAccurate(double x) {
    const AtanParts p = partsOf(x);
    const DD u = div(p.num, p.den);
    const DD v = mul(horner(kAtanTaylor, mul(u, u)), u);
    DD w;
    if (!p.inverted) {
        w = add(DD{kAtanTable[p.n][0], kAtanTable[p.n][1]}, v);
    } else {
        const DD pio2 = add(DD{kPio2Hi, kPio2Mid}, DD{kPio2Lo, 0.0});
        w = add(pio2, neg(add(DD{kAtanTable[p.n][0], kAtanTable[p.n][1]}, v)));
    }
    return nearest(w) * p.sign;
}

} // namespace
} // namespace calc::elementary::detail

namespace calc::elementary {

double atan(double x) {
    if (std::isnan(x)) return x + x;
    if (std::fabs(x) < detail::kTiny) return x;
    if (std::fabs(x) > detail::kHuge) return std::copysign(detail::kPio2Hi, x);
    return detail::firstDecided(detail::atanFast(x), detail::atanAccurate, x);
}

} // namespace calc::elementary
