// Tests of the evaluation rules: structure, missing operands, priorities, errors.
#include "tests/engine/engine_cases.h"

#include <string>
#include <utility>

TEST(Evaluator, Structure) {
    expectCases({
        {"", 0, 0}, {"   ", 0, 0}, {"()", 0, 0},
        {"(", 0, 3}, {")", 0, 3}, {"((2)", 0, 3}, {"(2))", 0, 3}, {"2)", 0, 3},
        {"1,2", 0, 1}, {"(1,2)", 0, 1}, {"Sum(1,2,3)", 6, 0},
        {"x", 0, 0}, {"2(3)", 2, 0}, {"x(1)", 0, 0}, {"(2)3", 0, 3}, {"Sin(1)2", 0, 3},
        {"Sin", 0, 1}, {"Sinx", 0, 1},
    });
}

TEST(Evaluator, MissingOperandsAreZero) {
    expectCases({
        {"-3", -3, 0}, {"2*-3", -3, 0}, {"5--3", 2, 0}, {"--5", -5, 0}, {"3-", 3, 0},
        {"2/-4", 0, 2}, {"-2pow2", -4, 0}, {"2pow-1", 0, 0}, {"2pow(-1)", 0.5, 0},
    });
}

TEST(Evaluator, PriorityAndGrouping) {
    expectCases({
        {"2-3-4", -5, 0}, {"2-3+4", 3, 0}, {"2+3-4", 1, 0}, {"2*5%3", 4, 0},
        {"8>>1<<1", 2, 0}, {"2pow3pow2", 64, 0}, {"1+2==3", 1, 0}, {"1|2&3", 3, 0},
        {"1&&0||1", 1, 0}, {"3>2>1", 0, 0}, {"2+3*4", 14, 0}, {"(2+3)*4", 20, 0},
        {"12/3/2", 2, 0}, {"2*3!", 12, 0},
    });
}

TEST(Evaluator, ErrorsAndTheLastAssignment) {
    expectCases({
        {"0&&1/0", 0, 2},       // no short circuit
        {"1e308*10", 0, 4},     // the finite test
        {"(3~1)/0", 0, 2},      // the division's code replaces the earlier 5
        {"1/0+abc", 0, 1},      // the bad literal stops evaluation before it starts
        {"Ln(1,2)", 0, 5}, {"Ctg(1,2)", 0, 5}, {"Sin(1,2)", 0, 1},
    });
}

// Argument selection as Sum and the numeric routines use it.
TEST(Evaluator, ArgumentSelection) {
    calc::model::RecursiveEvaluator e;
    e.evaluate("7,,9");
    e.error = 0;
    struct {
        int argIndex;
        double value;
    } cases[] = {{1, 7}, {2, 0}, {3, 9}, {5, 9}};
    for (auto c : cases) {
        e.argCount = -1;
        EXPECT_EQ(e.evaluateRange(0, e.list.tokenCount - 1, c.argIndex), c.value) << c.argIndex;
        EXPECT_EQ(e.argCount, 2) << c.argIndex;
        EXPECT_EQ(e.error, 0);
    }
    e.argCount = -1;
    EXPECT_EQ(e.evaluateRange(0, -1, 1), 0.0);
    EXPECT_EQ(e.argCount, 0);
}

TEST(Evaluator, ReversedRange) {
    calc::model::RecursiveEvaluator e;
    e.evaluate("1+2");
    EXPECT_EQ(e.evaluateRange(2, 0, 0), 0.0);
    EXPECT_EQ(e.error, 1);
}

// Input far deeper than the reference's recursion could take: the program
// gives the exact value.
TEST(Evaluator, DeepInputGivesItsValue) {
    std::string chain = "1";
    for (int i = 0; i < 100000; ++i) chain += "-1";
    std::string nested = std::string(50000, '(') + "1" + std::string(50000, ')');
    const std::pair<const std::string*, double> cases[] = {{&chain, -99999.0}, {&nested, 1.0}};
    for (auto [text, value] : cases) {
        calc::Expression e;
        EXPECT_EQ(e.evaluate(*text), value) << text->substr(0, 20);
        EXPECT_EQ(e.error(), 0) << text->substr(0, 20);
    }
}
