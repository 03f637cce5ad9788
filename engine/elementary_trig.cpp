#include "elementary.h"
#include "elementary_coefficients.h"
#include "elementary_horner.h"
#include "elementary_reduce.h"

#include <cmath>

namespace calc::elementary::detail {

namespace {

// Relative error bound of the fast kernel, with a margin over the analysis.
constexpr double kFastError = 0x1p-64;

constexpr double kRoundMagic = 0x1.8p52;          // adding it rounds to an integer
constexpr double kCodyWaiteLimit = 0x1.921fb5p20; // keeps |k| <= 2^20
constexpr double kPiOver4 = 0x1.921fb54442d18p-1;

// Below these magnitudes the function rounds to x itself (or to 1 for cos).
constexpr double kSinTiny = 0x1p-26;
constexpr double kTanTiny = 0x1p-27;

// r = sign * (j/64 + b), |b| <= 1/128: what the sine and cosine of r share.
struct Pieces {
    const SinCosEntry* t; // sin and cos of j/64
    double sign;
    double bh, bl; // b = bh + bl
    double sm1;    // sin(b) - b
    double cm1;    // cos(b) - 1
};

// Three parts of pi/2 for ordinary arguments, the long reduction beyond
// 2^20 * pi/2. x finite.
Reduced reduceFast(double x) {
    if (std::fabs(x) <= kPiOver4) return {0, {x, 0.0}, 0.0};
    if (std::fabs(x) >= kCodyWaiteLimit) return reduceLong(x);
    const double k = (x * kInvPio2 + kRoundMagic) - kRoundMagic;
    const double a = x - k * kPio2P1; // exact: k * p1 is exact and close to x
    const DD s = twoSum(a, -(k * kPio2P2));
    const DD r = twoSum(s.hi, s.lo - k * kPio2P3);
    const double err = std::fabs(k) * 0x1p-119 + std::fabs(r.hi) * 0x1p-102;
    return {static_cast<int>(k) & 3, r, err};
}

// About 2^-100 relative for every finite x.
Reduced reduceAccurate(double x) {
    if (std::fabs(x) <= kPiOver4) return {0, {x, 0.0}, 0.0};
    return reduceLong(x);
}

// Splits r at the nearest table point and evaluates the short polynomials.
Pieces piecesOf(DD r) {
    const double sign = r.hi < 0 ? -1.0 : 1.0;
    const double a = std::fabs(r.hi);
    const int j = static_cast<int>(a * 64.0 + 0.5);
    const double bh = a - j * 0x1p-6; // exact
    const double bl = r.lo * sign;
    const double b2 = bh * bh;
    const double sm1 = bh * b2 * (kSinPoly[0] + b2 * (kSinPoly[1] + b2 * kSinPoly[2]));
    const double cm1 = b2 * (kCosPoly[0] + b2 * (kCosPoly[1] + b2 * kCosPoly[2])) - bh * bl;
    return {&kSinCosTable[j], sign, bh, bl, sm1, cm1};
}

// sin(j/64 + b) = S cos b + C sin b, the large terms kept exact.
DD sinPart(const Pieces& p) {
    const SinCosEntry& t = *p.t;
    const DD cb = twoProd(t.cosHi, p.bh);
    const DD s = fastTwoSum(t.sinHi, cb.hi);
    const double lo =
        s.lo + cb.lo + t.sinLo + t.cosLo * p.bh + t.cosHi * (p.bl + p.sm1) + t.sinHi * p.cm1;
    return fastTwoSum(s.hi, lo);
}

// cos(j/64 + b) = C cos b - S sin b, the large terms kept exact.
DD cosPart(const Pieces& p) {
    const SinCosEntry& t = *p.t;
    const DD sb = twoProd(t.sinHi, p.bh);
    const DD c = fastTwoSum(t.cosHi, -sb.hi);
    const double lo =
        c.lo - sb.lo + t.cosLo - t.sinLo * p.bh - t.sinHi * (p.bl + p.sm1) + t.cosHi * p.cm1;
    return fastTwoSum(c.hi, lo);
}

DD withSign(DD v, double sign) {
    return {v.hi * sign, v.lo * sign};
}

// sin(quadrant * pi/2 + r), computing only the part of r it needs.
DD fastByQuadrant(int quadrant, const Pieces& p) {
    const DD v = (quadrant & 1) ? cosPart(p) : withSign(sinPart(p), p.sign);
    return (quadrant & 2) ? neg(v) : v;
}

// sin(quadrant * pi/2 + r) from the sine and cosine of r.
DD byQuadrant(int quadrant, DD sinR, DD cosR) {
    const DD v = (quadrant & 1) ? cosR : sinR;
    return (quadrant & 2) ? neg(v) : v;
}

// tan(quadrant * pi/2 + r) from the sine and cosine of r.
DD tanByQuadrant(int quadrant, DD sinR, DD cosR) {
    return (quadrant & 1) ? neg(div(cosR, sinR)) : div(sinR, cosR);
}

// An estimate of sin or tan from its value: the kernel's relative error
// plus the reduction's error times the derivative's bound.
Estimate estimate(DD v, double relError, double reductionError, bool tangent) {
    const double slope = tangent ? 1.0 + v.hi * v.hi : 1.0;
    return {v.hi, v.lo, std::fabs(v.hi) * relError + reductionError * slope};
}

// Sine, cosine of |r| to about 2^-100: the table point with double-double
// Taylor series for b.
struct AccurateSinCos {
    DD sinR, cosR;
};

AccurateSinCos accurateSinCos(DD r) {
    const double sign = r.hi < 0 ? -1.0 : 1.0;
    const double a = std::fabs(r.hi);
    const int j = static_cast<int>(a * 64.0 + 0.5);
    const DD b = fastTwoSum(a - j * 0x1p-6, r.lo * sign);
    const DD b2 = mul(b, b);
    const DD sinB = mul(horner(kSinTaylor, b2), b);
    const DD cosB = horner(kCosTaylor, b2);
    const SinCosEntry& t = kSinCosTable[j];
    const DD s{t.sinHi, t.sinLo}, c{t.cosHi, t.cosLo};
    const DD sinA = add(mul(s, cosB), mul(c, sinB));
    const DD cosA = add(mul(c, cosB), neg(mul(s, sinB)));
    return {withSign(sinA, sign), cosA};
}

Estimate sinFast(double x) {
    const Reduced red = reduceFast(x);
    return estimate(fastByQuadrant(red.quadrant, piecesOf(red.r)), kFastError, red.err, false);
}

Estimate cosFast(double x) {
    const Reduced red = reduceFast(x);
    return estimate(fastByQuadrant(red.quadrant + 1, piecesOf(red.r)), kFastError, red.err, false);
}

Estimate tanFast(double x) {
    const Reduced red = reduceFast(x);
    const Pieces p = piecesOf(red.r);
    const DD v = tanByQuadrant(red.quadrant, withSign(sinPart(p), p.sign), cosPart(p));
    return estimate(v, 2 * kFastError, red.err, true);
}

double sinAccurate(double x) {
    const Reduced red = reduceAccurate(x);
    const AccurateSinCos sc = accurateSinCos(red.r);
    return nearest(byQuadrant(red.quadrant, sc.sinR, sc.cosR));
}

double cosAccurate(double x) {
    const Reduced red = reduceAccurate(x);
    const AccurateSinCos sc = accurateSinCos(red.r);
    return nearest(byQuadrant(red.quadrant + 1, sc.sinR, sc.cosR));
}

double tanAccurate(double x) {
    const Reduced red = reduceAccurate(x);
    const AccurateSinCos sc = accurateSinCos(red.r);
    return nearest(tanByQuadrant(red.quadrant, sc.sinR, sc.cosR));
}

} // namespace
} // namespace calc::elementary::detail

// Each function answers the cases C defines by itself first, then tries the
// fast estimate and, when that cannot decide the rounding, the accurate
// phase. The kernels live in this file so that the fast path inlines.
namespace calc::elementary {

double sin(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < detail::kSinTiny) return x;
    return detail::firstDecided(detail::sinFast(x), detail::sinAccurate, x);
}

double cos(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < detail::kTanTiny) return 1.0;
    return detail::firstDecided(detail::cosFast(x), detail::cosAccurate, x);
}

double tan(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < detail::kTanTiny) return x;
    return detail::firstDecided(detail::tanFast(x), detail::tanAccurate, x);
}

} // namespace calc::elementary
