// The elementary functions on arguments where a library without exact
// reduction or a correct last bit goes wrong, against correctly rounded
// values computed once with MPFR (elementary_accuracy --print f x [y]):
// tables of chosen arguments, and the published hard-to-round cases of
// tests/data/hard-cases. The same tests run on both builds, so both must
// give these bits.

#include "mathlib/atan/elementary_atan.h"
#include "mathlib/elementary.h"
#include "mathlib/trig/elementary_trig.h"
#include "tests/elementary/hard_cases.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

namespace el = calc::elementary;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum Fn { Sin, Cos, Tan, Atan, Log, Log10, Pow };

const char* const kNames[] = {"sin", "cos", "tan", "atan", "log", "log10", "pow"};

struct Case {
    Fn fn;
    double x, y; // y only for pow
    double expected;
};

double call(Fn fn, double x, double y) {
    switch (fn) {
    case Sin: return el::sin(x);
    case Cos: return el::cos(x);
    case Tan: return el::tan(x);
    case Atan: return el::atan(x);
    case Log: return el::log(x);
    case Log10: return el::log10(x);
    case Pow: return el::pow(x, y);
    }
    return kNaN;
}

// Equal bits, or both NaN (whose payload C leaves open).
bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The call as text with hexadecimal operands and results, for a failure.
std::string describe(const Case& c, double got) {
    char args[80], text[160];
    if (c.fn == Pow)
        std::snprintf(args, sizeof args, "%a, %a", c.x, c.y);
    else
        std::snprintf(args, sizeof args, "%a", c.x);
    std::snprintf(text, sizeof text, "%s(%s): got %a, expected %a", kNames[c.fn], args, got,
                  c.expected);
    return text;
}

void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const double got = call(c.fn, c.x, c.y);
        EXPECT_TRUE(sameDouble(got, c.expected)) << describe(c, got);
    }
}

