// Inputs far deeper and longer than the recursive evaluator's stack allows:
// each must end with its exact value or error code.

#include "expression.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeat(const std::string& piece, int n) {
    std::string s;
    s.reserve(piece.size() * n);
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

struct ScaleCase {
    std::string text;
    double value;
    int error;
    int argCount;
};

} // namespace

TEST(PlanScale, DeepAndLongInputs) {
    const int n = 100000;
    const ScaleCase cases[] = {
        {"1" + repeat("-1", 499999), -499998.0, 0, 0}, // a million tokens
        {repeat("(", 4 * n) + "2" + repeat(")", 4 * n), 2.0, 0, 0},
        {repeat("(", n) + "1" + repeat("-1)", n), 1.0 - n, 0, 0},
        {repeat("2-(", n) + "1" + repeat(")", n), 1.0, 0, 0},
        {repeat("Sqrt(", n) + "1" + repeat(")", n), 1.0, 0, 0},
        {repeat("Sum(", n) + "3" + repeat(")", n), 3.0, 0, 0},
        {"Sum(1" + repeat(",1", n - 1) + ")", double(n), 0, n - 1},
        {repeat("Sin", n) + "x", 0.0, 1, 0},
        {repeat("(", n), 0.0, 3, 0},
        {repeat(")", n), 0.0, 3, 0},
        {repeat("(1,", n) + repeat(")", n), 0.0, 1, 0},
        {repeat("Integral(0,1,", 2000) + "1/0" + repeat(")", 2000), 0.0, 2, 2},
        {repeat("Derived(1,", 2000) + "Ln(0)" + repeat(")", 2000), 0.0, 5, 1},
    };
    for (const ScaleCase& c : cases) {
        calc::Expression e;
        double v = e.evaluate(c.text);
        std::string head = c.text.substr(0, 40);
        EXPECT_EQ(e.error, c.error) << head;
        EXPECT_EQ(e.argCount, c.argCount) << head;
        EXPECT_EQ(e.x, 0.0) << head;
        if (c.error == 0) {
            EXPECT_EQ(v, c.value) << head;
        }
    }
}
