#pragma once
// Double-double arithmetic built from exact sums (Knuth) and exact products
// (Dekker with Veltkamp splitting). No library fma: the Windows build's
// std::fma may not be exact, and both builds must agree. Code compiled for
// processors with a fused multiply-add may take twoProdFused, which gives
// the same two doubles.

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace calc::elementary::detail {

// 2^n exactly, for -1022 <= n <= 1023.
inline double pow2(int n) {
#if defined(__SSE2__) && !defined(__x86_64__)
    // A 32-bit build holds the 64-bit integer in two registers: stored in
    // halves and read back whole, it waits out a failed store forward (some
    // 5 ns a time under Wine). The exponent's word moved up by a byte shift
    // of a vector register never leaves it (g++ turns a 64-bit shift of the
    // same register back into the integer route).
    return _mm_cvtsd_f64(_mm_castsi128_pd(_mm_slli_si128(_mm_cvtsi32_si128((n + 1023) << 20), 4)));
#else
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
#endif
}

// An unevaluated sum hi + lo with |lo| at most about half an ulp of hi.
struct DD {
    double hi, lo;
};

// A value hi + lo whose distance from the true result is at most err.
struct Estimate {
    double hi, lo, err;
};

// a + b exactly, for any a and b.
inline DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, when |a| >= |b| or a is zero.
inline DD fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a = hi + lo with hi of 26 bits and lo of 26 bits (|a| below 2^995).
inline DD split(double a) {
    const double c = 134217729.0 * a;
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a = hi + lo with hi its leading 26 bits (the others cleared) and lo, of
// at most 27 bits and a's sign, the rest: two instructions, one off the
// path to hi, where split takes four in a chain.
inline constexpr std::uint64_t kLeading26 = 0xfffffffff8000000ull;

inline DD cut(double a) {
#if defined(__SSE2__)
    // One and of the vector registers: through the integer ones the same
    // bits take three instructions and two crossings.
    const __m128d mask = _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(kLeading26)));
    const double hi = _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(a), mask));
#else
    const double hi = std::bit_cast<double>(std::bit_cast<std::uint64_t>(a) & kLeading26);
#endif
    return {hi, a - hi};
}

// a * b exactly, with a and b already split.
inline DD twoProdSplit(double a, DD as, double b, DD bs) {
    const double p = a * b;
    const double e = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, e};
}

// a * b exactly, barring underflow and overflow.
inline DD twoProd(double a, double b) {
    return twoProdSplit(a, split(a), b, split(b));
}

// a * b exactly, as twoProd gives it, by the processor's fused multiply-add:
// only for code inlined into functions compiled for it, where the builtin
// is that one instruction (barring underflow, as twoProd).
[[gnu::always_inline]] inline DD twoProdFused(double a, double b) {
    const double p = a * b;
    return {p, __builtin_fma(a, b, -p)};
}

// a * b exactly, by the instructions kFused says the code is compiled for.
template <bool kFused> [[gnu::always_inline]] inline DD twoProdOf(double a, double b) {
    if constexpr (kFused)
        return twoProdFused(a, b);
    else
        return twoProd(a, b);
}

// a * b + c, rounded once when kFused (code compiled for the fused
// multiply-add), twice otherwise. Only where the error bound holds for
// either: one rounding never errs more than two. Results that are rounded
// correctly come out the same whichever way they were reached.
template <bool kFused> [[gnu::always_inline]] inline double mulAdd(double a, double b, double c) {
    if constexpr (kFused)
        return __builtin_fma(a, b, c);
    else
        return a * b + c;
}

// fastTwoSum(a, p * q) for an exact product p * q: the same two doubles,
// in two instructions where the product is fused into both sums.
template <bool kFused>
[[gnu::always_inline]] inline DD fastTwoSumOfProduct(double a, double p, double q) {
    const double s = mulAdd<kFused>(p, q, a);
    return {s, mulAdd<kFused>(p, q, -(s - a))};
}

// a + b for double-doubles, relative error about 2^-104.
inline DD add(DD a, DD b) {
    const DD s = twoSum(a.hi, b.hi);
    const DD t = twoSum(a.lo, b.lo);
    const DD u = fastTwoSum(s.hi, s.lo + t.hi);
    return fastTwoSum(u.hi, u.lo + t.lo);
}

// a * b for double-doubles, relative error about 2^-104.
inline DD mul(DD a, DD b) {
    const DD p = twoProd(a.hi, b.hi);
    return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a * b for a double-double and a double.
inline DD mul(DD a, double b) {
    const DD p = twoProd(a.hi, b);
    return fastTwoSum(p.hi, p.lo + a.lo * b);
}

// a / b for double-doubles, relative error about 2^-103.
inline DD div(DD a, DD b) {
    const double q = a.hi / b.hi;
    const DD p = twoProd(q, b.hi);
    const double rem = (((a.hi - p.hi) - p.lo) + a.lo) - q * b.lo;
    return fastTwoSum(q, rem / b.hi);
}

inline DD neg(DD a) {
    return {-a.hi, -a.lo};
}

// a + b rounded to odd: when inexact, the neighbour of the nearest double
// toward the exact sum whose last bit is 1.
inline double sumToOdd(double a, double b) {
    const DD s = twoSum(a, b);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(s.hi);
    if (s.lo == 0.0 || (bits & 1u)) return s.hi;
    return std::bit_cast<double>((s.hi > 0) == (s.lo > 0) ? bits + 1 : bits - 1);
}

// a + b + c rounded to the nearest double, exactly (Boldo and Melquiond:
// the inner sum rounded to odd cannot cause a second rounding error).
inline double roundSum3(double a, double b, double c) {
    const DD u = twoSum(b, c);
    const DD t = twoSum(a, u.hi);
    return t.hi + sumToOdd(t.lo, u.lo);
}

inline double nearest(DD v) {
    return v.hi + v.lo;
}

// The double nearest to e.hi + e.lo, when every value within e.err of it
// rounds to the same double (Ziv's test); false when that is not certain.
inline bool roundsSafely(const Estimate& e, double& out) {
    const double down = e.hi + (e.lo - e.err);
    const double up = e.hi + (e.lo + e.err);
    out = down;
    return down == up;
}

// The fast estimate's rounding when it is certain, else the accurate phase.
inline double firstDecided(const Estimate& fast, double (*accurate)(double), double x) {
    double out;
    return roundsSafely(fast, out) ? out : accurate(x);
}

} // namespace calc::elementary::detail
