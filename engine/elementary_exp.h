#pragma once
// The exponential of a double-double argument, for pow: an estimate of
// e^z as 2^scale * (hi + lo), and its correct rounding to a double.

#include "elementary_dd.h"

namespace calc::elementary::detail {

// 2^scale * (hi + lo), relative error at most relErr.
struct ScaledEstimate {
    int scale;
    double hi, lo, relErr;
};

// |z.hi| below 746.
ScaledEstimate expFast(DD z);
ScaledEstimate expAccurate(DD z);

// The double nearest to the estimate's value, normal, subnormal or
// overflowing, when every value within its error rounds the same way.
bool roundScaled(const ScaledEstimate& s, double& out);

// 2^scale * v for any scale and a v that makes the product representable
// (or overflow to infinity): in two exact steps where one would not do.
double scaleBy(double v, int scale);

} // namespace calc::elementary::detail
