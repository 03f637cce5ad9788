// Compares the program's elementary functions with MPFR's correctly rounded
// results on many arguments per function, spread over ordinary ranges, the
// neighbourhoods of multiples of pi/2, tiny and huge magnitudes, and for pow
// over both operands. Prints, per function: cases, correctly rounded share,
// the largest error in units in the last place, a few worst arguments, and
// how many results of the plain variant (no fused multiply-add) differ from
// the public function's bits.
//
//   elementary_accuracy [--count N] [--seed S] [--threads T] [function ...]
//   elementary_accuracy --axes K [--threads T]    sin, cos, tan at the seven
//       doubles around each k pi/2, 0 < k < K, and at the nearest doubles
//       to the multiples of pi/2 in every binade from 2^21 up
//   elementary_accuracy --print function x [y]    (MPFR's value, as hex and %.17g)

#include "mathlib/atan/elementary_atan.h"
#include "mathlib/elementary.h"
#include "mathlib/exp_pow/elementary_pow.h"
#include "mathlib/log/elementary_log.h"
#include "mathlib/trig/elementary_trig.h"
#include "verification/elementary/near_axes.h"

#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace calc::elementary::tools;

using Mpfr1 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Mpfr2 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using Rng = std::mt19937_64;

// One argument pair; y is unused by the functions of one argument.
struct Args {
    double x, y;
};

struct Function {
    const char* name;
    double (*ours)(double, double);
    double (*plain)(double, double);
    Mpfr1 ref1;
    Mpfr2 ref2;
    Args (*draw)(Rng&);
};

// ---------------------------------------------------------------- arguments

double uniform(Rng& g, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(g);
}

// A double whose magnitude is spread evenly over the binades lo..hi.
double logUniform(Rng& g, int lo, int hi) {
    const int e = std::uniform_int_distribution<int>(lo, hi)(g);
    const double m = uniform(g, 1.0, 2.0);
    return std::ldexp(m, e);
}

double randomSign(Rng& g, double v) {
    return (g() & 1) ? -v : v;
}

// A few ulps away from v.
double nudge(Rng& g, double v) {
    const int steps = std::uniform_int_distribution<int>(-4, 4)(g);
    for (int i = 0; i < std::abs(steps); ++i)
        v = std::nextafter(v, steps > 0 ? INFINITY : -INFINITY);
    return v;
}

// The double nearest to k * pi/2 for a random k of random size, nudged.
double nearMultipleOfPiOver2(Rng& g) {
    static const double kPiOver2 = 1.5707963267948966;
    const int bits = std::uniform_int_distribution<int>(1, 60)(g);
    const double k = std::floor(std::ldexp(uniform(g, 0.5, 1.0), bits));
    mpfr_t v;
    mpfr_init2(v, 200);
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_mul_d(v, v, k * 0.5, MPFR_RNDN); // k has at most 60 bits: exact enough
    double d = mpfr_get_d(v, MPFR_RNDN);
    mpfr_clear(v);
    if (bits < 2) d = kPiOver2 * k;
    return randomSign(g, nudge(g, d));
}

Args trigArgs(Rng& g) {
    switch (g() % 6) {
    case 0: return {uniform(g, -10.0, 10.0), 0};
    case 1: return {randomSign(g, logUniform(g, -30, 30)), 0};
    case 2: return {nearMultipleOfPiOver2(g), 0};
    case 3: return {randomSign(g, logUniform(g, 30, 1023)), 0};
    case 4: return {randomSign(g, logUniform(g, -1074, -20)), 0};
    default: return {uniform(g, -1e6, 1e6), 0};
    }
}

Args atanArgs(Rng& g) {
    switch (g() % 4) {
    case 0: return {uniform(g, -2.0, 2.0), 0};
    case 1: return {randomSign(g, logUniform(g, -40, 70)), 0};
    case 2:
        return {
            randomSign(g, nudge(g, std::ldexp(1.0, std::uniform_int_distribution<int>(-8, 8)(g)))),
            0};
    default: return {uniform(g, -100.0, 100.0), 0};
    }
}

// 1 + m 2^-j with a small m: the logarithm's and pow's structured cases.
double fewBitsNearOne(Rng& g) {
    const int m = std::uniform_int_distribution<int>(1, 4096)(g);
    const int j = std::uniform_int_distribution<int>(20, 52)(g);
    return 1.0 + randomSign(g, std::ldexp(m, -j));
}

