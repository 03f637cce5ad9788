// Tests of the evaluation plan against the recursive evaluator, bit for bit.
#include "tests/engine/plan_corpus.h"
#include "tests/engine/plan_outcome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

void expectSameOutcome(const std::string& text) {
    EXPECT_EQ(throughPlan(text), throughRecursion(text)) << "input: " << text;
}

long fromEnvironment(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v ? std::strtol(v, nullptr, 10) : fallback;
}

} // namespace

// Cases where the order of evaluation, the last assignment of the error
// code or a count left over by an earlier selection decides the outcome.
TEST(PlanMatchesRecursion, OrderErrorsAndCounts) {
    const char* inputs[] = {
        "",
        "()",
        "(",
        ")",
        "((2)",
        "(2))",
        "2)",
        "1,2",
        "(1,2)",
        "(1,2)3",
        "(1)(2,3)",
        "2(3)",
        "(2)3",
        "Sin(1)2",
        "Sin",
        "Sinx",
        "Sin5",
        "SinxSin",
        "Sinx(1)",
        "SinSinSinx",
        "Log",
        "Sum",
        "Integral",
        "Derived",
        "Sum()",
        "Avr()",
        "Log()",
        "Avr(4,)",
        "Sum(,,)",
        "(3~1)/0",
        "0&&1/0",
        "Ctg(1/0)",
        "Ln(1,2)",
        "Ctg(1,2)",
        "Sin(1,2)",
        "Sum(1,(2,3))",
        "Sum(1)(2)",
        "Avr(1)(2)",
        "Log(1)(2)",
        "Derived(1)(2)",
        "Integral(1)(2)",
        "Sum(1,2,3)*Integral(1)(2)",
        "Integral(1)(2)*Sum(1,2,3)",
        "Log(1)(2)*Sum(1,2)",
        "Derived(1)(2)*Log(4,2)",
        "Sum(1,2)*Log(1)(2)",
        "Sumx(1)",
        "Sum x 5",
        "Log(8,2,2)",
        "Integral(0,1,Ln(x-2))",
        "1/Integral(0,1,Ln(x-2))",
        "Integral(0,1,Ln(0.5-x))",
        "1/Integral(0,1,Ln(0.5-x))",
        "Integral(0,1,Ln(0.5-x)+5)",
        "Integral(0,1,5+Ln(0.5-x))",
        "Integral(0,1,x/(x-0.7))",
        "Integral(0,1,1/(x-0.7)-x)",
        "Integral(1/0,1,x)",
        "Integral(0,1/0,x)",
        "Integral(-1e308,1e308,1)",
        "Integral(1e308,-1e308,x)",
        "Integral(0,1,Sum(x,1,2))",
        "Integral(0,1,Log(x+2,3))",
        "Integral(0,1,Log(x))",
        "Integral(0,1,Lg(x+2))",
        "Integral(-1,1,Lg(x))",
        "Integral(0,1,Log(x+0.5,x+2))",
        "Integral(0,3,Tg(x))",
        "Integral(-30,30,Tg(x)*Lg(x*x+1))",
        "Integral(1.570796326794,1.570796326796,Tg(x))",
        "Integral(0,1,ArcTg(x))",
        "Integral(-1e20,1e20,ArcTg(x))",
        "Integral(-1e-9,1e-9,ArcTg(x))",
        "Integral(-300,300,ArcTg(x)*ArcTg(1/x))",
        "Integral(-1,1,ArcSin(x))",
        "Integral(-1.5,1.5,ArcSin(x))",
        "Integral(-1,1,ArcCos(x))",
        "Integral(-2,0.5,ArcCos(x))",
        "Integral(0,1,ArcCos(x-x))",
        "Integral(-1,1,ArcCos(x)*ArcSin(x*x)+ArcTg(x))",
        "Integral(0,1,Sum(x)(1))",
        "Integral(0,1,Avr(x,))",
        "Integral(0,1,x~1)",
        "Integral(0,1,Integral(0,x,1))",
        "Integral(0,1,Derived(x,x*x))",
        "Derived(1,Integral(0,x,x))",
        "Derived(0,Derived(x,x*x*x))",
        "Derived(1,Ln(x-1))",
        "Derived(Pi,Sin(x))",
        "Derived(1,x*x)+x",
        "Integral(0,1,x)*0+x",
        "1e400",
        "1e400*0",
        "x(1)",
        "Integral(0,1,x(1))",
        "Integral(0,1,(x)2)",
        "Integral(0,1,1e400)",
        "Sum(1e308,1e308)",
        "Avr(1e308,1e308,-1e308)",
        "Log(1,1)",
        "Log(0,0)",
        "5!",
        "171!",
        "~5",
        "3~1",
        "1.5%1",
        "2147483648|1",
        "Integral(2,2,x)",
        "Integral(0,1,)",
        "Derived(,x)",
        "Derived(1,)",
        "Integral(,,x)",
        "abc",
        "1/0+abc",
        "Integral(0,1,x,2)",
    };
    for (const char* text : inputs)
        expectSameOutcome(text);
}

// Integrands sampled in batches whose values reach the edge of the finite
// range at some points only: the largest and the smallest doubles stay
// values, an infinity or NaN at any point sends the batch back to be
// taken one point at a time.
TEST(PlanMatchesRecursion, BatchSamplesAtTheFiniteEdge) {
    const char* inputs[] = {
        "Integral(0,1,1.7976931348623157e308*x)",
        "Integral(0,1,x*4.9e-324)",
        "Integral(0,1,x*1.7976931348623157e308*1.5)",
        "Integral(0,1,0-x*1e308*10)",
        "Integral(0,1,10pow(400*x))",
        "Integral(0,1,Sqrt(x-0.5))",
        "Integral(0,1,(x-0.5)*1e308*1e308)",
        "Integral(0,1,Sum(x*1e308,x*1e308))",
        "Integral(0,1,Log(x+1,2)*1e308*2)",
        "Integral(0,1,1/(x-0.5)/0.25)",
        "Integral(0,1,Integral(0,x,1e308*x*x*3))",
    };
    for (const char* text : inputs)
        expectSameOutcome(text);
}

