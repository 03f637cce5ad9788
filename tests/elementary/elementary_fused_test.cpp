// The functions' fast paths by the processor's fused multiply-add and by
// the plain instructions must agree bit for bit, or the program would print
// different digits on different processors. Skipped where there is no fused
// multiply-add to compare with. Random operands of each function's kinds,
// and the published hard cases, where the accurate phases decide.

#include "mathlib/arithmetic/cpu_features.h"
#include "mathlib/atan/elementary_atan.h"
#include "mathlib/exp_pow/elementary_pow.h"
#include "mathlib/log/elementary_log.h"
#include "mathlib/trig/elementary_trig.h"
#include "tests/elementary/hard_cases.h"
#include "verification/elementary/random_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

namespace detail = calc::elementary::detail;

// Any positive normal double.
double anyPositiveNormal(Bits& b) {
    return std::ldexp(b.uniform(1.0, 2.0), static_cast<int>(b.next() % 2046) - 1022);
}

struct Operands {
    double x, y; // y only for pow
};

// Everyday powers, bases near 1 with large exponents, results near
// overflow and in the subnormal range, powers of two to any power, and any
// positive base with any exponent that keeps the result finite and non-zero.
Operands powOperands(Bits& b) {
    switch (b.next() % 6) {
    case 4: {
        const int e = static_cast<int>(b.next() % 2098) - 1074;
        return {std::ldexp(1.0, e), b.uniform(-1100.0, 1100.0) / (e == 0 ? 1 : std::abs(e))};
    }
    case 0: return {b.uniform(0.0, 100.0), b.uniform(-5.0, 5.0)};
    case 1: return {1.0 + b.uniform(-0x1p-20, 0x1p-20), b.uniform(-0x1p30, 0x1p30)};
    case 2: return {b.uniform(1.5, 2.5), b.uniform(700.0, 1030.0) / std::log(2.0)};
    case 3: return {b.uniform(1.5, 2.5), -b.uniform(1010.0, 1080.0)};
    default: {
        const double x = anyPositiveNormal(b);
        return {x, b.uniform(-700.0, 700.0) / std::fabs(std::log(x) + 0x1p-30)};
    }
    }
}

// Everyday arguments, the neighbourhood of 1 where log takes its own
// sum, neighbours of powers of two, and any positive normal number.
Operands logOperands(Bits& b) {
    switch (b.next() % 4) {
    case 0: return {b.uniform(0.0, 100.0), 0};
    case 1: return {1.0 + b.uniform(-0x1p-7, 0x1p-7), 0};
    case 2:
        return {
            std::ldexp(1.0 + b.uniform(-0x1p-30, 0x1p-30), static_cast<int>(b.next() % 64) - 32),
            0};
    default: return {anyPositiveNormal(b), 0};
    }
}

// Everyday angles, neighbours of multiples of pi/2 (where the reduction
// decides every digit), the longer reductions, and any finite magnitude
// beyond the range where sin x rounds to x.
Operands angles(Bits& b) {
    switch (b.next() % 4) {
    case 0: return {b.uniform(-10.0, 10.0), 0};
    case 1: {
        const double k = static_cast<double>(b.next() % 100000);
        const double near = k * 0x1.921fb54442d18p+0;
        return {std::bit_cast<double>(std::bit_cast<std::uint64_t>(near) + b.next() % 9 - 4), 0};
    }
    case 2: return {b.uniform(-0x1p18, 0x1p18), 0};
    default: {
        const double x = std::ldexp(b.uniform(1.0, 2.0), static_cast<int>(b.next() % 1050) - 26);
        return {(b.next() & 1) ? -x : x, 0};
    }
    }
}

bool anyAngle(const Operands&) {
    return true;
}

// Everyday slopes, the neighbourhoods of the reduction's points n/64 and
// 64/n, and magnitudes over the whole range the fast phase covers.
Operands slopes(Bits& b) {
    switch (b.next() % 4) {
    case 0: return {b.uniform(-10.0, 10.0), 0};
    case 1: return {b.nudged(static_cast<double>(b.next() % 65) / 64), 0};
    case 2: return {b.nudged(64.0 / static_cast<double>(1 + b.next() % 64)), 0};
    default: return {std::ldexp(b.uniform(-2.0, 2.0), static_cast<int>(b.next() % 88) - 27), 0};
    }
}

