// Tests of the operators through the whole engine and the recursive reference.
#include "tests/engine/engine_cases.h"

#include "engine/operations/operations.h"
#include "engine/tokens/token_table.h"

// Pins down operator results and error codes through expectCases, with two direct calls into the
// operations at the end. Bitwise operands are cut to 32-bit integers toward zero, so (-1.5)&3 is
// -1&3 = 3, but the range is tested before the cut: 2147483647.5 is refused with 5.
TEST(Operators, Bitwise) {
    expectCases({
        {"5|2", 7, 0}, {"6^3", 5, 0}, {"6&3", 2, 0}, {"5.9|0", 5, 0}, {"(-1.5)&3", 3, 0},
        {"2147483648|0", 0, 5}, {"(-2147483648)|0", -2147483648.0, 0},
        {"2147483647|0", 2147483647, 0}, {"2147483647.5|0", 0, 5}, {"(-2147483648.5)|0", 0, 5},
        {"1e10<2e10", 0, 5}, {"1e10>2e10", 0, 0}, {"1<2", 1, 0},
    });
}

// The right shift fills with zeros: -8 is 0xFFFFFFF8 and becomes 0x7FFFFFFC. Counts wrap modulo
// 32, so 33 shifts by 1 and -1 by 31.
TEST(Operators, Shifts) {
    expectCases({
        {"(-8)>>1", 2147483644, 0}, {"1<<31", -2147483648.0, 0}, {"1<<32", 1, 0},
        {"1<<33", 2, 0}, {"1<<(-1)", -2147483648.0, 0}, {"1<<1.9", 2, 0},
        {"(-1)>>31", 1, 0}, {"5>>0", 5, 0},
    });
}

// Operands are cut to integers and divided as unsigned 32-bit values: (-1)%10 is 4294967295%10 =
// 5. A divisor of 0.9 becomes 0 and gives 2.
TEST(Operators, Remainder) {
    expectCases({
        {"7%3", 1, 0}, {"7.9%3", 1, 0}, {"(-7)%3", 0, 0}, {"(-1)%10", 5, 0}, {"7%(-3)", 7, 0},
        {"(-3)%(-2)", -3, 0}, {"5%0.9", 0, 2}, {"5%0", 0, 2}, {"5%(-0.9)", 0, 2},
    });
}

TEST(Operators, Arithmetic) {
    expectCases({
        {"1/0", 0, 2}, {"0/0", 0, 2}, {"1/1e-300", 1e300, 0, 1e287},
        {"2pow10", 1024, 0}, {"2pow0.5", 1.4142135623730951, 0}, {"2pow2000", 0, 4},
        {"(-8)pow(1/3)", 0, 4}, {"0pow(-1)", 0, 4},
    });
}

// Both are handled as binary operators whose unused side must be zero, so 0~5 works while 3~1 and
// 5!3 give 5. The factorial's limit is tested before truncation: 170.5! fails although 170! fits.
TEST(Operators, NotAndFactorial) {
    expectCases({
        {"~5", -6, 0}, {"~5.7", -6, 0}, {"0~5", -6, 0}, {"3~1", 0, 5}, {"~~5", 0, 5},
        {"~(~5)", 5, 0}, {"~2147483648", 0, 5},
        {"5!", 120, 0}, {"0!", 1, 0}, {"0.5!", 1, 0}, {"2.5!", 2, 0}, {"3!!", 720, 0},
        {"5!0", 120, 0}, {"5!3", 0, 5}, {"!5", 0, 5}, {"(-1)!", 0, 4}, {"171!", 0, 4},
        {"170.5!", 0, 4}, {"5.5!", 120, 0}, {"170!", 7.257415615307994e306, 0},
    });
}

TEST(Operators, LogicAndComparison) {
    expectCases({
        {"0.1==0.1", 1, 0}, {"1==1.0000000000001", 0, 0}, {"1!=1.0000000000001", 1, 0},
        {"0||0", 0, 0}, {"0||(-0)", 0, 0}, {"2&&3", 1, 0}, {"2&&0", 0, 0}, {"1e-300||0", 1, 0},
        {"(0-0)==(-0)", 1, 0},
    });
}

TEST(Operators, NearlyEqualBoundsAreExclusive) {
    EXPECT_TRUE(calc::nearlyEqual(1.0, 1.0 + 1e-13));
    EXPECT_FALSE(calc::nearlyEqual(0.0, 1e-12));
    EXPECT_FALSE(calc::nearlyEqual(1e-12, 0.0));
    EXPECT_TRUE(calc::nearlyEqual(-9.9e-13, 0.0));
}

TEST(Operators, UnknownCodeDoesNothing) {
    int32_t error = 0;
    EXPECT_EQ(calc::applyOperator(2, 3, calc::FnSin, error), 0.0);
    EXPECT_EQ(error, 0);
}
