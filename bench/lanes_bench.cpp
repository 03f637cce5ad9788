// Time per argument of the lane functions (mathlib/lanes.h) in blocks of
// the engine's 64, beside the one-argument functions and beside glibc's
// vector math (libmvec, four arguments per call in AVX2, not correctly
// rounded), and pow on one base and on varying bases beside libmvec's pow,
// in the same run on the same arrays. Each benchmark is named "function
// range/kind"; scripts/bench prints the table.

#include "mathlib/elementary.h"
#include "mathlib/lanes.h"
#include "mathlib/power_of_base.h"

#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

extern "C" __m256d _ZGVdN4v_log(__m256d);
extern "C" __m256d _ZGVdN4v_sin(__m256d);
extern "C" __m256d _ZGVdN4v_cos(__m256d);
extern "C" __m256d _ZGVdN4v_log10(__m256d);
extern "C" __m256d _ZGVdN4v_tan(__m256d);
extern "C" __m256d _ZGVdN4v_atan(__m256d);
extern "C" __m256d _ZGVdN4vv_pow(__m256d, __m256d);

namespace {

// Powers of the language's e, the integrand e pow(-x*x): one base, many
// exponents, as the engine's lanes take a uniform base.
constexpr double kE = 2.7182818284591;

void powersOfE(const double* y, double* out, int n) {
    static const calc::elementary::PowerOfBase e(kE);
    e.powers(y, out, n);
}

double powerOfE(double y) {
    return calc::elementary::pow(kE, y);
}

[[gnu::target("avx2,fma")]] __m256d vectorPowerOfE(__m256d y) {
    return _ZGVdN4vv_pow(_mm256_set1_pd(kE), y);
}

// pow on pairs, the integrand x pow x: a base and an exponent in every
// lane, the row's arguments both.
void powersOfThemselves(const double* x, double* out, int n) {
    calc::elementary::powLanes(x, x, out, n);
}

double powerOfItself(double x) {
    return calc::elementary::pow(x, x);
}

[[gnu::target("avx2,fma")]] __m256d vectorPowerOfItself(__m256d x) {
    return _ZGVdN4vv_pow(x, x);
}

constexpr int kArgs = 4096;
constexpr int kBlock = 64;

struct Row {
    const char* name;
    double lo, hi; // uniform over [lo, hi)
    void (*lanes)(const double*, double*, int);
    double (*one)(double);
    __m256d (*vector)(__m256d);
};

const Row rows[] = {
    {"log [1e-3, 100)", 1e-3, 100.0, calc::elementary::logLanes, calc::elementary::log,
     _ZGVdN4v_log},
    {"sin [-pi, pi)", -3.141592653589793, 3.141592653589793, calc::elementary::sinLanes,
     calc::elementary::sin, _ZGVdN4v_sin},
    {"cos [-pi, pi)", -3.141592653589793, 3.141592653589793, calc::elementary::cosLanes,
     calc::elementary::cos, _ZGVdN4v_cos},
    {"sin [0, 1)", 0.0, 1.0, calc::elementary::sinLanes, calc::elementary::sin, _ZGVdN4v_sin},
    {"log10 [1e-3, 100)", 1e-3, 100.0, calc::elementary::log10Lanes, calc::elementary::log10,
     _ZGVdN4v_log10},
    {"tan [-pi/2, pi/2)", -1.5707963267948966, 1.5707963267948966, calc::elementary::tanLanes,
     calc::elementary::tan, _ZGVdN4v_tan},
    {"sin [-1e4, 1e4)", -1e4, 1e4, calc::elementary::sinLanes, calc::elementary::sin, _ZGVdN4v_sin},
    {"tan [-1e4, 1e4)", -1e4, 1e4, calc::elementary::tanLanes, calc::elementary::tan, _ZGVdN4v_tan},
    {"atan [-10, 10)", -10.0, 10.0, calc::elementary::atanLanes, calc::elementary::atan,
     _ZGVdN4v_atan},
    {"atan [-1, 1)", -1.0, 1.0, calc::elementary::atanLanes, calc::elementary::atan, _ZGVdN4v_atan},
    {"e pow [-30, 0)", -30.0, 0.0, powersOfE, powerOfE, vectorPowerOfE},
    {"x pow x [1e-3, 50)", 1e-3, 50.0, powersOfThemselves, powerOfItself, vectorPowerOfItself},
};

std::vector<double> arguments(const Row& r) {
    std::mt19937_64 g(42);
    std::vector<double> xs(kArgs);
    for (double& x : xs)
        x = std::uniform_real_distribution<double>(r.lo, r.hi)(g);
    return xs;
}

void oneByOne(benchmark::State& state, const Row& r) {
    const std::vector<double> xs = arguments(r);
    std::vector<double> out(kArgs);
    for (auto _ : state) {
        for (int i = 0; i < kArgs; ++i)
            out[i] = r.one(xs[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kArgs);
}

void lanes(benchmark::State& state, const Row& r) {
    const std::vector<double> xs = arguments(r);
    std::vector<double> out(kArgs);
    for (auto _ : state) {
        for (int i = 0; i < kArgs; i += kBlock)
            r.lanes(xs.data() + i, out.data() + i, kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kArgs);
}

[[gnu::target("avx2,fma")]] void vectorBlocks(const Row& r, const std::vector<double>& xs,
                                              std::vector<double>& out) {
    for (int i = 0; i < kArgs; i += 4)
        _mm256_storeu_pd(out.data() + i, r.vector(_mm256_loadu_pd(xs.data() + i)));
}

void libmvec(benchmark::State& state, const Row& r) {
    if (!calc::elementary::wideVectorsSupported()) {
        state.SkipWithError("no AVX2 with FMA here");
        return;
    }
    const std::vector<double> xs = arguments(r);
    std::vector<double> out(kArgs);
    for (auto _ : state) {
        vectorBlocks(r, xs, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kArgs);
}

const bool registered = [] {
    for (const Row& r : rows) {
        const std::string name = r.name;
        benchmark::RegisterBenchmark((name + "/one").c_str(), oneByOne, r);
        benchmark::RegisterBenchmark((name + "/lanes").c_str(), lanes, r);
        benchmark::RegisterBenchmark((name + "/libmvec").c_str(), libmvec, r);
    }
    return true;
}();

} // namespace
