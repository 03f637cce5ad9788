// pow(x, y), correctly rounded for every pair of doubles.
//
// Method: the common operands (x positive and normal, 2^-65 <= |y| <
// 2^64) go straight to the computation; of the others, the cases C defines
// are answered first (zeros, infinities, NaNs, x = +-1, negative x with
// non-integral y, |y| >= 2^64); otherwise |x|^y = e^z with z = y log |x|,
// and the sign of a negative x raised to an odd integer (a negative x whose
// magnitude is ordinary goes straight there; y's parity is read from its
// bits). x^0.5 needs no
// case of its own: it is the square root, correctly rounded either way.
// Fast phase: log x = hi + lo from log's fast kernel (elementary_log.h),
// within E = 2^-51.67 |r|^3 + |e| 2^-94.95 + 2^-93.8 + 2^-103.4 |log x|
// (elementary_log.cpp), whose constant terms vanish for c = 1, e = 0; z =
// y (hi + lo) by an exact product and one or two roundings, 2^-103.9 |z|.
// The terms other than r^3 are multiples of |z|: for e != 0, |log x| >=
// 0.3466 |e| (|y| and |y e| at most 2.89 |z|), for e = 0, c != 1, |log x|
// >= 2^-9 (|y| <= 2^9 |z|). So z is within 2^-51.67 |y r^3| + 2^-84.79 |z|
// of y log x, the second term below 2^-75.2 for the |z| <= 745.2 that
// reaches the exponential (plain: the logarithm's 2^-84.5 |r| more, at most
// 2^-83.5 |z| with the bounds on |y| above and |y r| <= 1.002 |z| for c =
// 1: 2^-83 |z|, below 2^-73.5; its product below); e^z by the fast
// exponential (elementary_exp.cpp, 2^-68.5 relative); Ziv's test on the
// sum, the rounding of lo -+ err (2^-69, |lo| <= 2^-16 |hi|) and hi for the
// value (2^-15 more): 2^-51 |y r^3| + 2^-66.4 of the result (kLogR3,
// kExpBound; 2^-68.5 + 2^-69 + 2^-73.5 is 2^-67.7), with the kernel's own
// r^3, which keeps bases near 1 with large |y| in the fast phase. The
// plain product (yTimesLog) takes the kernel's sum unnormalized, |lo| <=
// 0.3343 |r|^3 + u (|s1.hi| + |s2.hi|) + 2^-33.68 |r| + |e| 2^-44 + 2^-43
// (the last two gone for c = 1, e = 0; u = 2^-53): y = yh + yl and hi = lh
// + lrest cut to 26 bits (|yl| < 2^-25 |y|, |lrest| < 2^-25 |hi|), yh lh
// and yl lh exact, y lrest and y lo rounded, then their sum and its sum
// with yl lh, then with y lo: 2^-78 + 2^-77 + 2^-77 of |y hi| and 2u |y
// lo|; z by Fast2Sum, exact. With |y hi| <= (1 + 2^-15.9) |z| and the
// bounds on |y| above, 2u |y lo| <= 2^-53.58 |y r^3| + 2^-82.6 |z|: z is
// within 2^-51.33 |y r^3| + 2^-75.67 |z| of y log x, within kLogR3 and,
// for |z| <= 745.2, 2^-66.13 more: 2.44 2^-67 with the other terms, which
// kExpBoundPlain = 2.75 2^-67 covers. The
// exponential's index k = round(256 z / ln2) decides the path by one
// integer compare of its bits: for |k| <= 261490 (|z| <= 708.02) the result
// is 2^(k >> 8) (e.hi + e.lo), e.hi below 2^(255/256) e^0x1.63p-10 < 1.998
// and at least 1.46 where k >> 8 = -1022 (there j >= 142), so the product
// is normal, 2^(k >> 8) is added to the exponent, and the test's bound in
// units of e.hi is the relative one times 2, one multiply-add. The plain
// variant takes this path up to k = 2^18 - 1 (k >> 8 = 1023, the rounded
// e.hi below 2, z.hi below 709.7814 and e^z below the largest double), so
// that results near overflow need no other branch. Beyond, roundScaled
// rounds on the subnormal grid or to infinity. On 5.3 million estimates (everyday, bases within
// 2^-8 of 1 with |y| up to 2^40, any base with |z| <= 708, |z| in [700, 708] for bases in [2^-5,
// 2^6)), both instruction sets, the error measured against MPFR stays below 0.30 of the test's
// bound (0.37 of the relative one), the largest near 1, where the logarithm's r^3 term leads.
// Integral y with |y| <= 5 and 2^-150 <= |x| <= 2^150 (the integer test
// first, so that for other y the branch always goes one way): x^m for every
// m <= 5 in double-double, hi_m = RN(hi_(m-1) x) with its exact rest and
// lo_m = lo_(m-1) x + rest rounded (twice without the fused multiply-add),
// |lo_m| <= (m - 1) 2^-53 |x^m|: the roundings, 2^-53 (lambda_(m-1) +
// lambda_m) at step m, add up to 16 2^-106 = 2^-102 at m = 5; the one of |y|
// chosen by index, no branch on it. For y < 0 its reciprocal: q = RN(1/hi),
// e = 1 - q hi exact (fused; plain, twoProd's two parts subtract exactly to
// it, as in tan), 1/p = q (1 + e - lo/hi) within 2^-101.6 (the squares and
// the product of e and lo/hi), lo q and the two roundings of q (e - lo q)
// 2^-102.3 together: 2^-100.2 with p's own error. Ziv's test adds the
// rounding of lo -+ err, 2^-103.4: kSmallPowerError = 2^-97 keeps a margin
// of 8. The powers that lie on a midpoint (odd cubes near 2^53) fail the
// test and go on to the general path, whose exact powers settle them. On 2
// million (x and y) against MPFR, both instruction sets: 2^-101.9 at most.
// Accurate phase: log x in triple-double (2^-137 relative,
// elementary_log_td.cpp), z = y log x by exact products (2^-150 more), e^z
// in triple-double (2^-137, elementary_exp.cpp): e^z within
// |z| 2^-137 + 2^-137, at most 2^-127.4 for the |z| < 746 that reaches it,
// rounded once, subnormal results on their own grid; the test fails only
// where x^y lies within 2^-127.4 of a midpoint (74 identical bits past the
// rounding bit; the hardest published pairs have 63). Then the exact powers
// (elementary_pow_exact.cpp), the only results that can lie halfway between
// two doubles, are settled with integers, and any other result by the last
// phase (elementary_log_mp.cpp): y log x and its exponential in fixed point
// on 32-bit limbs, the precision doubled until the rounding is decided,
// which ends since the result is not a midpoint.

