// Tests of the functions through the whole engine and the recursive reference.
#include "tests/engine/engine_cases.h"
#include "tests/engine/plan_outcome.h"

#include "common/numeric.h"
#include "engine/operations/operations.h"

#include <cmath>
#include <random>
#include <vector>

// Checks function values and error codes through expectCases, which runs each text on a fresh
// Expression and a fresh reference evaluator. One test instead reuses a single EvaluationPlan
// across calls and adds x after the sampling, so an x left nonzero would show in the result. The
// last test uses no expression text: it builds a table of doubles and compares
// calc::refusesTangent with a plain fmod test on each.
TEST(Functions, Trigonometry) {
    expectCases({
        {"Sin()", 0, 0},
        {"Cos()", 1, 0},
        {"Ctg()", 0, 5},
        {"Ln()", 0, 5},
        {"Tg(Pi/2)", 0, 5},
        {"Tg(-Pi/2)", 0, 5},
        {"Tg(ArcSin(1))", 1.633123935319537e16, 0, 1e3},
        {"Ctg(0)", 0, 5},
        {"Ctg(Pi)", 0, 5},
        {"Tg(1)", 1.5574077246549023, 0, 1e-15},
        {"ArcSin(1)", 1.5707963267948966, 0},
        {"ArcSin(2)", 0, 4},
        {"ArcCos(1)", 0, 0},
        {"ArcCos(-1)", 3.14159265359, 0},
        {"ArcCos(0)", 1.5707963267951035, 0},
        {"ArcCos(0.5)", 1.0471975512, 0, 1e-10},
        {"ArcTg(1)", 0.7853981633974483, 0},
        {"sin(pi)", -2.0682310711021444e-13, 0, 1e-25},
    });
}

// Ln's lower edge lies at 1e-12: that argument is accepted, while 1e-13 is refused with 5. Log
// takes the value first and the base second, so Log(1024,2) is 10; a wrong argument count gives 5,
// base 1 gives 4.
TEST(Functions, RootsAndLogarithms) {
    expectCases({
        {"Sqrt(-4)", 0, 4},
        {"Sqrt(2)", 1.4142135623730951, 0},
        {"Sqr(3)", 9, 0},
        {"Sqr(1e200)", 0, 4},
        {"Ln(0)", 0, 5},
        {"Ln(-1)", 0, 5},
        {"Ln(1e-13)", 0, 5},
        {"Ln(1e-12)", -27.631021115928547, 0, 1e-12},
        {"Lg(1000)", 3, 0},
        {"Lg(-1)", 0, 5},
        {"Log(100,10)", 2, 0},
        {"Log(1024,2)", 10, 0},
        {"Log(8)", 0, 5},
        {"Log(8,2,2)", 0, 5},
        {"Log(1,1)", 0, 4},
        {"Log(8,1)", 0, 4},
        {"Log()", 0, 5},
    });
}

// An empty argument beside a comma counts as a zero: Avr(4,) is (4+0)/2 = 2. A comma inside plain
// parentheses does not separate arguments of the outer Sum, hence error 1.
TEST(Functions, AnglesSumsAndAverages) {
    expectCases({
        {"Rad(180)", 3.14159265359, 0},
        {"Grad(Pi)", 180, 0},
        {"Sum(1,2,3)", 6, 0},
        {"Sum(5)", 5, 0},
        {"Avr(1,2)", 1.5, 0},
        {"Avr(4,)", 2, 0},
        {"Sum()", 0, 0},
        {"Avr()", 0, 0},
        {"Sum(1,(2,3))", 0, 1},
        {"Sum(1,Sum(2,3),4)", 10, 0},
    });
}

// Integral(0,1,Ln(x-2)) has the right arity; its 5 comes from the integrand, since x-2 stays
// negative over the whole interval.
TEST(Functions, IntegralAndDerivedArity) {
    expectCases({
        {"Integral(0,1)", 0, 5},
        {"Derived(1)", 0, 5},
        {"Integral()", 0, 5},
        {"Derived()", 0, 5},
        {"Integral(0,1,Ln(x-2))", 0, 5},
        {"Integral(0,1,x,2)", 0, 5},
    });
}

