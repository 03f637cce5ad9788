// Time per call of the program's elementary functions beside the C
// library's, in the same run, on the same arrays of arguments: for each
// function its ordinary ranges and its wide and extreme ones. Each
// benchmark is named "function range/ours" or "function range/libc";
// scripts/bench-elementary prints the table with the ratio.

#include "mathlib/elementary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <math.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kArgs = 4096; // a power of two, small enough for the cache
constexpr double kPi = 3.141592653589793;

struct Operands {
    std::vector<double> x, y; // y only for pow
};

using Draw = double (*)(std::mt19937_64&);

double uniform(std::mt19937_64& g, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(g);
}

double withRandomSign(std::mt19937_64& g, double v) {
    return (g() & 1) ? -v : v;
}

// A magnitude spread evenly over [lo, hi] on a logarithmic scale.
double logUniform(std::mt19937_64& g, double lo, double hi) {
    return std::exp(uniform(g, std::log(lo), std::log(hi)));
}

// A magnitude spread evenly over the binades 2^lo..2^hi.
double binades(std::mt19937_64& g, int lo, int hi) {
    return std::ldexp(uniform(g, 1.0, 2.0), std::uniform_int_distribution<int>(lo, hi)(g));
}

// The ranges, one function a line: they are what the table's rows name.
double anglesPi(std::mt19937_64& g) {
    return uniform(g, -kPi, kPi);
}
double angles1e5(std::mt19937_64& g) {
    return uniform(g, -1e5, 1e5);
}
double angles2p18(std::mt19937_64& g) {
    return withRandomSign(g, uniform(g, 0x1p18, 0x1p20));
}
double angles1e6(std::mt19937_64& g) {
    return uniform(g, -1e6, 1e6);
}
double anglesHuge(std::mt19937_64& g) {
    return withRandomSign(g, logUniform(g, 1e20, 1e300));
}
double slopes10(std::mt19937_64& g) {
    return uniform(g, -10.0, 10.0);
}
double slopesWide(std::mt19937_64& g) {
    return withRandomSign(g, binades(g, -40, 70));
}
double positives1e10(std::mt19937_64& g) {
    return logUniform(g, 1e-10, 1e10);
}
double positivesWide(std::mt19937_64& g) {
    return binades(g, -1074, 1023);
}

Operands unaryOperands(Draw draw, unsigned seed) {
    std::mt19937_64 g(seed);
    Operands o;
    for (std::size_t i = 0; i < kArgs; ++i)
        o.x.push_back(draw(g));
    return o;
}

// x log-uniform in [0.01, 100], y in [-20, 20].
Operands powOrdinary() {
    std::mt19937_64 g(11);
    Operands o;
    for (std::size_t i = 0; i < kArgs; ++i) {
        o.x.push_back(logUniform(g, 0.01, 100.0));
        o.y.push_back(uniform(g, -20.0, 20.0));
    }
    return o;
}

// Any positive normal x, y such that |y log x| < 740: results from the
// subnormal range to near overflow.
Operands powWide() {
    std::mt19937_64 g(12);
    Operands o;
    for (std::size_t i = 0; i < kArgs; ++i) {
        const double x = binades(g, -1020, 1020);
        o.x.push_back(x);
        o.y.push_back(uniform(g, -740.0, 740.0) / std::fabs(std::log(x) + 1e-300));
    }
    return o;
}

// x within 2^-20 of 1 and |y| up to 2^30, mixed with integer powers of
// small odd integers: where pow's exact and near-exact cases lie.
Operands powExtreme() {
    std::mt19937_64 g(13);
    Operands o;
    for (std::size_t i = 0; i < kArgs; ++i) {
        if (i % 2) {
            o.x.push_back(1.0 + uniform(g, -0x1p-20, 0x1p-20));
            o.y.push_back(uniform(g, -0x1p30, 0x1p30));
        } else {
            o.x.push_back(2.0 * std::uniform_int_distribution<int>(1, 500)(g) + 1.0);
            o.y.push_back(std::uniform_int_distribution<int>(2, 5)(g));
        }
    }
    return o;
}

using Unary = double (*)(double);
using Binary = double (*)(double, double);

void timeUnary(benchmark::State& state, Unary f, const Operands& o, double target) {
    state.counters["target"] = target;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(o.x[i]));
        i = (i + 1) & (kArgs - 1);
    }
}

