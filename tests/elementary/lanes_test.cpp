// The functions on many arguments must give the one-argument functions'
// bits in every lane: on the published hard cases, on special values and
// on ten million random arguments of every kind per function, in blocks
// of the engine's 64 and of lengths that leave a tail.

#include "mathlib/elementary.h"
#include "mathlib/lanes.h"
#include "mathlib/power_of_base.h"
#include "tests/elementary/hard_cases.h"
#include "tests/elementary/lane_arguments.h"
#include "verification/elementary/random_bits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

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
    for (const LaneFunction& f : laneFunctions) {
        const std::vector<double> xs = specialValuesAndHardCases(f);
        ASSERT_GT(xs.size(), 1000u) << f.name << ": no hard cases read";
        EXPECT_EQ(differences(f, xs, 64), 0) << f.name;
        EXPECT_EQ(differences(f, xs, 7), 0) << f.name;
        EXPECT_EQ(inPlaceDifferences(f, xs), 0) << f.name;
    }
}

TEST(Lanes, TenMillionRandomArguments) {
    for (const LaneFunction& f : laneFunctions) {
        Bits bits{0x1a4e5 + std::hash<std::string>{}(f.name)};
        std::vector<double> xs(1000000);
        for (int round = 0; round < 10; ++round) {
            for (double& x : xs)
                x = f.random(bits);
            ASSERT_EQ(differences(f, xs, round == 0 ? 61 : 64), 0) << f.name;
        }
    }
}

// Powers of one base: PowerOfBase::powers against pow for every exponent,
// in blocks of `block`; counts and reports the lanes that differ.
int powerDifferences(double x, const std::vector<double>& ys, int block) {
    const calc::elementary::PowerOfBase base(x);
    std::vector<double> out(ys.size());
    for (size_t i = 0; i < ys.size(); i += block) {
        const int n = static_cast<int>(std::min<size_t>(block, ys.size() - i));
        base.powers(ys.data() + i, out.data() + i, n);
    }
    int wrong = 0;
    for (size_t i = 0; i < ys.size(); ++i) {
        const double expected = calc::elementary::pow(x, ys[i]);
        if (sameValue(out[i], expected)) continue;
        if (++wrong <= 5)
            ADD_FAILURE() << std::hexfloat << "pow(" << x << ", " << ys[i] << ") is " << expected
                          << ", the lanes give " << out[i];
    }
    return wrong;
}

// Each published pow case with its exponent in every lane of a block, among
// its neighbours and the special exponents; and written over the exponents.
TEST(Lanes, PowersOfOneBaseOnHardCases) {
    const std::vector<HardCase> cases = readHardCases("pow");
    ASSERT_FALSE(cases.empty());
    const double inf = std::numeric_limits<double>::infinity();
    for (const HardCase& c : cases) {
        const std::vector<double> ys = {c.y,     std::nextafter(c.y, inf),
                                        c.y,     -c.y,
                                        c.y,     2.0 * c.y,
                                        0.0,     c.y,
                                        inf,     std::numeric_limits<double>::quiet_NaN(),
                                        0x1p-70, c.y};
        ASSERT_EQ(powerDifferences(c.x, ys, 12), 0);
        std::vector<double> rows(8, c.y);
        calc::elementary::PowerOfBase(c.x).powers(rows.data(), rows.data(), 8);
        for (double v : rows)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(c.expected))
                << std::hexfloat << "pow(" << c.x << ", " << c.y << ")";
    }
}

// Exponents of every kind for one base x: everyday ones, the integrand's
// -t^2, results from overflow down to the subnormal ones and past them,
// integers, any finite bits and any bits at all.
double anyExponent(Bits& b, double x) {
    const double scale = std::fabs(std::log(std::fabs(x))) + 0x1p-30;
    switch (b.next() % 6) {
    case 0: return b.uniform(-10.0, 10.0);
    case 1: {
        const double t = b.uniform(-30.0, 30.0);
        return 0.0 - t * t;
    }
    case 2: return b.uniform(-760.0, 720.0) / scale;
    case 3: return static_cast<double>(static_cast<int>(b.next() % 200) - 100);
    case 4: return b.anyFinite();
    default: return std::bit_cast<double>(b.next());
    }
}