TEST(FunctionsHardCases, CorrectlyRoundedAsMpfr) {
    expectAll({
        // The system's Pi (3.14159265359), the double nearest pi, multiples of pi/2 and their
        // neighbours.
        {Sin, 0x1.921fb54442eeap+1, 0, -0x1.d1b9676733ae9p-43},
        {Cos, 0x1.921fb54442eeap+1, 0, -0x1p+0},
        {Tan, 0x1.921fb54442eeap+1, 0, 0x1.d1b9676733ae9p-43},
        {Sin, 0x1.921fb54442d18p+1, 0, 0x1.1a62633145c07p-53},
        {Cos, 0x1.921fb54442d18p+0, 0, 0x1.1a62633145c07p-54},
        {Tan, 0x1.921fb54442d18p+0, 0, 0x1.d02967c31cdb5p+53},
        {Sin, 0x1.921fb54442d18p+0, 0, 0x1p+0},
        {Cos, 0x1.921fb54442d18p+1, 0, -0x1p+0},
        {Sin, 0x1.2d97c7f3321d2p+2, 0, -0x1p+0},
        {Cos, 0x1.2d97c7f3321d2p+2, 0, -0x1.a79394c9e8a0ap-53},
        {Tan, 0x1.2d97c7f3321d2p+2, 0, 0x1.3570efd768923p+52},
        {Sin, 0x1.921fb54442d18p+2, 0, -0x1.1a62633145c07p-52},
        {Sin, 0x1.f6a7a2955385ep+2, 0, 0x1p+0},
        {Cos, 0x1.f6a7a2955385ep+2, 0, 0x1.60fafbfd97309p-52},
        {Sin, 0x1.921fb54442d18p+3, 0, -0x1.1a62633145c07p-51},
        {Sin, 0x1.921fb54442d19p+1, 0, -0x1.72cece675d1fdp-52},
        {Sin, 0x1.921fb54442d17p+1, 0, 0x1.469898cc51702p-51},
        {Cos, 0x1.921fb54442d19p+0, 0, -0x1.72cece675d1fdp-53},
        {Tan, 0x1.921fb54442d19p+0, 0, -0x1.617a15494767ap+52},
        // pi/2 as the system's ArcSin(1) gives it, and huge arguments up to the largest double.
        {Sin, 0x1.921fb544430bcp+0, 0, 0x1p+0},
        {Cos, 0x1.921fb544430bcp+0, 0, -0x1.d1dcb3b399d74p-43},
        {Sin, 0x1.0f0cf064dd592p+73, 0, -0x1.b453ab76bf397p-1},
        {Cos, 0x1.0f0cf064dd592p+73, 0, 0x1.0be2cef01c8f4p-1},
        {Tan, 0x1.0f0cf064dd592p+73, 0, -0x1.a0f79c1b6b257p+0},
        {Sin, 0x1.6a09e667f3bcdp+1023, 0, -0x1.9a5f18a5e83ap-2},
        {Sin, 0x1.6ac5b262ca1ffp+849, 0, 0x1p+0},
        {Cos, 0x1.fffffffffffffp+1023, 0, -0x1.fffe62ecfab75p-1},
        {Sin, 0x1.fffffffffffffp+1023, 0, 0x1.452fc98b34e97p-8},
        {Tan, 0x1.fffffffffffffp+1023, 0, -0x1.4530cfe729484p-8},
        {Sin, 0x1p+1023, 0, 0x1.205248cbdb76p-1},
        {Cos, 0x1p+1023, 0, -0x1.a719f26c232bfp-1},
        {Sin, 0x1.7e43c8800759cp+996, 0, -0x1.a2c16b010e385p-1},
        {Cos, 0x1.921fb5p+20, 0, 0x1.ffedcc8adc734p-1},
        {Sin, 0x1.921fb6p+20, 0, 0x1.7758b5f08054ep-5},
        // The edges of the tiny-argument shortcuts and of the long reduction, subnormals, ordinary
        // values.
        {Sin, 0x1p-26, 0, 0x1p-26},
        {Sin, 0x1.fffffffffffffp-27, 0, 0x1.fffffffffffffp-27},
        {Cos, 0x1p-27, 0, 0x1p+0},
        {Cos, 0x1.fffffffffffffp-28, 0, 0x1p+0},
        {Tan, 0x1p-27, 0, 0x1p-27},
        {Sin, 0x1p-1022, 0, 0x1p-1022},
        {Sin, 0x0.0000000000001p-1022, 0, 0x0.0000000000001p-1022},
        {Tan, -0x0.8p-1022, 0, -0x0.8p-1022},
        {Cos, 0x0.0000000000001p-1022, 0, 0x1p+0},
        {Sin, 0x1p-1, 0, 0x1.eaee8744b05fp-2},
        {Cos, 0x1p-1, 0, 0x1.c1528065b7d5p-1},
        {Tan, 0x1p+0, 0, 0x1.8eb245cbee3a6p+0},
        {Tan, 0x1.921fb54442d18p-1, 0, 0x1.fffffffffffffp-1},
        // atan: tiny, around the 2^60 shortcut, huge.
        {Atan, 0x1p+0, 0, 0x1.921fb54442d18p-1},
        {Atan, -0x1p+0, 0, -0x1.921fb54442d18p-1},
        {Atan, 0x1p-27, 0, 0x1p-27},
        {Atan, 0x1.fffffffffffffp-28, 0, 0x1.fffffffffffffp-28},
        {Atan, 0x0.0000000000001p-1022, 0, 0x0.0000000000001p-1022},
        {Atan, 0x1p+60, 0, 0x1.921fb54442d18p+0},
        {Atan, 0x1.0000000000001p+60, 0, 0x1.921fb54442d18p+0},
        {Atan, 0x1.fffffffffffffp+59, 0, 0x1.921fb54442d18p+0},
        {Atan, 0x1.7e43c8800759cp+996, 0, 0x1.921fb54442d18p+0},
        {Atan, 0x1.fffffffffffffp+1023, 0, 0x1.921fb54442d18p+0},
        {Atan, 0x1p-1, 0, 0x1.dac670561bb4fp-2},
        {Atan, 0x1.921fb54442eeap+1, 0, 0x1.433b8a322de28p+0},
        {Atan, -0x1.0f0cf064dd592p+73, 0, -0x1.921fb54442d18p+0},
        // log: near 1 with few bits, the extremes, subnormals.
        {Log, 0x1p+1, 0, 0x1.62e42fefa39efp-1},
        {Log, 0x1.4p+3, 0, 0x1.26bb1bbb55516p+1},
        {Log, 0x1p-1, 0, -0x1.62e42fefa39efp-1},
        {Log, 0x1.0000000000001p+0, 0, 0x1.fffffffffffffp-53},
        {Log, 0x1.fffffffffffffp-1, 0, -0x1p-53},
        // r - r^2/2 on a midpoint, r^3/3 past it: for the doubles next to 1, and for 1 + 70 2^-48.
        {Log, 0x1.ffffffffffffep-1, 0, -0x1.0000000000001p-52},
        {Log, 0x1.ffffffffffffap-1, 0, -0x1.8000000000002p-51},
        {Log, 0x1.000000000046p+0, 0, 0x1.17ffffffffd9cp-42},
        {Log10, 0x1.ffffffffffffep-1, 0, -0x1.bcb7b1526e50fp-54},
        {Log10, 0x1.0000000000001p+0, 0, 0x1.bcb7b1526e50dp-54},
        {Log10, 0x1.000000000046p+0, 0, 0x1.e668e9f22866p-44},
        {Log, 0x1.0000000000006p+0, 0, 0x1.7fffffffffffcp-50},
        {Log, 0x1.000001p+0, 0, 0x1.ffffff000000bp-25},
        {Log, 0x1.5bf0a8b145769p+1, 0, 0x1p+0},
        {Log, 0x1.fffffffffffffp+1023, 0, 0x1.62e42fefa39efp+9},
        {Log, 0x0.0000000000001p-1022, 0, -0x1.74385446d71c3p+9},
        {Log, 0x1p-1022, 0, -0x1.6232bdd7abcd2p+9},
        {Log, 0x1.0f0cf064dd592p+73, 0, 0x1.95414621954fep+5},
        {Log, 0x1.921fb54442eeap+1, 0, 0x1.250d048e7a2e6p+0},
        // log10 of powers of ten and the extremes.
        {Log10, 0x1.4p+3, 0, 0x1p+0},
        {Log10, 0x1.9p+6, 0, 0x1p+1},
        {Log10, 0x1.0f0cf064dd592p+73, 0, 0x1.6p+4},
        {Log10, 0x1.52d02c7e14af6p+76, 0, 0x1.7p+4},
        {Log10, 0x1.999999999999ap-4, 0, -0x1p+0},
        {Log10, 0x1.56e1fc2f8f359p-997, 0, -0x1.2cp+8},
        {Log10, 0x1.7e43c8800759cp+996, 0, 0x1.2cp+8},
        {Log10, 0x1p+1, 0, 0x1.34413509f79ffp-2},
        {Log10, 0x1.fffffffffffffp+1023, 0, 0x1.34413509f79ffp+8},
        {Log10, 0x0.0000000000001p-1022, 0, -0x1.434e6420f4374p+8},
        {Log10, 0x1.921fb54442eeap+1, 0, 0x1.fd14db31ba5bep-2},
        // pow: powers of ten, of two (to the subnormal edge and past it), integer powers, roots.
        {Pow, 0x1.4p+3, 0x1.7p+4, 0x1.52d02c7e14af6p+76},
        {Pow, 0x1.4p+3, 0x1.6p+4, 0x1.0f0cf064dd592p+73},
        {Pow, 0x1.4p+3, -0x1p+0, 0x1.999999999999ap-4},
        {Pow, 0x1.4p+3, 0x1.34p+8, 0x1.1ccf385ebc8ap+1023},
        {Pow, 0x1.4p+3, 0x1.35p+8, kInf},
        {Pow, 0x1.4p+3, -0x1.43p+8, 0x0.0000000000002p-1022},
        {Pow, 0x1.4p+3, -0x1.44p+8, 0x0p+0},
        {Pow, 0x1p+1, -0x1.0c8p+10, 0x0.0000000000001p-1022},
        {Pow, 0x1p+1, -0x1.0ccp+10, 0x0p+0},
        {Pow, 0x1p+1, 0x1.ff8p+9, 0x1p+1023},
        {Pow, 0x1p+1, 0x1p+10, kInf},
        {Pow, 0x1p+1, 0x1p-1, 0x1.6a09e667f3bcdp+0},
        {Pow, 0x1.8p+1, 0x1.08p+5, 0x1.3bfefa65abb83p+52},
        {Pow, -0x1.8p+1, 0x1.08p+5, -0x1.3bfefa65abb83p+52},
        {Pow, 0x1.8p+1, 0x1.1p+5, 0x1.d9fe779881944p+53},
        {Pow, 0x1.4p+2, 0x1.6p+4, 0x1.0f0cf064dd592p+51},
        {Pow, 0x1.cp+2, 0x1.2p+4, 0x1.72422583416c4p+50},
        {Pow, 0x1.8p+0, 0x1p+1, 0x1.2p+1},
        {Pow, -0x1.8p+0, 0x1.8p+1, -0x1.bp+1},
        // Negative bases: odd and even integral y, the largest odd ones and the first even one.
        {Pow, -0x1.8p+1, -0x1.4p+2, -0x1.0db20a88f4696p-8},
        {Pow, -0x1.4p+3, 0x1.4p+2, -0x1.86ap+16},
        {Pow, -0x1.fffffffffffffp-1, -0x1.8p+1, -0x1.0000000000002p+0},
        {Pow, -0x1p-1, 0x1.0000000000001p+52, -0x0p+0},
        {Pow, -0x1.0000000000001p+0, 0x1p+53, 0x1.d8e64b8d4ddacp+2},
        // Integral exponents up to 5 in magnitude, by double-double powers: at the ends of the
        // range of bases they take (2^-150 and 2^150), and 0.1, 1/3, 7 to a few powers.
        {Pow, 0x1.999999999999ap-4, 0x1.4p+2, 0x1.4f8b588e368f2p-17},
        {Pow, -0x1.999999999999ap-4, -0x1.4p+2, -0x1.869fffffffffep+16},
        {Pow, 0x1.8p+1, -0x1.8p+1, 0x1.2f684bda12f68p-5},
        {Pow, 0x1.5555555555555p-2, -0x1p+2, 0x1.4400000000001p+6},
        {Pow, 0x1.cp+2, -0x1p+1, 0x1.4e5e0a72f0539p-6},
        {Pow, 0x1p+150, 0x1.4p+2, 0x1p+750},
        {Pow, 0x1.fffffffffffffp+150, -0x1.4p+2, 0x1.0000000000003p-755},
        {Pow, 0x1.0000000000001p-150, 0x1.4p+2, 0x1.0000000000005p-750},
        // pow of powers of two to fractions, whose logarithm takes its own short way.
        {Pow, 0x1p+1, 0x1.3333333333333p-2, 0x1.3b2c47bff8329p+0},
        {Pow, 0x1p+1, -0x1.0c9p+10, 0x0.0000000000001p-1022},
        {Pow, 0x0.0000000000001p-1022, 0x1.ff7ced916872bp-1, 0x0.0000000000002p-1022},
        {Pow, 0x1p+1023, 0x1.004p+0, 0x1.ffa74ea381efcp+1023},
        {Pow, 0x1p+3, 0x1.5555555555555p-2, 0x1p+1},
        {Pow, 0x1p-1, 0x1.ffep+9, 0x0.4c1bf828c6dc5p-1022},
        {Pow, 0x1p-3, -0x1.558p+8, kInf},
        {Pow, 0x1p+10, -0x1.999999999999ap-4, 0x1p-1},
        // pow near 1 and near powers of two, closer to halfway than a 2^-98 estimate can tell;
        // under- and overflow.
        {Pow, 0x1.0000001p+0, 0x1p+1, 0x1.0000002p+0},
        {Pow, 0x1.0000000000006p+0, 0x1.cp+0, 0x1.000000000000bp+0},
        {Pow, 0x1.ffffffffffff8p-1, -0x1.2p+0, 0x1.0000000000005p+0},
        {Pow, 0x1.0000000000002p+0, 0x1.2p+1, 0x1.0000000000005p+0},
        {Pow, 0x1.000000000000ap+4, 0x1.2p+1, 0x1.0000000000017p+9},
        {Pow, 0x1p+4, 0x1p-2, 0x1p+1},
        {Pow, 0x1p-4, -0x1.8p-1, 0x1p+3},
        {Pow, 0x1.87e92154ef7acp-665, 0x1p+1, 0x0p+0},
        {Pow, 0x1p-537, 0x1p+1, 0x0.0000000000001p-1022},
        {Pow, 0x1p+512, 0x1p+1, kInf},
        {Pow, 0x1.fffffffffffffp+1023, -0x1p+0, 0x0.4p-1022},
        {Pow, 0x1.4p+1, -0x1.f4p+9, 0x0p+0},
        {Pow, 0x1.921fb54442eeap+1, 0x1p+1, 0x1.3bd3cc9be48bap+3},
        {Pow, 0x1.921fb54442eeap+1, 0x1.921fb54442eeap+1, 0x1.23b280bc747a3p+5},
        {Pow, -0x1p+1, 0x1.7e43c8800759cp+996, kInf},
        {Pow, -0x1p-1, 0x1.7e43c8800759cp+996, 0x0p+0},
        {Pow, 0x1p-1, -0x1.7e43c8800759cp+996, kInf},
    });
}

