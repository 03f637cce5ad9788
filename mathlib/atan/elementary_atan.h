#pragma once
// The arctangent's paths that the tests also run on their own.

namespace calc::elementary::detail {

// atan|x| for 2^-27 <= |x| <= 2^60, correctly rounded by fixed-point
// arithmetic on 32-bit limbs, the precision doubled until the rounding is
// certain: slow, for the arguments the triple-double phase cannot decide.
double atanByLimbs(double ax);

// atan x by the plain instructions and by the fused multiply-add (only
// where the processor has it): the public atan's two variants, the same
// bits.
double atanPlain(double x);
[[gnu::target("fma")]] double atanFused(double x);

} // namespace calc::elementary::detail
