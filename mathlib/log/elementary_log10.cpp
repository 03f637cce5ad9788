// log10 x, correctly rounded for every double x.
//
// Method: log10 x = log x / ln10, from log's own kernels (elementary_log.cpp)
// before any rounding, so that log10 is rounded once, from a value of log10.
// Fast phase: log x = hi + lo within 2^-67.67 |log x| (elementary_log.cpp),
// |lo| <= 2^-16.5 |hi|; times 1/ln10 = iHi + iLo (+ 2^-110): hi iHi is an
// exact product, lo iHi + its rest and hi iLo are rounded, each below
// 2^-17.6 |hi iHi| (three roundings without the fused multiply-add, two
// with it), 2^-69.1 |hi|; lo iLo, left out, 2^-72.8 |hi|: together 2^-68.9
// |hi| = 2^-67.7 |log10 x| (plain: hi times the leading 26 bits of iHi
// exactly, from hi cut, and hi times the rest below 2^-27 in place of hi
// iLo, the rest's and the product's roundings 2^-81 and 2^-80 |hi| more,
// which leave 2^-68.9), and hi + lo of log10 is within 2^-66.7 of it
// (measured against MPFR on 3 million arguments and the public hard
// cases: 2^-68.4). Ziv's test takes 2^-66 of the power of two above |hi|,
// at least that plus the rounding of lo -+ err (2^-70.6 |hi|). The test
// fails at hi = 0, where lo = 0 and the relative bound leaves log10 x = 0:
// x = 1, and +0 is returned on that branch, as log does.
// Accurate phase: log x in triple-double (elementary_log_td.cpp, 2^-137)
// times 1/ln10 in three parts (2^-159) by the triple-double product
// (2^-140, elementary_td.h): within 2^-136.8 |log10 x|, rounded by Ziv's
// test on 2^-136; it fails only within that of a midpoint (84 identical
// bits past the rounding bit; the hardest published arguments have 63).
// Last phase (elementary_log_mp.cpp): log x / ln10 in fixed point on 32-bit
// limbs, the precision doubled until the rounding is decided; it ends, as
// log10 x is rational only for x = 10^n, where it is the double n, far
// from any midpoint (10^0..10^22 come out exactly).

#include "mathlib/log/elementary_log.h"

#include "mathlib/elementary.h"
#include "mathlib/lanes.h"

#include "mathlib/arithmetic/cpu_features.h"
#include "mathlib/arithmetic/lane_loops.h"
#include "mathlib/coefficients/log_coefficients.h"
#include "mathlib/log/elementary_log_mp.h"
#include "mathlib/log/elementary_log_td.h"

namespace calc::elementary::detail {

namespace {

// Ziv's test takes 2^-66 of the power of two above |hi|: at least the
// bound of log10Fast's error and the test's own rounding (derivation above).
constexpr int kFastBits = 66;

// 1/ln10 for the plain variant: kInvLn10Hi's leading 26 bits, so that a
// product by it is exact with the other factor cut, and the rest with
// kInvLn10Lo rounded (below 2^-27, within 2^-81).
constexpr double kInvLn10Head =
    std::bit_cast<double>(std::bit_cast<std::uint64_t>(kInvLn10Hi) & kLeading26);
constexpr double kInvLn10Rest = (kInvLn10Hi - kInvLn10Head) + kInvLn10Lo;

// log10 x = (hi + lo) / ln10 for log x = hi + lo: the leading product
// exact, normalised. Plain: hi kInvLn10Head = p + e by Dekker's sum with
// hi cut (the products 52 and 53 bits, the first sum a multiple of
// ulp(p)/2 below 2^28 of them), then hi kInvLn10Rest + lo kInvLn10Hi + e.
template <bool kFused> [[gnu::always_inline]] inline DD log10Fast(const LogFast& l) {
    if constexpr (kFused) {
        const DD p = twoProdOf<kFused>(l.hi, kInvLn10Hi);
        return {p.hi, mulAdd<kFused>(l.hi, kInvLn10Lo, mulAdd<kFused>(l.lo, kInvLn10Hi, p.lo))};
    } else {
        const DD h = cut(l.hi);
        const double p = l.hi * kInvLn10Head;
        const double e = (h.hi * kInvLn10Head - p) + h.lo * kInvLn10Head;
        return {p, (l.hi * kInvLn10Rest + l.lo * kInvLn10Hi) + e};
    }
}

// The accurate phase's relative error: 2^-136.8, with a margin.
constexpr double kLog10TDError = 0x1p-136;

[[gnu::noinline]] double log10Accurate(double x) {
    return decideLog10(renormalize(mul(logTD(x), tdAt(kInvLn10Triple[0]))), kLog10TDError, x);
}

template <bool kFused> [[gnu::always_inline]] inline double log10From(const LogFast& l, double x) {
    const DD v = log10Fast<kFused>(l);
    double out;
    if (roundsSafely(v.hi, v.lo, boundAbove(v.hi, kFastBits), out)) return out;
    // v.hi = 0 only for log10 1 = +0 (derivation above).
    return v.hi == 0 ? 0.0 : log10Accurate(x);
}

// log10 off the fast path: subnormals, and the values C defines.
double log10OffFastPath(double x) {
    return isPositiveSubnormal(x) ? log10From<false>(logFast(x), x) : logOutsideDomain(x);
}

// log10 of any x by the plain instructions, or the fused multiply-add.
template <bool kFused> [[gnu::always_inline]] inline double log10OfAny(double x) {
    if (!isPositiveNormal(x)) [[unlikely]]
        return log10OffFastPath(x);
    if (isNearOne(x)) [[unlikely]]
        return log10From<kFused>(nearOneLogFast<kFused>(x), x);
    return log10From<kFused>(normalLogFast<kFused>(x), x);
}

} // namespace

double log10Plain(double x) {
    return log10OfAny<false>(x);
}

// The fast path for processors with a fused multiply-add, as log's.
[[gnu::target("fma"), gnu::flatten]] double log10Fused(double x) {
    return log10OfAny<true>(x);
}

} // namespace calc::elementary::detail

