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

// Payne-Hanek reduction, to about 2^-100 relative even when x lies next to
// a multiple of pi/2, for every finite x up to the largest double.
Reduced reduceLong(double x);

} // namespace calc::elementary::detail
