#pragma once
// Shared helpers for the engine's tables: an input text and what it gives.

#include "expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

struct EvalCase {
    const char* input;
    double value;  // compared exactly unless tolerance > 0
    int error;
    double tolerance = 0.0;
};

inline std::ostream& operator<<(std::ostream& os, const EvalCase& c) { return os << c.input; }

// Evaluates each case with a fresh Expression and checks value and code.
inline void expectCases(std::initializer_list<EvalCase> cases) {
    for (const EvalCase& c : cases) {
        calc::Expression e;
        double v = e.evaluate(c.input);
        EXPECT_EQ(e.error, c.error) << "input: " << c.input;
        if (c.error != 0 || e.error != 0) continue;
        if (c.tolerance > 0) EXPECT_NEAR(v, c.value, c.tolerance) << "input: " << c.input;
        else EXPECT_EQ(v, c.value) << "input: " << c.input;
        EXPECT_EQ(e.x, 0.0) << "x after: " << c.input;
    }
}
