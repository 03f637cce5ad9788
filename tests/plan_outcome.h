#pragma once
// One evaluation through the plan and one through the recursive
// evaluator, and everything they leave behind, bit for bit.

#include "expression.h"
#include "fp_env.h"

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

inline Outcome outcomeOf(const calc::Expression& e, double value) {
    Outcome o{0, e.error, e.argCount, 0};
    std::memcpy(&o.valueBits, &value, 8);
    std::memcpy(&o.xBits, &e.x, 8);
    return o;
}

inline Outcome throughPlan(calc::Expression& e, std::string_view text) {
    double v = e.evaluate(text);
    return outcomeOf(e, v);
}

// The literal algorithm on the same tokens, in the same environment.
inline Outcome throughRecursion(calc::Expression& e, std::string_view text) {
    e.tokenize(text);
    calc::resetFloatingPoint();
    double v = e.evaluateRange(0, e.tokenCount - 1, 0);
    return outcomeOf(e, v);
}
