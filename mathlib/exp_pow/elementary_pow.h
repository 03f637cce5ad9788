#pragma once
// pow, split into the cases C defines without computing and the computed
// magnitude.

#include "mathlib/arithmetic/elementary_dd.h"

namespace calc::elementary::detail {

// x positive and finite other than 1, y finite with 0 < |y| < 2^64: the
// operands whose power is computed rather than defined; one test of the bits.
bool ordinaryOperands(double x, double y);

// 2^-65 <= |y| < 2^64: the exponents of the common path, one test of the
// top bits.
bool commonExponent(double y);

// Zeros, infinities and NaNs among the operands, the bases 1 and -1, a
// negative base with a non-integral exponent, and exponents so large that
// the result can only be 0 or infinity: true, with the result in out.
bool powSpecialCase(double x, double y, double& out);

// -1 when a negative x is raised to an odd integral y, else 1.
double powSign(double x, double y);

// pow of any operands by the plain instructions, and by the fused
// multiply-add (only where the processor has it): the public pow's two
// variants, which the tests check give the same bits.
double powPlain(double x, double y);
[[gnu::target("fma")]] double powFused(double x, double y);

// The base's share of the fast phase, the same for every exponent: log x
// as a double-double (normalized by the fused variant; the plain one keeps
// the kernel's sum, its low part below 2^-16 of the high) and r^3 of its
// kernel, for the error bound.
struct BaseLog {
    DD lg;
    double r3;
};

// For a positive normal x: its BaseLog, and x^y from it for y with 2^-65 <=
// |y| < 2^64, by the plain instructions and by the fused multiply-add; the
// same bits as powPlain and powFused, which take these same steps.
BaseLog baseLogPlain(double x);
[[gnu::target("fma")]] BaseLog baseLogFused(double x);
double powFromLogPlain(const BaseLog& b, double x, double y);
[[gnu::target("fma")]] double powFromLogFused(const BaseLog& b, double x, double y);

#if defined(__x86_64__)
// out[i] = x^y[i] for i < n from x's BaseLog, four exponents at a time by
// AVX2 with the fused multiply-add, the lanes its rounding test leaves
// undecided (and the exponents off the common range) one at a time: the
// bits of powFromLogFused and pow. Only where the processor has both; out
// may be y.
[[gnu::target("avx2,fma")]] void powFromLogLanesWide(const BaseLog& b, double x, const double* y,
                                                     double* out, int n);

// out[i] = pow(x[i], y[i]) for i < n, four pairs at a time by AVX2 with the
// fused multiply-add, the pairs off its path or left undecided by pow
// itself. Only where the processor has both; out may be x or y.
[[gnu::target("avx2,fma")]] void powLanesWide(const double* x, const double* y, double* out, int n);
#endif

// ax^y when it is exactly an integer below 2^64 times a power of two (the
// only results that can lie halfway between two doubles), rounded to the
// nearest double; false when it is not such a number.
bool exactPower(double ax, double y, double& out);

} // namespace calc::elementary::detail
