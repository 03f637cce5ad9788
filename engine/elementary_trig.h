#pragma once
// Sine, cosine and tangent of finite arguments as estimates with an error
// bound: a fast one and an accurate one for when the fast one cannot decide.

#include "elementary_dd.h"

namespace calc::elementary::detail {

Estimate sinFast(double x);
Estimate cosFast(double x);
Estimate tanFast(double x);

Estimate sinAccurate(double x);
Estimate cosAccurate(double x);
Estimate tanAccurate(double x);

} // namespace calc::elementary::detail
