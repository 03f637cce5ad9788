#pragma once
// Reduction of a trigonometric argument by multiples of pi/2.

#include "elementary_dd.h"

namespace calc::elementary::detail {

// x = quadrant * pi/2 + r (modulo 2 pi), |r| <= pi/4 plus a little; the
// true r lies within err of r.hi + r.lo.
struct Reduced {
    int quadrant;
    DD r;
    double err;
};

// Cheap reduction: three parts of pi/2 for ordinary arguments, the long
// one beyond 2^20 * pi/2. x finite.
Reduced reduceFast(double x);

// Reduction with about 2^-100 relative accuracy even when x lies next to a
// multiple of pi/2, for every finite x up to the largest double.
Reduced reduceAccurate(double x);

} // namespace calc::elementary::detail