Args logArgs(Rng& g) {
    switch (g() % 6) {
    case 5: return {fewBitsNearOne(g), 0};
    case 0: return {uniform(g, 0.0, 10.0), 0};
    case 1: return {logUniform(g, -1074, 1023), 0};
    case 2: return {1.0 + randomSign(g, logUniform(g, -53, -4)), 0};
    case 3: return {nudge(g, std::pow(10.0, std::uniform_int_distribution<int>(-300, 300)(g))), 0};
    default: return {uniform(g, 0.5, 2.0), 0};
    }
}

// n / 2^k with small n and k.
double smallDyadic(Rng& g, int nMax, int kMax) {
    const int n = std::uniform_int_distribution<int>(-nMax, nMax)(g);
    return std::ldexp(n, -std::uniform_int_distribution<int>(0, kMax)(g));
}

// x over the whole range and y such that the result is mostly finite, and
// operands of few bits, whose powers are often exact or halfway.
Args powArgs(Rng& g) {
    switch (g() % 10) {
    case 0: {
        const double x = logUniform(g, -1074, 1023);
        return {x, uniform(g, -760.0, 760.0) / std::log(x)};
    }
    case 1: return {uniform(g, 0.0, 10.0), uniform(g, -30.0, 30.0)};
    case 2: {
        const double x = 1.0 + randomSign(g, logUniform(g, -40, -5));
        return {x, uniform(g, -700.0, 700.0) / std::log(x)};
    }
    case 3: {
        const double y = static_cast<double>(std::uniform_int_distribution<int>(-40, 40)(g));
        return {randomSign(g, uniform(g, 0.0, 20.0)), y};
    }
    case 4: return {uniform(g, 0.0, 1e4), smallDyadic(g, 8, 1)};
    case 5: return {fewBitsNearOne(g), smallDyadic(g, 64, 3)};
    case 6:
        return {static_cast<double>(std::uniform_int_distribution<int>(2, 1000000)(g)),
                std::fabs(smallDyadic(g, 64, 5))};
    case 7: {
        const int m = 2 * std::uniform_int_distribution<int>(0, 1023)(g) + 1;
        const double x = std::ldexp(m, std::uniform_int_distribution<int>(-300, 300)(g));
        return {randomSign(g, x),
                static_cast<double>(std::uniform_int_distribution<int>(2, 20)(g))};
    }
    case 8: {
        const int e = 4 * std::uniform_int_distribution<int>(-4, 4)(g);
        return {std::ldexp(fewBitsNearOne(g), e), smallDyadic(g, 64, 2)};
    }
    default: return {logUniform(g, -20, 20), uniform(g, -50.0, 50.0)};
    }
}

// ---------------------------------------------------------------- reference

double sinOf(double x, double) {
    return calc::elementary::sin(x);
}
double cosOf(double x, double) {
    return calc::elementary::cos(x);
}
double tanOf(double x, double) {
    return calc::elementary::tan(x);
}
double atanOf(double x, double) {
    return calc::elementary::atan(x);
}
double logOf(double x, double) {
    return calc::elementary::log(x);
}
double log10Of(double x, double) {
    return calc::elementary::log10(x);
}
double powOf(double x, double y) {
    return calc::elementary::pow(x, y);
}

namespace detail = calc::elementary::detail;
double sinPlainOf(double x, double) {
    return detail::sinPlain(x);
}
double cosPlainOf(double x, double) {
    return detail::cosPlain(x);
}
double tanPlainOf(double x, double) {
    return detail::tanPlain(x);
}
double atanPlainOf(double x, double) {
    return detail::atanPlain(x);
}
double logPlainOf(double x, double) {
    return detail::logPlain(x);
}
double log10PlainOf(double x, double) {
    return detail::log10Plain(x);
}
double powPlainOf(double x, double y) {
    return detail::powPlain(x, y);
}

