// log x, correctly rounded for every double x.
//
// Method: x = 2^e z with z in [0x1.6ap-1, 0x1.6ap0), r = z c - 1 exactly for
// a tabulated c close to 1/z (256 entries, |r| <= 2^-8), and
//   log x = e ln2 - log c + log1p(r).
// Fast phase, first the kernel with an absolute bound (absolutelyRounded):
// w = e ln2hi + lHi is exact, and |w| >= |r| (|w| >= 0.3466 for e != 0,
// |lHi| >= |r| for c != 1) or w = 0, so hi + lo0 = w + r exactly
// (Fast2Sum); log1p(r) - r = r^2 Q, Q = r P(r) - 1/2, where P is of
// degree 4 (kLog1pAbsolutePoly, sollya's fpminimax for the absolute error
// of r^3 P: the bound needs no more, and the relative kernel's P below has
// a degree more), as Q = A + r^2 B, A = r c0 - 1/2, B = (c1 + r c2) + r^2
// (c3 + r c4), and tail = r^2 Q + (lo0 + e ln2mid + lMid). The fused path
// has no r^4 (a multiply fewer than Estrin's scheme, which is what its
// time goes by, at one step more of latency); the plain one forms tail =
// (r^2 A + lo) + r^4 B, a multiply more and two steps of latency fewer
// (3% of its time). Absolute errors, u = 2^-53, |r| <= 2^-8, |Q| <= 0.5013:
//   Q: two roundings of values near 1/2 (A, Q), 2^-54 each, the other
//     roundings of the plain path and of the terms in r^2 below 2^-63:
//     2.003 2^-54, times r^2: 2.003 2^-70 (plain: A's alone, 1.003 2^-70,
//     and r^2 A rounded, 2^-70; B's and r^4 B's roundings below 2^-85);
//   r^2 rounded: u r^2 |Q|, 1.003 2^-70;
//   tail rounded once (twice on the plain path, r^2 Q or r^2 A + lo
//     first), |tail| < 2^-16: 2^-70 a rounding;
//   r^3 P: P's own error (coefficients as rounded), 2^-72.72, 0.152 2^-70;
//     e ln2mid + lMid and lo0 + it rounded (below 2^-33.9), lLo and ln2's
//     rest left out: 2^-86; plain, rl + it rounded (below 2^-24.9)
//     instead of lo0 + it: 2^-78, 0.004 2^-70;
//   E <= 5.17 2^-70 (4.16 2^-70 fused). Ziv's test rounds tail -+ K once
//   more (2^-70), so K = 2^-67 = 8 2^-70 covers both paths.
// For e != 0, |log x| >= 0.3466 and the test fails for about one argument
// in 4000 where |log x| < 1/2, fewer beyond. For e = 0 it fails more often
// the smaller |log x| is, and always near 1, where K exceeds half an ulp of
// the result; those arguments go on to the kernel with a relative bound.
// On two samples of 4.9 and 5.5 million arguments (every binade, |r| near
// 2^-8, e = 0, near 1, subnormals) and the public hard cases the largest
// error measured against MPFR is 2.15 2^-70 (plain; 1.98 2^-70 fused);
// the plain r^4 form, on 6 million (every binade, [0.7, 1.42], binades
// 2^-20 to 2^20), 2.07 2^-70.
// Then the kernel with a relative bound (elementary_log.h, logFastOf, also
// the kernel of log10 and pow): T = e ln2hi + lHi is exact (both on the grid
// 2^-42) and |T| >= |r| unless T = 0, so T + r is an
// exact sum s1; s1.hi - r^2/2 is a second one, s2, to 2^-105 |s2.hi|;
// log1p(r) - r + r^2/2 = r^3 P(r), P of degree 5 (sollya's fpminimax,
// relative error 2^-53 on |r| <= 2^-8), and hi + lo = s2.hi + (s1.lo +
// s2.lo + tail), tail = r^3 P + e ln2mid + lMid. Error bound, u = 2^-53,
// for either path (the plain one rounds each multiply-add twice):
//   r^3 P: P's own error 0.335u, its evaluation 0.505u (two half-ulps of
//     about 1/3), r^3 rounded twice 0.673u: 1.51u |r|^3;
//   tail and lo rounded: 0.67u |r|^3 + 0.335u |r|^3 + 2u |a| + 4u^2 |hi|,
//     a = e ln2mid + lMid, |a| <= |e| 2^-44 + 2^-43;
//   a rounded (twice), lLo left out (<= u |lMid|), ln2 - ln2hi - ln2mid
//     (2^-102 a unit of e): |e| 2^-95.9 + 2^-94.4; s2: 2u^2 |hi|;
//   in all E <= 2^-51.67 |r|^3 + |e| 2^-94.95 + 2^-93.8 + 2^-103.4 |hi|,
//   where the constant terms vanish for c = 1, e = 0 (then a = 0).
// The plain variant forms s2 without an exact product of two full doubles
// (minusHalfSquareOnGrid, elementary_log.h): r = top + rest, top r rounded
// to the grid 2^-34 ((r + 1.5 2^18) - 1.5 2^18, exact: |top| <= 2^-8, 26
// bits) and rest = r - top (|rest| <= 2^-35, on r's grid 2^-62: 27 bits),
// so s1.hi - r^2/2 = s1.hi - top^2/2 - P2, P2 = top rest + rest^2/2. top^2
// (52 bits) and top rest (53) are exact products, s1.hi - top^2/2 an exact
// sum by Fast2Sum (|s1.hi| >= 2^-9 >= top^2/2 unless c = 1, e = 0, where
// s1.hi = r, and top = 0 unless |r| >= 2^-35, and then |top| <= 2 |r|, so
// top^2/2 <= 2 r^2 <= |r|); P2, below 2^-33.68 |r| (2^-36 |r| when top =
// 0), is rounded twice (rest^2/2, then the sum), then s.lo - P2, s1.lo +
// s2.lo and lo: 4u |P2| + u rest^2/2 <= 2^-84.5 |r|. So the plain E is E +
// 2^-84.5 |r| (2^-92.5 for c != 1).
// Relative to log x: near 1 (c = 1, z in [511/512, 257/256)) |log x| >=
// 0.998 |r|, so E <= 2^-51.67 r^2 |log x| <= 2^-67.67 |log x|; for e = 0,
// c != 1 entry by entry |r| and |log z| give at most 2^-69.6 (the entries
// beside 1, |r| <= 2^-8.98 and |log x| >= 2^-9); for e != 0 |log x| >=
// 0.3466 |e| gives 2^-74. So hi + lo is within 2^-67.67 |log x| (the plain
// variant's 2^-84.5 |r| adds at most 2^-83.5 |log x|: 2^-67.66); on 3
// million arguments (near 1, near the table's ends, every binade) and the
// public hard cases the largest error measured against MPFR is 2^-69.1.
// Its Ziv test (roundsSafely) takes err = 2^-67 times the power of two above
// |hi|: at least 2^-67.66 |log x| plus the rounding of lo -+ err, 2^-69.4
// |hi| since |lo| <= 2^-16.5 |hi|. Arguments left to the accurate phase:
// those within about 2^-66 |log x| of a midpoint, about one in 8000. The
// test fails at hi = 0; then lo = 0 too (|lo| <= 2^-16.5 |hi|), so |log x|
// <= 2^-67.67 |log x|, log x = 0 and x = 1 (where every part is +0): +0
// is returned on the failing branch, without the accurate phase and with
// no test on the common path.
// Near 1, x in [511/512, 257/256) (one compare of the bits, before the
// absolute kernel), c = 1 and e = 0: r = x - 1 exactly (Sterbenz's lemma),
// and the relative kernel runs without the table, its a = 0 and s1 = r, so
// E <= 2^-51.67 |r|^3 + 2^-103.4 |hi| (above, the terms in e and a gone).
// Ziv's test rounds lo -+ err once more, |lo| <= 2^-53 |hi| + 0.34 |r|^3:
// 2^-54.5 |r|^3 + 2^-106 |hi| + 2^-53 err; with |r|^3 <= 1.012 r^2 |hi|
// (|r| <= 2^-8), the test takes err = |hi| (2^-51 r^2 + 2^-103) (r^2
// rounded once, the bound's own two roundings within its margin over
// 2^-51.28 r^2 + 2^-103.1). Where x has few bits past 1, log x = r - r^2/2 +
// r^3/3 - ... can lie next to a midpoint (r - r^2/2 on it), r^3/3 away: a
// bound in r^2 rather than 2^-67 |hi| lets the test decide those unless
// |r| < 2^-50.7: on 1 +- [2^-52, 2^-10] log-uniform it failed for 3,788 in
// a million (every one x = 1 - 2^-52 or another of the four doubles next to
// 1), where the bound 2^-67 of the power of two above |hi| failed for
// 12,470. Where it fails and |r| < 2^-30, r has at most 23 bits: log1p(r) =
// r - r^2/2 + c with r^2 exact, c = r^3 (1/3 - r/4) within 2^-50 |c| (its
// four roundings and 1/3's, 2^-51.4 |c|, the terms from r^5/5 on, 2^-60.7
// |c|), and the exact rounding of the sum of three doubles (roundSum3) at
// both ends of c -+ 2^-50 |c| (the rounding of c -+ d itself within the
// margin) decides when they agree: they did for every one of those.
// Accurate phase (elementary_log_td.cpp): the same reduction in
// triple-double, log1p(r) from its Taylor series, within 2^-137 |log x|
// (derivation there), rounded by Ziv's test on that bound; it fails only
// where log x lies within 2^-137 of a midpoint between doubles, 84
// identical bits past the rounding bit (the hardest arguments of the
// published worst-case lists have 63).
// Last phase (elementary_log_mp.cpp): log x in fixed point on 32-bit limbs
// from 256 bits, every truncation bounded, the precision doubled until the
// rounding is decided; it ends, as log x (x != 1) is transcendental.
// Near 1, where log x is close to r - r^2/2 with few bits, that value's
// distance from a midpoint is at least r^3/3, 2^-108 relative for the
// doubles nearest 1, well within the bound. log 1 = 0 exactly from r = 0.

