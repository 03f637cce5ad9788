#pragma once
// The random arguments the lane functions are checked on, natively and in
// the page's WebAssembly build.

#include "verification/elementary/random_bits.h"

#include <bit>
#include <cmath>
#include <cstdint>

// Arguments of every kind: everyday magnitudes, neighbours of 1 and of
// powers of two, any positive normal, subnormals, any bits at all
// (negative numbers, zeros, infinities, NaNs), the angles of the short
// reduction and the neighbours of its steps.
inline double anyArgument(Bits& b) {
    switch (b.next() % 8) {
    case 6: return b.uniform(-32.0, 32.0);
    case 7: { // neighbours of the reduction's steps of pi/256
        const double k = static_cast<double>(b.next() % 2600) - 1300.0;
        return b.nudged(k * 0x1.921fb54442d18p-7);
    }
    case 0: return b.uniform(0.0, 100.0);
    case 1: return 1.0 + b.uniform(-0x1p-7, 0x1p-7);
    case 2: return std::ldexp(b.nudged(1.0), static_cast<int>(b.next() % 2046) - 1022);
    case 3: return std::ldexp(b.uniform(1.0, 2.0), static_cast<int>(b.next() % 2046) - 1022);
    case 4: return std::bit_cast<double>(b.next() % 0x0010000000000000ull);
    default: return std::bit_cast<double>(b.next());
    }
}
