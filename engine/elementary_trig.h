#pragma once
// sin, cos and tan of a finite x beyond the range where they round to x or 1,
// by the plain instructions and by the fused multiply-add where the
// processor has one (false where it has not): for the tests that check
// both give the same bits.

namespace calc::elementary::detail {

double sinOfFinitePlain(double x);
double cosOfFinitePlain(double x);
bool sinOfFiniteFused(double x, double& out);
bool cosOfFiniteFused(double x, double& out);
double tanOfFinitePlain(double x);
bool tanOfFiniteFused(double x, double& out);

} // namespace calc::elementary::detail
