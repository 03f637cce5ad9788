// The last phase of log, log10 and pow (fixed point on 32-bit limbs) on
// its own, and reached through the accurate phases' roundings when their
// test fails, against correctly rounded values computed with MPFR (and sin,
// cos and tan's on their own, on the published lists). No known argument
// makes the triple-double test fail (it needs 84 identical bits past the
// rounding bit, the hardest published have 63), so the tests make it fail
// with a wider bound of their own.

#include "mathlib/coefficients/log_coefficients.h"
#include "mathlib/exp_pow/elementary_pow.h"
#include "mathlib/log/elementary_log_mp.h"
#include "mathlib/log/elementary_log_td.h"
#include "mathlib/trig/elementary_trig.h"
#include "tests/elementary/hard_cases.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace calc::elementary::detail;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Unary {
    double x, expected;
};

struct Binary {
    double x, y, expected;
};

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string hex(double x, double got, double expected) {
    char text[120];
    std::snprintf(text, sizeof text, "%a: got %a, expected %a", x, got, expected);
    return text;
}

// Subnormal and largest arguments, powers of two (t = 0), 1 and its
// neighbours, both sides of the split at sqrt2, and a published hard case.
constexpr Unary kLogCases[] = {
    {0x0.0000000000001p-1022, -0x1.74385446d71c3p+9},
    {0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9},
    {0x1p-1, -0x1.62e42fefa39efp-1},
    {0x1p+1000, 0x1.5a92d6d005c94p+9},
    {0x1.0000000000001p+0, 0x1.fffffffffffffp-53},
    {0x1.fffffffffffffp-1, -0x1p-53},
    {0x1p+0, 0x0p+0},
    {0x1.6a09e667f3bccp+0, 0x1.62e42fefa39eep-2},
    {0x1.6a09e667f3bcdp+0, 0x1.62e42fefa39fp-2},
    {0x1.4p+3, 0x1.26bb1bbb55516p+1},
    {0x1.15956b273c365p+8, 0x1.681263a2c6bbfp+2},
};

// Exact powers of ten (integral results), their inexact neighbours, the
// ends of the range.
constexpr Unary kLog10Cases[] = {
    {0x1.0f0cf064dd592p+73, 0x1.6p+4},    // 1e22
    {0x1.56e1fc2f8f359p-997, -0x1.2cp+8}, // the double nearest 1e-300
    {0x1.999999999999ap-4, -0x1p+0},      // the double nearest 0.1
    {0x1.4p+3, 0x1p+0},
    {0x1p+0, 0x0p+0},
    {0x1p+1, 0x1.34413509f79ffp-2},
    {0x0.0000000000001p-1022, -0x1.434e6420f4374p+8},
    {0x1.fffffffffffffp+1023, 0x1.34413509f79ffp+8},
    {0x1.0000000000001p+0, 0x1.bcb7b1526e50dp-54},
};

// Subnormal results (one just above halfway, one rounding up to the least
// subnormal), near overflow, |y| up to 2^62 with x next to 1, a fractional
// y.
constexpr Binary kPowCases[] = {
    {0x1.0000000000004p-57, 0x1.2p+4, 0x0.1000000000005p-1022},
    {0x1p+1, -0x1.0cap+10, 0x0.0000000000001p-1022},
    {0x1p+1, 0x1.ffffffac1d29ep+9, 0x1.ffff176b512b4p+1023},
    {0x1.fffffffffffffp-1, -0x1p+62, 0x1.9476504ba85f9p+738},
    {0x1.4p+3, -0x1.2cp+8, 0x1.56e1fc2f8f359p-997},
    {0x1.0000000000001p+0, 0x1p+60, 0x1.41c7a8814be19p+369},
    {0x1.8p-1, -0x1.f3p+10, 0x1.5549e3f287ed8p+828},
    {0x1.cp+2, 0x1.5555555555555p-2, 0x1.e9b5dba58189dp+0},
};

