// The ranges the elementary-function benchmarks time, each with its
// arguments drawn once and the three variants: the public function, its
// plain variant and the C runtime's.

#include "bench/elementary_rows.h"

#include "mathlib/atan/elementary_atan.h"
#include "mathlib/elementary.h"
#include "mathlib/exp_pow/elementary_pow.h"
#include "mathlib/log/elementary_log.h"
#include "mathlib/trig/elementary_trig.h"

#include <cmath>
#include <math.h>
#include <random>

namespace bench {

namespace {

constexpr double kPi = 3.141592653589793;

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

// The double nearest to k pi/2 for k below 2^20, a few ulps away: pi/2 in
// two parts, k * kPiOver2Hi exact (33 bits times 20), so the sum is within
// an ulp of k pi/2.
constexpr double kPiOver2Hi = 0x1.921fb544p0, kPiOver2Lo = 0x1.0b4611a626331p-34;
double nearAxis(std::mt19937_64& g) {
    const double k = static_cast<double>(std::uniform_int_distribution<int>(1, (1 << 20) - 1)(g));
    double v = k * kPiOver2Hi + k * kPiOver2Lo;
    const int steps = std::uniform_int_distribution<int>(-4, 4)(g);
    for (int i = 0; i < std::abs(steps); ++i)
        v = std::nextafter(v, steps > 0 ? INFINITY : -INFINITY);
    return withRandomSign(g, v);
}
double nearOne(std::mt19937_64& g) {
    return 1.0 + withRandomSign(g, logUniform(g, 0x1p-52, 0x1p-10));
}
double halfToTwo(std::mt19937_64& g) {
    return uniform(g, 0.5, 2.0);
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

// x log-uniform in [0.01, 100] away from 1 and y such that y log x lies in
// [lo, hi]: results near overflow or subnormal.
Operands powResultsIn(double lo, double hi, unsigned seed) {
    std::mt19937_64 g(seed);
    Operands o;
    while (o.x.size() < kArgs) {
        const double x = logUniform(g, 0.01, 100.0);
        if (std::fabs(std::log(x)) < 0.01) continue;
        o.x.push_back(x);
        o.y.push_back(uniform(g, lo, hi) / std::log(x));
    }
    return o;
}
Operands powSubnormal() {
    return powResultsIn(-744.0, -709.0, 14);
}
Operands powNearOverflow() {
    return powResultsIn(700.0, 709.7, 15);
}

// x in [-10, -0.1] and an integral y from -5 to 5.
Operands powNegative() {
    std::mt19937_64 g(16);
    Operands o;
    for (std::size_t i = 0; i < kArgs; ++i) {
        o.x.push_back(-uniform(g, 0.1, 10.0));
        o.y.push_back(std::uniform_int_distribution<int>(-5, 5)(g));
    }
    return o;
}

// x log-uniform in [0.01, 100] and y one of 2, 3 and -1.
Operands powSmallIntegers() {
    std::mt19937_64 g(17);
    constexpr double kY[] = {2.0, 3.0, -1.0};
    Operands o;
    for (std::size_t i = 0; i < kArgs; ++i) {
        o.x.push_back(logUniform(g, 0.01, 100.0));
        o.y.push_back(kY[g() % 3]);
    }
    return o;
}

// x log-uniform in [0.01, 100] and an integral y from -5 to 5.
Operands powIntegers() {
    std::mt19937_64 g(18);
    Operands o;
    for (std::size_t i = 0; i < kArgs; ++i) {
        o.x.push_back(logUniform(g, 0.01, 100.0));
        o.y.push_back(std::uniform_int_distribution<int>(-5, 5)(g));
    }
    return o;
}

namespace el = calc::elementary;
namespace detail = calc::elementary::detail;

struct UnaryRow {
    const char* name;
    Unary ours, plain, libc;
    Draw draw;
    double target;
};

// The functions by name: the public one, its plain variant, the C library's
// (called through a pointer as ours are: the library's own entry, through
// the procedure linkage table, with no wrapper of ours in between).
struct UnaryFunction {
    Unary ours, plain, libc;
};
constexpr UnaryFunction kSin{el::sin, detail::sinPlain, ::sin};
constexpr UnaryFunction kCos{el::cos, detail::cosPlain, ::cos};
constexpr UnaryFunction kTan{el::tan, detail::tanPlain, ::tan};
constexpr UnaryFunction kAtan{el::atan, detail::atanPlain, ::atan};
constexpr UnaryFunction kLog{el::log, detail::logPlain, ::log};
constexpr UnaryFunction kLog10{el::log10, detail::log10Plain, ::log10};

UnaryRow row(const char* name, const UnaryFunction& f, Draw draw, double target) {
    return {name, f.ours, f.plain, f.libc, draw, target};
}

const UnaryRow kUnary[] = {
    row("sin [-pi,pi]", kSin, anglesPi, 1.0),
    row("sin [-1e5,1e5]", kSin, angles1e5, 1.0),
    row("sin |x| in [2^18,2^20]", kSin, angles2p18, 1.5),
    row("sin [-1e6,1e6]", kSin, angles1e6, 1.5),
    row("sin |x| in [1e20,1e300]", kSin, anglesHuge, 1.5),
    row("sin near k pi/2, k < 2^20, 4 ulp", kSin, nearAxis, 1.5),
    row("cos [-pi,pi]", kCos, anglesPi, 1.0),
    row("cos [-1e5,1e5]", kCos, angles1e5, 1.0),
    row("cos |x| in [2^18,2^20]", kCos, angles2p18, 1.5),
    row("cos [-1e6,1e6]", kCos, angles1e6, 1.5),
    row("cos |x| in [1e20,1e300]", kCos, anglesHuge, 1.5),
    row("cos near k pi/2, k < 2^20, 4 ulp", kCos, nearAxis, 1.5),
    row("tan [-pi,pi]", kTan, anglesPi, 1.0),
    row("tan [-1e5,1e5]", kTan, angles1e5, 1.0),
    row("tan |x| in [2^18,2^20]", kTan, angles2p18, 1.5),
    row("tan [-1e6,1e6]", kTan, angles1e6, 1.5),
    row("tan |x| in [1e20,1e300]", kTan, anglesHuge, 1.5),
    row("tan near k pi/2, k < 2^20, 4 ulp", kTan, nearAxis, 1.5),
    row("atan [-10,10]", kAtan, slopes10, 1.0),
    row("atan |x| in [2^-40,2^70]", kAtan, slopesWide, 1.5),
    row("log [1e-10,1e10] log-uniform", kLog, positives1e10, 1.0),
    row("log every binade", kLog, positivesWide, 1.5),
    row("log 1 +- [2^-52,2^-10]", kLog, nearOne, 1.5),
    row("log10 [1e-10,1e10] log-uniform", kLog10, positives1e10, 1.0),
    row("log10 every binade", kLog10, positivesWide, 1.5),
    row("log10 1 +- [2^-52,2^-10]", kLog10, nearOne, 1.5),
    row("log10 [0.5,2]", kLog10, halfToTwo, 1.5),
};

// One argument over and over: the single calls a user types, such as
// Sin(Pi) with the double nearest pi or the calculator's own Pi (twelve
// digits), allowed twice the C library's time.
struct SingleCall {
    const char* name;
    UnaryFunction f;
    double x;
};

constexpr double kCalcPi = 3.14159265359; // the calculator's constant Pi

const SingleCall kSingle[] = {
    {"single sin(pi)", kSin, kPi},
    {"single sin(2 pi)", kSin, 2 * kPi},
    {"single cos(pi/2)", kCos, kPi / 2},
    {"single tan(pi)", kTan, kPi},
    {"single tan(pi/2)", kTan, kPi / 2},
    {"single sin(Pi)", kSin, kCalcPi},
    {"single sin(2 Pi)", kSin, 2 * kCalcPi},
    {"single cos(Pi/2)", kCos, kCalcPi / 2},
    {"single tan(Pi)", kTan, kCalcPi},
    {"single tan(Pi/2)", kTan, kCalcPi / 2},
    {"single cos(3 Pi/2)", kCos, 3 * kCalcPi / 2},
};
constexpr double kSingleTarget = 2.0;

struct BinaryRow {
    const char* name;
    Operands (*operands)();
    double target;
};

const BinaryRow kBinary[] = {
    {"pow x [0.01,100] log-uniform, y [-20,20]", powOrdinary, 1.0},
    {"pow any x, |y log x| < 740", powWide, 1.5},
    {"pow x near 1 with |y| < 2^30, odd integers to small powers", powExtreme, 1.5},
    {"pow subnormal results, y log x in [-744,-709]", powSubnormal, 1.5},
    {"pow near overflow, y log x in [700,709.7]", powNearOverflow, 1.5},
    {"pow x in [-10,-0.1], integral y in [-5,5]", powNegative, 1.5},
    {"pow x [0.01,100], integral y in [-5,5]", powIntegers, 1.5},
    {"pow x [0.01,100], y 2, 3 or -1", powSmallIntegers, 1.5},
};

} // namespace

std::vector<Row> elementaryRows() {
    std::vector<Row> rows;
    unsigned seed = 1;
    for (const UnaryRow& r : kUnary)
        rows.push_back(
            {r.name, r.target, unaryOperands(r.draw, seed++), {r.ours, r.plain, r.libc}, {}});
    for (const SingleCall& c : kSingle)
        rows.push_back({c.name,
                        kSingleTarget,
                        Operands{std::vector<double>(kArgs, c.x), {}},
                        {c.f.ours, c.f.plain, c.f.libc},
                        {}});
    const Binary libcPow = ::pow;
    for (const BinaryRow& r : kBinary)
        rows.push_back({r.name, r.target, r.operands(), {}, {el::pow, detail::powPlain, libcPow}});
    return rows;
}

} // namespace bench
