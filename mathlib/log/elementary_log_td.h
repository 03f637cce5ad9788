#pragma once
// The accurate phases of log, log10 and pow work in triple-double: the
// logarithm here, the exponential in elementary_exp.h, and the few steps
// both take beyond elementary_td.h's.

#include "mathlib/arithmetic/elementary_td.h"

namespace calc::elementary::detail {

// log x as a normalized triple-double, within kLogTDError |log x| of the
// true value, for x positive and finite (subnormals included).
TD logTD(double x);
inline constexpr double kLogTDError = 0x1p-137;

// hi + mid + lo as non-overlapping parts, exactly, when |mid| and |lo| are
// at most 2^-2 |hi| (or hi is zero), whichever of mid and lo is larger.
inline TD renormalizeAny(double hi, double mid, double lo) {
    const DD t1 = twoSum(mid, lo);
    const DD t2 = fastTwoSum(hi, t1.hi);
    const DD t3 = twoSum(t2.lo, t1.lo);
    return {t2.hi, t3.hi, t3.lo};
}

// a * b for a double b, normalized: the two leading products are exact,
// so the relative error stays below 2^-150.
inline TD mulDouble(TD a, double b) {
    const DD p0 = twoProd(a.hi, b), p1 = twoProd(a.mid, b);
    const DD s = twoSum(p0.lo, p1.hi);
    return renormalizeAny(p0.hi, s.hi, (s.lo + p1.lo) + a.lo * b);
}

// a + b normalized, for normalized a and b in any order of size, as long
// as the sum keeps at least a quarter of the larger: the leading sums are
// exact and the two rounded ones below 2^-103 of the larger, so the
// relative error stays below 2^-150.
inline TD addAny(TD a, TD b) {
    const DD s = twoSum(a.hi, b.hi);
    const DD m = twoSum(a.mid, b.mid);
    const DD u = twoSum(s.lo, m.hi);
    const DD w = twoSum(u.hi, (m.lo + u.lo) + (a.lo + b.lo));
    return renormalizeAny(s.hi, w.hi, w.lo);
}

// Row n of a table of triple-doubles.
inline TD tdAt(const double (&c)[3]) {
    return {c[0], c[1], c[2]};
}

// The double nearest to a normalized v, and whether every value within err
// of it rounds to the same double (Ziv's test; lo +- err is rounded once,
// 2^-50 of err at most, which the callers' bounds allow for).
inline bool roundTD(TD v, double err, double& out) {
    out = nearest(v);
    return roundSum3(v.hi, v.mid, v.lo - err) == roundSum3(v.hi, v.mid, v.lo + err);
}

} // namespace calc::elementary::detail