TEST(Functions, XIsZeroAgainAfterSampling) {
    calc::EvaluationPlan plan;
    EXPECT_EQ(throughPlan(plan, "Derived(1, x*x)").xBits, 0u);
    EXPECT_EQ(throughPlan(plan, "Derived(1, x*x)+x").valueBits,
              throughPlan(plan, "Derived(1, x*x)").valueBits);
    EXPECT_EQ(throughPlan(plan, "Integral(0,1,x)*0+x").valueBits, 0u);
}

namespace {

// Tg's refusal is defined by the exact remainder of v + Pi/2 by the system's
// Pi; its quick quotient test must agree with that remainder everywhere,
// above all beside the odd multiples of Pi/2 and at the 1e-12 edges.
bool refusedByRemainder(double v) {
    // fmod truncates toward zero, so for positive v the refusal is one-sided: just above an odd
    // multiple of Pi/2 the remainder is near 0, just below it is near Pi and passes. That is why
    // Tg(ArcSin(1)) has a value.
    return calc::nearlyEqual(std::fmod(v + 1.570796326795, calc::systemPi), 0.0);
}

std::vector<double> tangentRefusalArguments() {
    std::vector<double> args = {0.0,      -0.0,
                                1e-300,   4.9e-324,
                                INFINITY, -INFINITY,
                                NAN,      1e300,
                                0x1p52,   0x1p52 * calc::systemPi,
                                0x1p60,   -0x1p51 * calc::systemPi};
    const double offsets[] = {0, 1e-13, 9.9e-13, 1e-12, 1.0000001e-12, 1.1e-12, 1e-11, 1e-9};
    std::vector<double> turns;
    for (int k = -3000; k <= 3000; ++k)
        turns.push_back(k);
    for (double k = 3001; k < 1e15; k *= 1.37)
        turns.push_back(std::floor(k));
    for (double k : turns) {
        const double odd = k * calc::systemPi + 1.570796326795; // nearly (2k+1) Pi/2
        for (double centre : {odd, -odd, k * calc::systemPi - 1.570796326795})
            for (double d : offsets)
                for (double v : {centre + d, centre - d}) {
                    double up = v, down = v;
                    // Adds v and its three nearest doubles on each side; the first pass stores v
                    // twice.
                    for (int ulp = 0; ulp < 4; ++ulp) {
                        args.push_back(up);
                        args.push_back(down);
                        up = std::nextafter(up, INFINITY);
                        down = std::nextafter(down, -INFINITY);
                    }
                }
    }
    // Beyond a few thousand turns a double lies within 1e-12 of n Pi only
    // now and then, and there the quotient's own error passes 1e-12: every
    // n below 2^20 gives such doubles.
    for (double n = 1; n < 0x1p20; ++n) {
        const double v = n * calc::systemPi - 1.570796326795;
        args.insert(args.end(), {v, std::nextafter(v, INFINITY), std::nextafter(v, -INFINITY)});
    }
    // The fixed seed makes a run repeatable. Drawing the exponent evenly spreads the magnitudes
    // from 2^-40 to 2^60 instead of crowding them near the top.
    std::mt19937_64 random(2027);
    std::uniform_real_distribution<double> exponent(-40, 60);
    for (int i = 0; i < 1000000; ++i)
        args.push_back((random() & 1 ? 1 : -1) * std::exp2(exponent(random)));
    return args;
}

} // namespace

TEST(Functions, TangentRefusalIsTheExactRemaindersTest) {
    int refused = 0;
    for (double v : tangentRefusalArguments()) {
        // ASSERT stops at the first mismatch in a table of millions, and hexfloat prints the
        // argument exactly.
        ASSERT_EQ(calc::refusesTangent(v), refusedByRemainder(v)) << std::hexfloat << v;
        refused += refusedByRemainder(v);
    }
    EXPECT_GT(refused, 1000); // the table reaches the refused arguments
}