// e^z at 0 and next to it, at +-1, at the least subnormal, the least
// normal, and both sides of overflow.
constexpr Unary kExpCases[] = {
    {0x0p+0, 0x1p+0},
    {0x1p-60, 0x1p+0},
    {-0x1p-60, 0x1p+0},
    {0x1p+0, 0x1.5bf0a8b145769p+1},
    {-0x1p+0, 0x1.78b56362cef38p-2},
    {-0x1.74385446d71c3p+9, 0x0.0000000000001p-1022},
    {-0x1.6232bdd7abcd2p+9, 0x1.000000000007cp-1022},
    {0x1.62e42fefa39efp+9, 0x1.fffffffffff2ap+1023},
    {0x1.62e42fefa39fp+9, kInf},
};

// A double z as a fixed-point value at `bits`, truncated below 2^-bits.
Fixed fixedOf(double z, int bits) {
    const std::uint64_t iz = std::bit_cast<std::uint64_t>(z);
    const int field = static_cast<int>(iz >> 52 & 0x7ff);
    const std::uint64_t m = (iz & 0xfffffffffffffull) | std::uint64_t(field != 0) << 52;
    const int shift = (field ? field : 1) - 1075 + bits;
    if (shift >= 0) return {shiftedLeft(limbsOf(m), shift), 0.0, z < 0};
    return {shiftedRight(limbsOf(m), -shift), 1.0, z < 0};
}

// e^z by the last phase's exponential, the precision doubled until its
// rounding is decided, as the last phase does for pow.
double expByLimbs(double z) {
    for (int bits = 256;; bits *= 2) {
        const ScaledFixed e = expFixed(fixedOf(z, bits), ln2At(bits), bits);
        double out;
        if (roundFixed(e.v, e.scale - bits, out)) return out;
    }
}

TEST(ElementaryLastPhase, LogAloneAsMpfr) {
    for (const Unary& c : kLogCases)
        EXPECT_TRUE(sameBits(logByLimbs(c.x), c.expected)) << hex(c.x, logByLimbs(c.x), c.expected);
}

TEST(ElementaryLastPhase, Log10AloneAsMpfr) {
    for (const Unary& c : kLog10Cases)
        EXPECT_TRUE(sameBits(log10ByLimbs(c.x), c.expected))
            << hex(c.x, log10ByLimbs(c.x), c.expected);
}

TEST(ElementaryLastPhase, PowAloneAsMpfr) {
    for (const Binary& c : kPowCases)
        EXPECT_TRUE(sameBits(powByLimbs(c.x, c.y), c.expected))
            << hex(c.x, powByLimbs(c.x, c.y), c.expected) << " y " << c.y;
}

TEST(ElementaryLastPhase, ExpAloneAsMpfr) {
    for (const Unary& c : kExpCases)
        EXPECT_TRUE(sameBits(expByLimbs(c.x), c.expected)) << hex(c.x, expByLimbs(c.x), c.expected);
}

// The steps at precisions from 64 to 248 bits, below and about the one the
// hardest arguments need: an interval that rounds to one double must
// round to the right one at every precision (an error bound too small for
// its truncations would decide some wrongly), and the hardest must be left
// undecided at the lowest.
// Every nth of a list.
std::vector<HardCase> everyNth(const std::vector<HardCase>& all, std::size_t n) {
    std::vector<HardCase> some;
    for (std::size_t i = 0; i < all.size(); i += n)
        some.push_back(all[i]);
    return some;
}

struct Rounding {
    int decided = 0, undecided = 0;
};

void expectRightWhenDecided(const Fixed& v, int exponent, double expected, Rounding& count,
                            const std::string& what) {
    double out;
    if (!roundFixed(v, exponent, out)) return void(++count.undecided);
    ++count.decided;
    EXPECT_TRUE(sameBits(out, expected)) << what << hex(0, out, expected);
}