// Sine, cosine and tangent where their fast phase changes method: at the
// limits of its reductions, next to the zeros and poles where a step's table
// row vanishes, and in the first steps; where the accurate phase changes
// method too (its reduction's switch at 2^-8), and the double closest to a
// multiple of pi/2.
const Case kTrigSteps[] = {
    // Either side of the short reduction's limit 2^5, of 2^18 and of the three-part one's 2^20.
    {Sin, 0x1p+5, 0, 0x1.1a54991426566p-1},
    {Cos, 0x1p+5, 0, 0x1.ab1f5305de8e5p-1},
    {Tan, 0x1p+5, 0, 0x1.526f6245432a4p-1},
    {Sin, 0x1.fffffffffffffp+4, 0, 0x1.1a5499142654bp-1},
    {Cos, 0x1.fffffffffffffp+4, 0, 0x1.ab1f5305de8f7p-1},
    {Tan, 0x1.fffffffffffffp+4, 0, 0x1.526f624543276p-1},
    {Sin, -0x1.0000000000001p+5, 0, -0x1.1a5499142659bp-1},
    {Cos, -0x1.0000000000001p+5, 0, 0x1.ab1f5305de8c2p-1},
    {Tan, -0x1.0000000000001p+5, 0, -0x1.526f6245433p-1},
    {Sin, 0x1p+18, 0, -0x1.58809c5ce39b6p-4},
    {Cos, 0x1p+18, 0, -0x1.fe2f9378c3909p-1},
    {Tan, 0x1p+18, 0, 0x1.59ba3666c9a43p-4},
    {Sin, 0x1.fffffffffffffp+17, 0, -0x1.58809c5ae56bcp-4},
    {Cos, 0x1.fffffffffffffp+17, 0, -0x1.fe2f9378c8f29p-1},
    {Tan, 0x1.fffffffffffffp+17, 0, 0x1.59ba3664c5fe6p-4},
    {Sin, -0x1.0000000000001p+18, 0, 0x1.58809c60dffa8p-4},
    {Cos, -0x1.0000000000001p+18, 0, -0x1.fe2f9378b8cc8p-1},
    {Tan, -0x1.0000000000001p+18, 0, -0x1.59ba366ad0efdp-4},
    {Sin, 0x1p+20, 0, 0x1.526ccb2fc8656p-2},
    {Cos, 0x1p+20, 0, 0x1.e33ada92fe2aep-1},
    {Tan, 0x1p+20, 0, 0x1.6692e5779206fp-2},
    {Sin, 0x1.fffffffffffffp+19, 0, 0x1.526ccb2de52a8p-2},
    {Cos, 0x1.fffffffffffffp+19, 0, 0x1.e33ada9352c61p-1},
    {Tan, 0x1.fffffffffffffp+19, 0, 0x1.6692e575533f1p-2},
    {Sin, -0x1.0000000000001p+20, 0, -0x1.526ccb338edb1p-2},
    {Cos, -0x1.0000000000001p+20, 0, 0x1.e33ada9254f48p-1},
    {Tan, -0x1.0000000000001p+20, 0, -0x1.6692e57c0f96cp-2},
    // Payne-Hanek: the double nearest a multiple of pi/2 (6381956970095103 2^797), the largest.
    {Sin, 0x1.6ac5b262ca1ffp+849, 0, 0x1p+0},
    {Cos, 0x1.6ac5b262ca1ffp+849, 0, -0x1.14ae72e6ba22fp-61},
    {Tan, 0x1.6ac5b262ca1ffp+849, 0, -0x1.d9ba9a7975636p+60},
    {Sin, 0x1.fffffffffffffp+1023, 0, 0x1.452fc98b34e97p-8},
    {Cos, 0x1.fffffffffffffp+1023, 0, -0x1.fffe62ecfab75p-1},
    {Tan, 0x1.fffffffffffffp+1023, 0, -0x1.4530cfe729484p-8},
    // Either side of 2^-8, below which the accurate phase takes x as its own remainder.
    {Sin, 0x1p-8, 0, 0x1.ffffaaaaaeeefp-9},
    {Cos, 0x1p-8, 0, 0x1.ffff000015555p-1},
    {Tan, 0x1p-8, 0, 0x1.0000555577778p-8},
    {Sin, 0x1.fffffffffffffp-9, 0, 0x1.ffffaaaaaeeeep-9},
    {Cos, 0x1.fffffffffffffp-9, 0, 0x1.ffff000015555p-1},
    {Tan, 0x1.fffffffffffffp-9, 0, 0x1.0000555577778p-8},
    // Next to multiples of pi/2, where a table row is 0 or 1 and r is small but rh is not zero.
    {Sin, 0x1.921fb54442d18p+1, 0, 0x1.1a62633145c07p-53},
    {Cos, 0x1.921fb54442d18p+1, 0, -0x1p+0},
    {Tan, 0x1.921fb54442d18p+1, 0, -0x1.1a62633145c07p-53},
    {Sin, 0x1.921fb54842d18p+1, 0, -0x1.fffffdcb3b39ap-30},
    {Cos, 0x1.921fb54842d18p+1, 0, -0x1p+0},
    {Tan, 0x1.921fb54842d18p+1, 0, 0x1.fffffdcb3b39ap-30},
    {Sin, 0x1.921fb54442d18p+0, 0, 0x1p+0},
    {Cos, 0x1.921fb54442d18p+0, 0, 0x1.1a62633145c07p-54},
    {Tan, 0x1.921fb54442d18p+0, 0, 0x1.d02967c31cdb5p+53},
    {Sin, 0x1.921fb58442d18p+0, 0, 0x1.fffffffffffffp-1},
    {Cos, 0x1.921fb58442d18p+0, 0, -0x1.ffffffdcb3b39p-27},
    {Tan, 0x1.921fb58442d18p+0, 0, -0x1.00000011a6263p+26},
    {Sin, 0x1.921fb50442d18p+0, 0, 0x1.fffffffffffffp-1},
    {Cos, 0x1.921fb50442d18p+0, 0, 0x1.00000011a6263p-26},
    {Tan, 0x1.921fb50442d18p+0, 0, 0x1.ffffffdcb3b39p+25},
    // Within 2^-23 of pi/2, where the tangent's denominator lies mostly in its low part.
    {Tan, 0x1.921fb4e1f9592p+0, 0, 0x1.4d64194197494p+25},
    {Tan, 0x1.921fb5f4f8e61p+0, 0, -0x1.72dd69ed586c8p+24},
    {Tan, 0x1.921fb61d8f79bp+0, 0, -0x1.2d97d1c3884bdp+24},
    {Tan, 0x1.921fb474121acp+0, 0, 0x1.3ac9f7de0e73p+24},
    // pi/128, and either side of the boundary between the first steps, where the result is
    // smallest against its table row; the first argument past the tiny shortcut; 3 pi/2.
    {Sin, 0x1.921fb54442d18p-7, 0, 0x1.921d1fcdec784p-7},
    {Cos, 0x1.921fb54442d18p-7, 0, 0x1.fff62169b92dbp-1},
    {Tan, 0x1.921fb54442d18p-7, 0, 0x1.9224e047e368ep-7},
    {Sin, 0x1.92p-8, 0, 0x1.91ff5ac9485ebp-8},
    {Cos, 0x1.92p-8, 0, 0x1.fffd88bc81b8p-1},
    {Tan, 0x1.92p-8, 0, 0x1.92014a6eddec7p-8},
    {Sin, -0x1.93p-8, 0, -0x1.92ff598cdd753p-8},
    {Cos, -0x1.93p-8, 0, 0x1.fffd85978303ap-1},
    {Tan, -0x1.93p-8, 0, -0x1.93014ce7b854bp-8},
    {Sin, 0x1.0000000000001p-26, 0, 0x1.0000000000001p-26},
    {Cos, 0x1.0000000000001p-26, 0, 0x1.fffffffffffffp-1},
    {Tan, 0x1.0000000000001p-26, 0, 0x1.0000000000001p-26},
    {Sin, 0x1.2d97c7f3321d2p+2, 0, -0x1p+0},
    {Cos, 0x1.2d97c7f3321d2p+2, 0, -0x1.a79394c9e8a0ap-53},
    {Tan, 0x1.2d97c7f3321d2p+2, 0, 0x1.3570efd768923p+52},
    // The doubles nearest pi, 2 pi and pi/2, and the calculator's Pi (twelve digits) and its
    // half, where the quarter-turn reduction takes over; the double nearest a multiple of pi/2
    // below 2^21 (29 pi/2); beyond 2^20, either side of a multiple of pi/2 with the result near
    // 1 (the cosine kernel) and near 0.
    {Sin, 0x1.921fb54442d18p+1, 0, 0x1.1a62633145c07p-53},
    {Sin, 0x1.921fb54442d18p+2, 0, -0x1.1a62633145c07p-52},
    {Cos, 0x1.921fb54442d18p+0, 0, 0x1.1a62633145c07p-54},
    {Tan, 0x1.921fb54442d18p+0, 0, 0x1.d02967c31cdb5p+53},
    {Tan, 0x1.921fb54442d18p+1, 0, -0x1.1a62633145c07p-53},
    {Sin, 0x1.921fb54442eeap+1, 0, -0x1.d1b9676733ae9p-43},
    {Cos, 0x1.921fb54442eeap+0, 0, -0x1.d1b9676733ae9p-44},
    {Tan, 0x1.921fb54442eeap+0, 0, -0x1.196fdad54705ep+43},
    {Sin, 0x1.6c6cbc45dc8dep+5, 0, 0x1p+0},
    {Cos, 0x1.6c6cbc45dc8dep+5, 0, -0x1.6d61b58c99c43p-61},
    {Tan, 0x1.6c6cbc45dc8dep+5, 0, -0x1.66b9ebc4850c6p+60},
    {Sin, 0x1.9eb7148f354d6p+20, 0, 0x1p+0},
    {Cos, 0x1.9eb7148f354d6p+20, 0, -0x1.d0afa32c646cap-55},
    {Tan, 0x1.9eb7148f354d6p+20, 0, -0x1.1a10d0f282028p+54},
    {Sin, -0x1.921fce663e25dp+20, 0, -0x1p+0},
    {Cos, -0x1.921fce663e25dp+20, 0, -0x1.da578b28940c8p-34},
    {Tan, -0x1.921fce663e25dp+20, 0, 0x1.1452e807bd5e6p+33},
    {Sin, 0x1.921fe788397a1p+20, 0, -0x1.9e22f304dbb2dp-35},
    {Cos, 0x1.921fe788397a1p+20, 0, -0x1p+0},
    {Tan, 0x1.921fe788397a1p+20, 0, 0x1.9e22f304dbb2dp-35},
};

