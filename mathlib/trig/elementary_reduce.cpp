// Payne-Hanek reduction of a trigonometric argument: |x| = m 2^e times the
// bits of 2/pi that matter modulo 4, as a fixed-point product of 32-bit
// words (no 128-bit integers, so both builds run the same code). Bits of
// 2/pi above the window only add multiples of 4 (of 512 in units of pi/256);
// those below it are worth less than m 2^(e-j0-32W+1) 2/pi, 2^-(32W-55) of a
// quarter turn.
//
// turnOfHuge keeps a 160-bit window: the fraction of x 256/pi is exact but
// for 2^-98, and of it 27 bits go into fh exactly and the next 64 into fl,
// rounded to 53; r = f pi/256 is then within 2^-84 absolute (the roundings
// of fl and fl pi/256, 2^-86.3 each, and the window's 2^-104). That is
// 2^-77 of the result wherever the step's sine is not zero, and where it is
// the rounding test sends a remainder below 2^-20 to the accurate phase.
// quarterTurnOf, for the last phase, keeps 352 bits: the fraction of
// x 2/pi is exact but for 2^-297. turnAccurate keeps a 320-bit window, so the fraction is exact but
// for 2^-258 absolute, and takes 159 bits of it from its leading one exactly; times pi/256 in
// triple-double (2^-140 relative) that gives s within 2^-139 of its value as long as the fraction
// exceeds 2^-150, far beyond the closest approach of a double to a multiple of pi/256 that the
// window could miss.

#include "mathlib/trig/elementary_reduce.h"

#include "mathlib/coefficients/elementary_coefficients.h"
#include "mathlib/coefficients/trig_coefficients.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace calc::elementary::detail {

