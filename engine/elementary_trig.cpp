#include "elementary_trig.h"

#include "elementary_coefficients.h"
#include "elementary_horner.h"
#include "elementary_reduce.h"

#include <cmath>

namespace calc::elementary::detail {

namespace {

// Relative error bound of the fast kernel, with a margin over the analysis.
constexpr double kFastError = 0x1p-64;

// r = sign * (j/64 + b), |b| <= 1/128: what the sine and cosine of r share.
struct Pieces {
    const SinCosEntry* t; // sin and cos of j/64
    double sign;
    double bh, bl; // b = bh + bl
    double sm1;    // sin(b) - b
    double cm1;    // cos(b) - 1
};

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

} // namespace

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

} // namespace calc::elementary::detail