#include "mathlib/exp_pow/elementary_pow.h"

#include "mathlib/elementary.h"
#include "mathlib/lanes.h"

#include "mathlib/arithmetic/cpu_features.h"

#include "mathlib/exp_pow/elementary_exp.h"
#include "mathlib/log/elementary_log.h"
#include "mathlib/log/elementary_log_mp.h"
#include "mathlib/log/elementary_log_td.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace calc::elementary::detail {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kOverflowLimit = 709.79;  // e^z beyond it rounds to infinity
constexpr double kUnderflowLimit = -745.2; // e^z below it rounds to zero

enum class Parity { NotInteger, Even, Odd };

// From the bits: |y| = m 2^(e - 52) with m of 53 bits; below 2^53 the
// fraction is m's low 52 - e bits, and the parity the bit above them. Every
// double from 2^53 up is even; NaN is no integer.
Parity parityOf(double y) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(y) & 0x7fffffffffffffffull;
    const int e = static_cast<int>(bits >> 52) - 1023;
    if (e < 0) return bits == 0 ? Parity::Even : Parity::NotInteger;
    if (e > 52) return bits > 0x7ff0000000000000ull ? Parity::NotInteger : Parity::Even;
    const std::uint64_t m = (bits & 0xfffffffffffffull) | (1ull << 52);
    const int fractionBits = 52 - e;
    if ((m & ((1ull << fractionBits) - 1)) != 0) return Parity::NotInteger;
    return ((m >> fractionBits) & 1u) != 0 ? Parity::Odd : Parity::Even;
}

// Zero or infinity, with the sign of a negative base kept for odd y.
double signedFor(double x, Parity parity, double magnitude) {
    return (std::signbit(x) && parity == Parity::Odd) ? -magnitude : magnitude;
}

// x^y for x = +-0 or +-inf: infinite when y > 0 goes with an infinite base.
double zeroOrInfiniteBase(double x, double y, Parity parity) {
    return signedFor(x, parity, ((y > 0) == std::isinf(x)) ? kInf : 0.0);
}

// x^(+-inf) and x^y for |y| >= 2^64: infinite when |x| < 1 goes with y < 0.
double extremeExponent(double x, double y) {
    if (std::fabs(x) == 1.0) return 1.0;
    return ((std::fabs(x) < 1.0) == (y < 0)) ? kInf : 0.0;
}

// The fast phase's error relative to ax^y, with the rounding inside
// Ziv's test: kLogR3 |y r^3| from the logarithm, kExpBound from the
// exponential and the rest (derivation above).
constexpr double kLogR3 = 0x1p-51;
constexpr double kExpBound = 0x1.8p-67;
// The plain variant's: its product by y rounds terms of up to 2^-24 |z|.
constexpr double kExpBoundPlain = 0x1.6p-66;
template <bool kFused> constexpr double kExpBoundOf = kFused ? kExpBound : kExpBoundPlain;

// The relative error bound of the double-double powers x^n, |n| <= 5, with
// the rounding inside Ziv's test (derivation above).
constexpr double kSmallPowerError = 0x1p-97;
constexpr double kPowRoundMagic = 0x1.8p52; // adding it rounds |y| < 2^51 to an integer

// The largest |k| of the exponential's index on the common path: |z| up to
// 708.02, 2^(k >> 8) times a value in [1.46, 2), a normal number.
constexpr std::uint64_t kCommonK = 261490;

// The plain variant's common path reaches up to this k: k >> 8 = 1023 and
// e.hi below 1.998 keep the product below 2^1024, and z.hi <= 262143.5
// ln2/256 < 709.7814 keeps e^z below the largest double.
constexpr std::uint64_t kPlainTopK = 262143;

// A bound on the values e.hi of the exponential can take (below 1.998): the
// common path's error bound in units of e.hi is this factor times the
// relative one, without a product by |e.hi|.
constexpr double kExpHiMax = 2.0;

} // namespace

bool commonExponent(double y) {
    const std::uint64_t topY = (std::bit_cast<std::uint64_t>(y) >> 52) & 0x7ff;
    return topY - 0x3be < 0x43f - 0x3be;
}

bool ordinaryOperands(double x, double y) {
    const std::uint64_t ix = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t ay = std::bit_cast<std::uint64_t>(y) & 0x7fffffffffffffffull;
    constexpr std::uint64_t kOne = 0x3ff0000000000000ull, kInfBits = 0x7ff0000000000000ull;
    constexpr std::uint64_t k2To64 = 0x43f0000000000000ull;
    return ix - 1 < kInfBits - 1 && ix != kOne && ay - 1 < k2To64 - 1;
}

bool powSpecialCase(double x, double y, double& out) {
    if (y == 0.0 || x == 1.0) return out = 1.0, true;
    if (std::isnan(x) || std::isnan(y)) return out = x + y, true;
    if (std::isinf(y)) return out = extremeExponent(x, y), true;
    const Parity parity = parityOf(y);
    if (x == 0.0 || std::isinf(x)) return out = zeroOrInfiniteBase(x, y, parity), true;
    if (x < 0 && parity == Parity::NotInteger)
        return out = std::numeric_limits<double>::quiet_NaN(), true;
    if (std::fabs(y) >= 0x1p64 || std::fabs(x) == 1.0)
        return out = signedFor(x, parity, extremeExponent(x, y)), true;
    return false;
}

double powSign(double x, double y) {
    return (x < 0 && parityOf(y) == Parity::Odd) ? -1.0 : 1.0;
}