void timeBinary(benchmark::State& state, Binary f, const Operands& o, double target) {
    state.counters["target"] = target;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(o.x[i], o.y[i]));
        i = (i + 1) & (kArgs - 1);
    }
}

// The C library's functions called through pointers as ours are: the
// pointer is the library's own entry (through the procedure linkage
// table), with no wrapper of ours in between.
const Unary libcSin = ::sin, libcCos = ::cos, libcTan = ::tan, libcAtan = ::atan;
const Unary libcLog = ::log, libcLog10 = ::log10;
const Binary libcPow = ::pow;

namespace el = calc::elementary;

// target: the largest ratio of our time to the C library's allowed on the
// range, 1.0 on the ordinary ranges and 1.5 on the others.
struct UnaryRow {
    const char* name;
    Unary ours, libc;
    Draw draw;
    double target;
};

const UnaryRow kUnary[] = {
    {"sin [-pi,pi]", el::sin, libcSin, anglesPi, 1.0},
    {"sin [-1e5,1e5]", el::sin, libcSin, angles1e5, 1.0},
    {"sin |x| in [2^18,2^20]", el::sin, libcSin, angles2p18, 1.5},
    {"sin [-1e6,1e6]", el::sin, libcSin, angles1e6, 1.5},
    {"sin |x| in [1e20,1e300]", el::sin, libcSin, anglesHuge, 1.5},
    {"cos [-pi,pi]", el::cos, libcCos, anglesPi, 1.0},
    {"cos [-1e5,1e5]", el::cos, libcCos, angles1e5, 1.0},
    {"cos |x| in [2^18,2^20]", el::cos, libcCos, angles2p18, 1.5},
    {"cos [-1e6,1e6]", el::cos, libcCos, angles1e6, 1.5},
    {"cos |x| in [1e20,1e300]", el::cos, libcCos, anglesHuge, 1.5},
    {"tan [-pi,pi]", el::tan, libcTan, anglesPi, 1.0},
    {"tan [-1e5,1e5]", el::tan, libcTan, angles1e5, 1.0},
    {"tan |x| in [2^18,2^20]", el::tan, libcTan, angles2p18, 1.5},
    {"tan [-1e6,1e6]", el::tan, libcTan, angles1e6, 1.5},
    {"tan |x| in [1e20,1e300]", el::tan, libcTan, anglesHuge, 1.5},
    {"atan [-10,10]", el::atan, libcAtan, slopes10, 1.0},
    {"atan |x| in [2^-40,2^70]", el::atan, libcAtan, slopesWide, 1.5},
    {"log [1e-10,1e10] log-uniform", el::log, libcLog, positives1e10, 1.0},
    {"log every binade", el::log, libcLog, positivesWide, 1.5},
    {"log10 [1e-10,1e10] log-uniform", el::log10, libcLog10, positives1e10, 1.0},
    {"log10 every binade", el::log10, libcLog10, positivesWide, 1.5},
};

struct BinaryRow {
    const char* name;
    Operands (*operands)();
    double target;
};

const BinaryRow kBinary[] = {
    {"pow x [0.01,100] log-uniform, y [-20,20]", powOrdinary, 1.0},
    {"pow any x, |y log x| < 740", powWide, 1.5},
    {"pow x near 1 with |y| < 2^30, odd integers to small powers", powExtreme, 1.5},
};

// Both sides of a row get the same array, drawn once.
void registerAll() {
    unsigned seed = 1;
    for (const UnaryRow& r : kUnary) {
        const Operands o = unaryOperands(r.draw, seed++);
        benchmark::RegisterBenchmark((std::string(r.name) + "/ours").c_str(), timeUnary, r.ours, o,
                                     r.target);
        benchmark::RegisterBenchmark((std::string(r.name) + "/libc").c_str(), timeUnary, r.libc, o,
                                     r.target);
    }
    for (const BinaryRow& r : kBinary) {
        const Operands o = r.operands();
        benchmark::RegisterBenchmark((std::string(r.name) + "/ours").c_str(), timeBinary, el::pow,
                                     o, r.target);
        benchmark::RegisterBenchmark((std::string(r.name) + "/libc").c_str(), timeBinary, libcPow,
                                     o, r.target);
    }
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