void lowerPrecisions(double x, double y, double expected, int fn, Rounding& count) {
    for (int bits = 64; bits < 256; bits += 8) {
        const Fixed ln2 = ln2At(bits);
        char what[80];
        std::snprintf(what, sizeof what, "(%a, %a) at %d bits, ", x, y, bits);
        if (fn == 0) expectRightWhenDecided(logFixed(x, ln2, bits), -bits, expected, count, what);
        if (fn == 1) expectRightWhenDecided(log10Fixed(x, ln2, bits), -bits, expected, count, what);
        if (fn != 2) continue;
        const Fixed z = exponentFixed(y, logFixed(x, ln2, bits));
        if (z.err > std::ldexp(1.0, bits - 7)) continue; // beyond expFixed's reach
        const ScaledFixed e = expFixed(z, ln2, bits);
        expectRightWhenDecided(e.v, e.scale - bits, expected, count, what);
    }
}

TEST(ElementaryLastPhase, NeverDecidedWrongAtLowerPrecisions) {
    Rounding count;
    for (const Unary& c : kLogCases)
        lowerPrecisions(c.x, 0, c.expected, 0, count);
    for (const Unary& c : kLog10Cases)
        lowerPrecisions(c.x, 0, c.expected, 1, count);
    for (const Binary& c : kPowCases)
        lowerPrecisions(c.x, c.y, c.expected, 2, count);
    // Every 512th published case of log and log10 (positive finite x).
    for (const int fn : {0, 1})
        for (const HardCase& c : everyNth(readHardCases(fn ? "log10" : "log"), 512))
            if (c.x > 0 && std::isfinite(c.x)) lowerPrecisions(c.x, 0, c.expected, fn, count);
    EXPECT_GT(count.decided, 0);
    EXPECT_GT(count.undecided, 0);
}

// The accurate phases' values moved by 2^-60 of themselves away from the
// correctly rounded result, across the midpoint for every hard-to-round
// argument, and rounded with a bound that covers the move: the rounding
// test fails, and only the last phase (for pow, an exact power's integers)
// gives the expected double; the triple-double's own rounding would not.
constexpr double kMove = 0x1p-60, kMovedBound = 0x1p-59;

TD movedAway(const TD& v, double expected) {
    const double side = (v.hi - expected) + v.mid;
    return addAny(v, TD{std::copysign(std::fabs(v.hi) * kMove, side), 0.0, 0.0});
}

double logMoved(double x, double expected) {
    return decideLog(movedAway(logTD(x), expected), kMovedBound, x);
}

double log10Moved(double x, double expected) {
    const TD v = renormalize(mul(logTD(x), tdAt(kInvLn10Triple[0])));
    return decideLog10(movedAway(v, expected), kMovedBound, x);
}

double powMoved(double x, double y, double expected) {
    const ScaledTD e = expTD(mulDouble(logTD(x), y));
    const ScaledTD moved{e.scale, movedAway(e.v, scaleBy(expected, -e.scale))};
    return decidePow(moved, kMovedBound, x, y);
}

TEST(ElementaryLastPhase, ReachedWhereTheTripleDoubleTestFails) {
    for (const Unary& c : kLogCases)
        EXPECT_TRUE(sameBits(logMoved(c.x, c.expected), c.expected))
            << hex(c.x, logMoved(c.x, c.expected), c.expected);
    for (const Unary& c : kLog10Cases)
        EXPECT_TRUE(sameBits(log10Moved(c.x, c.expected), c.expected))
            << hex(c.x, log10Moved(c.x, c.expected), c.expected);
    for (const Binary& c : kPowCases)
        EXPECT_TRUE(sameBits(powMoved(c.x, c.y, c.expected), c.expected))
            << hex(c.x, powMoved(c.x, c.y, c.expected), c.expected) << " y " << c.y;
}

// Where the test fails on an exact power, the integers decide it (the last
// phase would never end on a halfway one): 208067^3 and 3^25 2^-1075.
TEST(ElementaryLastPhase, ExactPowersDecidedBeforeIt) {
    constexpr Binary kExact[] = {
        {0x1.96618p+17, 0x1.8p+1, 0x1.0002feaf4642ep+53},
        {0x1.8p-42, 0x1.9p+4, 0x0.00062a32b1552p-1022},
        {0x1.ffffffcp+26, 0x1p+1, 0x1.ffffff8p+53},
    };
    for (const Binary& c : kExact)
        EXPECT_TRUE(sameBits(powMoved(c.x, c.y, c.expected), c.expected))
            << hex(c.x, powMoved(c.x, c.y, c.expected), c.expected) << " y " << c.y;
}