#include "mathlib/log/elementary_log.h"

#include "mathlib/elementary.h"
#include "mathlib/lanes.h"

#include "mathlib/arithmetic/cpu_features.h"
#include "mathlib/arithmetic/lane_loops.h"
#include "mathlib/log/elementary_log_mp.h"
#include "mathlib/log/elementary_log_td.h"

#include <cmath>
#include <limits>

namespace calc::elementary::detail {

namespace {

// Ziv's test takes 2^-67 of the power of two above |hi|: at least the
// bound of logFast's error and the test's own rounding (derivation above).
constexpr int kFastBits = 67;

// Ziv's test of the absolute kernel takes this bound (derivation above).
constexpr double kAbsoluteBound = 0x1p-67;

// Ziv's test near 1 takes |hi| (kNearOneR2 r^2 + kNearOneBase) (derivation
// above).
constexpr double kNearOneR2 = 0x1p-51;
constexpr double kNearOneBase = 0x1p-103;

// Below this |r| = |x - 1| has at most 23 bits and r^2 is exact.
constexpr double kTinyR = 0x1p-30;
constexpr double kThird = 1.0 / 3.0;

[[gnu::noinline]] double logAccurate(double x) {
    return decideLog(logTD(x), kLogTDError, x);
}

// log x from the fast phase's sum: its rounding when certain; else +0 when
// hi = 0, which only log 1 gives (derivation above); else the accurate
// phase.
[[gnu::always_inline]] inline double logFrom(const LogFast& l, double x) {
    double out;
    if (roundsSafely(l.hi, l.lo, boundAbove(l.hi, kFastBits), out)) return out;
    return l.hi == 0 ? 0.0 : logAccurate(x);
}

// log x by the fast phase's kernel with an absolute bound (derivation
// above): true, with the rounding in out, when it is certain.
template <bool kFused>
[[gnu::always_inline]] inline bool absolutelyRounded(const LogParts& p, double& out) {
    const double r = p.r, r2 = r * r;
    const double w = mulAdd<kFused>(p.e, kLn2Hi, p.t->lHi);
    const double a = mulAdd<kFused>(p.e, kLn2Mid, p.t->lMid);
    // Plain: w + rh is exact on the grid 2^-42, so rl joins the tail and
    // the exact sum's correction term is not needed (derivation above).
    const double hi = kFused ? w + r : w + p.rh;
    const double low = kFused ? ((w - hi) + r) + a : p.rl + a;
    const double* c = kLog1pAbsolutePoly;
    const double bcd =
        mulAdd<kFused>(r2, mulAdd<kFused>(r, c[4], c[3]), mulAdd<kFused>(r, c[2], c[1]));
    double tail;
    if constexpr (kFused) {
        const double q = mulAdd<kFused>(r2, bcd, mulAdd<kFused>(r, c[0], -0.5));
        tail = mulAdd<kFused>(r2, q, low);
    } else {
        tail = (r2 * (r * c[0] - 0.5) + low) + (r2 * r2) * bcd;
    }
    // A constant bound: the error is absolute, and a bound scaled from hi
    // would put a multiply-add before the test's additions.
    return roundsSafely(hi, tail, kAbsoluteBound, out);
}

// log x where the absolute kernel cannot decide: the relative kernel, then
// the accurate phase. Out of line: inlined, it made the common path copy
// values it needs into other registers, about 7% of log's time.
[[gnu::noinline]] double logUndecidedPlain(double x) {
    return logFrom(logFast<false>(x), x);
}
[[gnu::noinline, gnu::target("fma"), gnu::flatten]] double logUndecidedFused(double x) {
    return logFrom(logFast<true>(x), x);
}

// log x from its parts: the absolute kernel, then near 1, where its bound
// is too coarse for small results, the relative one.
template <bool kFused>
[[gnu::always_inline]] inline double logOfParts(const LogParts& p, double x) {
    double out;
    if (absolutelyRounded<kFused>(p, out)) [[likely]]
        return out;
    return kFused ? logUndecidedFused(x) : logUndecidedPlain(x);
}

// log x = log1p(r) for |r| < kTinyR where the kernel's test fails (x a few
// ulps from 1): r - r^2/2 + c, c = r^3 (1/3 - r/4), the first two exact, c
// within 2^-50 |c| (derivation above), the sum of three doubles rounded
// exactly at both ends of c's interval; the accurate phase if they differ.
[[gnu::noinline]] double logTiny(double r, double x) {
    const double h = -0.5 * (r * r);
    const double c = r * r * r * (kThird - 0.25 * r);
    const double d = std::fabs(c) * 0x1p-50;
    const double down = roundSum3(r, h, c - d);
    return down == roundSum3(r, h, c + d) ? down : logAccurate(x);
}

// log x for x in [511/512, 257/256): the relative kernel without the table,
// its bound in units of |hi| growing with r^2 (derivation above), so that
// the values of few bits past a midpoint, r - r^2/2 + r^3/3 with r^3/3 the
// distance, decide here. log 1 = +0 passes the test with err = 0.
template <bool kFused> [[gnu::always_inline]] inline double logNearOne(double x) {
    const LogFast l = nearOneLogFast<kFused>(x);
    const double r = x - 1.0;
    const double err = std::fabs(l.hi) * mulAdd<kFused>(r * r, kNearOneR2, kNearOneBase);
    double out;
    if (roundsSafely(l.hi, l.lo, err, out)) return out;
    return std::fabs(r) < kTinyR ? logTiny(r, x) : logAccurate(x);
}

// log off the fast path: subnormals, and the values C defines.
double logOffFastPath(double x) {
    return isPositiveSubnormal(x) ? logOfParts<false>(logPartsOf(x), x) : logOutsideDomain(x);
}

// log of any x by the plain instructions, or the fused multiply-add.
template <bool kFused> [[gnu::always_inline]] inline double logOfAny(double x) {
    if (!isPositiveNormal(x)) [[unlikely]]
        return logOffFastPath(x);
    if (isNearOne(x)) [[unlikely]]
        return logNearOne<kFused>(x);
    return logOfParts<kFused>(normalLogPartsOf<kFused>(std::bit_cast<std::uint64_t>(x), 0), x);
}

} // namespace

double logOutsideDomain(double x) {
    if (std::isnan(x)) return x + x;
    if (x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    return x;
}

double logPlain(double x) {
    return logOfAny<false>(x);
}

// The fast path compiled for processors with a fused multiply-add: fewer
// roundings, within the same error bounds, so the same correctly rounded
// results.
[[gnu::target("fma"), gnu::flatten]] double logFused(double x) {
    return logOfAny<true>(x);
}

} // namespace calc::elementary::detail

namespace calc::elementary {

double log(double x) {
    return ProcessorVariant<detail::logFused, detail::logPlain>::call(x);
}

} // namespace calc::elementary

#if defined(__x86_64__)
#include "mathlib/log/elementary_log_lanes.h"

namespace calc::elementary::detail {
namespace {

// The steps of normalLogPartsOf<true> and absolutelyRounded<true> on four
// arguments in the lanes of AVX2 registers, each the same operation on the
// same doubles (the multiply-adds fused as there), so each lane holds what
// the one-argument path computes. `decided` has all bits set in a lane
// whose argument is positive and normal and whose rounding test passed.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourResults fourLogs(__m256d x) {
    const FourLogParts p = fourLogPartsOf(x);
    const __m256d e = p.e, lHi = p.lHi, lMid = p.lMid, r = p.r;
    const __m256i normal = p.normal;
    const __m256d r2 = _mm256_mul_pd(r, r);
    const __m256d w = _mm256_fmadd_pd(e, _mm256_set1_pd(kLn2Hi), lHi);
    const __m256d hi = _mm256_add_pd(w, r);
    const __m256d lo0 = _mm256_add_pd(_mm256_sub_pd(w, hi), r);
    const __m256d a = _mm256_fmadd_pd(e, _mm256_set1_pd(kLn2Mid), lMid);
    const double* k = kLog1pAbsolutePoly;
    const __m256d bcd =
        _mm256_fmadd_pd(r2, _mm256_fmadd_pd(r, _mm256_set1_pd(k[4]), _mm256_set1_pd(k[3])),
                        _mm256_fmadd_pd(r, _mm256_set1_pd(k[2]), _mm256_set1_pd(k[1])));
    const __m256d q =
        _mm256_fmadd_pd(r2, bcd, _mm256_fmadd_pd(r, _mm256_set1_pd(k[0]), _mm256_set1_pd(-0.5)));
    const __m256d tail = _mm256_fmadd_pd(r2, q, _mm256_add_pd(lo0, a));
    const __m256d err = _mm256_set1_pd(kAbsoluteBound);
    const __m256d down = _mm256_add_pd(hi, _mm256_sub_pd(tail, err));
    const __m256d up = _mm256_add_pd(hi, _mm256_add_pd(tail, err));
    const __m256i same = _mm256_cmpeq_epi64(_mm256_castpd_si256(down), _mm256_castpd_si256(up));
    return {down, _mm256_castsi256_pd(_mm256_and_si256(same, normal))};
}

} // namespace
} // namespace calc::elementary::detail
#endif

namespace calc::elementary {

// Off the fast path, or where the rounding test failed, the one-argument
// log decides, so every result is log's.
void logLanes(const double* x, double* out, int n) {
#if defined(__x86_64__)
    detail::wideOrEach<detail::fourAtATime<detail::fourLogs, log>, log>(x, out, n);
#else
    detail::eachLane<log>(x, out, n);
#endif
}

} // namespace calc::elementary