namespace {

// The accurate phase: z = y log ax in triple-double, within 2^-137 |z|
// (log's bound; the product by y adds 2^-150), so e^z is known within
// |z| 2^-137 + kExpTDError; where that does not decide the rounding, the
// exact powers, then the last phase (decidePow). Out of line, so that the
// fast phase keeps its values in registers.
[[gnu::noinline]] double powAccurate(double ax, double y) {
    const TD z = mulDouble(logTD(ax), y);
    const double relErr = (std::fabs(z.hi) * kLogTDError + kExpTDError) * (1.0 + 0x1p-20);
    return decidePow(expTD(z), relErr, ax, y);
}

// 2^(k/256) v for the ExpFast k of a v near 1 whose product is normal:
// k >> 8 added to v's exponent.
inline double scaledBy(double v, int k) {
    const std::uint64_t shift = static_cast<std::uint64_t>(static_cast<std::int64_t>(k >> 8)) << 52;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) + shift);
}

// The relative error bound for y times the logarithm's r^3.
template <bool kFused> double errorFor(double yr3) {
    return std::fabs(yr3) * kLogR3 + kExpBoundOf<kFused>;
}

// Results beyond the common path, near overflow or subnormal: the fast
// phase's estimate rounded on the right grid when certain, by the
// instructions of the caller's variant (the two exponentials share their
// bound).
template <bool kFused>
[[gnu::always_inline]] inline double extremeMagnitudeOf(double ax, double y, DD z, double yr3) {
    const ExpFast e = expFastOf<kFused>(z);
    double out;
    if (roundScaled({e.k >> 8, e.hi, e.lo, errorFor<kFused>(yr3)}, out)) return out;
    return powAccurate(ax, y);
}

[[gnu::noinline]] double extremePlain(double ax, double y, DD z, double yr3) {
    return extremeMagnitudeOf<false>(ax, y, z, yr3);
}

[[gnu::noinline, gnu::target("fma"), gnu::flatten]] double extremeFused(double ax, double y, DD z,
                                                                        double yr3) {
    return extremeMagnitudeOf<true>(ax, y, z, yr3);
}

} // namespace

// The fused variant normalizes the logarithm here, before its exact
// product by y; the plain one keeps the kernel's unnormalized sum and
// normalizes z = y log x instead (yTimesLog).
template <bool kFused> [[gnu::always_inline]] inline BaseLog baseLogOf(const LogParts& lp) {
    const LogFast l = logFastOf<kFused>(lp);
    const DD lg = kFused ? fastTwoSum(l.hi, l.lo) : DD{l.hi, l.lo};
    return {lg, lp.r * lp.r * lp.r};
}

namespace {

// z = y log x as a normalized double-double (derivation at the top of this
// file). Fused: y lg.hi exactly and one multiply-add. Plain: y and lg.hi
// cut to 26 bits, so that yh lh (the head) and yl lh are exact products, y
// times lg.hi's rest and times lg.lo rounded, the low terms summed in two
// roundings, and one Fast2Sum: no exact product of two full doubles, and
// after the logarithm's last value (lg.lo) one product and three sums.
template <bool kFused> [[gnu::always_inline]] inline DD yTimesLog(const DD& lg, double y) {
    if constexpr (kFused) {
        const DD p = twoProdFused(y, lg.hi);
        return {p.hi, __builtin_fma(y, lg.lo, p.lo)};
    } else {
        const DD ys = cut(y), ls = cut(lg.hi);
        const double lo = (ys.lo * ls.hi + y * ls.lo) + y * lg.lo;
        return fastTwoSum(ys.hi * ls.hi, lo);
    }
}

} // namespace

// e^(y log ax) from the base's part b: the fast phase, and the accurate one
// when it cannot round; pow reaches it by a jump, its frame holds the fast
// phase alone.
template <bool kFused>
[[gnu::always_inline]] inline double magnitudeFromLog(const BaseLog& b, double ax, double y) {
    const DD z = yTimesLog<kFused>(b.lg, y);
    const double yr3 = y * b.r3;
    const ExpIndex i = expIndexOf<kFused>(z.hi);
    // k in [-kCommonK, top] by one compare of the bits.
    constexpr std::uint64_t kTop = kFused ? kCommonK : kPlainTopK;
    if (i.bits - (kExpRoundMagicBits - kCommonK) > kCommonK + kTop) [[unlikely]] {
        if (z.hi > kOverflowLimit) return kInf;
        if (z.hi < kUnderflowLimit) return 0.0;
        return kFused ? extremeFused(ax, y, z, yr3) : extremePlain(ax, y, z, yr3);
    }
    const ExpFast e = expFastOf<kFused>(z, i);
    const double err =
        mulAdd<kFused>(std::fabs(yr3), kExpHiMax * kLogR3, kExpHiMax * kExpBoundOf<kFused>);
    double out;
    if (roundsSafely(e.hi, e.lo, err, out)) return scaledBy(out, e.k);
    return powAccurate(ax, y);
}

