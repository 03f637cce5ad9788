#pragma once
// The lane functions' loops, and the table row transpose their four-lane kernels share.
// A loop takes one argument at a time, or (x86-64 with AVX2 and FMA) four at
// a time by a kernel, with the one-argument function for the lanes it
// leaves undecided.

#include "mathlib/lanes.h"

namespace calc::elementary::detail {

// out[i] = kOne(x[i]) for i < n; out may be x.
template <double (*kOne)(double)> void eachLane(const double* x, double* out, int n) {
    for (int i = 0; i < n; ++i)
        out[i] = kOne(x[i]);
}

} // namespace calc::elementary::detail

#if defined(__x86_64__)
#include <immintrin.h>

namespace calc::elementary::detail {

// A kernel's four values. `decided` has all bits set in a lane whose value
// is, to the bit, what the one-argument function gives for its argument.
struct FourResults {
    __m256d value;
    __m256d decided;
};

// Four table rows of four doubles each, one register per column: the rows
// loaded whole and transposed, cheaper than a gather per field.
struct FourColumns {
    __m256d c0, c1, c2, c3;
};

[[gnu::target("avx2,fma"), gnu::always_inline]] inline FourColumns
transposeRows(const double* row0, const double* row1, const double* row2, const double* row3) {
    const __m256d r0 = _mm256_loadu_pd(row0), r1 = _mm256_loadu_pd(row1);
    const __m256d r2 = _mm256_loadu_pd(row2), r3 = _mm256_loadu_pd(row3);
    // {c0 of rows 0 1, c2 of rows 0 1}, {c1 of rows 0 1, c3 of rows 0 1},
    // and the same of rows 2, 3.
    const __m256d even01 = _mm256_unpacklo_pd(r0, r1), odd01 = _mm256_unpackhi_pd(r0, r1);
    const __m256d even23 = _mm256_unpacklo_pd(r2, r3), odd23 = _mm256_unpackhi_pd(r2, r3);
    return {
        _mm256_permute2f128_pd(even01, even23, 0x20), _mm256_permute2f128_pd(odd01, odd23, 0x20),
        _mm256_permute2f128_pd(even01, even23, 0x31), _mm256_permute2f128_pd(odd01, odd23, 0x31)};
}

// out[i] = kOne(x[i]) for i < n: four at a time by kKernel (a FourResults
// from four arguments), then kOne for each lane it left undecided, so every
// result is kOne's; the tail one at a time.
template <auto kKernel, double (*kOne)(double)>
[[gnu::target("avx2,fma")]] void fourAtATime(const double* x, double* out, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        alignas(32) double in[4]; // out may be x
        _mm256_store_pd(in, _mm256_loadu_pd(x + i));
        const FourResults f = kKernel(_mm256_load_pd(in));
        _mm256_storeu_pd(out + i, f.value);
        const int decided = _mm256_movemask_pd(f.decided);
        for (int k = 0; decided != 0xf && k < 4; ++k)
            if (!(decided >> k & 1)) out[i + k] = kOne(in[k]);
    }
    for (; i < n; ++i)
        out[i] = kOne(x[i]);
}

// out[i] = kOne(x[i]) for i < n by kWide where the processor has AVX2 with
// FMA (asked once), otherwise one argument at a time.
template <void (*kWide)(const double*, double*, int), double (*kOne)(double)>
void wideOrEach(const double* x, double* out, int n) {
    static const bool wide = wideVectorsSupported();
    if (wide) return kWide(x, out, n);
    eachLane<kOne>(x, out, n);
}

} // namespace calc::elementary::detail
#endif
