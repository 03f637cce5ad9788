// The neighbourhoods people type, against MPFR, by both variants (the fused
// one where the processor has it): sin, cos and tan at the doubles nearest
// to the multiples of pi/2 and at their neighbours, where the results are
// smallest and the reduction hardest (every k below 2^12, a stride of the k
// below 2^20, elementary_accuracy --axes covering every one; the
// calculator's own Pi and its small multiples; the doubles nearest to
// multiples of pi/2 in every binade from 2^21 up), log and log10 next to 1,
// where log x can lie next to a midpoint, and pow with results near
// overflow and with bases next to 1.

#include "mathlib/arithmetic/cpu_features.h"
#include "mathlib/elementary.h"
#include "mathlib/exp_pow/elementary_pow.h"
#include "mathlib/log/elementary_log.h"
#include "mathlib/trig/elementary_trig.h"
#include "verification/elementary/near_axes.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace detail = calc::elementary::detail;
namespace tools = calc::elementary::tools;

using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// f(x) rounded to the nearest double by MPFR (no result here is subnormal).
double correctlyRounded(MpfrUnary f, double x) {
    mpfr_t a, r;
    mpfr_inits2(53, a, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(a, x, MPFR_RNDN);
    f(r, a, MPFR_RNDN);
    const double d = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clears(a, r, static_cast<mpfr_ptr>(nullptr));
    return d;
}

struct Function {
    const char* name;
    double (*plain)(double);
    double (*fused)(double);
    MpfrUnary reference;
};

const Function kTrig[] = {
    {"sin", detail::sinPlain, detail::sinFused, mpfr_sin},
    {"cos", detail::cosPlain, detail::cosFused, mpfr_cos},
    {"tan", detail::tanPlain, detail::tanFused, mpfr_tan},
};

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Every function on every argument by both variants (the fused one where
// the processor has it): the failures, at most a few, as text.
template <std::size_t N>
std::vector<std::string> failures(const std::vector<double>& args, const Function (&functions)[N]) {
    const bool fused = calc::fusedMultiplyAddSupported();
    std::vector<std::string> out;
    for (const Function& f : functions)
        for (double x : args) {
            const double expected = correctlyRounded(f.reference, x);
            const double plain = f.plain(x), other = fused ? f.fused(x) : plain;
            if (sameBits(plain, expected) && sameBits(other, expected)) continue;
            char text[160];
            std::snprintf(text, sizeof text, "%s(%a): plain %a, fused %a, expected %a", f.name, x,
                          plain, other, expected);
            if (out.size() < 10) out.push_back(text);
        }
    mpfr_free_cache();
    return out;
}

// The nearest double to k pi/2 and three neighbours on each side, with the
// sign alternating with k.
void addAround(std::vector<double>& args, long k) {
    const double d = tools::nearestMultiple(k);
    for (int steps = -3; steps <= 3; ++steps)
        args.push_back(tools::stepped((k & 1) ? -d : d, steps));
}

TEST(ElementaryAxes, EveryMultipleBelow2To12) {
    std::vector<double> args;
    for (long k = 1; k < 4096; ++k)
        addAround(args, k);
    for (const std::string& f : failures(args, kTrig))
        ADD_FAILURE() << f;
}

// A stride prime to every power of two, so that every residue modulo the
// table's 512 steps comes up; k = 29 and 1081409, the doubles nearest to
// a multiple of pi/2 below 2^20 and 2^21, by name.
TEST(ElementaryAxes, MultiplesUpTo2To20) {
    std::vector<double> args;
    for (long k = 4096; k < 1335088; k += 211)
        addAround(args, k);
    for (long k : {29L, 1081409L, 1048575L, 1048576L, 1335088L})
        addAround(args, k);
    for (const std::string& f : failures(args, kTrig))
        ADD_FAILURE() << f;
}

// The calculator's Pi has twelve digits; its multiples and halves are what
// Sin(Pi), Tg(Pi/2) and the like compute.
TEST(ElementaryAxes, CalculatorPiAndItsMultiples) {
    constexpr double kCalcPi = 3.14159265359;
    std::vector<double> args;
    for (int n = -16; n <= 16; ++n)
        if (n != 0) args.push_back(n * kCalcPi / 2);
    for (const std::string& f : failures(args, kTrig))
        ADD_FAILURE() << f;
}

TEST(ElementaryAxes, NearestMultiplesInEveryLargeBinade) {
    std::vector<double> args;
    for (int e = 21; e <= 1023; ++e)
        for (double x : tools::nearAxesOfBinade(e))
            for (int steps = -1; steps <= 1; ++steps)
                args.push_back(tools::stepped((e & 1) ? -x : x, steps));
    EXPECT_GT(args.size(), 3u * 1000u);
    for (const std::string& f : failures(args, kTrig))
        ADD_FAILURE() << f;
}

// The doubles within 20,000 ulps of 1 on either side, and 1 +- m 2^-j of few
// bits (m < 2^12, j up to 52).
TEST(ElementaryNearOne, LogAndLog10AsMpfr) {
    std::vector<double> args;
    for (double toward : {0.0, 2.0}) {
        double x = 1.0;
        for (int i = 0; i < 20000; ++i)
            args.push_back(x = std::nextafter(x, toward));
    }
    for (int j = 20; j <= 52; ++j)
        for (int m = 1; m < 4096; m += 7)
            for (double sign : {-1.0, 1.0})
                args.push_back(1.0 + sign * std::ldexp(m, -j));
    const Function kLogs[] = {
        {"log", detail::logPlain, detail::logFused, mpfr_log},
        {"log10", detail::log10Plain, detail::log10Fused, mpfr_log10},
    };
    for (const std::string& f : failures(args, kLogs))
        ADD_FAILURE() << f;
}

// pow(x, y) rounded to the nearest double by MPFR (no result here is
// subnormal; beyond the largest double it is infinity).
double powCorrectlyRounded(double x, double y) {
    mpfr_t a, b, r;
    mpfr_inits2(53, a, b, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    mpfr_pow(r, a, b, MPFR_RNDN);
    const double d = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
    return d;
}

struct PowOperands {
    double x, y;
};

// pow by both variants against MPFR: the failures, at most a few, as text.
std::vector<std::string> powFailures(const std::vector<PowOperands>& args) {
    const bool fused = calc::fusedMultiplyAddSupported();
    std::vector<std::string> out;
    for (const PowOperands& a : args) {
        const double expected = powCorrectlyRounded(a.x, a.y);
        const double plain = detail::powPlain(a.x, a.y);
        const double other = fused ? detail::powFused(a.x, a.y) : plain;
        if (sameBits(plain, expected) && sameBits(other, expected)) continue;
        char text[160];
        std::snprintf(text, sizeof text, "pow(%a, %a): plain %a, fused %a, expected %a", a.x, a.y,
                      plain, other, expected);
        if (out.size() < 10) out.push_back(text);
    }
    mpfr_free_cache();
    return out;
}

// y = z / log x and its two neighbours on each side.
void addPowsAround(std::vector<PowOperands>& args, double x, double z) {
    const double y = z / std::log(x);
    for (int steps = -2; steps <= 2; ++steps)
        args.push_back({x, tools::stepped(y, steps)});
}

// Results from e^706 to the largest double and past it: z = log of the
// largest double -+ t, t from 2^-40 to 2^2 (the last index of the
// exponential's table below 2^1024, k = 2^18 - 1, ends 0.0013 below it),
// for bases above and below 1, near 1 and far from it.
TEST(ElementaryNearOverflow, PowAsMpfr) {
    constexpr double kLogLargest = 709.782712893384;
    std::vector<PowOperands> args;
    for (double x :
         {2.0, 0.5, 10.0, 0.1, 1.5, 3.0, 7.0, 100.0, 0x1.004p0, 0x1.6a09e667f3bcdp0, 0.999})
        for (int i = 0; i <= 420; ++i)
            for (double sign : {-1.0, 1.0})
                addPowsAround(args, x, kLogLargest + sign * std::exp2(-40.0 + i / 10.0));
    for (const std::string& f : powFailures(args))
        ADD_FAILURE() << f;
}

// Bases within a few ulps of 1 and at the places where the logarithm's
// parts change their number of bits (1 - 2^-26, 1 + 2^-25, 1 +- 2^-35 and
// their neighbours), to powers that give e^-700 to e^700.
TEST(ElementaryNearOne, PowOfBasesNextToOne) {
    std::vector<double> bases;
    for (int m = 1; m <= 40; ++m)
        bases.insert(bases.end(), {1.0 - std::ldexp(m, -53), 1.0 + std::ldexp(m, -52)});
    for (double edge : {1.0 - 0x1p-26, 1.0 + 0x1p-25, 1.0 - 0x1p-35, 1.0 + 0x1p-35})
        for (int steps = -20; steps <= 20; ++steps)
            bases.push_back(tools::stepped(edge, steps));
    std::vector<PowOperands> args;
    for (double x : bases)
        for (double z : {-700.0, -37.5, -1.0, 0.75, 1.0, 37.5, 700.0})
            addPowsAround(args, x, z);
    for (const std::string& f : powFailures(args))
        ADD_FAILURE() << f;
}

} // namespace
