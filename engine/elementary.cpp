#include "elementary.h"

#include "elementary_atan.h"
#include "elementary_log.h"
#include "elementary_pow.h"
#include "elementary_trig.h"

#include <cmath>
#include <limits>

// Each function answers the cases C defines by itself first, then tries a
// fast estimate and, when that cannot decide the rounding, an accurate one.

namespace calc::elementary {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The fast estimate's rounding when it is certain, else the accurate phase.
double firstDecided(detail::Estimate (*fast)(double), double (*accurate)(double), double x) {
    double out;
    return detail::roundsSafely(fast(x), out) ? out : accurate(x);
}

// Below these magnitudes the function rounds to x itself (or to 1 for cos).
constexpr double kSinTiny = 0x1p-26;
constexpr double kTanTiny = 0x1p-27;

} // namespace

double sin(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < kSinTiny) return x;
    return firstDecided(detail::sinFast, detail::sinAccurate, x);
}

double cos(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < kTanTiny) return 1.0;
    return firstDecided(detail::cosFast, detail::cosAccurate, x);
}

double tan(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < kTanTiny) return x;
    return firstDecided(detail::tanFast, detail::tanAccurate, x);
}

double atan(double x) {
    if (std::isnan(x)) return x + x;
    if (std::fabs(x) < kTanTiny) return x;
    // Beyond 2^60, pi/2 - 1/x rounds to the double nearest pi/2.
    if (std::fabs(x) > 0x1p60) return std::copysign(0x1.921fb54442d18p0, x);
    return firstDecided(detail::atanFast, detail::atanAccurate, x);
}

double log(double x) {
    if (std::isnan(x)) return x + x;
    if (x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (std::isinf(x)) return x;
    return firstDecided(detail::logFast, detail::logAccurate, x);
}

double log10(double x) {
    if (std::isnan(x)) return x + x;
    if (x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (std::isinf(x)) return x;
    return firstDecided(detail::log10Fast, detail::log10Accurate, x);
}

double pow(double x, double y) {
    double out;
    if (detail::powSpecialCase(x, y, out)) return out;
    // x^0.5 is the square root, which IEEE arithmetic rounds correctly.
    if (y == 0.5) return std::sqrt(x);
    return detail::powSign(x, y) * detail::powOfMagnitude(std::fabs(x), y);
}

} // namespace calc::elementary
