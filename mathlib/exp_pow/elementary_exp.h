#pragma once
// The exponential inside pow: the fast kernel of a double-double argument
// and its rounding, inline for pow's fast path, and the accurate kernel of
// a triple-double argument with its rounding.

#include "mathlib/arithmetic/elementary_dd.h"
#include "mathlib/arithmetic/elementary_td.h"
#include "mathlib/coefficients/elementary_coefficients.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace calc::elementary::detail {

// 2^scale * (hi + lo), relative error at most relErr.
struct ScaledEstimate {
    int scale;
    double hi, lo, relErr;
};

inline constexpr double kExpRoundMagic = 0x1.8p52;

// z = k ln2/256 + r: k * l1 and k * l2 are exact, and z.hi - k * l1 is exact
// since the two are close.
struct ExpParts {
    int k;
    double r1, r2; // r = r1 - r2 - k*l3 + z.lo
    double kd;
};

inline ExpParts expPartsOf(DD z) {
    const double kd = (z.hi * kInvLn2x256 + kExpRoundMagic) - kExpRoundMagic;
    return {static_cast<int>(kd), z.hi - kd * kExpL1, kd * kExpL2, kd};
}

// e^z = 2^(k/256) (hi + lo) before rounding, |lo| below 2^-16 |hi|.
struct ExpFast {
    int k;
    double hi, lo;
};

// th (1 + r1) as hi + lo, within 2^-106 |hi|, by the fused multiply-add
// (only inlined into code compiled for it): it gives the rounding's error
// to 2^-53 of it (th - hi is exact by Sterbenz's lemma, |r1| < 2^-9).
[[gnu::always_inline]] inline DD timesOnePlusFused(double th, double r1) {
    const double h = __builtin_fma(th, r1, th);
    return {h, __builtin_fma(th, r1, th - h)};
}

// ln2/256 - kExpL1 in one double, within 2^-97 of it.
inline constexpr double kExpL23 = kExpL2 + kExpL3;

// k = round(256 z.hi / ln2) as expPartsOf's (the product rounded once or
// twice), as a double and as the bits of k + kExpRoundMagic: the low 32 bits
// hold k, the whole differs from kExpRoundMagicBits by k alone when |k| <
// 2^51, by more than 2^51 otherwise, so one integer compare bounds k.
struct ExpIndex {
    double kd;
    std::uint64_t bits;
};

inline constexpr std::uint64_t kExpRoundMagicBits = 0x4338000000000000ull;

template <bool kFused> [[gnu::always_inline]] inline ExpIndex expIndexOf(double zHi) {
    const double shifted = mulAdd<kFused>(zHi, kInvLn2x256, kExpRoundMagic);
    return {shifted - kExpRoundMagic, std::bit_cast<std::uint64_t>(shifted)};
}

// 2^(j/256) for the plain variant of expFastOf: hi, its leading 26 bits
// (those of th), and lo = (th - hi) + tl rounded, below 2^-25, within 2^-79
// of 2^(j/256) - hi; th itself for the product with r^2 Q. From kExp2Table.
// Padded to 32 bytes, so that a row's offset is j shifted: one instruction
// fewer on pow's path than for 24 (measured, 1% of plain pow's time).
struct Exp2Cut {
    double hi, lo, th, padding;
};

inline constexpr std::array<Exp2Cut, 256> kExp2CutTable = [] {
    std::array<Exp2Cut, 256> t{};
    for (int j = 0; j < 256; ++j) {
        const double th = kExp2Table[j][0];
        const double hi = std::bit_cast<double>(std::bit_cast<std::uint64_t>(th) & kLeading26);
        t[j] = {hi, (th - hi) + kExp2Table[j][1], th, 0.0};
    }
    return t;
}();

// e^z 2^-(k >> 8) as hi + lo for the plain variant of expFastOf, without an
// exact product of two full doubles: r1 = r1h + r1l, r1h rounded to the
// grid 2^-27 (18 bits), so t.hi r1h is exact (44 bits on the grid 2^-52)
// and so is h = t.hi + t.hi r1h itself (below 2, on the same grid); r1l
// (at most 2^-28) joins d. The low terms t.hi (d + r1l) and t.lo (1 + rr)
// are rounded, and th rr^2 is formed beside Q, so that one product and one
// sum follow Q. Error bound in elementary_exp.cpp.
[[gnu::always_inline]] inline DD plainTimesExp(const Exp2Cut& t, double r1, double d, double rr,
                                               double rr2, double q) {
    constexpr double kGrid = 0x1.8p25; // adding it rounds |r1| < 2^-9 to a multiple of 2^-27
    const double r1h = (r1 + kGrid) - kGrid, r1l = r1 - r1h;
    const double h = t.hi + t.hi * r1h;
    const double low = t.hi * (d + r1l) + (t.lo * rr + t.lo);
    return {h, (t.th * rr2) * q + low};
}

