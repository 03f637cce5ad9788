// Tests of log and log10 (mathlib/log) against MPFR's values: chosen
// arguments, the values C defines, and every published hard case in
// hard-cases/.
#include "tests/elementary/elementary_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace elementary_test;

// log near 1 with few bits, the extremes, subnormals; log10 of powers of ten
// and the extremes.
TEST(LogHardCases, CorrectlyRoundedAsMpfr) {
    expectAll({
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
    });
}

// The results C defines for infinities, NaNs, zeros and negative arguments.
TEST(LogHardCases, SpecialValuesAsCDefinesThem) {
    expectAll({
        {Log, 0.0, 0, -kInf},
        {Log, -0.0, 0, -kInf},
        {Log, -1.0, 0, kNaN},
        {Log, kInf, 0, kInf},
        {Log, -kInf, 0, kNaN},
        {Log, 1.0, 0, 0.0},
        {Log10, 0.0, 0, -kInf},
        {Log10, -1e-300, 0, kNaN},
        {Log10, kInf, 0, kInf},
        {Log10, 1.0, 0, 0.0},
    });
}

INSTANTIATE_TEST_SUITE_P(Log, HardCaseLists, testing::Values(Log, Log10), nameOfCase);

} // namespace
