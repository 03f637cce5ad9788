#pragma once
// Triple-double arithmetic for the accurate phases: a value hi + mid + lo of
// three non-overlapping doubles carries about 150 bits, enough to round the
// hardest known arguments of the functions here (they need about 2^-120).
// The operations follow Lauter's triple-double algorithms (the formulas of
// CRlibm's Add33, Mul33, Mul233 and Renormalize3); each bound below is
// relative to the exact result and holds when the operands are normalized
// (|mid| <= 2^-52 |hi|, |lo| <= 2^-52 |mid|) and nothing underflows.
// Built on the exact sums and products of elementary_dd.h, so both builds
// give the same bits.

#include "mathlib/arithmetic/elementary_dd.h"

namespace calc::elementary::detail {

struct TD {
    double hi, mid, lo;
};

// A triple-double whose distance from the true result is at most err.
struct TDEstimate {
    TD v;
    double err;
};

inline TD toTD(DD a) {
    return {a.hi, a.lo, 0.0};
}

// hi + mid + lo again as non-overlapping parts, exactly, when
// |mid| <= 2^-2 |hi| and |lo| <= 2^-2 |mid| (the outputs of add and mul).
inline TD renormalize(TD a) {
    const DD t1 = fastTwoSum(a.mid, a.lo);
    const DD t2 = fastTwoSum(a.hi, t1.hi);
    const DD t3 = fastTwoSum(t2.lo, t1.lo);
    return {t2.hi, t3.hi, t3.lo};
}

// a + b, relative error at most 2^-137 when |b| <= |a| or a's and b's signs
// agree (no cancellation of the leading parts); the parts may overlap by a
// few bits, so renormalize before rounding.
inline TD add(TD a, TD b) {
    const DD s = fastTwoSum(a.hi, b.hi);
    const DD m = twoSum(a.mid, b.mid);
    const double l = a.lo + b.lo;
    const DD u = twoSum(s.lo, m.hi);
    const double v = (m.lo + u.lo) + l;
    const DD w = twoSum(u.hi, v);
    return {s.hi, w.hi, w.lo};
}

// a + b for a double-double b, |b| <= |a|: relative error at most 2^-137.
inline TD add(TD a, DD b) {
    return add(a, TD{b.hi, b.lo, 0.0});
}

// a * b, relative error at most 2^-140 (products below 2^-156 of the
// result are left out); the parts may overlap, as after add.
inline TD mul(TD a, TD b) {
    const DD p0 = twoProd(a.hi, b.hi);
    const DD p1 = twoProd(a.hi, b.mid);
    const DD p2 = twoProd(a.mid, b.hi);
    const DD p3 = twoProd(a.mid, b.mid);
    const double small = (a.hi * b.lo + a.lo * b.hi) + (a.mid * b.lo + a.lo * b.mid);
    const DD t = twoSum(p0.lo, p3.hi);
    const DD u = twoSum(t.hi, (p3.lo + t.lo) + small);
    const DD cross = add(DD{p1.hi, p1.lo}, DD{p2.hi, p2.lo});
    const DD rest = add(cross, u);
    return {p0.hi, rest.hi, rest.lo};
}

// a * b for a double-double b: relative error at most 2^-140.
inline TD mul(TD a, DD b) {
    return mul(a, TD{b.hi, b.lo, 0.0});
}

// The double nearest to the exact hi + mid + lo.
inline double nearest(TD a) {
    return roundSum3(a.hi, a.mid, a.lo);
}

// The double nearest to e.v when every value within e.err of it rounds to
// the same double; false when that is not certain. e.v must be normalized;
// lo +- err is rounded once, which err must allow for (2^-50 of it).
inline bool roundsSafely(const TDEstimate& e, double& out) {
    const double down = roundSum3(e.v.hi, e.v.mid, e.v.lo - e.err);
    const double up = roundSum3(e.v.hi, e.v.mid, e.v.lo + e.err);
    out = down;
    return down == up;
}

} // namespace calc::elementary::detail
