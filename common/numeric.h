#pragma once
// What several parts share about numbers: the floating-point environment
// every evaluation and every formatting starts from, and the values the
// constants Pi and e stand for.
#include <cfenv>

namespace calc {

// Default environment: every exception masked, rounding to nearest, so an
// overflow gives an infinity and an invalid operation a NaN, never a trap.
inline void resetFloatingPoint() { std::fesetenv(FE_DFL_ENV); }

// What the literals Pi and e stand for; the functions that need pi (the
// tangent's poles, ArcCos) take the same value.
constexpr double systemPi = 3.14159265359;
constexpr double systemE = 2.7182818284591;

} // namespace calc
