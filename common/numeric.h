#pragma once
#include <cfenv>

namespace calc {

// Default environment: every exception masked, rounding to nearest, so an
// overflow gives an infinity and an invalid operation a NaN, never a trap.
inline void resetFloatingPoint() { std::fesetenv(FE_DFL_ENV); }

} // namespace calc