const Function kFunctions[] = {
    {"sin", sinOf, sinPlainOf, mpfr_sin, nullptr, trigArgs},
    {"cos", cosOf, cosPlainOf, mpfr_cos, nullptr, trigArgs},
    {"tan", tanOf, tanPlainOf, mpfr_tan, nullptr, trigArgs},
    {"atan", atanOf, atanPlainOf, mpfr_atan, nullptr, atanArgs},
    {"log", logOf, logPlainOf, mpfr_log, nullptr, logArgs},
    {"log10", log10Of, log10PlainOf, mpfr_log10, nullptr, logArgs},
    {"pow", powOf, powPlainOf, nullptr, mpfr_pow, powArgs},
};

// f(args) into out at out's precision.
int evaluate(const Function& f, mpfr_ptr out, Args a, mpfr_rnd_t rnd) {
    mpfr_t x, y;
    mpfr_init2(x, 53);
    mpfr_init2(y, 53);
    mpfr_set_d(x, a.x, MPFR_RNDN);
    mpfr_set_d(y, a.y, MPFR_RNDN);
    const int t = f.ref1 ? f.ref1(out, x, rnd) : f.ref2(out, x, y, rnd);
    mpfr_clear(x);
    mpfr_clear(y);
    return t;
}

// The correctly rounded double, subnormals and overflow included.
double correctlyRounded(const Function& f, Args a) {
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t r;
    mpfr_init2(r, 53);
    int t = evaluate(f, r, a, MPFR_RNDN);
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    const double d = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(r);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return d;
}

// |ours - exact| in units of the last place of the exact value.
double ulpError(const Function& f, Args a, double ours) {
    if (!std::isfinite(ours)) return INFINITY;
    mpfr_t exact, diff;
    mpfr_init2(exact, 256);
    mpfr_init2(diff, 256);
    evaluate(f, exact, a, MPFR_RNDN);
    const long e = mpfr_zero_p(exact) ? -2000 : mpfr_get_exp(exact);
    const long ulpExponent = std::max(e - 53, -1074L);
    mpfr_sub_d(diff, exact, ours, MPFR_RNDN);
    mpfr_abs(diff, diff, MPFR_RNDN);
    mpfr_div_2si(diff, diff, ulpExponent, MPFR_RNDN);
    const double u = mpfr_get_d(diff, MPFR_RNDN);
    mpfr_clear(exact);
    mpfr_clear(diff);
    return u;
}

bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// ---------------------------------------------------------------- run

struct Worst {
    double ulps;
    Args args;
    double ours, expected;
};

struct Tally {
    long cases = 0, wrong = 0, plainDiffers = 0;
    double maxUlps = 0.0;     // over every case, correctly rounded ones included
    std::vector<Worst> worst; // the largest errors of wrong results, at most kKeep
};

constexpr std::size_t kKeep = 5;

void note(Tally& t, const Worst& w) {
    t.worst.push_back(w);
    std::sort(t.worst.begin(), t.worst.end(),
              [](const Worst& a, const Worst& b) { return a.ulps > b.ulps; });
    if (t.worst.size() > kKeep) t.worst.pop_back();
}

// One case: the public function against MPFR, the plain variant against
// the public function's bits.
void check(const Function& f, Args a, Tally& out) {
    const double ours = f.ours(a.x, a.y);
    out.plainDiffers += !sameDouble(f.plain(a.x, a.y), ours);
    const double expected = correctlyRounded(f, a);
    const bool same = sameDouble(ours, expected);
    // NaNs and infinities have no error in ulps: equal or wrong.
    const double ulps = (same && !std::isfinite(expected)) ? 0.0 : ulpError(f, a, ours);
    ++out.cases;
    out.maxUlps = std::max(out.maxUlps, ulps);
    if (same) return;
    ++out.wrong;
    note(out, {ulps, a, ours, expected});
}

void work(const Function& f, long count, std::uint64_t seed, Tally& out) {
    Rng g(seed);
    for (long i = 0; i < count; ++i)
        check(f, f.draw(g), out);
    mpfr_free_cache();
}

Tally merged(const std::vector<Tally>& tallies) {
    Tally all;
    for (const Tally& t : tallies) {
        all.cases += t.cases;
        all.wrong += t.wrong;
        all.plainDiffers += t.plainDiffers;
        all.maxUlps = std::max(all.maxUlps, t.maxUlps);
        for (const Worst& w : t.worst)
            note(all, w);
    }
    return all;
}