namespace {

template <bool kFused>
[[gnu::always_inline]] inline double magnitudeOf(const LogParts& lp, double ax, double y) {
    return magnitudeFromLog<kFused>(baseLogOf<kFused>(lp), ax, y);
}

// Whether y is an integer n with |n| <= 5 (y itself when it is), by one
// rounding to an integer first: for the y that are not integers, the usual
// case, the one branch goes the same way every time.
inline bool smallInteger(double y) {
    return ((y + kPowRoundMagic) - kPowRoundMagic) == y && std::fabs(y) <= 5.0;
}

// ax^n for an integral y = n with |n| <= 5 and 2^-150 <= ax <= 2^150
// (derivation at the top of this file): every power to the fifth in double-double, the one of
// |n| chosen, its reciprocal where n < 0, decided by Ziv's test; no branch
// on n. True, with the result in out, when decided.
template <bool kFused>
[[gnu::always_inline]] inline bool smallIntegerPower(double ax, double y, double& out) {
    const std::uint64_t top = std::bit_cast<std::uint64_t>(ax) >> 52;
    if (top - (1023 - 150) > 300) return false;
    DD powers[6];
    powers[0] = {1.0, 0.0};
    powers[1] = {ax, 0.0};
    for (int i = 2; i <= 5; ++i) {
        const DD t = twoProdOf<kFused>(powers[i - 1].hi, ax);
        powers[i] = {t.hi, mulAdd<kFused>(powers[i - 1].lo, ax, t.lo)};
    }
    const DD p = powers[static_cast<int>(std::fabs(y))];
    const double q = 1.0 / p.hi;
    double e;
    if constexpr (kFused) {
        e = __builtin_fma(-q, p.hi, 1.0);
    } else {
        const DD t = twoProd(q, p.hi);
        e = (1.0 - t.hi) - t.lo;
    }
    const double hi = y < 0 ? q : p.hi;
    const double lo = y < 0 ? q * mulAdd<kFused>(-p.lo, q, e) : p.lo;
    return roundsSafely(hi, lo, std::fabs(hi) * kSmallPowerError, out);
}

template <bool kFused> [[gnu::always_inline]] inline double magnitude(double ax, double y) {
    return magnitudeOf<kFused>(logPartsOf<kFused>(ax), ax, y);
}

// The same for a normal ax, without the test for subnormals.
template <bool kFused> [[gnu::always_inline]] inline double normalMagnitude(double ax, double y) {
    return magnitudeOf<kFused>(normalLogPartsOf<kFused>(std::bit_cast<std::uint64_t>(ax), 0), ax,
                               y);
}

// x^y for a negative x whose magnitude ax and y are ordinary operands: one
// parity test of y's bits, then the magnitude with its sign.
template <bool kFused> [[gnu::always_inline]] inline double negativeBase(double ax, double y) {
    const Parity parity = parityOf(y);
    if (parity == Parity::NotInteger) return std::numeric_limits<double>::quiet_NaN();
    double m;
    if (!smallInteger(y) || !smallIntegerPower<kFused>(ax, y, m)) m = magnitude<kFused>(ax, y);
    return parity == Parity::Odd ? -m : m;
}

// The operands that are not common: subnormal bases and exponents below
// 2^-65 in magnitude, computed as the others; negative bases with ordinary
// magnitudes; special values and the rest.
template <bool kFused> [[gnu::always_inline]] inline double otherOf(double x, double y) {
    if (ordinaryOperands(x, y)) return magnitude<kFused>(x, y);
    if (ordinaryOperands(-x, y)) return negativeBase<kFused>(-x, y);
    double out;
    if (powSpecialCase(x, y, out)) return out;
    return powSign(x, y) * magnitude<kFused>(std::fabs(x), y);
}

[[gnu::noinline]] double otherPlain(double x, double y) {
    return otherOf<false>(x, y);
}

[[gnu::noinline, gnu::target("fma"), gnu::flatten]] double otherFused(double x, double y) {
    return otherOf<true>(x, y);
}

// x positive and normal, 2^-65 <= |y| < 2^64: one test of each operand's
// top bits. x = 1 may take the common path, since its logarithm is 0
// exactly (the table's c is 1 around it) and e^0 rounds to 1.
bool commonOperands(double x, double y) {
    const std::uint64_t topX = std::bit_cast<std::uint64_t>(x) >> 52;
    return topX - 1 < 0x7fe && commonExponent(y);
}

// pow of any operands: the common ones straight to the kernel for a normal
// base.
template <bool kFused> [[gnu::always_inline]] inline double powOf(double x, double y) {
    if (!commonOperands(x, y)) [[unlikely]] {
        if constexpr (kFused) return otherFused(x, y);
        return otherPlain(x, y);
    }
    double out;
    if (smallInteger(y) && smallIntegerPower<kFused>(x, y, out)) return out;
    return normalMagnitude<kFused>(x, y);
}

} // namespace

double powPlain(double x, double y) {
    return powOf<false>(x, y);
}

// The same compiled for processors with a fused multiply-add: fewer
// instructions, errors within the same bounds, so the same correctly
// rounded results (the tests compare the two paths bit for bit).
[[gnu::target("fma"), gnu::flatten]] double powFused(double x, double y) {
    return powOf<true>(x, y);
}

BaseLog baseLogPlain(double x) {
    return baseLogOf<false>(normalLogPartsOf<false>(std::bit_cast<std::uint64_t>(x), 0));
}

[[gnu::target("fma"), gnu::flatten]] BaseLog baseLogFused(double x) {
    return baseLogOf<true>(normalLogPartsOf<true>(std::bit_cast<std::uint64_t>(x), 0));
}

double powFromLogPlain(const BaseLog& b, double x, double y) {
    return magnitudeFromLog<false>(b, x, y);
}

[[gnu::target("fma"), gnu::flatten]] double powFromLogFused(const BaseLog& b, double x, double y) {
    return magnitudeFromLog<true>(b, x, y);
}

} // namespace calc::elementary::detail

namespace calc::elementary {

double pow(double x, double y) {
    return ProcessorVariant<detail::powFused, detail::powPlain>::call(x, y);
}

} // namespace calc::elementary

#if defined(__x86_64__)
#include "mathlib/log/elementary_log_lanes.h"

#include <immintrin.h>

namespace calc::elementary::detail {
namespace {

// Four bases' BaseLog, one field to a register: the same base in every
// lane for PowerOfBase, four bases for powLanes.
struct FourBaseLogs {
    __m256d lgHi, lgLo, r3;
};

// The steps of magnitudeFromLog<true> for four bases' b on four exponents in
// the lanes of AVX2 registers, each the same operation on the same doubles
// (the multiply-adds fused as there), so each lane holds what the
// one-argument path computes. `decided` has all bits set in a lane whose
// exponent is common, whose result is on the common path (|k| <= kCommonK)
// and whose rounding test passed.
struct FourPowers {
    __m256d value;
    __m256i decided;
};

// The rows j of kExp2Table for four lanes' j, loaded whole (two doubles
// each) and transposed: cheaper than a gather per column.
struct ExpColumns {
    __m256d th, tl;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline ExpColumns expColumnsOf(__m256i j) {
    alignas(32) std::int64_t row[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(row), j);
    // {th0 tl0 th2 tl2} and {th1 tl1 th3 tl3}.
    const __m256d a = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(kExp2Table[row[0]])),
                                           _mm_loadu_pd(kExp2Table[row[2]]), 1);
    const __m256d b = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(kExp2Table[row[1]])),
                                           _mm_loadu_pd(kExp2Table[row[3]]), 1);
    return {_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b)};
}

