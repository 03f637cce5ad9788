#pragma once
// Natural and decimal logarithms of positive finite numbers (subnormals
// included): fast estimates with an error bound, accurate phases.

#include "elementary_dd.h"

namespace calc::elementary::detail {

// About 2^-70 relative; pow builds on it, so its error bound is tight.
Estimate logFast(double x);
// About 2^-98 relative, as a double-double (for pow).
Estimate logAccurateEstimate(double x);
// The rounded result, exact also where r - r^2/2 lies halfway between
// two doubles (x = 1 + r with few bits).
double logAccurate(double x);

Estimate log10Fast(double x);
double log10Accurate(double x);

} // namespace calc::elementary::detail