// Ten million exponents over bases of every kind: the language's e, bases
// near 1, large and small ones, subnormal, negative, zero and random ones.
TEST(Lanes, PowersOfOneBaseTenMillionExponents) {
    const double fixed[] = {2.7182818284591, 10.0,          2.0,   0.5,
                            1.0 + 0x1p-40,   1.0 - 0x1p-30, 1e300, 1e-300,
                            0x1.8p-1030,     -2.0,          0.0,   1.0};
    Bits bits{0x9e7};
    std::vector<double> ys(10000);
    for (int round = 0; round < 1000; ++round) {
        const double x = round < 12 ? fixed[round]
                                    : std::ldexp(bits.uniform(1.0, 2.0),
                                                 static_cast<int>(bits.next() % 2046) - 1022);
        for (double& y : ys)
            y = anyExponent(bits, x);
        ASSERT_EQ(powerDifferences(x, ys, round % 2 == 0 ? 64 : 61), 0) << std::hexfloat << x;
    }
}

// pow on pairs: powLanes against pow for every pair, in blocks of `block`;
// counts and reports the lanes that differ.
int pairDifferences(const std::vector<double>& xs, const std::vector<double>& ys, int block) {
    std::vector<double> out(xs.size());
    for (size_t i = 0; i < xs.size(); i += block) {
        const int n = static_cast<int>(std::min<size_t>(block, xs.size() - i));
        calc::elementary::powLanes(xs.data() + i, ys.data() + i, out.data() + i, n);
    }
    int wrong = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        const double expected = calc::elementary::pow(xs[i], ys[i]);
        if (sameValue(out[i], expected)) continue;
        if (++wrong <= 5)
            ADD_FAILURE() << std::hexfloat << "pow(" << xs[i] << ", " << ys[i] << ") is "
                          << expected << ", the lanes give " << out[i];
    }
    return wrong;
}

// The same with the results written over the bases, then over the
// exponents, as the engine's rows are.
int pairInPlaceDifferences(const std::vector<double>& xs, const std::vector<double>& ys) {
    std::vector<double> overX = xs, overY = ys;
    const size_t whole = xs.size() / 64 * 64;
    for (size_t i = 0; i < whole; i += 64) {
        calc::elementary::powLanes(overX.data() + i, ys.data() + i, overX.data() + i, 64);
        calc::elementary::powLanes(xs.data() + i, overY.data() + i, overY.data() + i, 64);
    }
    int wrong = 0;
    for (size_t i = 0; i < whole; ++i) {
        const double expected = calc::elementary::pow(xs[i], ys[i]);
        wrong += !sameValue(overX[i], expected) + !sameValue(overY[i], expected);
    }
    return wrong;
}

// Each published pow case among pairs beside it: its neighbours, the same
// power of the negative base, small integral exponents of the same base
// (by the double-double powers), and special values of either operand; the
// rows of 11 pairs put the case in every lane of a block in turn.
TEST(Lanes, PowOnPairsOnHardCases) {
    const std::vector<HardCase> cases = readHardCases("pow");
    ASSERT_GT(cases.size(), 1000u);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> xs, ys;
    for (const HardCase& c : cases) {
        const double pairs[][2] = {{c.x, c.y},
                                   {std::nextafter(c.x, inf), c.y},
                                   {c.x, std::nextafter(c.y, -inf)},
                                   {-c.x, c.y},
                                   {c.x, 3.0},
                                   {-c.x, -5.0},
                                   {c.x, c.y},
                                   {0.0, c.y},
                                   {-inf, c.y},
                                   {nan, c.y},
                                   {c.x, c.y}};
        for (const auto& p : pairs) {
            xs.push_back(p[0]);
            ys.push_back(p[1]);
        }
    }
    EXPECT_EQ(pairDifferences(xs, ys, 64), 0);
    EXPECT_EQ(pairDifferences(xs, ys, 7), 0);
    EXPECT_EQ(pairInPlaceDifferences(xs, ys), 0);
    // And the published results themselves, each case in all four lanes.
    for (const HardCase& c : cases) {
        double x[8], y[8];
        std::fill(x, x + 8, c.x);
        std::fill(y, y + 8, c.y);
        calc::elementary::powLanes(x, y, y, 8);
        for (double v : y)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(c.expected))
                << std::hexfloat << "pow(" << c.x << ", " << c.y << ")";
    }
}

