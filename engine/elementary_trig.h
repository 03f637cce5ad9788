#pragma once
// Sine, cosine and tangent of finite arguments: a fast estimate with an
// error bound, and an accurate phase (about 2^-98) for when the fast one
// cannot decide the rounding, which returns the rounded result.

#include "elementary_dd.h"

namespace calc::elementary::detail {

Estimate sinFast(double x);
Estimate cosFast(double x);
Estimate tanFast(double x);

double sinAccurate(double x);
double cosAccurate(double x);
double tanAccurate(double x);

} // namespace calc::elementary::detail