TEST(FunctionsHardCases, TrigStepBoundariesAsMpfr) {
    for (const Case& c : kTrigSteps) {
        const double got = call(c.fn, c.x, c.y);
        EXPECT_TRUE(sameDouble(got, c.expected)) << describe(c, got);
    }
}

// The accurate and the last phase of sin, cos and tan, each alone, on the
// same table: they must not lean on the fast phase for any of its cases.
using Phase = double (*)(double);
namespace detail = calc::elementary::detail;
const Phase kTrigAccurate[] = {detail::sinAccurate, detail::cosAccurate, detail::tanAccurate};
const Phase kTrigLast[] = {detail::sinLast, detail::cosLast, detail::tanLast};

TEST(FunctionsHardCases, TrigAccuratePhaseAloneAsMpfr) {
    for (const Case& c : kTrigSteps) {
        const double got = kTrigAccurate[c.fn](c.x);
        EXPECT_TRUE(sameDouble(got, c.expected)) << "accurate phase: " << describe(c, got);
    }
}

TEST(FunctionsHardCases, TrigLastPhaseAloneAsMpfr) {
    for (const Case& c : kTrigSteps) {
        const double got = kTrigLast[c.fn](c.x);
        EXPECT_TRUE(sameDouble(got, c.expected)) << "last phase: " << describe(c, got);
    }
}

