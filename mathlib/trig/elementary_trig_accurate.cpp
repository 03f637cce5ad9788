// The accurate phase of sin, cos and tan, taken when the fast estimate
// cannot decide the rounding (about one argument in a thousand).
//
// Method: x = i pi/256 + s modulo 2 pi by Payne-Hanek at every magnitude
// (turnAccurate: |s| <= pi/512, s within 2^-139 relative), then in
// triple-double
//   sin(a + s) = S cos s + C sin s,   cos(a + s) = sin(a + pi/2 + s),
//   tan(a + s) = sin(a + s) / cos(a + s),
// S, C = sin a, cos a from a table of sin(i pi/256) (2^-159 each), sin s and
// cos s by their Taylor series to s^15 and s^14 (truncation below 2^-165
// and 2^-161 relative), the leading term in triple-double, the next three
// in double-double, the last three in double.
//
// Error bound, relative, by analysis: each triple-double operation errs by
// at most 2^-137 (add) or 2^-140 (mul) of its result, a double-double one by
// 2^-104 of a term at most 2^-33 of the series, so sin s and cos s are
// within 2^-135; a table point and s contribute 2^-139 each;
// S cos s + C sin s never cancels more than half (|C sin s| <= 0.0062 <
// |S cos s| / 1.9 when S is not zero), so sin(a + s) is within 2^-133; the
// quotient adds 2^-150 to the errors of its two operands, so tan is within
// 2^-132. The rounding test allows 2^-128. Measured against MPFR (400 bits)
// on every public hard case and 1M random arguments per function (ordinary,
// near multiples of pi/2, |x| up to 2^1024): within 2^-137.8 for sin,
// 2^-138.0 for cos, 2^-138.8 for tan.
//
// When even that test fails, the last phase decides
// (elementary_trig_long.cpp). No argument is known to need it: the hardest
// of the published worst cases of sin, cos and tan (a tangent) lies 2^-111.2
// of its value from the midpoint between two doubles, 2^16 times farther
// than the bound, and the test decided on every one of them and of the
// random arguments above.

#include "mathlib/arithmetic/elementary_td.h"
#include "mathlib/coefficients/trig_coefficients.h"
#include "mathlib/trig/elementary_reduce.h"
#include "mathlib/trig/elementary_trig.h"

#include <cmath>

namespace calc::elementary::detail {

namespace {

constexpr double kAccurateError = 0x1p-128;

TD entry(const double (&e)[3]) {
    return {e[0], e[1], e[2]};
}

TD negTD(TD a) {
    return {-a.hi, -a.mid, -a.lo};
}

// sin(i pi/256) from the quarter-turn table.
TD sinStep(unsigned i) {
    i &= 511u;
    const unsigned j = i & 255u;
    const TD v = entry(kSinStepTD[j <= 128u ? j : 256u - j]);
    return i >= 256u ? negTD(v) : v;
}

// c[0] + c[1] y + ... + c[6] y^6 for y = s^2 < 2^-14.7: each term is
// below 2^-18 of the one before it, so the precision each needs falls by as
// much: c[0] in triple-double, c[1] to c[3] in double-double (2^-104 each,
// worth 2^-122 of c[0] and less), c[4] to c[6] in double (2^-52 of a
// part below 2^-79 of c[0]).
TD series(const double (&c)[7][3], TD y) {
    const DD yd{y.hi, y.mid};
    const double p = c[4][0] + y.hi * (c[5][0] + y.hi * c[6][0]);
    DD q = add(DD{c[3][0], c[3][1]}, mul(yd, p));
    for (int i = 2; i >= 1; --i)
        q = add(DD{c[i][0], c[i][1]}, mul(q, yd));
    return renormalize(add(entry(c[0]), mul(q, yd)));
}

struct SinCosTD {
    TD sinS, cosS;
};

// sin s = s + s^3 P(s^2), cos s = 1 + s^2 Q(s^2).
SinCosTD sinCosSmall(TD s) {
    const TD s2 = renormalize(mul(s, s)), s3 = renormalize(mul(s, s2));
    const TD sinS = renormalize(add(s, renormalize(mul(s3, series(kSinTaylorTD, s2)))));
    const TD cosS =
        renormalize(add(TD{1.0, 0.0, 0.0}, renormalize(mul(s2, series(kCosTaylorTD, s2)))));
    return {sinS, cosS};
}

// sin(i pi/256 + s): S cos s + C sin s, either product alone where the
// other's table value is zero.
TD sinOfTurn(unsigned i, const SinCosTD& sc) {
    const TD s = sinStep(i), c = sinStep(i + 128u);
    if (s.hi == 0.0) return c.hi > 0 ? sc.sinS : negTD(sc.sinS);
    const TD big = renormalize(mul(s, sc.cosS));
    if (c.hi == 0.0) return big;
    return renormalize(add(big, renormalize(mul(c, sc.sinS))));
}

// n / d: the double-double quotient q, then the remainder n - q d, whose
// terms are summed with exact sums (n.hi - q.hi d.hi is exact by Sterbenz's
// lemma): q + rem / d within 2^-150 of n / d beyond the operands' errors.
TD divide(TD n, TD d) {
    const DD q = div(DD{n.hi, n.mid}, DD{d.hi, d.mid});
    const DD a = twoProd(q.hi, d.hi), b = twoProd(q.hi, d.mid), c = twoProd(q.lo, d.hi);
    const double terms[] = {n.mid, -a.lo, -b.hi,          -c.hi,          n.lo,
                            -b.lo, -c.lo, -(q.hi * d.lo), -(q.lo * d.mid)};
    double hi = n.hi - a.hi, lo = 0.0;
    for (const double t : terms) {
        const DD s = twoSum(hi, t);
        hi = s.hi;
        lo += s.lo;
    }
    const DD tail = twoSum(q.lo, (hi + lo) / d.hi);
    const DD head = fastTwoSum(q.hi, tail.hi);
    const DD low = twoSum(head.lo, tail.lo);
    return {head.hi, low.hi, low.lo};
}

// v rounded when its rounding test decides, else the last phase's answer.
double rounded(TD v, double (*last)(double), double x) {
    double out;
    return roundsSafely(TDEstimate{v, std::fabs(v.hi) * kAccurateError}, out) ? out : last(x);
}

} // namespace

double sinAccurate(double x) {
    const AccurateTurn t = turnAccurate(x);
    return rounded(sinOfTurn(t.index, sinCosSmall(t.s)), sinLast, x);
}

double cosAccurate(double x) {
    const AccurateTurn t = turnAccurate(x);
    return rounded(sinOfTurn(t.index + 128u, sinCosSmall(t.s)), cosLast, x);
}

double tanAccurate(double x) {
    const AccurateTurn t = turnAccurate(x);
    const SinCosTD sc = sinCosSmall(t.s);
    return rounded(divide(sinOfTurn(t.index, sc), sinOfTurn(t.index + 128u, sc)), tanLast, x);
}

} // namespace calc::elementary::detail
