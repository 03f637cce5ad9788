// Tests of sin, cos and tan (mathlib/trig) against MPFR's values: chosen
// arguments, the steps of the reductions, each phase alone, the values C
// defines, and every published hard case in hard-cases/.
#include "mathlib/trig/elementary_trig.h"
#include "tests/elementary/elementary_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace elementary_test;

// Near multiples of pi/2, huge and tiny arguments, ordinary values.
TEST(TrigHardCases, CorrectlyRoundedAsMpfr) {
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

TEST(TrigHardCases, TrigStepBoundariesAsMpfr) {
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

TEST(TrigHardCases, TrigAccuratePhaseAloneAsMpfr) {
    for (const Case& c : kTrigSteps) {
        const double got = kTrigAccurate[c.fn](c.x);
        EXPECT_TRUE(sameDouble(got, c.expected)) << "accurate phase: " << describe(c, got);
    }
}

TEST(TrigHardCases, TrigLastPhaseAloneAsMpfr) {
    for (const Case& c : kTrigSteps) {
        const double got = kTrigLast[c.fn](c.x);
        EXPECT_TRUE(sameDouble(got, c.expected)) << "last phase: " << describe(c, got);
    }
}

// The results C defines for infinities, NaNs and zeros.
TEST(TrigHardCases, SpecialValuesAsCDefinesThem) {
    expectAll({
        {Sin, kInf, 0, kNaN},
        {Sin, -kInf, 0, kNaN},
        {Sin, kNaN, 0, kNaN},
        {Sin, -0.0, 0, -0.0},
        {Cos, kInf, 0, kNaN},
        {Cos, -0.0, 0, 1.0},
        {Tan, -kInf, 0, kNaN},
        {Tan, -0.0, 0, -0.0},
    });
}

INSTANTIATE_TEST_SUITE_P(Trig, HardCaseLists, testing::Values(Sin, Cos, Tan), nameOfCase);

} // namespace
