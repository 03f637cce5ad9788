// Inputs far deeper and longer than the recursive evaluator's stack allows:
// each must end with its exact value or error code.

#include "tests/engine/plan_outcome.h"
#include "tests/support/repeat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ScaleCase {
    std::string text;
    // Compared bit for bit, so a row that ends in an error must yield +0.0 and -0.0 would not
    // pass.
    double value;
    int error;
    // One less than the arguments of the list: Sum of n ones leaves n - 1, and an Integral whose
    // integrand fails leaves 2.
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
        std::string head = c.text.substr(0, 40);
        // Each text gets a plan of its own. The last 0.0 is x, which must still be zero after 2000
        // nested Integral or Derived calls fail.
        EXPECT_EQ(throughPlan(c.text), outcomeOf(c.value, c.error, c.argCount, 0.0)) << head;
    }
}
