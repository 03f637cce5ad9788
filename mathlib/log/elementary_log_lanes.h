#pragma once
// The first steps of log's fast phase (normalLogPartsOf<true>, and the
// relative kernel logFastOf<true>) on four arguments in the lanes of AVX2
// registers, shared by the lane forms of log, log10 and pow; x86-64 only.

#include "mathlib/arithmetic/lane_loops.h"
#include "mathlib/log/elementary_log.h"

#include <immintrin.h>

#include <cstdint>

namespace calc::elementary::detail {

// x = 2^e z, the table's c, lHi and lMid of z's interval and r = z c - 1,
// each lane what normalLogPartsOf<true> gives for its argument. `normal`
// has all bits set in a lane whose argument is positive and normal; the
// other lanes compute on 1.5, so that they raise no flags.
struct FourLogParts {
    __m256i normal;
    __m256d e, c, lHi, lMid, r;
};

// The fields c, lHi and lMid of four rows of kLogTable, one register each.
struct TableColumns {
    __m256d c, lHi, lMid;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline TableColumns
columnsOf(const std::int64_t* row) {
    // A row is {c, lHi, lMid, lLo}; lLo is not needed here.
    const FourColumns t = transposeRows(&kLogTable[row[0]].c, &kLogTable[row[1]].c,
                                        &kLogTable[row[2]].c, &kLogTable[row[3]].c);
    return {t.c0, t.c1, t.c2};
}

[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourLogParts fourLogPartsOf(__m256d x) {
    const __m256i ix = _mm256_castpd_si256(x);
    // Positive normal: as signed integers the bits lie strictly between the
    // largest subnormal's and infinity's.
    const __m256i normal =
        _mm256_and_si256(_mm256_cmpgt_epi64(ix, _mm256_set1_epi64x(0x000fffffffffffff)),
                         _mm256_cmpgt_epi64(_mm256_set1_epi64x(0x7ff0000000000000), ix));
    const __m256i bits = _mm256_blendv_epi8(_mm256_set1_epi64x(0x3ff8000000000000), ix, normal);
    const __m256i tmp = _mm256_sub_epi64(bits, _mm256_set1_epi64x(kOffsetBits));
    // e = tmp >> 52 (arithmetic) as a double: the top 12 bits with the sign
    // bit flipped are e + 2048, placed in the significand of 2^52.
    const __m256i biased = _mm256_xor_si256(_mm256_srli_epi64(tmp, 52), _mm256_set1_epi64x(0x800));
    const __m256d e = _mm256_sub_pd(
        _mm256_castsi256_pd(_mm256_or_si256(biased, _mm256_set1_epi64x(0x4330000000000000))),
        _mm256_set1_pd(0x1p52 + 2048.0));
    // The table's rows, four doubles each, loaded whole and transposed:
    // cheaper than a gather per field.
    alignas(32) std::int64_t row[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(row),
                       _mm256_and_si256(_mm256_srli_epi64(tmp, 44), _mm256_set1_epi64x(255)));
    const TableColumns t = columnsOf(row);
    const __m256i iz = _mm256_sub_epi64(
        bits,
        _mm256_and_si256(tmp, _mm256_set1_epi64x(static_cast<long long>(0xfff0000000000000ull))));
    const __m256d r = _mm256_fmsub_pd(_mm256_castsi256_pd(iz), t.c, _mm256_set1_pd(1.0));
    return {normal, e, t.c, t.lHi, t.lMid, r};
}

[[gnu::target("avx2,fma"), gnu::always_inline]] inline __m256d fmaddBy(__m256d a, double b,
                                                                       __m256d c) {
    return _mm256_fmadd_pd(a, _mm256_set1_pd(b), c);
}

// log x = hi + lo before rounding, as logFastOf<true> gives it from the
// same parts: s1 = fastTwoSum(e ln2hi + lHi, r), s2 its hi - r^2/2, and
// the tail r^3 P(r) + e ln2mid + lMid; r2 = r^2 rounded, which pow's error
// bound takes again.
struct FourLogFast {
    __m256d hi, lo, r2;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourLogFast
fourRelativeLogsOf(const FourLogParts& p) {
    const __m256d r = p.r, r2 = _mm256_mul_pd(r, r);
    const __m256d w = fmaddBy(p.e, kLn2Hi, p.lHi);
    const __m256d s1 = _mm256_add_pd(w, r);
    const __m256d s1lo = _mm256_sub_pd(r, _mm256_sub_pd(s1, w));
    const __m256d m = _mm256_mul_pd(_mm256_set1_pd(-0.5), r);
    const __m256d s2 = _mm256_fmadd_pd(m, r, s1);
    const __m256d s2lo = _mm256_fmadd_pd(m, r, _mm256_sub_pd(s1, s2));
    const double* c = kLog1pPoly;
    const __m256d high = _mm256_fmadd_pd(r2, fmaddBy(r, c[5], _mm256_set1_pd(c[4])),
                                         fmaddBy(r, c[3], _mm256_set1_pd(c[2])));
    const __m256d q = _mm256_fmadd_pd(r2, high, fmaddBy(r, c[1], _mm256_set1_pd(c[0])));
    const __m256d tail = _mm256_fmadd_pd(_mm256_mul_pd(r2, r), q, fmaddBy(p.e, kLn2Mid, p.lMid));
    return {s2, _mm256_add_pd(_mm256_add_pd(s1lo, s2lo), tail), r2};
}

} // namespace calc::elementary::detail