// pow where the exact result is a double or lies halfway between two: no
// approximation, however close, can round these; only recognising them as
// exact does (ties to even). And one a hair from halfway, which must not be
// taken for exact.
TEST(FunctionsHardCases, PowExactAndHalfwayAsMpfr) {
    expectAll({
        // Odd cubes between 2^53 and 2^54, halfway (ties to even), scaled and negated.
        {Pow, 0x1.96608p+17, 3, 0x1.00011add69b2p+53},
        {Pow, 0x1.96618p+17, 3, 0x1.0002feaf4642ep+53},
        {Pow, 0x1.96638p+17, 3, 0x1.0006c65a241ccp+53},
        {Pow, -0x1.96618p+17, 3, -0x1.0002feaf4642ep+53},
        {Pow, 0x1.96618p+117, 3, 0x1.0002feaf4642ep+353},
        {Pow, 0x1.96628p-83, 3, 0x1.0004e2838465ep-247},
        // Odd squares of 54 bits, and one scaled.
        {Pow, 0x1.6a09e6cp+26, 2, 0x1.0000007c84becp+53},
        {Pow, 0x1.ffffffcp+26, 2, 0x1.ffffff8p+53},
        {Pow, 0x1.7d78404p+26, 2, 0x1.1c3793dd661p+53},
        {Pow, 0x1.ffffffcp-34, 2, 0x1.ffffff8p-67},
        // Odd fifth, seventh and eighth powers of 54 bits.
        {Pow, 0x1.844p+10, 5, 0x1.00bf8c99ca428p+53},
        {Pow, -0x1.84cp+10, 5, -0x1.0267deca2e322p+53},
        {Pow, 0x1.7ep+7, 7, 0x1.079005ddc1aap+53},
        {Pow, -0x1.82p+7, 7, -0x1.1b7fb70e7eaap+53},
        {Pow, 0x1.8cp+6, 8, 0x1.0642834a6155p+53},
        // 3^34, 1.5^34, 5^23, 7^19 and (-7)^19: 54 bits, odd, each.
        {Pow, 0x1.8p+1, 34, 0x1.d9fe779881944p+53},
        {Pow, 0x1.8p+0, 34, 0x1.d9fe779881944p+19},
        {Pow, 0x1.4p+2, 23, 0x1.52d02c7e14af6p+53},
        {Pow, 0x1.cp+2, 19, 0x1.43f9e0d2d93ecp+53},
        {Pow, -0x1.cp+2, 19, -0x1.43f9e0d2d93ecp+53},
        // Roots: t^2 to the 3/2 and 5/2 (halfway), t^4 to the 3/4 (exact).
        {Pow, 0x1.428cb3912p+35, 1.5, 0x1.0002feaf4642ep+53},
        {Pow, 0x1.428fe0562p+35, 1.5, 0x1.0006c65a241ccp+53},
        {Pow, 0x1.266908p+21, 2.5, 0x1.00bf8c99ca428p+53},
        {Pow, 0x1.ffcb03cb0e791p+52, 0.75, 0x1.ae688e952ap+39},
        // Halfway between two subnormals: 243, 3125, 16807 and 3^25 times 2^-1075.
        {Pow, 0x1.8p-214, 5, 0x0.000000000007ap-1022},
        {Pow, 0x1.4p-213, 5, 0x0.000000000061ap-1022},
        {Pow, 0x1.cp-213, 5, 0x0.00000000020d4p-1022},
        {Pow, 0x1.8p-42, 25, 0x0.00062a32b1552p-1022},
        // Just above halfway, subnormal: 2^-1026 (1 + 18 2^-50 + 153 2^-100 ...), not exact.
        {Pow, 0x1.0000000000004p-57, 18, 0x0.1000000000005p-1022},
        // Exact: integer powers below 2^53, square roots of squares, a scaled cube.
        {Pow, 0x1.8p+1, 33, 0x1.3bfefa65abb83p+52},
        {Pow, 0x1.cp+2, 18, 0x1.72422583416c4p+50},
        {Pow, -0x1.8p+1, 33, -0x1.3bfefa65abb83p+52},
        {Pow, 0x1.ffffff0000002p+51, 0.5, 0x1.ffffff8p+25},
        {Pow, 0x1.ffffff8eff971p+52, 0.5, 0x1.6a09e64p+26},
        {Pow, 0x1.8p-19, 3, 0x1.bp-56},
    });
}

