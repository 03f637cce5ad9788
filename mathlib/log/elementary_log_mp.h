#pragma once
// The last phase of log, log10 and pow, where the triple-double rounding
// test fails: the value in fixed point on 32-bit limbs, the precision
// doubled until its rounding is decided (elementary_log_mp.cpp).

#include "mathlib/arithmetic/elementary_td.h"
#include "mathlib/arithmetic/multiprecision.h"
#include "mathlib/exp_pow/elementary_exp.h"

namespace calc::elementary::detail {

// The accurate phases' roundings: v (normalized, within relErr |v| of the
// true value) when the rounding test decides it, else the last phase's
// answer. x positive and finite.
[[gnu::noinline]] double decideLog(const TD& v, double relErr, double x);
[[gnu::noinline]] double decideLog10(const TD& v, double relErr, double x);
// The same for pow: e^z = 2^e.scale e.v for z = y log ax; where the test
// fails, the exact powers first (the only results that can lie halfway
// between two doubles), then the last phase.
[[gnu::noinline]] double decidePow(const ScaledTD& e, double relErr, double ax, double y);

// The last phase alone, correctly rounded. log x and log10 x for x positive
// and finite; ax^y for ax positive and finite, y finite and nonzero, y log
// ax below 746 in magnitude and ax^y not halfway between two doubles (else
// it would not end).
[[gnu::cold, gnu::noinline]] double logByLimbs(double x);
[[gnu::cold, gnu::noinline]] double log10ByLimbs(double x);
[[gnu::cold, gnu::noinline]] double powByLimbs(double ax, double y);

// Its steps at a precision of `bits`: ln2; log x and log10 x with a given
// ln2; y l for a double y; and e^z as 2^scale v, v in [1, 2], for |z| <
// 2^11 known within 2^(bits - 7) units.
Fixed ln2At(int bits);
Fixed logFixed(double x, const Fixed& ln2, int bits);
Fixed log10Fixed(double x, const Fixed& ln2, int bits);
Fixed exponentFixed(double y, const Fixed& l);
struct ScaledFixed {
    int scale;
    Fixed v;
};
ScaledFixed expFixed(const Fixed& z, const Fixed& ln2, int bits);

} // namespace calc::elementary::detail
