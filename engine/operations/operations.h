#pragma once
// What every operator and function computes, defined once for the three
// that evaluate: the plan's runner, its batch sampler and the recursive
// reference the tests check both against. Each takes the values its
// operands already have; the order in which operands are found is theirs.
//
// A failure assigns `error` (the last assignment wins) and yields 0.0.

#include "common/numeric.h"
#include "engine/errors.h"
#include "engine/tokens/token_table.h"
#include "mathlib/elementary.h"
#include "mathlib/lanes.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace calc {

constexpr int32_t integralPanels = 1000;

// True when a - b lies strictly between -1e-12 and 1e-12. Inline, since the
// lanes test every argument of Ln and Lg by it.
inline bool nearlyEqual(double a, double b) {
    const double d = a - b;
    return d > -1e-12 && d < 1e-12;
}

// v when it is finite; otherwise error 4 and 0.0.
inline double finite(double v, int32_t& error) {
    if (std::isfinite(v)) return v;
    error = Overflow;
    return 0.0;
}

// One of the 19 operators on the values of its left and right sides.
double applyOperator(double left, double right, int32_t code, int32_t& error);
// A function of one argument applied to its value v.
double applyFunction(double v, int32_t code, int32_t& error);

// Functions whose whole argument list is their one argument.
inline bool takesWholeList(int32_t code) {
    return code != FnLog && code != FnSum && code != FnAvr && code != FnIntegral &&
           code != FnDerived;
}

// The number of commas Log, Integral and Derived need in their list.
inline int32_t requiredCommas(int32_t code) {
    return code == FnIntegral ? 2 : 1;
}

// pow(v, 0.5): the square-root instruction, which rounds correctly as pow
// does, so the two agree wherever pow's special values do not differ. They
// differ at -0 (pow gives +0, the root -0; adding +0 makes it +0) and at
// -inf (pow gives +inf, the root NaN).
inline double powHalf(double v) {
    if (v == -HUGE_VAL) return HUGE_VAL;
    return std::sqrt(v) + 0.0;
}

// pow(v, y) by a cheaper operation with the same correctly rounded value
// where y makes one exact: v*v for 2, v for 1, 1/v for -1 and the square
// root for 0.5 (special values included: each agrees with pow's on zeros,
// infinities and NaNs).
inline double power(double v, double y) {
    if (y == 2.0) return v * v;
    if (y == 1.0) return v;
    if (y == -1.0) return 1.0 / v;
    if (y == 0.5) return powHalf(v);
    return elementary::pow(v, y);
}

// Hands the function of one argument that is a single plain call (Sin,
// Cos, ArcTg, Sqrt, Sqr, Ln, Lg) to use(f) as a callable the compiler can
// inline, and returns true; false for the others. applyFunction and the
// batch sampler both compute these through it.
template <class Use> bool usePlainFunction(int32_t code, Use&& use) {
    switch (code) {
    case FnSin: use([](double v) { return elementary::sin(v); }); return true;
    case FnCos: use([](double v) { return elementary::cos(v); }); return true;
    case FnArcTg: use([](double v) { return elementary::atan(v); }); return true;
    case FnSqrt: use([](double v) { return powHalf(v); }); return true;
    case FnSqr: use([](double v) { return v * v; }); return true;
    case FnLn: use([](double v) { return elementary::log(v); }); return true;
    case FnLg: use([](double v) { return elementary::log10(v); }); return true;
    default: return false;
    }
}

// Hands the operators that are one plain operation (+, -, * and pow, one
// call of pow) to use(f) as a callable the compiler can inline, and returns
// true; false for the others, which have tests of their own. The one
// definition of these four for applyOperator, the plan's runner and the
// batch sampler.
template <class Use> bool usePlainOperator(int32_t code, Use&& use) {
    switch (code) {
    case OpAdd: use([](double a, double b) { return a + b; }); return true;
    case OpSubtract: use([](double a, double b) { return a - b; }); return true;
    case OpMultiply: use([](double a, double b) { return a * b; }); return true;
    case OpPow: use([](double a, double b) { return power(a, b); }); return true;
    default: return false;
    }
}

// Division fails (error 2) on a divisor of exactly zero; applyOperator and
// the batch sampler both divide through these two.
inline bool isZeroDivisor(double right) {
    return right == 0.0;
}
inline double quotient(double left, double right) {
    return left / right;
}

// True when the function refuses v before computing anything: Ln and Lg
// refuse zero, anything nearly zero and negative values.
inline bool refusesArgument(int32_t code, double v) {
    return (code == FnLn || code == FnLg) && (nearlyEqual(v, 0.0) || v < 0.0);
}

// True when Tg refuses v: v nearly an odd multiple of the system's Pi/2.
bool refusesTangent(double v);

// ArcSin v is the arctangent of v / sqrt(1 - v^2), and ArcCos v follows
// from the arctangent of the reciprocal, sqrt(1 - v^2) / v: the ratios of
// mathlib/lanes.h, whose lane forms take the arctangents of a whole row.
// Beyond |v| = 1 the root, and so the result, is NaN. ArcCos v from
// a = atan(cosineRatio(v)): |a| for v > 0, the system's Pi - |a| otherwise
// (v = 0 included, where a is atan of +inf). Inline, and the choice made
// on the bits of both candidates, so that the lanes' loop over a row is
// vectorised: the compiler keeps a choice between doubles as a branch.
inline double arcCosOfArctangent(double v, double a) {
    const double r = std::fabs(a), complement = systemPi - r;
    const uint64_t positive = -static_cast<uint64_t>(v > 0.0); // all ones or zero
    return std::bit_cast<double>((std::bit_cast<uint64_t>(r) & positive) |
                                 (std::bit_cast<uint64_t>(complement) & ~positive));
}

// Log(p, q): no test guards p, q or the division.
double logQuotient(double p, double q);

// Sum and Avr add each argument after the first to the sum of those before
// it, the argument on the left: the one definition for the runner, the
// lanes and the reference.
inline double addToSum(double argument, double sum) {
    return argument + sum;
}

// Sum and Avr from the sum of their n + 1 arguments.
inline double sumOrAverage(double sum, int32_t n, int32_t code) {
    return code == FnSum ? sum : sum / (n + 1);
}

// An Integral whose bounds came in decreasing order is negated.
inline double signedIntegral(double r, bool swapped) {
    return swapped ? -r : r;
}

} // namespace calc
