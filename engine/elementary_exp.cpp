#include "elementary_exp.h"

#include "elementary_coefficients.h"
#include "elementary_horner.h"

#include <cmath>

namespace calc::elementary::detail {

namespace {

constexpr double kRoundMagic = 0x1.8p52;
constexpr double kFastError = 0x1p-65;
constexpr double kAccurateError = 0x1p-99;

// z = k ln2/128 + r: k * l1 and k * l2 are exact, and z.hi - k * l1 is exact
// since the two are close.
struct ExpParts {
    int k;
    double r1, r2; // r = r1 - r2 - k*l3 + z.lo
    double kd;
};

ExpParts partsOf(DD z) {
    const double kd = (z.hi * kInvLn2x128 + kRoundMagic) - kRoundMagic;
    return {static_cast<int>(kd), z.hi - kd * kExpL1, kd * kExpL2, kd};
}

// 2^(k/128) = 2^(k >> 7) * table[k & 127].
ScaledEstimate scaled(int k, DD v, double relErr) {
    return {k >> 7, v.hi, v.lo, relErr};
}

// Rounds hi + lo to a multiple of g, ties to even; g is a power of two at
// least ulp(hi), and 0 <= hi <= 2^52 g. Every step is exact.
double roundToGrid(double hi, double lo, double g) {
    const double big = g * 0x1p52;
    const double n = (hi + big) - big;
    const double d = hi - n;
    const double above = 0.5 * g - d, below = -0.5 * g - d;
    const bool nEven = std::fmod(n / g, 2.0) == 0.0;
    if (lo > above || (lo == above && !nEven)) return n + g;
    if (lo < below || (lo == below && !nEven)) return n - g;
    return n;
}

// Rounding in the range of subnormal results: the grid is 2^-1074.
bool roundSubnormal(const ScaledEstimate& s, double err, double& out) {
    const double g = pow2(-1074 - s.scale);
    const double down = roundToGrid(s.hi, s.lo - err, g);
    const double up = roundToGrid(s.hi, s.lo + err, g);
    out = scaleBy(down, s.scale);
    return down == up;
}

} // namespace

double scaleBy(double v, int scale) {
    if (scale > 1023) return v * pow2(1023) * pow2(scale - 1023);
    if (scale < -1022) return v * pow2(scale + 600) * pow2(-600);
    return v * pow2(scale);
}

// e^r - 1 = r + r^2 P(r) for |r| <= ln2/256; the table value times it with
// its large product exact.
ScaledEstimate expFast(DD z) {
    const ExpParts p = partsOf(z);
    const DD s = twoSum(p.r1, -p.r2);
    const DD r = twoSum(s.hi, s.lo + (z.lo - p.kd * kExpL3));
    const double rh = r.hi;
    const double q =
        rh * rh *
        (kExpPoly[0] +
         rh * (kExpPoly[1] + rh * (kExpPoly[2] + rh * (kExpPoly[3] + rh * kExpPoly[4]))));
    const double th = kExp2Table[p.k & 127][0], tl = kExp2Table[p.k & 127][1];
    const DD tr = twoProd(th, rh);
    const DD h = fastTwoSum(th, tr.hi);
    const double lo = h.lo + tr.lo + th * (r.lo + q) + tl + tl * rh;
    return scaled(p.k, fastTwoSum(h.hi, lo), kFastError);
}

// The same reduction in double-double, e^r from its Taylor series.
ScaledEstimate expAccurate(DD z) {
    const ExpParts p = partsOf(z);
    DD r = add(twoSum(p.r1, -p.r2), DD{z.lo, 0.0});
    r = add(r, neg(twoProd(p.kd, kExpL3)));
    const DD e = horner(kExpTaylor, r);
    const DD t{kExp2Table[p.k & 127][0], kExp2Table[p.k & 127][1]};
    return scaled(p.k, mul(t, e), kAccurateError);
}

bool roundScaled(const ScaledEstimate& s, double& out) {
    const double err = std::fabs(s.hi) * s.relErr;
    // At or below 2^-1022 after scaling, the spacing of doubles is fixed.
    if (s.scale < -1020 && s.hi <= pow2(-1022 - s.scale)) return roundSubnormal(s, err, out);
    const double down = s.hi + (s.lo - err);
    const double up = s.hi + (s.lo + err);
    out = scaleBy(down, s.scale);
    return down == up;
}

} // namespace calc::elementary::detail
