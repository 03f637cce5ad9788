// The functions on many arguments must give the one-argument functions'
// bits in every lane: on the published hard cases, on special values and
// on ten million random arguments of every kind per function, in blocks
// of the engine's 64 and of lengths that leave a tail.

#include "mathlib/elementary.h"
#include "mathlib/lanes.h"
#include "tests/elementary/hard_cases.h"
#include "tests/elementary/lane_arguments.h"
#include "verification/elementary/random_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct LaneFunction {
    const char* name;
    void (*lanes)(const double*, double*, int);
    double (*one)(double);
};

const LaneFunction functions[] = {
    {"log", calc::elementary::logLanes, calc::elementary::log},
    {"sin", calc::elementary::sinLanes, calc::elementary::sin},
    {"cos", calc::elementary::cosLanes, calc::elementary::cos},
};

bool sameValue(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// Runs xs through the lane entry in blocks of `block`; counts the lanes
// that differ from the one-argument function and reports the first few.
int differences(const LaneFunction& f, const std::vector<double>& xs, int block) {
    std::vector<double> out(xs.size());
    for (size_t i = 0; i < xs.size(); i += block) {
        const int n = static_cast<int>(std::min<size_t>(block, xs.size() - i));
        f.lanes(xs.data() + i, out.data() + i, n);
    }
    int wrong = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        const double expected = f.one(xs[i]);
        if (sameValue(out[i], expected)) continue;
        if (++wrong <= 5)
            ADD_FAILURE() << f.name << std::hexfloat << "(" << xs[i] << ") is " << expected
                          << ", the lanes give " << out[i];
    }
    return wrong;
}

// The same with the results written over the arguments, as the engine's
// rows are.
int inPlaceDifferences(const LaneFunction& f, const std::vector<double>& xs) {
    std::vector<double> rows = xs;
    for (size_t i = 0; i + 64 <= rows.size(); i += 64)
        f.lanes(rows.data() + i, rows.data() + i, 64);
    int wrong = 0;
    for (size_t i = 0; i + 64 <= xs.size(); ++i)
        wrong += !sameValue(rows[i], f.one(xs[i]));
    return wrong;
}

TEST(Lanes, HardCasesAndSpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const LaneFunction& f : functions) {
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
        for (const HardCase& c : readHardCases(f.name))
            xs.push_back(c.x);
        ASSERT_GT(xs.size(), 1000u) << f.name << ": no hard cases read";
        EXPECT_EQ(differences(f, xs, 64), 0) << f.name;
        EXPECT_EQ(differences(f, xs, 7), 0) << f.name;
        EXPECT_EQ(inPlaceDifferences(f, xs), 0) << f.name;
    }
}

TEST(Lanes, TenMillionRandomArguments) {
    for (const LaneFunction& f : functions) {
        Bits bits{0x1a4e5 + std::hash<std::string>{}(f.name)};
        std::vector<double> xs(1000000);
        for (int round = 0; round < 10; ++round) {
            for (double& x : xs)
                x = anyArgument(bits);
            ASSERT_EQ(differences(f, xs, round == 0 ? 61 : 64), 0) << f.name;
        }
    }
}

} // namespace
