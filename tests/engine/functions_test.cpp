// Tests of the functions through the whole engine and the recursive reference.
#include "tests/engine/engine_cases.h"
#include "tests/engine/plan_outcome.h"

TEST(Functions, Trigonometry) {
    expectCases({
        {"Sin()", 0, 0}, {"Cos()", 1, 0}, {"Ctg()", 0, 5}, {"Ln()", 0, 5},
        {"Tg(Pi/2)", 0, 5}, {"Tg(-Pi/2)", 0, 5}, {"Tg(ArcSin(1))", 1.633123935319537e16, 0, 1e3},
        {"Ctg(0)", 0, 5}, {"Ctg(Pi)", 0, 5}, {"Tg(1)", 1.5574077246549023, 0, 1e-15},
        {"ArcSin(1)", 1.5707963267948966, 0}, {"ArcSin(2)", 0, 4}, {"ArcCos(1)", 0, 0},
        {"ArcCos(-1)", 3.14159265359, 0}, {"ArcCos(0)", 1.5707963267951035, 0},
        {"ArcCos(0.5)", 1.0471975512, 0, 1e-10}, {"ArcTg(1)", 0.7853981633974483, 0},
        {"sin(pi)", -2.0682310711021444e-13, 0, 1e-25},
    });
}

TEST(Functions, RootsAndLogarithms) {
    expectCases({
        {"Sqrt(-4)", 0, 4}, {"Sqrt(2)", 1.4142135623730951, 0}, {"Sqr(3)", 9, 0},
        {"Sqr(1e200)", 0, 4}, {"Ln(0)", 0, 5}, {"Ln(-1)", 0, 5}, {"Ln(1e-13)", 0, 5},
        {"Ln(1e-12)", -27.631021115928547, 0, 1e-12}, {"Lg(1000)", 3, 0}, {"Lg(-1)", 0, 5},
        {"Log(100,10)", 2, 0}, {"Log(1024,2)", 10, 0}, {"Log(8)", 0, 5}, {"Log(8,2,2)", 0, 5},
        {"Log(1,1)", 0, 4}, {"Log(8,1)", 0, 4}, {"Log()", 0, 5},
    });
}

TEST(Functions, AnglesSumsAndAverages) {
    expectCases({
        {"Rad(180)", 3.14159265359, 0}, {"Grad(Pi)", 180, 0}, {"Sum(1,2,3)", 6, 0},
        {"Sum(5)", 5, 0}, {"Avr(1,2)", 1.5, 0}, {"Avr(4,)", 2, 0}, {"Sum()", 0, 0},
        {"Avr()", 0, 0}, {"Sum(1,(2,3))", 0, 1}, {"Sum(1,Sum(2,3),4)", 10, 0},
    });
}

TEST(Functions, IntegralAndDerivedArity) {
    expectCases({
        {"Integral(0,1)", 0, 5}, {"Derived(1)", 0, 5}, {"Integral()", 0, 5},
        {"Derived()", 0, 5}, {"Integral(0,1,Ln(x-2))", 0, 5}, {"Integral(0,1,x,2)", 0, 5},
    });
}

TEST(Functions, XIsZeroAgainAfterSampling) {
    calc::EvaluationPlan plan;
    EXPECT_EQ(throughPlan(plan, "Derived(1, x*x)").xBits, 0u);
    EXPECT_EQ(throughPlan(plan, "Derived(1, x*x)+x").valueBits,
              throughPlan(plan, "Derived(1, x*x)").valueBits);
    EXPECT_EQ(throughPlan(plan, "Integral(0,1,x)*0+x").valueBits, 0u);
}