// e^z for |z.hi| <= 745.2, |z.lo| <= 2^-51 |z.hi|, and z.hi's index i. r1 =
// z.hi - k l1 exact (k l1 is exact, the difference by Sterbenz's lemma) and
// d = z.lo - k l23 rounded, |d| < 2^-25; |r| < 0x1.63p-10, and e^z =
// 2^(k/256) (1 + r + r^2 Q(r)), Q by a degree-3 minimax polynomial of rr, r
// rounded; 2^(j/256) = th + tl. Then th (1 + r1) is exact to 2^-106 (fused;
// plain, plainTimesExp), and th (d + r^2 Q) + tl (1 + r) is rounded. Error
// bound derived in elementary_exp.cpp.
template <bool kFused> [[gnu::always_inline]] inline ExpFast expFastOf(DD z, ExpIndex i) {
    const int k = static_cast<std::int32_t>(static_cast<std::uint32_t>(i.bits));
    const double r1 = mulAdd<kFused>(-i.kd, kExpL1, z.hi);
    const double d = mulAdd<kFused>(-i.kd, kExpL23, z.lo);
    const double rr = r1 + d, rr2 = rr * rr;
    const double* c = kExpPoly;
    const double q =
        mulAdd<kFused>(rr2, mulAdd<kFused>(rr, c[3], c[2]), mulAdd<kFused>(rr, c[1], c[0]));
    if constexpr (kFused) {
        const double th = kExp2Table[k & 255][0], tl = kExp2Table[k & 255][1];
        const DD h = timesOnePlusFused(th, r1);
        const double lo =
            mulAdd<kFused>(th, mulAdd<kFused>(rr2, q, d), mulAdd<kFused>(tl, rr, tl) + h.lo);
        return {k, h.hi, lo};
    } else {
        const DD v = plainTimesExp(kExp2CutTable[k & 255], r1, d, rr, rr2, q);
        return {k, v.hi, v.lo};
    }
}

template <bool kFused> [[gnu::always_inline]] inline ExpFast expFastOf(DD z) {
    return expFastOf<kFused>(z, expIndexOf<kFused>(z.hi));
}

// 2^scale * v.
struct ScaledTD {
    int scale;
    TD v;
};

// e^z for |z.hi| below 746, v normalized and within kExpTDError |v| of
// e^z 2^-scale (derivation in elementary_exp.cpp).
ScaledTD expTD(TD z);
inline constexpr double kExpTDError = 0x1p-137;

// The double nearest to 2^s.scale s.v (normal, subnormal or overflowing),
// and whether every value within relErr of it rounds to that double.
bool roundScaledTD(const ScaledTD& s, double relErr, double& out);

// 2^scale * v for any scale and a v that makes the product representable
// (or overflow to infinity): in two exact steps where one would not do.
inline double scaleBy(double v, int scale) {
    if (scale > 1023) return v * pow2(1023) * pow2(scale - 1023);
    if (scale < -1022) return v * pow2(scale + 600) * pow2(-600);
    return v * pow2(scale);
}

// Rounding in the range of subnormal results: the grid is 2^-1074.
bool roundSubnormal(const ScaledEstimate& s, double err, double& out);

// The double nearest to the estimate's value, normal, subnormal or
// overflowing, when every value within its error rounds the same way; lo
// may be unnormalised (below 2^-16 |hi|; relErr must cover the rounding
// of lo -+ err, 2^-69 |hi|).
inline bool roundScaled(const ScaledEstimate& s, double& out) {
    const double err = std::fabs(s.hi) * s.relErr;
    // At or below 2^-1022 after scaling, the spacing of doubles is fixed.
    if (s.scale < -1020) {
        const DD v = fastTwoSum(s.hi, s.lo);
        if (v.hi <= pow2(-1022 - s.scale))
            return roundSubnormal({s.scale, v.hi, v.lo, s.relErr}, err, out);
    }
    const double down = s.hi + (s.lo - err);
    const double up = s.hi + (s.lo + err);
    out = scaleBy(down, s.scale);
    return down == up;
}

} // namespace calc::elementary::detail
