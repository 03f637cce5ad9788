#pragma once
// The arctangent of a finite argument, 2^-27 <= |x| <= 2^60, as estimates
// with an error bound.

#include "elementary_dd.h"

namespace calc::elementary::detail {

Estimate atanFast(double x);
Estimate atanAccurate(double x);

} // namespace calc::elementary::detail
