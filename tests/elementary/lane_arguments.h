#pragma once
// The lane functions beside their one-argument functions, and the arguments
// they are checked on, natively and in the page's WebAssembly build.

#include "mathlib/elementary.h"
#include "mathlib/lanes.h"
#include "tests/elementary/hard_cases.h"
#include "verification/elementary/random_bits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// The same double, or both NaN.
inline bool sameValue(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// Arguments of every kind: everyday magnitudes, neighbours of 1 and of
// powers of two, any positive normal, subnormals, any bits at all
// (negative numbers, zeros, infinities, NaNs), the angles of the short
// reduction and the neighbours of its steps, the same beyond it up to 2^20
// (the three-part reduction), and neighbours of the multiples of pi/2 there.
inline double anyArgument(Bits& b) {
    switch (b.next() % 11) {
    case 6: return b.uniform(-32.0, 32.0);
    case 7: { // neighbours of the reduction's steps of pi/256
        const double k = static_cast<double>(b.next() % 2600) - 1300.0;
        return b.nudged(k * 0x1.921fb54442d18p-7);
    }
    case 8: { // 32 <= |x| < 2^20, every binade alike
        const double x = std::ldexp(b.uniform(1.0, 2.0), 5 + static_cast<int>(b.next() % 15));
        return b.next() % 2 ? x : -x;
    }
    case 9: { // neighbours of the steps there (k pi/256 below 2^20)
        const double k = static_cast<double>(b.next() % 166886400) - 83443200.0;
        return b.nudged(k * 0x1.921fb54442d18p-7);
    }
    case 10: { // neighbours of the multiples of pi/2 there
        const double q = static_cast<double>(b.next() % 1303800) - 651900.0;
        return b.nudged(q * 0x1.921fb54442d18p+0);
    }
    case 0: return b.uniform(0.0, 100.0);
    case 1: return 1.0 + b.uniform(-0x1p-7, 0x1p-7);
    case 2: return std::ldexp(b.nudged(1.0), static_cast<int>(b.next() % 2046) - 1022);
    case 3: return std::ldexp(b.uniform(1.0, 2.0), static_cast<int>(b.next() % 2046) - 1022);
    case 4: return std::bit_cast<double>(b.next() % 0x0010000000000000ull);
    default: return std::bit_cast<double>(b.next());
    }
}

// Arguments of the ratios sqrt(1 - s^2) beside s: mostly within [-1, 1],
// neighbours of -1, 0 and 1, tiny ones, and any argument at all (beyond 1
// the ratio is NaN).
inline double anySine(Bits& b) {
    switch (b.next() % 8) {
    case 0: return b.nudged(b.next() % 2 ? 1.0 : -1.0);
    case 1: return std::ldexp(b.uniform(-1.0, 1.0), -static_cast<int>(b.next() % 1074));
    case 2: return anyArgument(b);
    default: return b.uniform(-1.0, 1.0);
    }
}

// The argument s whose ratio lies next to t, for the ratios' lane forms:
// the published atan cases carried over, so that the arctangents meet
// every binade of both sides of 1.
inline double sineOfTangent(double t) {
    return t / std::sqrt(1.0 + t * t);
}
inline double cosineOfCotangent(double t) {
    return 1.0 / std::sqrt(1.0 + t * t);
}

struct LaneFunction {
    const char* name;
    void (*lanes)(const double*, double*, int);
    double (*one)(double);
    const char* hardCases;          // whose published cases its arguments come from
    double (*fromHardCase)(double); // that case's argument to this one's; null: the same
    double (*random)(Bits&);
};

inline constexpr LaneFunction laneFunctions[] = {
    {"log", calc::elementary::logLanes, calc::elementary::log, "log", nullptr, anyArgument},
    {"log10", calc::elementary::log10Lanes, calc::elementary::log10, "log10", nullptr, anyArgument},
    {"sin", calc::elementary::sinLanes, calc::elementary::sin, "sin", nullptr, anyArgument},
    {"cos", calc::elementary::cosLanes, calc::elementary::cos, "cos", nullptr, anyArgument},
    {"tan", calc::elementary::tanLanes, calc::elementary::tan, "tan", nullptr, anyArgument},
    {"atan", calc::elementary::atanLanes, calc::elementary::atan, "atan", nullptr, anyArgument},
    {"atan of the sine ratio", calc::elementary::atanOfSineRatioLanes,
     [](double s) { return calc::elementary::atan(calc::elementary::sineRatio(s)); }, "atan",
     sineOfTangent, anySine},
    {"atan of the cosine ratio", calc::elementary::atanOfCosineRatioLanes,
     [](double s) { return calc::elementary::atan(calc::elementary::cosineRatio(s)); }, "atan",
     cosineOfCotangent, anySine},
};

// The special values, then every published hard case of `f`'s cases.
inline std::vector<double> specialValuesAndHardCases(const LaneFunction& f) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> xs = {0.0,
                              -0.0,
                              inf,
                              -inf,
                              std::numeric_limits<double>::quiet_NaN(),
                              1.0,
                              -1.0,
                              2.0,
                              0.5,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max()};
    for (const HardCase& c : readHardCases(f.hardCases))
        xs.push_back(f.fromHardCase == nullptr ? c.x : f.fromHardCase(c.x));
    return xs;
}
