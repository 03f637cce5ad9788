// The recursive evaluator: the evaluation rules as written, the reference of the plan.
#include "verification/models/recursive_evaluator.h"

#include "common/numeric.h"
#include "engine/operations/operations.h"
#include "engine/operations/sampling.h"
#include "engine/tokens/token_table.h"

namespace calc::model {
namespace {

// Saves the integrand context and x around one routine, so that an
// Integral or Derived inside the sampled argument of another one leaves
// the outer routine's state as it found it.
class SamplingScope {
  public:
    SamplingScope(RecursiveEvaluator& e, int32_t listStart, int32_t listEnd, int32_t argIndex)
        : evaluator(e), savedContext(integrandContext), savedX(e.x) {
        integrandContext = {&e, listStart, listEnd, argIndex};
    }
    ~SamplingScope() {
        integrandContext = savedContext;
        evaluator.x = savedX;
    }

  private:
    RecursiveEvaluator& evaluator;
    IntegrandContext savedContext;
    double savedX;
};

} // namespace

IntegrandContext integrandContext;

double RecursiveEvaluator::evaluate(std::string_view text) {
    tokenize(text, list);
    error = list.unreadable ? ExpressionError : NoError;
    argCount = 0;
    resetFloatingPoint();
    return evaluateRange(0, list.tokenCount - 1, 0);
}

double RecursiveEvaluator::finite(double v) {
    return calc::finite(v, error);
}

// Splits at the loosest top-level operator (the rightmost among equals),
// right side first; without one, dispatches on the first token. With
// argIndex >= 1 evaluates only that comma-separated argument.
double RecursiveEvaluator::evaluateRange(int32_t start, int32_t end, int32_t argIndex) {
    if (end <= start - 1) {
        if (end < start - 1) error = ExpressionError;
        if (argIndex >= 1) argCount = 0;
        return 0.0;
    }
    if (error != NoError) return 0.0;
    int32_t split = start, argStart = start, argEnd = end, remaining = argIndex, commas = 0;
    for (int32_t i = start; i <= end; ++i) {
        int32_t code = list.tokens[i];
        if (code == CloseBracket) {
            error = BracketError;
            return 0.0;
        }
        if (code == OpenBracket) {
            for (int32_t level = 1; level > 0;) {
                if (++i > end) {
                    error = BracketError;
                    return 0.0;
                }
                if (list.tokens[i] == OpenBracket) ++level;
                if (list.tokens[i] == CloseBracket) --level;
            }
        } else if (code == Comma) {
            if (argIndex == 0) {
                error = ExpressionError;
                return 0.0;
            }
            if (remaining > 0) {
                --remaining;
                if (remaining > 0)
                    argStart = i + 1;
                else
                    argEnd = i - 1;
            }
            ++commas;
        }
        if (list.tokens[split] >= list.tokens[i]) split = i;
    }
    if (argIndex >= 1) {
        double v = evaluateRange(argStart, argEnd, 0);
        argCount = commas;
        return finite(v);
    }
    if (isOperator(list.tokens[split])) {
        double right = evaluateRange(split + 1, end, 0);
        double left = evaluateRange(start, split - 1, 0);
        return finite(applyOperator(left, right, list.tokens[split], error));
    }
    return finite(evaluateOperand(start, end));
}

// A range without a top-level operator: a group, a function, x or a constant.
double RecursiveEvaluator::evaluateOperand(int32_t start, int32_t end) {
    int32_t code = list.tokens[start];
    if (code == OpenBracket) return evaluateRange(start + 1, end - 1, 0);
    if (isFunction(code)) return evaluateFunction(start + 1, end, code);
    if (code == VariableX) return x;
    return list.constPool[code - FirstConstant];
}

double RecursiveEvaluator::evaluateFunction(int32_t first, int32_t last, int32_t code) {
    int32_t listStart = first + 1, listEnd = last - 1;
    switch (code) {
    case FnLog: return evaluateLog(listStart, listEnd);
    case FnSum:
    case FnAvr: return evaluateSumOrAvr(listStart, listEnd, code);
    case FnIntegral: return evaluateIntegral(listStart, listEnd);
    case FnDerived: return evaluateDerived(listStart, listEnd);
    default: return evaluateSingle(listStart, listEnd, code);
    }
}

// The functions of one argument: the whole list is that argument.
double RecursiveEvaluator::evaluateSingle(int32_t listStart, int32_t listEnd, int32_t code) {
    return applyFunction(evaluateRange(listStart, listEnd, 0), code, error);
}

// Log(p, q): the logarithm of p to base q, exactly two arguments.
double RecursiveEvaluator::evaluateLog(int32_t listStart, int32_t listEnd) {
    double p = evaluateRange(listStart, listEnd, 1);
    if (argCount != requiredCommas(FnLog)) return error = ParameterError, 0.0;
    double q = evaluateRange(listStart, listEnd, 2);
    return logQuotient(p, q);
}

// Sum and Avr take one or more arguments; empty ones count as 0.
double RecursiveEvaluator::evaluateSumOrAvr(int32_t listStart, int32_t listEnd, int32_t code) {
    double sum = evaluateRange(listStart, listEnd, 1);
    int32_t n = argCount;
    for (int32_t k = 2; k <= n + 1; ++k)
        sum = addToSum(evaluateRange(listStart, listEnd, k), sum);
    return sumOrAverage(sum, n, code);
}

// Integral(a, b, f): bounds taken in increasing order, the sign restored.
double RecursiveEvaluator::evaluateIntegral(int32_t listStart, int32_t listEnd) {
    double a = evaluateRange(listStart, listEnd, 1);
    if (argCount != requiredCommas(FnIntegral)) return error = ParameterError, 0.0;
    double b = evaluateRange(listStart, listEnd, 2);
    bool swapped = b < a;
    double r;
    {
        SamplingScope scope(*this, listStart, listEnd, 3);
        r = swapped ? integrate(b, a, integralPanels, integrandAt)
                    : integrate(a, b, integralPanels, integrandAt);
    }
    return signedIntegral(r, swapped);
}

// Derived(x0, f): the derivative of f at x0.
double RecursiveEvaluator::evaluateDerived(int32_t listStart, int32_t listEnd) {
    double x0 = evaluateRange(listStart, listEnd, 1);
    if (argCount != requiredCommas(FnDerived)) return error = ParameterError, 0.0;
    SamplingScope scope(*this, listStart, listEnd, 2);
    return derivative(x0, integrandAt);
}

double integrandAt(double t) {
    RecursiveEvaluator& e = *integrandContext.evaluator;
    e.x = t;
    return e.evaluateRange(integrandContext.listStart, integrandContext.listEnd,
                           integrandContext.argIndex);
}

double gaussLegendre8(double a, double b, Integrand f) {
    GaussPanel panel(a, b);
    double sum = 0.0;
    for (int i = 0; i < gaussPoints; ++i)
        sum = GaussPanel::accumulate(sum, f(panel.point(i)), i);
    return panel.result(sum);
}

double integrate(double a, double b, int32_t n, Integrand f) {
    PanelWalk walk(a, b, n);
    double total = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        total = gaussLegendre8(walk.lo, walk.hi, f) + total;
        walk.advance();
    }
    return total;
}

// Five-point central difference.
double derivative(double x0, Integrand f) {
    double h = derivativeStep(f(x0));
    double f1 = f(derivativePoint(x0, h, 1)), f2 = f(derivativePoint(x0, h, 2));
    double f3 = f(derivativePoint(x0, h, 3)), f4 = f(derivativePoint(x0, h, 4));
    return derivativeCombine(h, f1, f2, f3, f4);
}

} // namespace calc::model
