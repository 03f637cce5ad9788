// Any bytes as the input line, through the evaluation plan and through the
// recursive reference: the same value bits, error code, argCount and x,
// and x back at 0.0 afterwards.

#include "engine/plan/plan.h"
#include "fuzz/check.h"
#include "fuzz/sampling_cost.h"
#include "verification/models/recursive_evaluator.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The four results side by side, for the report of a mismatch.
std::string describe(const calc::Evaluation& plan, const calc::model::RecursiveEvaluator& ref,
                     double refValue) {
    char text[200];
    std::snprintf(text, sizeof text, "plan %a e%d a%d x%a, reference %a e%d a%d x%a", plan.value,
                  plan.error, plan.argCount, plan.x, refValue, ref.error, ref.argCount, ref.x);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using calc::fuzz::require;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!calc::fuzz::affordable(input)) return 0;
    // One plan for every text, as the program keeps it.
    static calc::EvaluationPlan plan;
    calc::TokenList tokens;
    calc::tokenize(input, tokens);
    calc::Evaluation planned = plan.evaluate(tokens, 0.0);
    calc::model::RecursiveEvaluator reference;
    double value = reference.evaluate(input);
    bool same = std::bit_cast<uint64_t>(planned.value) == std::bit_cast<uint64_t>(value) &&
                planned.error == reference.error && planned.argCount == reference.argCount &&
                std::bit_cast<uint64_t>(planned.x) == std::bit_cast<uint64_t>(reference.x);
    require(same, "the plan gives what the recursive reference gives",
            describe(planned, reference, value));
    require(planned.x == 0.0 && !std::signbit(planned.x), "x is 0.0 after the evaluation");
    return 0;
}
