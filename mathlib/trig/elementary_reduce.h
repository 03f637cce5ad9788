#pragma once
// Reduction of a trigonometric argument by steps of pi/256: Cody-Waite
// below 2^20 and Payne-Hanek beyond for the fast sine, cosine and tangent,
// Payne-Hanek to triple-double for their accurate phase.

#include "mathlib/arithmetic/elementary_dd.h"
#include "mathlib/arithmetic/elementary_td.h"
#include "mathlib/coefficients/elementary_coefficients.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace calc::elementary::detail {

// x = index pi/256 + s modulo 2 pi, |s| <= pi/512, s within 2^-139 of its
// value relative, for every finite x: the accurate phase's reduction.
struct AccurateTurn {
    unsigned index;
    TD s;
};
AccurateTurn turnAccurate(double x);

// |x| 2/pi = 4n + quadrant + f, 0 <= f < 1, for every finite |x| >= 2^-2:
// returns the quadrant and puts the leading 32 * count bits of f (count <=
// 9) into fraction, least significant word first; they are exact but for
// 2^-297 of a quarter turn.
unsigned quarterTurnOf(double x, std::uint32_t* fraction, int count);

inline constexpr double kRoundMagic = 0x1.8p52; // adding it rounds to an integer
inline constexpr double kGridMagic = 0x1.8p19;  // adding it rounds to a multiple of 2^-33

// From here on, k * p1 and k * p2 of turnOf stop being exact.
inline constexpr double kTurnLimit = 0x1p20;

// x = k pi/256 + rh + rl, with rh on the grid 2^-33 so that rh^2 and
// head * rh are exact (|rh| <= pi/512 has 26 bits), |rl| < 2^-32.5, and
// index = k mod 512 naming the row of kSinTurnTable; err bounds the
// distance of rh + rl from the true remainder, and two more roundings of
// 2^-53 |rl| each: where the step's sine is zero rl is the result's low
// part, rounded once more in the kernel's sum and once in the rounding
// test's lo -+ err.
struct Turn {
    unsigned index;
    double rh, rl, err;
};

// Three parts of pi/256 take x down to the nearest step. With |x| below
// 2^20, k * p1 and k * p2 are exact, and x - k * p1 is exact by Sterbenz's
// lemma.
inline Turn turnOf(double x) {
    const double shifted = x * kInvPio256 + kRoundMagic;
    const double k = shifted - kRoundMagic;
    const auto index = static_cast<unsigned>(std::bit_cast<std::uint64_t>(shifted)) & 511u;
    const DD s = twoSum(x - k * kPio256P1, -(k * kPio256P2));
    const double tail = s.lo - k * kPio256P3;
    const double rh = (s.hi + kGridMagic) - kGridMagic;
    const double rl = (s.hi - rh) + tail;
    const double err =
        std::fabs(k) * 0x1p-112 + std::fabs(rl) * 0x1p-51 + std::fabs(tail) * 0x1p-52;
    return {index, rh, rl, err};
}

// Below this, turnOfShort applies.
inline constexpr double kShortTurnLimit = 0x1p5;

// turnOf for |x| < kShortTurnLimit, with a shorter chain: k * s1 is exact,
// and k * s2, below 2^-35, goes straight into rl. Fused, k is the integer
// nearest x/step itself rather than its rounding, as good a choice.
template <bool kFused = false> [[gnu::always_inline]] inline Turn turnOfShort(double x) {
    const double shifted = mulAdd<kFused>(x, kInvPio256, kRoundMagic);
    const double k = shifted - kRoundMagic;
    const auto index = static_cast<unsigned>(std::bit_cast<std::uint64_t>(shifted)) & 511u;
    const double a = mulAdd<kFused>(-k, kPio256S1, x);
    const double rh = (a + kGridMagic) - kGridMagic;
    const double rl = mulAdd<kFused>(-k, kPio256S2, a - rh);
    return {index, rh, rl, mulAdd<kFused>(std::fabs(k), 0x1p-99, std::fabs(rl) * 0x1p-51)};
}

// turnOf for |x| >= kTurnLimit, by Payne-Hanek.
Turn turnOfHuge(double x);

} // namespace calc::elementary::detail
