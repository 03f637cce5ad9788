#pragma once
// sin, cos and tan of any double by the plain instructions and by the fused
// multiply-add (only where the processor has it): the public functions' two
// variants, which the tests check give the same bits.

namespace calc::elementary::detail {

double sinPlain(double x);
double cosPlain(double x);
double tanPlain(double x);
[[gnu::target("fma")]] double sinFused(double x);
[[gnu::target("fma")]] double cosFused(double x);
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
