// The batch runner's own verdict on a batch of sample points. The
// comparison with the recursion cannot see a batch refused for nothing
// (the points are then taken one at a time, to the same result), nor
// every batch wrongly accepted; this looks at the verdict itself.

#include "engine/plan/plan_build.h"
#include "engine/plan/plan_lanes.h"
#include "engine/tokens/tokenizer.h"
#include "verification/models/recursive_evaluator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace {

struct Batch {
    const char* integrand;
    double from, to; // the points, evenly spaced
    bool accepted;
};

// Values up to the largest double and down to the smallest are values;
// an infinity or NaN at any point, even one that a later step turns back
// into a number, refuses the whole batch.
const Batch batches[] = {
    {"x*1.7976931348623157e308/1e300", 0.0, 1.0, true},
    {"x*4.9e-324", 0.0, 1.0, true},
    {"Sin(x)*Cos(x)+Sqr(x)", -3.0, 3.0, true},
    {"x*1e308*10", 0.0, 1.0, false},
    {"0-x*1e308*10", 0.5, 1.0, false},
    {"1/(x*1e308*10)", 0.5, 1.0, false},
    {"Sqrt(x-2)", 0.0, 1.0, false},
    {"Sum(x*1e308,x*1e308)", 0.0, 1.0, false},
    {"x*2+3-x*2/3+2-0.5*x", -1.0, 1.0, true}, // constants repeated and distinct
    {"7-x", 0.0, 1.0, true},
};

// One runner for every batch, as a sampler reuses it from one integral
// to the next: nothing of one integrand's code may stay for the next.
TEST(PlanLanes, VerdictOnABatch) {
    calc::LaneRunner lanes;
    for (const Batch& b : batches) {
        calc::TokenList tokens;
        calc::tokenize(std::string("Integral(0,1,") + b.integrand + ")", tokens);
        calc::PlanBuilder builder;
        calc::Program program;
        builder.build(tokens.tokens.get(), tokens.tokenCount, tokens.constPool.get(), program);
        ASSERT_EQ(program.samplers.size(), 1u) << b.integrand;
        const calc::Sampler& s = program.samplers[0];
        ASSERT_TRUE(s.lanes) << b.integrand;

        double xs[calc::laneCount], ys[calc::laneCount];
        for (int i = 0; i < calc::laneCount; ++i)
            xs[i] = b.from + (b.to - b.from) * i / (calc::laneCount - 1);
        lanes.prepare(program, s.first + 1, s.next, tokens.constPool.get());
        int32_t argCount = 0;
        bool accepted = lanes.run(xs, ys, argCount);
        EXPECT_EQ(accepted, b.accepted) << b.integrand;
        if (!accepted) continue;
        for (int i = 0; i < calc::laneCount; ++i) {
            calc::model::RecursiveEvaluator one;
            one.x = xs[i];
            double y = one.evaluate(b.integrand);
            EXPECT_EQ(one.error, 0) << b.integrand << " at " << xs[i];
            EXPECT_EQ(std::bit_cast<uint64_t>(ys[i]), std::bit_cast<uint64_t>(y))
                << b.integrand << " at " << xs[i];
        }
    }
}

} // namespace
