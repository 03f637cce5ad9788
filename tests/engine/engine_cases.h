#pragma once
// Shared helpers for the engine's tables: an input text and what it gives,
// through the program's Expression and through the recursive reference.

#include "engine/expression.h"
#include "verification/models/recursive_evaluator.h"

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

// Checks one evaluation's value and code against the case.
inline void expectCase(const EvalCase& c, double v, int error, const char* by) {
    EXPECT_EQ(error, c.error) << by << ", input: " << c.input;
    if (c.error != 0 || error != 0) return;
    if (c.tolerance > 0) {
        EXPECT_NEAR(v, c.value, c.tolerance) << by << ", input: " << c.input;
    } else {
        EXPECT_EQ(v, c.value) << by << ", input: " << c.input;
    }
}

// Evaluates each case with a fresh Expression and a fresh reference, and
// checks value and code of both; the reference's x must be 0 again.
inline void expectCases(std::initializer_list<EvalCase> cases) {
    for (const EvalCase& c : cases) {
        calc::Expression e;
        double v = e.evaluate(c.input);
        expectCase(c, v, e.error(), "Expression");
        calc::model::RecursiveEvaluator reference;
        v = reference.evaluate(c.input);
        expectCase(c, v, reference.error, "reference");
        EXPECT_EQ(reference.x, 0.0) << "x after: " << c.input;
    }
}