[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourPowers fourPowers(const FourBaseLogs& b,
                                                                             __m256d y) {
    // commonExponent: the exponent field in [0x3be, 0x43f); other lanes
    // compute on 1.0.
    const __m256i top =
        _mm256_and_si256(_mm256_srli_epi64(_mm256_castpd_si256(y), 52), _mm256_set1_epi64x(0x7ff));
    const __m256i common = _mm256_and_si256(_mm256_cmpgt_epi64(top, _mm256_set1_epi64x(0x3bd)),
                                            _mm256_cmpgt_epi64(_mm256_set1_epi64x(0x43f), top));
    y = _mm256_blendv_pd(_mm256_set1_pd(1.0), y, _mm256_castsi256_pd(common));
    const __m256d zHi = _mm256_mul_pd(y, b.lgHi);
    const __m256d zLo = _mm256_fmadd_pd(y, b.lgLo, _mm256_fmsub_pd(y, b.lgHi, zHi));
    const __m256d yr3 = _mm256_mul_pd(y, b.r3);
    // expIndexOf<true>, and the bound on k by the bits: as signed integers
    // t lies in [0, 2 kCommonK] exactly when the unsigned test passes.
    const __m256d shifted =
        _mm256_fmadd_pd(zHi, _mm256_set1_pd(kInvLn2x256), _mm256_set1_pd(kExpRoundMagic));
    const __m256d kd = _mm256_sub_pd(shifted, _mm256_set1_pd(kExpRoundMagic));
    const __m256i bits = _mm256_castpd_si256(shifted);
    const __m256i t = _mm256_sub_epi64(
        bits, _mm256_set1_epi64x(static_cast<long long>(kExpRoundMagicBits - kCommonK)));
    const __m256i outside = _mm256_or_si256(_mm256_cmpgt_epi64(t, _mm256_set1_epi64x(2 * kCommonK)),
                                            _mm256_cmpgt_epi64(_mm256_setzero_si256(), t));
    // expFastOf<true>: the table's row j = k & 255, two doubles each.
    const __m256d r1 = _mm256_fnmadd_pd(kd, _mm256_set1_pd(kExpL1), zHi);
    const __m256d d = _mm256_fnmadd_pd(kd, _mm256_set1_pd(kExpL23), zLo);
    const __m256d rr = _mm256_add_pd(r1, d), rr2 = _mm256_mul_pd(rr, rr);
    const double* c = kExpPoly;
    const __m256d q =
        _mm256_fmadd_pd(rr2, _mm256_fmadd_pd(rr, _mm256_set1_pd(c[3]), _mm256_set1_pd(c[2])),
                        _mm256_fmadd_pd(rr, _mm256_set1_pd(c[1]), _mm256_set1_pd(c[0])));
    const ExpColumns table = expColumnsOf(_mm256_and_si256(bits, _mm256_set1_epi64x(255)));
    const __m256d th = table.th, tl = table.tl;
    const __m256d hHi = _mm256_fmadd_pd(th, r1, th);
    const __m256d hLo = _mm256_fmadd_pd(th, r1, _mm256_sub_pd(th, hHi));
    const __m256d lo = _mm256_fmadd_pd(th, _mm256_fmadd_pd(rr2, q, d),
                                       _mm256_add_pd(_mm256_fmadd_pd(tl, rr, tl), hLo));
    const __m256d absYr3 = _mm256_andnot_pd(_mm256_set1_pd(-0.0), yr3);
    const __m256d err = _mm256_fmadd_pd(absYr3, _mm256_set1_pd(kExpHiMax * kLogR3),
                                        _mm256_set1_pd(kExpHiMax * kExpBound));
    const __m256d down = _mm256_add_pd(hHi, _mm256_sub_pd(lo, err));
    const __m256d up = _mm256_add_pd(hHi, _mm256_add_pd(lo, err));
    const __m256i same = _mm256_cmpeq_epi64(_mm256_castpd_si256(down), _mm256_castpd_si256(up));
    // scaledBy: (k >> 8) << 52 added to the bits, k = bits - kExpRoundMagicBits;
    // k + 2^28 is positive, and the 2^20 its shift adds to k >> 8 carries out
    // of 64 bits.
    const __m256i k =
        _mm256_sub_epi64(bits, _mm256_set1_epi64x(static_cast<long long>(kExpRoundMagicBits)));
    const __m256i scale = _mm256_slli_epi64(
        _mm256_srli_epi64(_mm256_add_epi64(k, _mm256_set1_epi64x(1ll << 28)), 8), 52);
    const __m256d value = _mm256_castsi256_pd(_mm256_add_epi64(_mm256_castpd_si256(down), scale));
    return {value, _mm256_andnot_si256(outside, _mm256_and_si256(same, common))};
}

// One exponent as PowerOfBase takes it on a processor with the fused
// multiply-add: from the base's log where the exponent is common.
double powerFromLog(const BaseLog& b, double x, double y) {
    return commonExponent(y) ? powFromLogFused(b, x, y) : pow(x, y);
}

} // namespace

[[gnu::target("avx2,fma")]] void powFromLogLanesWide(const BaseLog& b, double x, const double* y,
                                                     double* out, int n) {
    const FourBaseLogs uniformLogs{_mm256_set1_pd(b.lg.hi), _mm256_set1_pd(b.lg.lo),
                                   _mm256_set1_pd(b.r3)};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        alignas(32) double in[4]; // out may be y
        _mm256_store_pd(in, _mm256_loadu_pd(y + i));
        const FourPowers f = fourPowers(uniformLogs, _mm256_load_pd(in));
        _mm256_storeu_pd(out + i, f.value);
        const int decided = _mm256_movemask_pd(_mm256_castsi256_pd(f.decided));
        for (int k = 0; decided != 0xf && k < 4; ++k)
            if (!(decided >> k & 1)) out[i + k] = powerFromLog(b, x, in[k]);
    }
    for (; i < n; ++i)
        out[i] = powerFromLog(b, x, y[i]);
}

