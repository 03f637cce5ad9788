// pow with the exponents 2, 1, -1 and 0.5 is computed by a cheaper
// operation; correct rounding makes the two the same double, and the
// special values must agree too. Checked against the program's pow on its
// special values, on the published hard cases (their arguments as bases)
// and on random doubles of every size.

#include "engine/operations/operations.h"
#include "tests/elementary/hard_cases.h"
#include "verification/elementary/random_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double exponents[] = {2.0, 1.0, -1.0, 0.5};

// The same double, or NaN for both (a NaN's payload is never shown: the
// finite test turns it into an error).
bool sameValue(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

void expectIdentities(double v, const std::string& where) {
    for (double y : exponents) {
        const double expected = calc::elementary::pow(v, y);
        const double got = calc::power(v, y);
        EXPECT_TRUE(sameValue(got, expected))
            << where << ": pow(" << std::hexfloat << v << ", " << y << ") is " << expected
            << ", the identity gives " << got;
    }
    EXPECT_TRUE(sameValue(calc::powHalf(v), calc::elementary::pow(v, 0.5))) << where;
}

TEST(PowerIdentities, SpecialValues) {
    const double specials[] = {0.0,
                               -0.0,
                               inf,
                               -inf,
                               std::numeric_limits<double>::quiet_NaN(),
                               1.0,
                               -1.0,
                               2.0,
                               -2.0,
                               4.0,
                               0.25,
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::max(),
                               0x1p-537,              // the square underflows to the subnormals
                               0x1.fffffffffffffp511, // the square is near overflow
                               0x1p512,               // the square overflows
                               0x1p-1023,             // the reciprocal overflows
                               0x1.0000000000001p1023};
    for (double v : specials)
        expectIdentities(v, "special value");
}

TEST(PowerIdentities, HardCaseArguments) {
    for (const char* fn : {"sin", "cos", "tan", "atan", "log", "log10", "pow"}) {
        const std::vector<HardCase> cases = readHardCases(fn);
        ASSERT_FALSE(cases.empty()) << fn;
        for (const HardCase& c : cases) {
            expectIdentities(c.x, fn);
            expectIdentities(-c.x, fn);
        }
    }
}

// Any double, and the subnormal range, where the square rounds on its own grid.
TEST(PowerIdentities, RandomDoubles) {
    Bits bits{0x5eed0f0e1d};
    for (int i = 0; i < 200000; ++i) {
        expectIdentities(bits.anyFinite(), "random");
        expectIdentities(std::ldexp(bits.uniform(1.0, 2.0), -540 + static_cast<int>(i % 40)),
                         "small");
        if (HasFailure()) return;
    }
}

} // namespace
