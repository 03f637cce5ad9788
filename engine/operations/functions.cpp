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

double arcCosOfArctangent(double v, double a) {
    const double r = std::fabs(a);
    return v > 0.0 ? r : systemPi - r;
}

bool refusesTangent(double v) {
    return nearlyEqual(std::fmod(v + halfPi, systemPi), 0.0);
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
    case FnArcSin: return elementary::atan(arcSinTangent(v));
    case FnArcCos: return arcCosOfArctangent(v, elementary::atan(arcCosCotangent(v)));
    case FnRad: return v * degreesToRadians;
    case FnGrad: return v * radiansToDegrees;
    default: return 0.0;
    }
    error = ParameterError;
    return 0.0;
}

} // namespace calc
