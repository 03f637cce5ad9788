// The last phase of log, log10 and pow (and the exponential inside pow) on
// random arguments against MPFR, computed here: the build that has MPFR
// checks the fixed-point arithmetic beyond the chosen tables.

#include "mathlib/log/elementary_log_mp.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

using namespace calc::elementary::detail;

constexpr int kArguments = 2000;

using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// MPFR in double's format: 53 bits, subnormals, overflow at 2^1024.
class DoubleFormat {
  public:
    DoubleFormat() {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_inits2(53, a_, b_, r_, static_cast<mpfr_ptr>(nullptr));
    }
    ~DoubleFormat() {
        mpfr_clears(a_, b_, r_, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
    DoubleFormat(const DoubleFormat&) = delete;
    DoubleFormat& operator=(const DoubleFormat&) = delete;

    double unary(MpfrUnary f, double x) {
        mpfr_set_d(a_, x, MPFR_RNDN);
        return rounded(f(r_, a_, MPFR_RNDN));
    }
    double pow(double x, double y) {
        mpfr_set_d(a_, x, MPFR_RNDN);
        mpfr_set_d(b_, y, MPFR_RNDN);
        return rounded(mpfr_pow(r_, a_, b_, MPFR_RNDN));
    }

  private:
    double rounded(int ternary) {
        mpfr_subnormalize(r_, ternary, MPFR_RNDN);
        return mpfr_get_d(r_, MPFR_RNDN);
    }
    mpfr_t a_, b_, r_;
};

std::string hex(double x, double y, double got, double expected) {
    char text[140];
    std::snprintf(text, sizeof text, "%a %a: got %a, expected %a", x, y, got, expected);
    return text;
}

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Any positive finite double, subnormals included, by its bits.
double anyPositive(std::mt19937_64& rng) {
    for (;;) {
        const double x = std::bit_cast<double>(rng() >> 1);
        if (std::isfinite(x) && x != 0.0 && x != 1.0) return x;
    }
}

TEST(ElementaryLastPhaseRandom, LogAndLog10AsMpfr) {
    DoubleFormat mpfr;
    std::mt19937_64 rng(10);
    for (int i = 0; i < kArguments; ++i) {
        const double x = anyPositive(rng);
        const double log = mpfr.unary(mpfr_log, x), log10 = mpfr.unary(mpfr_log10, x);
        EXPECT_TRUE(sameBits(logByLimbs(x), log)) << hex(x, 0, logByLimbs(x), log);
        EXPECT_TRUE(sameBits(log10ByLimbs(x), log10)) << hex(x, 0, log10ByLimbs(x), log10);
    }
}

// z uniform over the exponential's range in pow, as an exact fixed-point
// value at each precision.
TEST(ElementaryLastPhaseRandom, ExpAsMpfr) {
    DoubleFormat mpfr;
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> range(-745.2, 709.8);
    for (int i = 0; i < kArguments; ++i) {
        const double z = range(rng);
        double got = 0;
        for (int bits = 256;; bits *= 2) {
            // z = m 2^-52 2^e exactly, shifted to the precision.
            int e = 0;
            const double m = std::frexp(std::fabs(z), &e);
            const Limbs n = limbsOf(static_cast<std::uint64_t>(std::ldexp(m, 53)));
            const int shift = e - 53 + bits;
            const Fixed fz{shiftedLeft(n, shift), 0.0, z < 0};
            const ScaledFixed v = expFixed(fz, ln2At(bits), bits);
            if (roundFixed(v.v, v.scale - bits, got)) break;
        }
        const double expected = mpfr.unary(mpfr_exp, z);
        EXPECT_TRUE(sameBits(got, expected)) << hex(z, 0, got, expected);
    }
}

// x log-uniform in [0.01, 100] with y in [-20, 20], and any x with a y
// that puts y log x anywhere in (-745, 709), subnormal results included.
TEST(ElementaryLastPhaseRandom, PowAsMpfr) {
    DoubleFormat mpfr;
    std::mt19937_64 rng(12);
    std::uniform_real_distribution<double> logX(std::log(0.01), std::log(100.0)), y20(-20, 20);
    std::uniform_real_distribution<double> z(-745.0, 709.0);
    for (int i = 0; i < kArguments; ++i) {
        const double x = i % 2 ? std::exp(logX(rng)) : anyPositive(rng);
        const double y = i % 2 ? y20(rng) : z(rng) / std::log(x);
        const double expected = mpfr.pow(x, y);
        EXPECT_TRUE(sameBits(powByLimbs(x, y), expected)) << hex(x, y, powByLimbs(x, y), expected);
    }
}

} // namespace
