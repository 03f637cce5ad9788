// Tests of Integral and Derived through the whole engine and the recursive reference.
#include "tests/engine/engine_cases.h"

#include "verification/models/recursive_evaluator.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

// Checks Integral and Derived as expressions, then the model's integrate and derivative as plain
// routines, and finally ties the two together by feeding evaluateAt's samples to the model and
// comparing bits. The expected integrals lie one part in 1e10 above the mathematical values, as in
// 0.50000000005 for x over 0 to 1, so a rounded 0.5 would miss the 1e-13 tolerance.
TEST(Integration, KnownValues) {
    expectCases({
        {"Integral(0,1,1)", 1.0000000001, 0, 1e-13},
        {"Integral(0,1,x)", 0.50000000005, 0, 1e-13},
        {"Integral(0,Pi,Sin(x))", 2.0000000002, 0, 1e-13},
        {"Integral(1,0,1)", -1.0000000001, 0, 1e-13},
        {"Integral(2,2,x)", 0, 0},
        {"Derived(0,x)", 1, 0, 1e-15},
        {"Derived(1,x*x)", 2.0000002, 0, 1e-6},
        {"Derived(Pi,Sin(x))", 0, 0},
        {"Derived(0,Cos(x))", 0, 0},
        {"Integral(-1e308,1e308,1)", 0, 4},
    });
}

// Summing the samples in another order could round differently, so this comparison allows no
// tolerance.
TEST(Integration, ReversedBoundsNegateExactly) {
    calc::Expression e;
    double forward = e.evaluate("Integral(0,1,Sin(x)*x)");
    double backward = e.evaluate("Integral(1,0,Sin(x)*x)");
    EXPECT_EQ(backward, -forward);
}

// Each routine keeps its own context, so nesting gives the true values.
TEST(Integration, Nesting) {
    expectCases({
        {"Integral(0,1,Integral(0,x,1))", 0.5, 0, 1e-9},
        {"Integral(0,1,x*Integral(0,1,1))", 0.5, 0, 1e-9},
        {"Integral(0,1,Integral(0,1,1)*x)", 0.5, 0, 1e-9},
    });
}

namespace {
// The integrand receives only t, so the count lives outside it and must be reset before each
// routine that is counted.
int calls = 0;
double countCalls(double t) {
    ++calls;
    return t;
}
double square(double t) {
    return t * t;
}
} // namespace

// 1000 steps cost 8000 calls, eight samples a step, and a derivative costs five. Zero steps must
// return 0 without sampling at all.
TEST(Integration, Routines) {
    calls = 0;
    EXPECT_NEAR(calc::model::integrate(0, 2, 1000, square), 8.0 / 3.0, 1e-8);
    calls = 0;
    calc::model::integrate(0, 1, 1000, countCalls);
    EXPECT_EQ(calls, 8000);
    calls = 0;
    EXPECT_EQ(calc::model::integrate(0, 1, 0, countCalls), 0.0);
    EXPECT_EQ(calls, 0);
    calls = 0;
    calc::model::derivative(3, countCalls);
    EXPECT_EQ(calls, 5);
    EXPECT_NEAR(calc::model::derivative(3, square), 6.0, 1e-5);
}

// evaluateAt gives an integrand's values exactly as Integral and Derived
// sample them: the model's routines over those values give the engine's
// results bit for bit, nested integrals included.
namespace {
// sampleOfText reads both of these, so sampledText must be set before a model routine runs. The
// sampler is separate from the Expression that evaluates the whole text.
calc::Expression sampler;
const char* sampledText = "";
double sampleOfText(double t) {
    return sampler.evaluateAt(sampledText, t);
}
} // namespace

TEST(Integration, EvaluateAtGivesTheSamplesOfTheRoutines) {
    for (const char* f : {"x*x+Sin(x)", "Sqrt(x)/(1+x)", "Integral(0,x,Sin(x))"}) {
        sampledText = f;
        calc::Expression whole;
        const double integral = whole.evaluate(std::string("Integral(0.25,2,") + f + ")");
        ASSERT_EQ(whole.error(), 0) << f;
        EXPECT_EQ(std::bit_cast<uint64_t>(integral),
                  std::bit_cast<uint64_t>(calc::model::integrate(0.25, 2, 1000, sampleOfText)))
            << f;
        // The reader sums rounded terms and gives 0.7000000000000001 here; a C++ 0.7 would move
        // the sample points and break the bit comparison.
        const double x0 = whole.evaluate("0.7"); // the engine's reading of the literal
        const double derived = whole.evaluate(std::string("Derived(0.7,") + f + ")");
        EXPECT_EQ(std::bit_cast<uint64_t>(derived),
                  std::bit_cast<uint64_t>(calc::model::derivative(x0, sampleOfText)))
            << f;
    }
}

// One Expression serves all the calls: x+1 giving 1 right after sampling at 3.5 shows that x is
// back at 0.
TEST(Integration, EvaluateAtLeavesNoXBehind) {
    calc::Expression e;
    EXPECT_EQ(e.evaluateAt("x*2", 3.5), 7.0);
    EXPECT_EQ(e.evaluate("x+1"), 1.0);
    e.evaluateAt("x", std::numeric_limits<double>::infinity());
    EXPECT_EQ(e.error(), calc::Overflow);
    e.evaluateAt("1.2.3", 1.0);
    EXPECT_EQ(e.error(), calc::ExpressionError);
}
