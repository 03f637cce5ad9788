#pragma once
// The arctangent of a finite argument, 2^-27 <= |x| <= 2^60: a fast
// estimate with an error bound, and the accurate phase's rounded result.

#include "elementary_dd.h"

namespace calc::elementary::detail {

Estimate atanFast(double x);
double atanAccurate(double x);

} // namespace calc::elementary::detail