void print(const Function& f, const Tally& all) {
    std::printf("%-6s cases %ld  correctly rounded %.6f%%  wrong %ld  max error %.9f ulp  plain "
                "differs %ld\n",
                f.name, all.cases, 100.0 * (all.cases - all.wrong) / all.cases, all.wrong,
                all.maxUlps, all.plainDiffers);
    for (const Worst& w : all.worst)
        std::printf("       %.3f ulp at x=%a y=%a: got %a, expected %a\n", w.ulps, w.args.x,
                    w.args.y, w.ours, w.expected);
    std::fflush(stdout);
}

void report(const Function& f, long count, std::uint64_t seed, int threads) {
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(work, std::cref(f), count / threads + (i < count % threads),
                          seed * 1000003u + i * 7919u + std::hash<std::string>{}(f.name),
                          std::ref(tallies[i]));
    for (std::thread& t : pool)
        t.join();
    print(f, merged(tallies));
}

// ---------------------------------------------------------------- axes

// The seven doubles around k pi/2 for 0 < k < limit (negative for odd k),
// and the doubles found near multiples in every binade from 2^21 to 2^1023
// with their neighbours (negative in odd binades).
std::vector<double> axisArguments(long limit) {
    std::vector<double> args;
    for (long k = 1; k < limit; ++k) {
        const double d = (k & 1) ? -nearestMultiple(k) : nearestMultiple(k);
        for (int steps = -3; steps <= 3; ++steps)
            args.push_back(stepped(d, steps));
    }
    for (int e = 21; e <= 1023; ++e)
        for (double x : nearAxesOfBinade(e))
            for (int steps = -1; steps <= 1; ++steps)
                args.push_back(stepped((e & 1) ? -x : x, steps));
    return args;
}

void checkAll(const Function& f, const std::vector<double>* args, std::size_t from,
              std::size_t step, Tally* out) {
    for (std::size_t i = from; i < args->size(); i += step)
        check(f, {(*args)[i], 0.0}, *out);
    mpfr_free_cache();
}

int axes(long limit, int threads) {
    const std::vector<double> args = axisArguments(limit);
    for (const char* name : {"sin", "cos", "tan"}) {
        const Function& f =
            *std::find_if(std::begin(kFunctions), std::end(kFunctions),
                          [&](const Function& g) { return g.name == std::string(name); });
        std::vector<Tally> tallies(threads);
        std::vector<std::thread> pool;
        for (int i = 0; i < threads; ++i)
            pool.emplace_back(checkAll, std::cref(f), &args, static_cast<std::size_t>(i),
                              static_cast<std::size_t>(threads), &tallies[i]);
        for (std::thread& t : pool)
            t.join();
        print(f, merged(tallies));
    }
    return 0;
}

const Function* find(const char* name) {
    for (const Function& f : kFunctions)
        if (std::strcmp(f.name, name) == 0) return &f;
    return nullptr;
}

// The reference value of one call, for tables of expected values.
int printOne(int argc, char** argv) {
    const Function* f = argc >= 3 ? find(argv[2]) : nullptr;
    if (!f || argc < 4) return std::fprintf(stderr, "usage: --print function x [y]\n"), 2;
    const Args a{std::strtod(argv[3], nullptr), argc > 4 ? std::strtod(argv[4], nullptr) : 0.0};
    const double d = correctlyRounded(*f, a);
    std::printf("%s(%a", f->name, a.x);
    if (f->ref2) std::printf(", %a", a.y);
    std::printf(") = %a = %.17g (ours %a)\n", d, d, f->ours(a.x, a.y));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--print") == 0) return printOne(argc, argv);
    long count = 10000000;
    std::uint64_t seed = 1;
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    long axesLimit = 0;
    std::vector<const Function*> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--axes" && i + 1 < argc)
            axesLimit = std::atol(argv[++i]);
        else if (arg == "--count" && i + 1 < argc)
            count = std::atol(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--threads" && i + 1 < argc)
            threads = std::max(1, std::atoi(argv[++i]));
        else if (const Function* f = find(argv[i]))
            chosen.push_back(f);
        else
            return std::fprintf(stderr, "unknown argument %s\n", argv[i]), 2;
    }
    if (axesLimit > 0) return axes(axesLimit, threads);
    if (chosen.empty())
        for (const Function& f : kFunctions)
            chosen.push_back(&f);
    for (const Function* f : chosen)
        report(*f, count, seed, threads);
    return 0;
}
