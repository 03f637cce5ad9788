#pragma once
// Random operands from integer arithmetic and exact scalings, so that
// every build and platform draws the same ones from the same seed.

#include <bit>
#include <cmath>
#include <cstdint>

// splitmix64: the same sequence on every platform.
struct Bits {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // A double in [lo, hi): 53 random bits scaled exactly, then one rounding.
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(next() >> 11) * 0x1p-53);
    }
    // Any finite double, sign and exponent included.
    double anyFinite() {
        for (;;) {
            const double v = std::bit_cast<double>(next());
            if (std::isfinite(v)) return v;
        }
    }
    // v moved by up to 8 units in the last place either way.
    double nudged(double v) {
        const std::int64_t steps = static_cast<std::int64_t>(next() % 17) - 8;
        return std::bit_cast<double>(std::bit_cast<std::int64_t>(v) + steps);
    }
};
