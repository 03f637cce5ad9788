// Tests of pow (mathlib/exp_pow) against MPFR's values: chosen arguments,
// exact and halfway results, the values C defines, and every published hard
// case in hard-cases/.
#include "tests/elementary/elementary_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace elementary_test;

// Chosen arguments.
TEST(PowHardCases, CorrectlyRoundedAsMpfr) {
    expectAll({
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

// pow where the exact result is a double or lies halfway between two: no
// approximation, however close, can round these; only recognising them as
// exact does (ties to even). And one a hair from halfway, which must not be
// taken for exact.
TEST(PowHardCases, PowExactAndHalfwayAsMpfr) {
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

// The results C defines for pow's special operands; the evaluator's finite
// test and signed zeros depend on them.
TEST(PowHardCases, SpecialValuesAsCDefinesThem) {
    expectAll({
        {Pow, kNaN, 0.0, 1.0},         {Pow, 1.0, kNaN, 1.0},    {Pow, -1.0, kInf, 1.0},
        {Pow, -1.0, -kInf, 1.0},       {Pow, 0.5, -kInf, kInf},  {Pow, 2.0, -kInf, 0.0},
        {Pow, 0.5, kInf, 0.0},         {Pow, -2.0, kInf, kInf},  {Pow, -0.0, -1.0, -kInf},
        {Pow, -0.0, -2.0, kInf},       {Pow, 0.0, -0.5, kInf},   {Pow, -0.0, 3.0, -0.0},
        {Pow, -0.0, 0.5, 0.0},         {Pow, -kInf, 3.0, -kInf}, {Pow, -kInf, 0.5, kInf},
        {Pow, -kInf, -3.0, -0.0},      {Pow, -kInf, -2.0, 0.0},  {Pow, -8.0, 1.0 / 3, kNaN},
        {Pow, -2.0, 0.5, kNaN},        {Pow, kNaN, 1.0, kNaN},   {Pow, -1.0, 0x1p53 + 2, 1.0},
        {Pow, -1.0, 0x1p52 + 1, -1.0}, {Pow, -2.0, 3.0, -8.0},
    });
}

INSTANTIATE_TEST_SUITE_P(Pow, HardCaseLists, testing::Values(Pow), nameOfCase);

} // namespace