namespace calc::elementary {

double log10(double x) {
    return ProcessorVariant<detail::log10Fused, detail::log10Plain>::call(x);
}

} // namespace calc::elementary

#if defined(__x86_64__)
#include "mathlib/log/elementary_log_lanes.h"

namespace calc::elementary::detail {
namespace {

// isNearOne on four arguments' bits.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline __m256i nearOne(__m256d x) {
    // Unsigned x - low < high - low, as signed after flipping the sign bits.
    constexpr long long kLow = 0x3feff00000000000ll, kHigh = 0x3ff0100000000000ll;
    const __m256i flip = _mm256_set1_epi64x(static_cast<long long>(0x8000000000000000ull));
    const __m256i d =
        _mm256_xor_si256(_mm256_sub_epi64(_mm256_castpd_si256(x), _mm256_set1_epi64x(kLow)), flip);
    return _mm256_cmpgt_epi64(_mm256_xor_si256(_mm256_set1_epi64x(kHigh - kLow), flip), d);
}

// The steps of normalLogFast<true> and log10From<true>'s fast phase on four
// arguments in the lanes of AVX2 registers, each the same operation on the
// same doubles (the multiply-adds fused as there), so each lane holds what
// the one-argument path computes. `decided` has all bits set in a lane
// whose argument is positive, normal and not near 1 (log10OfAny's common
// path) and whose rounding test passed.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourResults fourLog10s(__m256d x) {
    const FourLogParts p = fourLogPartsOf(x);
    const FourLogFast l = fourRelativeLogsOf(p);
    const __m256d s2 = l.hi, lo = l.lo;
    // log10Fast<true>: times 1/ln10, the leading product exact.
    const __m256d iHi = _mm256_set1_pd(kInvLn10Hi);
    const __m256d vHi = _mm256_mul_pd(s2, iHi);
    const __m256d pLo = _mm256_fmsub_pd(s2, iHi, vHi);
    const __m256d vLo = fmaddBy(s2, kInvLn10Lo, _mm256_fmadd_pd(lo, iHi, pLo));
    // roundsSafely with boundAbove(vHi, kFastBits), in the bits.
    const __m256i exponent =
        _mm256_and_si256(_mm256_castpd_si256(vHi), _mm256_set1_epi64x(0x7ff0000000000000ll));
    const __m256d err = _mm256_castsi256_pd(_mm256_sub_epi64(
        exponent, _mm256_set1_epi64x(static_cast<long long>(kFastBits - 1) << 52)));
    const __m256d down = _mm256_add_pd(vHi, _mm256_sub_pd(vLo, err));
    const __m256d up = _mm256_add_pd(vHi, _mm256_add_pd(vLo, err));
    const __m256i same = _mm256_cmpeq_epi64(_mm256_castpd_si256(down), _mm256_castpd_si256(up));
    const __m256i decided = _mm256_andnot_si256(nearOne(x), _mm256_and_si256(same, p.normal));
    return {down, _mm256_castsi256_pd(decided)};
}

} // namespace
} // namespace calc::elementary::detail
#endif

namespace calc::elementary {

// Off the common path, or where the rounding test failed, the one-argument
// log10 decides, so every result is log10's.
void log10Lanes(const double* x, double* out, int n) {
#if defined(__x86_64__)
    detail::wideOrEach<detail::fourAtATime<detail::fourLog10s, log10>, log10>(x, out, n);
#else
    detail::eachLane<log10>(x, out, n);
#endif
}

} // namespace calc::elementary