namespace {

// baseLogOf<true> from four positive normal bases' parts: the relative
// kernel's hi + lo by fastTwoSum, and r^3 as (r r) r.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourBaseLogs
fourBaseLogsOf(const FourLogParts& p) {
    const FourLogFast l = fourRelativeLogsOf(p);
    const __m256d hi = _mm256_add_pd(l.hi, l.lo);
    return {hi, _mm256_sub_pd(l.lo, _mm256_sub_pd(hi, l.hi)), _mm256_mul_pd(l.r2, p.r)};
}

// The exponents whose magnitude lies in [1, 5], the candidates for
// smallInteger: y = 0, the other small integer, is no common exponent and
// never reaches smallIntegerPower. Tested before the rounding, so that
// blocks with none skip it.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline __m256i fourSmallMagnitudes(__m256d y) {
    const __m256d ay = _mm256_andnot_pd(_mm256_set1_pd(-0.0), y);
    return _mm256_castpd_si256(_mm256_and_pd(_mm256_cmp_pd(ay, _mm256_set1_pd(5.0), _CMP_LE_OQ),
                                             _mm256_cmp_pd(ay, _mm256_set1_pd(1.0), _CMP_GE_OQ)));
}

// smallInteger on four exponents of the magnitudes `candidates`, by the
// same rounding to an integer.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline __m256i
fourSmallIntegers(__m256d y, __m256i candidates) {
    const __m256d magic = _mm256_set1_pd(kPowRoundMagic);
    const __m256d whole = _mm256_sub_pd(_mm256_add_pd(y, magic), magic);
    return _mm256_and_si256(_mm256_castpd_si256(_mm256_cmp_pd(whole, y, _CMP_EQ_OQ)), candidates);
}

// smallIntegerPower<true> on four magnitudes ax whose y is a small integer
// (`small`): the powers to the fifth in double-double by the same fused
// steps, the one of |y| kept by blends, its reciprocal where y < 0, and
// Ziv's test. `decided` has all bits set in a lane of `small` whose ax lies
// in [2^-150, 2^151) and whose test passed; the other lanes compute on 1.
struct FourSmallPowers {
    __m256d value;
    __m256i decided;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourSmallPowers
fourSmallPowers(__m256d ax, __m256d y, __m256i small) {
    const __m256i top = _mm256_srli_epi64(_mm256_castpd_si256(ax), 52);
    const __m256i inRange =
        _mm256_and_si256(_mm256_cmpgt_epi64(top, _mm256_set1_epi64x(1023 - 151)),
                         _mm256_cmpgt_epi64(_mm256_set1_epi64x(1023 + 151), top));
    const __m256i used = _mm256_and_si256(small, inRange);
    const __m256d a = _mm256_blendv_pd(_mm256_set1_pd(1.0), ax, _mm256_castsi256_pd(used));
    const __m256d ay = _mm256_andnot_pd(_mm256_set1_pd(-0.0), y);
    __m256d pHi = a, pLo = _mm256_setzero_pd(), hi = a, lo = pLo;
    for (int m = 2; m <= 5; ++m) {
        const __m256d tHi = _mm256_mul_pd(pHi, a);
        pLo = _mm256_fmadd_pd(pLo, a, _mm256_fmsub_pd(pHi, a, tHi));
        pHi = tHi;
        const __m256d pick = _mm256_cmp_pd(ay, _mm256_set1_pd(m), _CMP_EQ_OQ);
        hi = _mm256_blendv_pd(hi, pHi, pick);
        lo = _mm256_blendv_pd(lo, pLo, pick);
    }
    __m256d rHi = hi, rLo = lo;
    // The reciprocals only where some y is negative (a slow division).
    const __m256d negative = _mm256_cmp_pd(y, _mm256_setzero_pd(), _CMP_LT_OQ);
    if (_mm256_movemask_pd(negative) != 0) {
        const __m256d one = _mm256_set1_pd(1.0);
        const __m256d q = _mm256_div_pd(one, hi);
        const __m256d e = _mm256_fnmadd_pd(q, hi, one);
        rHi = _mm256_blendv_pd(hi, q, negative);
        rLo = _mm256_blendv_pd(lo, _mm256_mul_pd(q, _mm256_fnmadd_pd(lo, q, e)), negative);
    }
    const __m256d err = _mm256_mul_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), rHi),
                                      _mm256_set1_pd(kSmallPowerError));
    const __m256d down = _mm256_add_pd(rHi, _mm256_sub_pd(rLo, err));
    const __m256d up = _mm256_add_pd(rHi, _mm256_add_pd(rLo, err));
    const __m256i same = _mm256_cmpeq_epi64(_mm256_castpd_si256(down), _mm256_castpd_si256(up));
    return {down, _mm256_and_si256(same, used)};
}