namespace {

// Words of 2/pi multiplied at once by the fast and the accurate reduction.
constexpr int kFastWords = 5;
constexpr int kAccurateWords = 10;
constexpr int kLongWords = 11; // the most the table allows at the largest binade

// 32 bits of 2/pi starting at fraction bit j (j >= 1, bit 1 worth 1/2).
std::uint32_t twoOverPiBits(int j) {
    const int index = (j - 1) >> 5, shift = (j - 1) & 31;
    std::uint32_t w = kTwoOverPi[index] << shift;
    if (shift != 0) w |= kTwoOverPi[index + 1] >> (32 - shift);
    return w;
}

// |x| = m 2^e and the fixed-point product m * (W words of 2/pi from bit
// j0), little-endian; fractionBits of it lie below the binary point of
// |x| 2/pi.
template <int W> struct Product {
    std::uint32_t words[W + 2];
    int fractionBits;
};

template <int W> Product<W> productOf(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t m = (bits & 0xfffffffffffffull) | (1ull << 52);
    const int e = biased - 1075;
    const int j0 = e >= 2 ? e - 1 : 1;
    Product<W> p;
    p.fractionBits = j0 + 32 * W - 1 - e;
    const std::uint64_t mlo = m & 0xffffffffu, mhi = m >> 32;
    std::uint32_t window[W];
    for (int i = 0; i < W; ++i)
        window[i] = twoOverPiBits(j0 + 32 * (W - 1 - i));
    std::uint64_t carry = 0;
    for (int i = 0; i < W; ++i) {
        const std::uint64_t t = window[i] * mlo + carry;
        p.words[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    p.words[W] = static_cast<std::uint32_t>(carry);
    carry = 0;
    for (int i = 0; i < W; ++i) {
        const std::uint64_t t = window[i] * mhi + p.words[i + 1] + carry;
        p.words[i + 1] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    p.words[W + 1] = static_cast<std::uint32_t>(carry);
    return p;
}

// Bits p .. p+63 of a little-endian array of n words, zeros outside it.
std::uint64_t bitsFrom(const std::uint32_t* words, int n, int p) {
    if (p < 0) return p <= -64 ? 0 : bitsFrom(words, n, 0) << -p;
    const int i = p >> 5, shift = p & 31;
    const auto word = [&](int k) -> std::uint64_t { return k < n ? words[k] : 0; };
    const std::uint64_t low = word(i) | word(i + 1) << 32;
    return shift == 0 ? low : (low >> shift) | word(i + 2) << (64 - shift);
}

// Keeps the low `bits` bits of the number; negates them (modulo 2^bits)
// when asked, so a fraction above one half becomes its distance to one.
void keepFraction(std::uint32_t* words, int n, int bits, bool negate) {
    for (int i = 0; i < n; ++i) {
        const int low = 32 * i;
        if (low >= bits)
            words[i] = 0;
        else if (bits - low < 32)
            words[i] &= (1u << (bits - low)) - 1u;
    }
    if (!negate) return;
    std::uint64_t carry = 1;
    for (int i = 0; i < n; ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(~words[i]) + carry;
        words[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    keepFraction(words, n, bits, false);
}

// The leading 159 bits of words / 2^bits, exactly, as three doubles of 53.
TD fixedToTD(const std::uint32_t* words, int n, int bits) {
    int top = n - 1;
    while (top > 0 && words[top] == 0)
        --top;
    if (words[top] == 0) return {0.0, 0.0, 0.0};
    const int lead = 32 * top + 31 - std::countl_zero(words[top]);
    constexpr std::uint64_t k53 = (1ull << 53) - 1;
    double part[3];
    for (int i = 0; i < 3; ++i) {
        const int from = lead - 52 - 53 * i;
        part[i] = static_cast<double>(bitsFrom(words, n, from) & k53) * pow2(from - bits);
    }
    return renormalize({part[0], part[1], part[2]});
}

} // namespace

// x 256/pi from the product: 9 bits of its integer part name the step, the
// 64 below its point, read as a signed number, are the fraction rounded to
// the nearest step: fh its 27 leading bits (so fh p1 and fh p2 are exact),
// fl the next 64 rounded to a double. Then as turnOf does.
Turn turnOfHuge(double x) {
    const Product<kFastWords> p = productOf<kFastWords>(x);
    constexpr int n = kFastWords + 2;
    const int low = p.fractionBits - 7;
    const auto top = static_cast<std::int64_t>(bitsFrom(p.words, n, low - 64));
    const std::uint64_t next = bitsFrom(p.words, n, low - 128);
    unsigned index = static_cast<unsigned>(bitsFrom(p.words, n, low)) + (top < 0 ? 1u : 0u);
    const double fh = static_cast<double>(top >> 37) * 0x1p-27;
    const double fl =
        static_cast<double>((static_cast<std::uint64_t>(top) << 27) | (next >> 37)) * 0x1p-91;
    const DD s = twoSum(fh * kPio256P1, fh * kPio256P2);
    const double tail = s.lo + (fh * kPio256P3 + fl * (kPio256P1 + kPio256P2));
    const double rh = (s.hi + kGridMagic) - kGridMagic;
    double rl = (s.hi - rh) + tail;
    double h = rh;
    if (x < 0) {
        index = 0u - index;
        h = -h;
        rl = -rl;
    }
    return {index & 511u, h, rl, 0x1p-84 + std::fabs(rl) * 0x1p-51};
}

// Below 2^-8, x is its own remainder; above, x 256/pi from the product:
// 9 bits of its integer part name the step, the rest is s / (pi/256).
AccurateTurn turnAccurate(double x) {
    if (std::fabs(x) < 0x1p-8) return {0, {x, 0.0, 0.0}};
    Product<kAccurateWords> p = productOf<kAccurateWords>(x);
    constexpr int n = kAccurateWords + 2;
    const int low = p.fractionBits - 7;
    const unsigned bits = static_cast<unsigned>(bitsFrom(p.words, n, low - 1)) & 1023u;
    const bool roundUp = (bits & 1u) != 0;
    unsigned index = ((bits >> 1) + (roundUp ? 1u : 0u)) & 511u;
    keepFraction(p.words, n, low, roundUp);
    const double* step = kPio256TD[0];
    TD s = renormalize(mul(fixedToTD(p.words, n, low), TD{step[0], step[1], step[2]}));
    if (roundUp != (x < 0)) s = {-s.hi, -s.mid, -s.lo};
    if (x < 0) index = (512u - index) & 511u;
    return {index, s};
}

// The integer part modulo 4 and the fraction of |x| 2/pi from the product,
// the fraction's bits below its leading 32 * count.
unsigned quarterTurnOf(double x, std::uint32_t* fraction, int count) {
    const Product<kLongWords> p = productOf<kLongWords>(x);
    constexpr int n = kLongWords + 2;
    const int f = p.fractionBits;
    for (int i = 0; i < count; ++i)
        fraction[i] = static_cast<std::uint32_t>(bitsFrom(p.words, n, f - 32 * (count - i)));
    return static_cast<unsigned>(bitsFrom(p.words, n, f)) & 3u;
}

} // namespace calc::elementary::detail