bool atanRange(const Operands& o) {
    return std::fabs(o.x) >= 0x1p-27 && std::fabs(o.x) <= 0x1p60;
}

bool ordinaryPow(const Operands& o) {
    return o.x > 0 && o.x != 1.0 && std::isfinite(o.x) && o.y != 0.0 && std::fabs(o.y) < 0x1p64;
}

bool positiveNormal(const Operands& o) {
    return o.x >= 0x1p-1022 && o.x <= 0x1.fffffffffffffp1023;
}

struct Path {
    const char* name;
    Operands (*draw)(Bits&);
    bool (*inDomain)(const Operands&);
    std::function<double(const Operands&)> plain;
    std::function<double(const Operands&)> fused;
};

const Path kPaths[] = {
    {"pow", powOperands, ordinaryPow, [](const Operands& o) { return detail::powPlain(o.x, o.y); },
     [](const Operands& o) { return detail::powFused(o.x, o.y); }},
    {"log", logOperands, positiveNormal, [](const Operands& o) { return detail::logPlain(o.x); },
     [](const Operands& o) { return detail::logFused(o.x); }},
    {"sin", angles, anyAngle, [](const Operands& o) { return detail::sinPlain(o.x); },
     [](const Operands& o) { return detail::sinFused(o.x); }},
    {"cos", angles, anyAngle, [](const Operands& o) { return detail::cosPlain(o.x); },
     [](const Operands& o) { return detail::cosFused(o.x); }},
    {"tan", angles, anyAngle, [](const Operands& o) { return detail::tanPlain(o.x); },
     [](const Operands& o) { return detail::tanFused(o.x); }},
    {"atan", slopes, atanRange, [](const Operands& o) { return detail::atanPlain(o.x); },
     [](const Operands& o) { return detail::atanFused(o.x); }},
    {"log10", logOperands, positiveNormal,
     [](const Operands& o) { return detail::log10Plain(o.x); },
     [](const Operands& o) { return detail::log10Fused(o.x); }},
};

void PrintTo(const Path& path, std::ostream* out) {
    *out << path.name;
}

class ElementaryFused : public testing::TestWithParam<Path> {};

// Whether the fused and the plain path give the same bits for o.
bool samePathBits(const Path& path, const Operands& o) {
    return std::bit_cast<std::uint64_t>(path.fused(o)) ==
           std::bit_cast<std::uint64_t>(path.plain(o));
}

// One differing operand, as a failure that shows both results.
void reportDifference(const Path& path, const Operands& o) {
    ADD_FAILURE() << std::hexfloat << path.name << "(" << o.x << ", " << o.y << "): fused "
                  << path.fused(o) << ", plain " << path.plain(o);
}

TEST_P(ElementaryFused, GivesThePlainBits) {
    const Path& path = GetParam();
    if (!calc::fusedMultiplyAddSupported())
        GTEST_SKIP() << "no fused multiply-add on this processor";
    Bits b{12345};
    int compared = 0, differing = 0;
    for (int i = 0; i < 2000000; ++i) {
        const Operands o = path.draw(b);
        if (!path.inDomain(o)) continue;
        ++compared;
        if (!samePathBits(path, o) && ++differing <= 5) reportDifference(path, o);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared, 1900000);
}

TEST_P(ElementaryFused, GivesThePlainBitsOnTheHardCases) {
    const Path& path = GetParam();
    if (!calc::fusedMultiplyAddSupported())
        GTEST_SKIP() << "no fused multiply-add on this processor";
    const std::vector<HardCase> cases = readHardCases(path.name);
    ASSERT_FALSE(cases.empty()) << "no cases read for " << path.name;
    std::size_t compared = 0;
    int differing = 0;
    for (const HardCase& h : cases) {
        const Operands o{h.x, h.y};
        if (!path.inDomain(o)) continue;
        ++compared;
        if (!samePathBits(path, o) && ++differing <= 5) reportDifference(path, o);
    }
    EXPECT_EQ(differing, 0);
    // Only special operands (zeros, subnormals, x = 1 and the like) fall outside.
    EXPECT_GT(compared, cases.size() * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Functions, ElementaryFused, testing::ValuesIn(kPaths),
                         [](const testing::TestParamInfo<Path>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
