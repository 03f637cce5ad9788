// pow's magnitude by the processor's fused multiply-add and by the plain
// instructions must agree bit for bit, or the program would print different
// digits on different processors. Skipped where there is no fused
// multiply-add to compare with.

#include "elementary_pow.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

namespace detail = calc::elementary::detail;

// splitmix64, for the same operands on every run.
struct Bits {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(next() >> 11) * 0x1p-53);
    }
};

struct Operands {
    double ax, y;
};

// Everyday powers, bases near 1 with large exponents, results near
// overflow and in the subnormal range, and any positive base with any
// exponent that keeps the result finite and non-zero.
Operands draw(Bits& b) {
    switch (b.next() % 5) {
    case 0: return {b.uniform(0.0, 100.0), b.uniform(-5.0, 5.0)};
    case 1: return {1.0 + b.uniform(-0x1p-20, 0x1p-20), b.uniform(-0x1p30, 0x1p30)};
    case 2: return {b.uniform(1.5, 2.5), b.uniform(700.0, 1030.0) / std::log(2.0)};
    case 3: return {b.uniform(1.5, 2.5), -b.uniform(1010.0, 1080.0)};
    default: {
        const double ax = std::ldexp(b.uniform(1.0, 2.0), static_cast<int>(b.next() % 2044) - 1022);
        return {ax, b.uniform(-700.0, 700.0) / std::fabs(std::log(ax) + 0x1p-30)};
    }
    }
}

bool ordinary(const Operands& o) {
    return o.ax > 0 && o.ax != 1.0 && std::isfinite(o.ax) && o.y != 0.0 && std::fabs(o.y) < 0x1p64;
}

TEST(ElementaryFused, PowGivesThePlainBits) {
    double unused = 0;
    if (!detail::powOfMagnitudeFused(2.0, 0.5, unused))
        GTEST_SKIP() << "no fused multiply-add on this processor";
    Bits b{12345};
    int compared = 0, differing = 0;
    for (int i = 0; i < 2000000; ++i) {
        const Operands o = draw(b);
        if (!ordinary(o)) continue;
        double fused = 0;
        detail::powOfMagnitudeFused(o.ax, o.y, fused);
        const double plain = detail::powOfMagnitudePlain(o.ax, o.y);
        ++compared;
        if (std::bit_cast<std::uint64_t>(fused) == std::bit_cast<std::uint64_t>(plain)) continue;
        if (++differing <= 5)
            ADD_FAILURE() << std::hexfloat << "pow(" << o.ax << ", " << o.y << "): fused " << fused
                          << ", plain " << plain;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared, 1900000);
}

} // namespace
