#pragma once
// The evaluation rules as they are written: each token range split at its
// loosest top-level operator and both sides evaluated recursively, right
// side first; Integral and Derived sample their argument through a
// program-wide integrand context. The recursion follows the nesting of the
// text, so deep input can exhaust the native stack: this is the reference
// the evaluation plan is checked against, never part of the program.

#include "engine/tokens/tokenizer.h"

#include <cstdint>
#include <string_view>

namespace calc::model {

class RecursiveEvaluator {
  public:
    TokenList list;
    int32_t error = 0;
    int32_t argCount = 0;
    double x = 0.0;

    // Tokenizes `text` (error 1 for an unreadable literal, argCount 0) and
    // evaluates the whole token range in the default floating-point
    // environment.
    double evaluate(std::string_view text);

    // The value of tokens start to end; with argIndex >= 1 only of that
    // comma-separated argument, and argCount set to the range's commas.
    double evaluateRange(int32_t start, int32_t end, int32_t argIndex);
    // A function applied to the list whose brackets are at first and last.
    double evaluateFunction(int32_t first, int32_t last, int32_t code);

  private:
    double evaluateOperand(int32_t start, int32_t end);
    double evaluateSingle(int32_t listStart, int32_t listEnd, int32_t code);
    double evaluateLog(int32_t listStart, int32_t listEnd);
    double evaluateSumOrAvr(int32_t listStart, int32_t listEnd, int32_t code);
    double evaluateIntegral(int32_t listStart, int32_t listEnd);
    double evaluateDerived(int32_t listStart, int32_t listEnd);
    double finite(double v);
};

// Which argument of which list integrandAt evaluates; filled right before
// each routine runs.
struct IntegrandContext {
    RecursiveEvaluator* evaluator = nullptr;
    int32_t listStart = 0;
    int32_t listEnd = -1;
    int32_t argIndex = 0;
};

extern IntegrandContext integrandContext;

using Integrand = double (*)(double);

// The argument of the context evaluated with x = t.
double integrandAt(double t);
double gaussLegendre8(double a, double b, Integrand f);
double integrate(double a, double b, int32_t n, Integrand f);
double derivative(double x0, Integrand f);

} // namespace calc::model
