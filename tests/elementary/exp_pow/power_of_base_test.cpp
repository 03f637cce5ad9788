// Powers of one base must give pow's bits for every exponent: the base's
// logarithm is taken once, the rest of pow's steps for each exponent. On
// the published pow hard cases, on special values, and on random
// exponents for bases of every kind, through the processor's variant and
// through both instruction sets.

#include "mathlib/arithmetic/cpu_features.h"
#include "mathlib/elementary.h"
#include "mathlib/exp_pow/elementary_pow.h"
#include "mathlib/power_of_base.h"
#include "tests/elementary/hard_cases.h"
#include "verification/elementary/random_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

namespace detail = calc::elementary::detail;
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bitsOf(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

void expectPow(const calc::elementary::PowerOfBase& base, double x, double y) {
    const double expected = calc::elementary::pow(x, y);
    const double got = base(y);
    ASSERT_TRUE(bitsOf(got) == bitsOf(expected) || (std::isnan(got) && std::isnan(expected)))
        << std::hexfloat << "pow(" << x << ", " << y << ") is " << expected << ", got " << got;
}

TEST(PowerOfBase, HardCases) {
    const std::vector<HardCase> cases = readHardCases("pow");
    ASSERT_FALSE(cases.empty());
    for (const HardCase& c : cases) {
        expectPow(calc::elementary::PowerOfBase(c.x), c.x, c.y);
        ASSERT_EQ(bitsOf(calc::elementary::PowerOfBase(c.x)(c.y)), bitsOf(c.expected));
    }
}

// Bases of every kind (the constant e of the language, 1, subnormal,
// negative, zero, infinite, NaN) with the special exponents and random ones
// of the common and the other ranges.
TEST(PowerOfBase, BasesOfEveryKindAnyExponent) {
    const double bases[] = {2.7182818284591,
                            10.0,
                            2.0,
                            0.5,
                            1.0,
                            1.0 + 0x1p-40,
                            0x1p-1070,
                            0x1.8p-1022,
                            std::numeric_limits<double>::max(),
                            -2.0,
                            -0.5,
                            0.0,
                            -0.0,
                            inf,
                            -inf,
                            nan,
                            -1.0};
    const double exponents[] = {0.0, -0.0, 1.0,     -1.0,    2.0,    0.5,
                                3.0, -3.0, 0x1p-66, 0x1p-65, 0x1p64, 0x1.fffffffffffffp63,
                                inf, -inf, nan,     1e300,   -1e300};
    Bits bits{0xba5e};
    for (double x : bases) {
        const calc::elementary::PowerOfBase base(x);
        for (double y : exponents)
            expectPow(base, x, y);
        for (int i = 0; i < 20000; ++i) {
            expectPow(base, x, bits.uniform(-10.0, 10.0));
            expectPow(base, x, bits.uniform(-1100.0, 1100.0));
            expectPow(base, x, static_cast<double>(static_cast<int>(bits.next() % 200) - 100));
            expectPow(base, x, bits.anyFinite());
        }
    }
}

// Random positive normal bases: the log once, then e^(y log x) near every
// magnitude up to overflow and into the subnormal results.
TEST(PowerOfBase, RandomBases) {
    Bits bits{0xfeed};
    for (int i = 0; i < 2000; ++i) {
        const double x =
            std::ldexp(bits.uniform(1.0, 2.0), static_cast<int>(bits.next() % 2046) - 1022);
        const calc::elementary::PowerOfBase base(x);
        const double scale = std::fabs(std::log(x)) + 0x1p-30;
        for (int k = 0; k < 200; ++k)
            expectPow(base, x, bits.uniform(-745.0, 710.0) / scale);
    }
}

// Both instruction sets from the base's log to the power, against pow's own
// variant of the same set.
TEST(PowerOfBase, PlainAndFusedStepsArePows) {
    Bits bits{0x51de};
    for (int i = 0; i < 100000; ++i) {
        const double x = bits.uniform(0.0, 100.0) + 0x1p-1000;
        const double y = bits.uniform(-20.0, 20.0);
        ASSERT_EQ(bitsOf(detail::powFromLogPlain(detail::baseLogPlain(x), x, y)),
                  bitsOf(detail::powPlain(x, y)));
        if (!calc::fusedMultiplyAddSupported()) continue;
        ASSERT_EQ(bitsOf(detail::powFromLogFused(detail::baseLogFused(x), x, y)),
                  bitsOf(detail::powFused(x, y)));
    }
}

} // namespace
