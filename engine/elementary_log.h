#pragma once
// The natural logarithm of a positive finite number (subnormals included)
// as the estimates pow builds on.

#include "elementary_dd.h"

namespace calc::elementary::detail {

// About 2^-70 relative; pow builds on it, so its error bound is tight.
Estimate logFast(double x);
// About 2^-98 relative.
Estimate logAccurateEstimate(double x);

} // namespace calc::elementary::detail