// Every 32nd published hard case of log, log10 and pow (tests/elementary/*/hard-cases)
// through the last phase alone, and through the accurate phases' roundings
// with their value moved across the midpoint; pow's exact powers through
// the latter only (the last phase alone would not end on a halfway one).
constexpr std::size_t kStride = 32;

TEST(ElementaryLastPhase, PublishedHardCasesAsMpfr) {
    int checked = 0;
    const std::vector<HardCase> logs = readHardCases("log"), log10s = readHardCases("log10");
    ASSERT_FALSE(logs.empty());
    ASSERT_FALSE(log10s.empty());
    for (std::size_t i = 0; i < logs.size(); i += kStride) {
        const HardCase& c = logs[i];
        if (!(c.x > 0 && std::isfinite(c.x))) continue;
        EXPECT_TRUE(sameBits(logByLimbs(c.x), c.expected)) << hex(c.x, logByLimbs(c.x), c.expected);
        EXPECT_TRUE(sameBits(logMoved(c.x, c.expected), c.expected))
            << hex(c.x, logMoved(c.x, c.expected), c.expected);
        ++checked;
    }
    for (std::size_t i = 0; i < log10s.size(); i += kStride) {
        const HardCase& c = log10s[i];
        if (!(c.x > 0 && std::isfinite(c.x))) continue;
        EXPECT_TRUE(sameBits(log10ByLimbs(c.x), c.expected))
            << hex(c.x, log10ByLimbs(c.x), c.expected);
        EXPECT_TRUE(sameBits(log10Moved(c.x, c.expected), c.expected))
            << hex(c.x, log10Moved(c.x, c.expected), c.expected);
        ++checked;
    }
    const std::vector<HardCase> pows = readHardCases("pow");
    ASSERT_FALSE(pows.empty());
    for (std::size_t i = 0; i < pows.size(); i += kStride) {
        const HardCase& c = pows[i];
        // The powers computed rather than defined, finite and nonzero: |y log x| < 746.
        const double ax = std::fabs(c.x), expected = std::fabs(c.expected);
        if (!ordinaryOperands(ax, c.y) || !std::isfinite(expected) || expected == 0) continue;
        double exact;
        if (!exactPower(ax, c.y, exact)) {
            EXPECT_TRUE(sameBits(powByLimbs(ax, c.y), expected))
                << hex(ax, powByLimbs(ax, c.y), expected) << " y " << c.y;
        }
        EXPECT_TRUE(sameBits(powMoved(ax, c.y, expected), expected))
            << hex(ax, powMoved(ax, c.y, expected), expected) << " y " << c.y;
        ++checked;
    }
    EXPECT_GT(checked, 3500);
}

// sin, cos and tan's last phase alone on every 16th published hard case,
// and on every one below 2^-200 in magnitude (zeros and subnormals among
// them), whose bits a fixed 288-bit window would lose.
TEST(ElementaryLastPhase, TrigPublishedHardCasesAsMpfr) {
    using Phase = double (*)(double);
    const struct {
        const char* name;
        Phase last;
    } kTrig[] = {{"sin", sinLast}, {"cos", cosLast}, {"tan", tanLast}};
    int checked = 0, tiny = 0;
    for (const auto& fn : kTrig) {
        const std::vector<HardCase> cases = readHardCases(fn.name);
        ASSERT_FALSE(cases.empty()) << fn.name;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const HardCase& c = cases[i];
            const bool small = std::fabs(c.x) < 0x1p-200;
            if (!std::isfinite(c.x) || (i % 16 != 0 && !small)) continue;
            EXPECT_TRUE(sameBits(fn.last(c.x), c.expected))
                << fn.name << " " << hex(c.x, fn.last(c.x), c.expected);
            ++checked;
            tiny += small;
        }
    }
    EXPECT_GT(checked, 3500);
    EXPECT_GE(tiny, 20);
}

} // namespace