// The results C defines for infinities, NaNs, zeros and pow's special
// operands; the evaluator's finite test and signed zeros depend on them.
TEST(FunctionsHardCases, SpecialValuesAsCDefinesThem) {
    const double pio2 = 0x1.921fb54442d18p+0;
    expectAll({
        {Sin, kInf, 0, kNaN},         {Sin, -kInf, 0, kNaN},         {Sin, kNaN, 0, kNaN},
        {Sin, -0.0, 0, -0.0},         {Cos, kInf, 0, kNaN},          {Cos, -0.0, 0, 1.0},
        {Tan, -kInf, 0, kNaN},        {Tan, -0.0, 0, -0.0},          {Atan, -0.0, 0, -0.0},
        {Atan, kInf, 0, pio2},        {Atan, -kInf, 0, -pio2},       {Atan, kNaN, 0, kNaN},
        {Log, 0.0, 0, -kInf},         {Log, -0.0, 0, -kInf},         {Log, -1.0, 0, kNaN},
        {Log, kInf, 0, kInf},         {Log, -kInf, 0, kNaN},         {Log, 1.0, 0, 0.0},
        {Log10, 0.0, 0, -kInf},       {Log10, -1e-300, 0, kNaN},     {Log10, kInf, 0, kInf},
        {Log10, 1.0, 0, 0.0},         {Pow, kNaN, 0.0, 1.0},         {Pow, 1.0, kNaN, 1.0},
        {Pow, -1.0, kInf, 1.0},       {Pow, -1.0, -kInf, 1.0},       {Pow, 0.5, -kInf, kInf},
        {Pow, 2.0, -kInf, 0.0},       {Pow, 0.5, kInf, 0.0},         {Pow, -2.0, kInf, kInf},
        {Pow, -0.0, -1.0, -kInf},     {Pow, -0.0, -2.0, kInf},       {Pow, 0.0, -0.5, kInf},
        {Pow, -0.0, 3.0, -0.0},       {Pow, -0.0, 0.5, 0.0},         {Pow, -kInf, 3.0, -kInf},
        {Pow, -kInf, 0.5, kInf},      {Pow, -kInf, -3.0, -0.0},      {Pow, -kInf, -2.0, 0.0},
        {Pow, -8.0, 1.0 / 3, kNaN},   {Pow, -2.0, 0.5, kNaN},        {Pow, kNaN, 1.0, kNaN},
        {Pow, -1.0, 0x1p53 + 2, 1.0}, {Pow, -1.0, 0x1p52 + 1, -1.0}, {Pow, -2.0, 3.0, -8.0},
    });
}

