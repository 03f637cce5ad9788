#pragma once
// sin and cos of a finite x beyond the range where they round to x or 1, and
// tan of any double, by the plain instructions and by the fused
// multiply-add, only where fusedMultiplyAddAvailable: for the tests that
// check both give the same bits.

namespace calc::elementary::detail {

double sinOfFinitePlain(double x);
double cosOfFinitePlain(double x);
[[gnu::target("fma")]] double sinOfFiniteFused(double x);
[[gnu::target("fma")]] double cosOfFiniteFused(double x);

// tan sorts out the tiny and the non-finite arguments itself, off its
// common path.
double tanPlain(double x);
[[gnu::target("fma")]] double tanFused(double x);

// The accurate phase: correctly rounded sin, cos and tan of a finite x
// beyond the tiny range, when the fast estimate cannot decide.
double sinAccurate(double x);
double cosAccurate(double x);
double tanAccurate(double x);

// The last phase, in 288-bit fixed point, for the arguments whose accurate
// value is too near the midpoint between two doubles for its test.
double sinLast(double x);
double cosLast(double x);
double tanLast(double x);

} // namespace calc::elementary::detail