// What a negative base needs of y (negativeBase): `known` has all bits set
// in a lane whose base is positive or whose y is integral, `flip` the sign
// bit in a lane whose base is negative and whose y is odd. parityOf by
// rounding: y is integral when it rounds to itself, odd when y/2 (exact)
// then does not. Bases all positive, the usual case, skip it.
struct FourSigns {
    __m256i known;
    __m256d flip;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourSigns fourSigns(__m256d x, __m256d y) {
    const __m256i all = _mm256_set1_epi64x(-1);
    if (_mm256_movemask_pd(x) == 0) return {all, _mm256_setzero_pd()};
    const __m256i negative = _mm256_cmpgt_epi64(_mm256_setzero_si256(), _mm256_castpd_si256(x));
    constexpr int kNearest = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
    const __m256d integral = _mm256_cmp_pd(_mm256_round_pd(y, kNearest), y, _CMP_EQ_OQ);
    const __m256d half = _mm256_mul_pd(y, _mm256_set1_pd(0.5));
    const __m256d odd =
        _mm256_and_pd(integral, _mm256_cmp_pd(_mm256_round_pd(half, kNearest), half, _CMP_NEQ_OQ));
    const __m256i known =
        _mm256_or_si256(_mm256_xor_si256(negative, all), _mm256_castpd_si256(integral));
    const __m256d oddNegative = _mm256_and_pd(_mm256_castsi256_pd(negative), odd);
    return {known, _mm256_and_pd(oddNegative, _mm256_set1_pd(-0.0))};
}

// The logarithm's path of pow's fast phase for four pairs (magnitude): the
// magnitudes' logarithms and fourPowers, `decided` in the lanes whose
// magnitude is normal and whose sign is known; the sign not yet given.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourPowers
fourMagnitudes(__m256d ax, __m256d y, const FourSigns& sign) {
    const FourLogParts p = fourLogPartsOf(ax);
    const FourPowers g = fourPowers(fourBaseLogsOf(p), y);
    return {g.value, _mm256_and_si256(g.decided, _mm256_and_si256(p.normal, sign.known))};
}

// pow's fast phase on four pairs, as the one-argument pow takes them: a
// positive normal base with a common exponent, or a negative one whose
// magnitude is normal with an integral exponent, that magnitude's power
// with the sign of an odd y; the small integral exponents (`small`) by
// their powers first, the others (and those the powers leave undecided)
// through the logarithm. `decided` as in FourPowers, for the bases and
// exponents the lanes take.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourPowers
fourPows(__m256d x, __m256d y, const FourSigns& sign, __m256i small) {
    const __m256d ax = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
    FourPowers f{_mm256_setzero_pd(), _mm256_setzero_si256()};
    if (_mm256_movemask_pd(_mm256_castsi256_pd(small)) != 0) {
        const FourSmallPowers s = fourSmallPowers(ax, y, small);
        f = {s.value, s.decided};
    }
    if (_mm256_movemask_pd(_mm256_castsi256_pd(f.decided)) != 0xf) {
        const FourPowers g = fourMagnitudes(ax, y, sign);
        f.value = _mm256_blendv_pd(g.value, f.value, _mm256_castsi256_pd(f.decided));
        f.decided = _mm256_or_si256(f.decided, g.decided);
    }
    return {_mm256_xor_pd(f.value, sign.flip), f.decided};
}

// Eight pairs as two fours. Where neither has a small integral exponent,
// the two logarithm paths run as one straight sequence, which the
// processor overlaps.
struct EightPowers {
    FourPowers a, b;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline EightPowers
eightMagnitudes(__m256d x0, __m256d y0, const FourSigns& sign0, __m256d x1, __m256d y1,
                const FourSigns& sign1) {
    const __m256d signBit = _mm256_set1_pd(-0.0);
    const FourPowers g0 = fourMagnitudes(_mm256_andnot_pd(signBit, x0), y0, sign0);
    const FourPowers g1 = fourMagnitudes(_mm256_andnot_pd(signBit, x1), y1, sign1);
    return {{_mm256_xor_pd(g0.value, sign0.flip), g0.decided},
            {_mm256_xor_pd(g1.value, sign1.flip), g1.decided}};
}

[[gnu::target("avx2,fma"), gnu::always_inline]] inline EightPowers
eightPows(__m256d x0, __m256d y0, __m256d x1, __m256d y1) {
    const FourSigns sign0 = fourSigns(x0, y0), sign1 = fourSigns(x1, y1);
    const __m256i near0 = fourSmallMagnitudes(y0), near1 = fourSmallMagnitudes(y1);
    if (_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_or_si256(near0, near1))) == 0)
        return eightMagnitudes(x0, y0, sign0, x1, y1, sign1);
    const __m256i small0 = _mm256_and_si256(fourSmallIntegers(y0, near0), sign0.known);
    const __m256i small1 = _mm256_and_si256(fourSmallIntegers(y1, near1), sign1.known);
    if ((_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_or_si256(small0, small1)))) != 0)
        return {fourPows(x0, y0, sign0, small0), fourPows(x1, y1, sign1, small1)};
    return eightMagnitudes(x0, y0, sign0, x1, y1, sign1);
}

// fourSigns for one y of known parity: a negative base needs an integral y,
// an odd one gives it its sign.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourSigns signsFor(__m256d x,
                                                                          Parity parity) {
    const __m256i all = _mm256_set1_epi64x(-1);
    if (parity == Parity::NotInteger)
        return {_mm256_xor_si256(_mm256_cmpgt_epi64(_mm256_setzero_si256(), _mm256_castpd_si256(x)),
                                 all),
                _mm256_setzero_pd()};
    if (parity == Parity::Even) return {all, _mm256_setzero_pd()};
    return {all, _mm256_and_pd(x, _mm256_set1_pd(-0.0))};
}

// Eight bases to one power y that is no small integer, through the
// logarithm: its parity taken once.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline EightPowers
eightPowsOf(__m256d x0, __m256d x1, __m256d y, Parity parity) {
    const FourSigns sign0 = signsFor(x0, parity), sign1 = signsFor(x1, parity);
    return eightMagnitudes(x0, y, sign0, x1, y, sign1);
}

// out[at + k] from the lanes of f, and by pow for the lanes it left
// undecided.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline void
store(const FourPowers& f, const double* inX, const double* inY, double* out) {
    _mm256_storeu_pd(out, f.value);
    const int decided = _mm256_movemask_pd(_mm256_castsi256_pd(f.decided));
    for (int k = 0; decided != 0xf && k < 4; ++k)
        if (!(decided >> k & 1)) out[k] = pow(inX[k], inY[k]);
}