// atan's last phase on its own, which no known argument needs (the
// triple-double phase decides them all): the ends of its range, 1 and its
// neighbours, and every 64th published hard case, against MPFR's values.
TEST(FunctionsHardCases, AtanLastPhaseAloneAsMpfr) {
    const Case chosen[] = {
        {Atan, 0x1p-27, 0, 0x1p-27},
        {Atan, 0x1p+60, 0, 0x1.921fb54442d18p+0},
        {Atan, 0x1p+0, 0, 0x1.921fb54442d18p-1},
        {Atan, 0x1.0000000000001p+0, 0, 0x1.921fb54442d19p-1},
        {Atan, 0x1.fffffffffffffp-1, 0, 0x1.921fb54442d18p-1},
        {Atan, 0x1.921fb54442eeap+1, 0, 0x1.433b8a322de28p+0},
    };
    for (const Case& c : chosen) {
        const double got = calc::elementary::detail::atanByLimbs(c.x);
        EXPECT_TRUE(sameDouble(got, c.expected)) << describe(c, got);
    }
    const std::vector<HardCase> cases = readHardCases("atan");
    ASSERT_FALSE(cases.empty());
    int checked = 0;
    for (std::size_t i = 0; i < cases.size(); i += 64) {
        const double ax = std::fabs(cases[i].x);
        if (ax < 0x1p-27 || ax > 0x1p60) continue;
        const Case c{Atan, ax, 0, std::fabs(cases[i].expected)};
        const double got = calc::elementary::detail::atanByLimbs(ax);
        EXPECT_TRUE(sameDouble(got, c.expected)) << describe(c, got);
        ++checked;
    }
    EXPECT_GT(checked, 400);
}

// Every published hard case of one function (tests/data/hard-cases), the
// wrong ones counted and the first few shown.
class HardCaseLists : public testing::TestWithParam<Fn> {};

TEST_P(HardCaseLists, CorrectlyRoundedAsMpfr) {
    const Fn fn = GetParam();
    const std::vector<HardCase> cases = readHardCases(kNames[fn]);
    ASSERT_FALSE(cases.empty()) << "no cases read for " << kNames[fn];
    int wrong = 0;
    for (const HardCase& h : cases) {
        const Case c{fn, h.x, h.y, h.expected};
        const double got = call(fn, h.x, h.y);
        if (sameDouble(got, c.expected)) continue;
        if (++wrong <= 5) ADD_FAILURE() << describe(c, got);
    }
    EXPECT_EQ(wrong, 0) << "of " << cases.size() << " " << kNames[fn]
                        << " cases not correctly rounded";
}

INSTANTIATE_TEST_SUITE_P(Functions, HardCaseLists,
                         testing::Values(Sin, Cos, Tan, Atan, Log, Log10, Pow),
                         [](const testing::TestParamInfo<Fn>& info) {
                             return std::string(kNames[info.param]);
                         });

} // namespace
