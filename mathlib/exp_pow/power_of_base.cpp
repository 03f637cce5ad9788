// Powers of one base. pow's fast phase for a positive normal base is the
// logarithm of x as a double-double (with r^3 of its kernel for the error
// bound), then steps in y alone: that first part is taken here once, and
// every power goes on from it through the same steps as pow, by the same
// instruction set, so the estimates, the rounding tests and the accurate
// phases behind them are pow's own.
#include "mathlib/power_of_base.h"

#include "mathlib/arithmetic/cpu_features.h"
#include "mathlib/elementary.h"
#include "mathlib/exp_pow/elementary_pow.h"
#include "mathlib/lanes.h"
#include "mathlib/log/elementary_log.h"

namespace calc::elementary {

PowerOfBase::PowerOfBase(double x) : x(x), computed(detail::isPositiveNormal(x)) {
    if (!computed) return;
    const detail::BaseLog b = ProcessorVariant<detail::baseLogFused, detail::baseLogPlain>::call(x);
    logHi = b.lg.hi;
    logLo = b.lg.lo;
    r3 = b.r3;
}

double PowerOfBase::operator()(double y) const {
    if (!computed || !detail::commonExponent(y)) return pow(x, y);
    const detail::BaseLog b{{logHi, logLo}, r3};
    return ProcessorVariant<detail::powFromLogFused, detail::powFromLogPlain>::call(b, x, y);
}

void PowerOfBase::powers(const double* y, double* out, int n) const {
#if defined(__x86_64__)
    static const bool wide = wideVectorsSupported();
    if (wide && computed) return detail::powFromLogLanesWide({{logHi, logLo}, r3}, x, y, out, n);
#endif
    for (int i = 0; i < n; ++i)
        out[i] = (*this)(y[i]);
}

} // namespace calc::elementary