// x^y for four bases and one small integral y = +-m known before the
// loop: smallIntegerPower<true>'s steps up to the m-th power alone, with
// no picks by blends, the reciprocal only for y < 0, the sign of an odd m,
// and Ziv's test. The lanes outside [2^-150, 2^151) or whose test fails
// are left undecided (pow decides them).
template <int kM, bool kNegative>
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourPowers fourSmallPowersOf(__m256d x) {
    const __m256d signBit = _mm256_set1_pd(-0.0);
    const __m256d ax = _mm256_andnot_pd(signBit, x);
    const __m256i top = _mm256_srli_epi64(_mm256_castpd_si256(ax), 52);
    const __m256i inRange =
        _mm256_and_si256(_mm256_cmpgt_epi64(top, _mm256_set1_epi64x(1023 - 151)),
                         _mm256_cmpgt_epi64(_mm256_set1_epi64x(1023 + 151), top));
    const __m256d a = _mm256_blendv_pd(_mm256_set1_pd(1.0), ax, _mm256_castsi256_pd(inRange));
    __m256d hi = a, lo = _mm256_setzero_pd();
    for (int m = 2; m <= kM; ++m) {
        const __m256d tHi = _mm256_mul_pd(hi, a);
        lo = _mm256_fmadd_pd(lo, a, _mm256_fmsub_pd(hi, a, tHi));
        hi = tHi;
    }
    if constexpr (kNegative) {
        const __m256d one = _mm256_set1_pd(1.0);
        const __m256d q = _mm256_div_pd(one, hi);
        const __m256d e = _mm256_fnmadd_pd(q, hi, one);
        lo = _mm256_mul_pd(q, _mm256_fnmadd_pd(lo, q, e));
        hi = q;
    }
    const __m256d err = _mm256_mul_pd(hi, _mm256_set1_pd(kSmallPowerError));
    const __m256d down = _mm256_add_pd(hi, _mm256_sub_pd(lo, err));
    const __m256d up = _mm256_add_pd(hi, _mm256_add_pd(lo, err));
    const __m256i same = _mm256_cmpeq_epi64(_mm256_castpd_si256(down), _mm256_castpd_si256(up));
    const __m256d value = kM % 2 == 1 ? _mm256_xor_pd(down, _mm256_and_pd(x, signBit)) : down;
    return {value, _mm256_and_si256(same, inRange)};
}

template <int kM, bool kNegative>
[[gnu::target("avx2,fma")]] void smallPowerLanes(const double* x, double y, double* out, int n) {
    alignas(32) const double inY[4] = {y, y, y, y};
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        alignas(32) double inX[8]; // out may be x
        _mm256_store_pd(inX, _mm256_loadu_pd(x + i));
        _mm256_store_pd(inX + 4, _mm256_loadu_pd(x + i + 4));
        const FourPowers a = fourSmallPowersOf<kM, kNegative>(_mm256_load_pd(inX));
        const FourPowers b = fourSmallPowersOf<kM, kNegative>(_mm256_load_pd(inX + 4));
        store(a, inX, inY, out + i);
        store(b, inX + 4, inY, out + i + 4);
    }
    for (; i < n; ++i)
        out[i] = pow(x[i], y);
}

// The straight form for y = +-m, m = 1 to 5, chosen once per call.
template <bool kNegative>
[[gnu::target("avx2,fma")]] void smallPowerLanesOf(int m, const double* x, double y, double* out,
                                                   int n) {
    switch (m) {
    case 1: return smallPowerLanes<1, kNegative>(x, y, out, n);
    case 2: return smallPowerLanes<2, kNegative>(x, y, out, n);
    case 3: return smallPowerLanes<3, kNegative>(x, y, out, n);
    case 4: return smallPowerLanes<4, kNegative>(x, y, out, n);
    default: return smallPowerLanes<5, kNegative>(x, y, out, n);
    }
}

} // namespace

[[gnu::target("avx2,fma")]] void powLanesWide(const double* x, const double* y, double* out,
                                              int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        alignas(32) double inX[8], inY[8]; // out may be x or y
        for (int h = 0; h < 8; h += 4) {
            _mm256_store_pd(inX + h, _mm256_loadu_pd(x + i + h));
            _mm256_store_pd(inY + h, _mm256_loadu_pd(y + i + h));
        }
        const EightPowers f = eightPows(_mm256_load_pd(inX), _mm256_load_pd(inY),
                                        _mm256_load_pd(inX + 4), _mm256_load_pd(inY + 4));
        store(f.a, inX, inY, out + i);
        store(f.b, inX + 4, inY + 4, out + i + 4);
    }
    for (; i < n; ++i)
        out[i] = pow(x[i], y[i]);
}

[[gnu::target("avx2,fma")]] void powLanesWide(const double* x, double y, double* out, int n) {
    if (smallInteger(y) && std::fabs(y) >= 1.0) { // as fourSmallMagnitudes
        const int m = static_cast<int>(std::fabs(y));
        if (y < 0) return smallPowerLanesOf<true>(m, x, y, out, n);
        return smallPowerLanesOf<false>(m, x, y, out, n);
    }
    const Parity parity = parityOf(y);
    alignas(32) const double inY[4] = {y, y, y, y};
    const __m256d ys = _mm256_load_pd(inY);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        alignas(32) double inX[8]; // out may be x
        _mm256_store_pd(inX, _mm256_loadu_pd(x + i));
        _mm256_store_pd(inX + 4, _mm256_loadu_pd(x + i + 4));
        const EightPowers f = eightPowsOf(_mm256_load_pd(inX), _mm256_load_pd(inX + 4), ys, parity);
        store(f.a, inX, inY, out + i);
        store(f.b, inX + 4, inY, out + i + 4);
    }
    for (; i < n; ++i)
        out[i] = pow(x[i], y);
}

} // namespace calc::elementary::detail
#endif

namespace calc::elementary {

void powLanes(const double* x, const double* y, double* out, int n) {
#if defined(__x86_64__)
    static const bool wide = wideVectorsSupported();
    if (wide) return detail::powLanesWide(x, y, out, n);
#endif
    for (int i = 0; i < n; ++i)
        out[i] = pow(x[i], y[i]);
}

void powLanes(const double* x, double y, double* out, int n) {
#if defined(__x86_64__)
    static const bool wide = wideVectorsSupported();
    if (wide) return detail::powLanesWide(x, y, out, n);
#endif
    for (int i = 0; i < n; ++i)
        out[i] = pow(x[i], y);
}

} // namespace calc::elementary
