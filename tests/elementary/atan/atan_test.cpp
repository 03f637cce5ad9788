// Tests of atan (mathlib/atan) against MPFR's values: chosen arguments, the
// last phase alone, the values C defines, and every published hard case in
// hard-cases/.
#include "mathlib/atan/elementary_atan.h"
#include "tests/elementary/elementary_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace elementary_test;

// Tiny, around the 2^60 shortcut, huge.
TEST(AtanHardCases, CorrectlyRoundedAsMpfr) {
    expectAll({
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
    });
}

// The results C defines for infinities, NaNs and zeros.
TEST(AtanHardCases, SpecialValuesAsCDefinesThem) {
    const double pio2 = 0x1.921fb54442d18p+0;
    expectAll({
        {Atan, -0.0, 0, -0.0},
        {Atan, kInf, 0, pio2},
        {Atan, -kInf, 0, -pio2},
        {Atan, kNaN, 0, kNaN},
    });
}

// atan's last phase on its own, which no known argument needs (the
// triple-double phase decides them all): the ends of its range, 1 and its
// neighbours, and every 64th published hard case, against MPFR's values.
TEST(AtanHardCases, AtanLastPhaseAloneAsMpfr) {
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

INSTANTIATE_TEST_SUITE_P(Atan, HardCaseLists, testing::Values(Atan), nameOfCase);

} // namespace