// Bases of every kind for pow on pairs: anyArgument's (negative, zero,
// subnormal, infinite and NaN among them), bases near 1, the ends of the
// double-double powers' range (2^-150, 2^151), and negative bases.
double anyBase(Bits& b) {
    switch (b.next() % 5) {
    case 0: return 1.0 + b.uniform(-0x1p-9, 0x1p-9);
    case 1: return std::ldexp(b.uniform(1.0, 2.0), (b.next() % 2 == 0 ? -151 : 150));
    case 2: return 0.0 - anyArgument(b);
    default: return anyArgument(b);
    }
}

// Exponents for a base x: anyExponent's kinds (results from overflow to the
// subnormals among them), the small integers -6 to 6, and integers of any
// size up to 2^64, odd and even.
double anyPairExponent(Bits& b, double x) {
    switch (b.next() % 4) {
    case 0: return static_cast<double>(static_cast<int>(b.next() % 13) - 6);
    case 1: {
        const double m = static_cast<double>(b.next() >> (b.next() % 64));
        return b.next() % 2 == 0 ? m : -m;
    }
    default: return anyExponent(b, x);
    }
}

// Ten million pairs of every kind, in blocks of 64 and 61.
TEST(Lanes, PowOnPairsTenMillionRandom) {
    Bits bits{0x70fa1};
    std::vector<double> xs(1000000), ys(1000000);
    for (int round = 0; round < 10; ++round) {
        for (size_t i = 0; i < xs.size(); ++i) {
            xs[i] = anyBase(bits);
            ys[i] = anyPairExponent(bits, xs[i]);
        }
        ASSERT_EQ(pairDifferences(xs, ys, round == 0 ? 61 : 64), 0);
    }
}

// pow to one exponent: powLanes with y against pow for every base, in
// blocks of `block`; counts and reports the lanes that differ.
int exponentDifferences(const std::vector<double>& xs, double y, int block) {
    std::vector<double> out(xs.size());
    for (size_t i = 0; i < xs.size(); i += block) {
        const int n = static_cast<int>(std::min<size_t>(block, xs.size() - i));
        calc::elementary::powLanes(xs.data() + i, y, out.data() + i, n);
    }
    int wrong = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        const double expected = calc::elementary::pow(xs[i], y);
        if (sameValue(out[i], expected)) continue;
        if (++wrong <= 5)
            ADD_FAILURE() << std::hexfloat << "pow(" << xs[i] << ", " << y << ") is " << expected
                          << ", the lanes give " << out[i];
    }
    return wrong;
}

// Each published pow case to its own exponent among other bases: its
// neighbours, the negative base, zero, infinities and NaN, in blocks of
// 11 (eight lanes and a tail), 7 and in place; then the same bases to
// every nonzero integer from -5 to 5, each of whose powers takes its own
// steps, and to 7, which goes through the logarithm.
TEST(Lanes, PowToOneExponentOnHardCases) {
    const std::vector<HardCase> cases = readHardCases("pow");
    ASSERT_GT(cases.size(), 1000u);
    const double inf = std::numeric_limits<double>::infinity();
    for (const HardCase& c : cases) {
        const std::vector<double> xs = {c.x,  std::nextafter(c.x, inf),
                                        -c.x, 0.0,
                                        -inf, std::numeric_limits<double>::quiet_NaN(),
                                        c.x,  std::nextafter(c.x, 0.0),
                                        -0.0, inf,
                                        c.x};
        ASSERT_EQ(exponentDifferences(xs, c.y, 11), 0);
        ASSERT_EQ(exponentDifferences(xs, c.y, 7), 0);
        for (double y : {1.0, -1.0, 2.0, -2.0, 3.0, -3.0, 4.0, -4.0, 5.0, -5.0, 7.0})
            ASSERT_EQ(exponentDifferences(xs, y, 11), 0);
        std::vector<double> rows(16, c.x);
        calc::elementary::powLanes(rows.data(), c.y, rows.data(), 16);
        for (double v : rows)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(c.expected))
                << std::hexfloat << "pow(" << c.x << ", " << c.y << ")";
    }
}

// Ten million bases over a thousand exponents of every kind, in blocks of
// 64 and 61.
TEST(Lanes, PowToOneExponentTenMillionBases) {
    Bits bits{0x3e7b};
    std::vector<double> xs(10000);
    for (int round = 0; round < 1000; ++round) {
        const double y = anyPairExponent(bits, anyBase(bits));
        for (double& x : xs)
            x = anyBase(bits);
        ASSERT_EQ(exponentDifferences(xs, y, round % 2 == 0 ? 64 : 61), 0) << std::hexfloat << y;
    }
}

} // namespace
