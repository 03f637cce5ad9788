#pragma once
// One evaluation through the plan and one through the recursive
// reference, and everything they leave behind, bit for bit.

#include "engine/plan/plan.h"
#include "verification/models/recursive_evaluator.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>

struct Outcome {
    uint64_t valueBits;
    int32_t error;
    int32_t argCount;
    uint64_t xBits;
    bool operator==(const Outcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    double v, x;
    std::memcpy(&v, &o.valueBits, 8);
    std::memcpy(&x, &o.xBits, 8);
    return os << "{value " << v << " (0x" << std::hex << o.valueBits << std::dec << "), error "
              << o.error << ", argCount " << o.argCount << ", x " << x << "}";
}

inline Outcome outcomeOf(double value, int32_t error, int32_t argCount, double x) {
    return {std::bit_cast<uint64_t>(value), error, argCount, std::bit_cast<uint64_t>(x)};
}

// The program's evaluation, one plan reused for every text as the program
// reuses it.
inline Outcome throughPlan(calc::EvaluationPlan& plan, std::string_view text) {
    calc::TokenList tokens;
    calc::tokenize(text, tokens);
    calc::Evaluation e = plan.evaluate(tokens, 0.0);
    return outcomeOf(e.value, e.error, e.argCount, e.x);
}

inline Outcome throughPlan(std::string_view text) {
    calc::EvaluationPlan plan;
    return throughPlan(plan, text);
}

// The recursive reference on the same text, in the same environment.
inline Outcome throughRecursion(calc::model::RecursiveEvaluator& e, std::string_view text) {
    double v = e.evaluate(text);
    return outcomeOf(v, e.error, e.argCount, e.x);
}

inline Outcome throughRecursion(std::string_view text) {
    calc::model::RecursiveEvaluator e;
    return throughRecursion(e, text);
}
