#pragma once
// Natural and decimal logarithms of positive finite numbers (subnormals
// included) as estimates with an error bound.

#include "elementary_dd.h"

namespace calc::elementary::detail {

// About 2^-70 relative; pow builds on it, so its error bound is tight.
Estimate logFast(double x);
Estimate logAccurate(double x);

Estimate log10Fast(double x);
Estimate log10Accurate(double x);

} // namespace calc::elementary::detail
