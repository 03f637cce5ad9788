// What each function of one argument computes, with the arguments it refuses.
#include "engine/operations/operations.h"

#include "common/numeric.h"

#include <cmath>

namespace calc {
namespace {

constexpr double halfPi = 1.570796326795; // exactly half of the system's Pi
constexpr double degreesToRadians = 0.017453292519944444;
constexpr double radiansToDegrees = 57.29577951307855;

} // namespace

double logQuotient(double p, double q) {
    return elementary::log(p) / elementary::log(q);
}

// Tg refuses v when s = v + Pi/2, reduced by the system's Pi with fmod, is
// within 1e-12 of zero. fmod is exact but costs more than the tangent, so a
// quotient settles the common case first. q = |s| * (1/Pi) carries two
// roundings, so |q - |s|/Pi| < q 2^-51, and q - floor(q) is exact (q < 2^52).
// The exact remainder is Pi times the fraction of |s|/Pi; it is below 1e-12
// only where that fraction is below 1e-12 / Pi < 1e-12. So a fraction of q
// at least 1e-12 + q 2^-50 from 0 and q 2^-50 from 1 proves the remainder
// is not small. Otherwise (and for infinities, NaN or q >= 2^52, where
// these tests fail), fmod decides, as it always has.
bool refusesTangent(double v) {
    const double s = v + halfPi;
    const double q = std::fabs(s) * (1.0 / systemPi);
    const double fraction = q - std::floor(q);
    const double slack = q * 0x1p-50;
    if (fraction >= 1e-12 + slack && fraction <= 1.0 - slack) return false;
    return nearlyEqual(std::fmod(s, systemPi), 0.0);
}

double applyFunction(double v, int32_t code, int32_t& error) {
    if (refusesArgument(code, v)) {
        error = ParameterError;
        return 0.0;
    }
    double value = 0.0;
    if (usePlainFunction(code, [&](auto f) { value = f(v); })) return value;
    switch (code) {
    case FnTg:
        if (refusesTangent(v)) break;
        return elementary::tan(v);
    case FnCtg: {
        double t = elementary::tan(v);
        if (nearlyEqual(t, 0.0)) break;
        return 1.0 / t;
    }
    case FnArcSin: return elementary::atan(elementary::sineRatio(v));
    case FnArcCos: return arcCosOfArctangent(v, elementary::atan(elementary::cosineRatio(v)));
    case FnRad: return v * degreesToRadians;
    case FnGrad: return v * radiansToDegrees;
    default: return 0.0;
    }
    error = ParameterError;
    return 0.0;
}

} // namespace calc