// Powers sampled in lanes: a small integral exponent (double-double
// powers), larger integral ones of negative bases (the sign of an odd
// one), exponents that vary with the point, bases that cross zero,
// results that overflow or fall to the subnormals in mid-range, bases near
// 1 with large exponents, and the identities beside them.
TEST(PlanMatchesRecursion, PowersInLanes) {
    const char* inputs[] = {
        "Integral(0,1,x pow 3)",
        "Integral(-1,1,x pow 3)",
        "Integral(-2,2,x pow 7+x pow 6)",
        "Integral(-1,1,(x+0.5) pow (0-5))",
        "Integral(-3,-1,x pow (0-4))",
        "Integral(0,1,(x+1) pow 2.5)",
        "Integral(-1,1,x pow 2.5)",
        "Integral(0,4,(x+2) pow (x/3))",
        "Integral(-4,4,(x-0.5) pow (x/3))",
        "Integral(0.1,3,x pow x)",
        "Integral(-3,3,(x*x+1) pow (x*x))",
        "Integral(0,2,(x+1) pow (1000*x))",
        "Integral(0,2,(x+1) pow (0-1000*x))",
        "Integral(0,1,(0.5+x) pow (1500-x))",
        "Integral(0,1,(1+x*1e-12) pow 1e12)",
        "Integral(-2,2,x pow 2+x pow 1+x pow 0.5)",
        "Integral(-1,1,x pow (0-1)*0+Sqrt(x*x) pow (x+1))",
        "Integral(0,1,Integral(0,x,(x+1) pow (x+0.5)))",
    };
    for (const char* text : inputs)
        expectSameOutcome(text);
}

// Integrals whose points are shared among threads, where the first point
// that sets an error (or the first batch that fails) lies inside the
// range: the points before it are taken as computed, it and the ones after
// it one at a time. And counts left by the integrand's own selections for
// the points after the first.
TEST(PlanMatchesRecursion, SharedSamplingUpToTheFirstError) {
    const char* inputs[] = {
        "Integral(0,1,Derived(x,Ln(0.5-x)))",
        "Integral(0,1,Derived(x,1e308*x*10))",
        "Integral(0,1,Derived(x,x)*Sum(x,(1,2)))",
        "Integral(0,1,Sum(Derived(x,x),2,3))",
        "Integral(0,1,Avr(Derived(x,Sqr(x)),x)+Sum(1,2))",
        "Integral(0,1,Derived(x,Sum(1,x)))+Sum(1,2,3)",
        "Integral(1,0,Derived(x,Avr(x,2,)))",
        "Integral(0,1,Ln(0.5-x))",
        "Integral(0,1,1e308*x*x*10)",
        "Integral(0,1,Sum(x,x)*Log(x+1,2))",
        "Integral(0,1,Avr(x,1,Sum(2,x)))",
        "Integral(0.9,0,1/(x-0.3)*Avr(x,1))",
    };
    for (const char* text : inputs)
        expectSameOutcome(text);
    // Integrands costly enough to be shared whatever the machine's pace.
    std::string costly = "Sin(x+1)";
    for (int k = 2; k < 40; ++k)
        costly += "*Cos(x+" + std::to_string(k) + ")";
    for (const std::string& f :
         {"Ln(0.5-x)*" + costly, "1e300*x*x*1e10*" + costly, "Avr(x," + costly + ")",
          "Derived(x,Ln(0.5-x)*" + costly + ")", "Derived(x,Sum(x,2)*" + costly + ")"})
        expectSameOutcome("Integral(0,1," + f + ")");
}

// The shared table of the command-line tests.
TEST(PlanMatchesRecursion, SharedTable) {
    std::ifstream in(CALC_TEST_DATA "/cli_inputs.txt");
    ASSERT_TRUE(in) << "cli_inputs.txt";
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        expectSameOutcome(line);
        ++lines;
    }
    EXPECT_GT(lines, 50);
}

// One object for a whole sequence of texts, as the window uses it.
TEST(PlanMatchesRecursion, OneObjectForManyTexts) {
    CorpusGenerator corpus(99);
    calc::EvaluationPlan planned;
    calc::model::RecursiveEvaluator recursive;
    for (int i = 0; i < 300; ++i) {
        std::string text = corpus.next();
        ASSERT_EQ(throughPlan(planned, text), throughRecursion(recursive, text)) << text;
    }
}

// CALC_PLAN_CORPUS_COUNT and CALC_PLAN_CORPUS_SEED run a larger corpus.
TEST(PlanMatchesRecursion, RandomCorpus) {
    long count = fromEnvironment("CALC_PLAN_CORPUS_COUNT", 5000);
    CorpusGenerator corpus(static_cast<uint64_t>(fromEnvironment("CALC_PLAN_CORPUS_SEED", 1)));
    int failures = 0;
    for (long i = 0; i < count && failures < 20; ++i) {
        std::string text = corpus.next();
        Outcome a = throughPlan(text), b = throughRecursion(text);
        EXPECT_EQ(a, b) << "input " << i << ": " << text;
        failures += !(a == b);
    }
}
