#include "expression.h"
#include "fp_env.h"
#include "plan.h"
#include "token_table.h"

namespace calc {

Expression::Expression() = default;
Expression::~Expression() = default;

// Nothing during one evaluation changes the floating-point environment, so
// it is set once here rather than in every operator.
double Expression::evaluateAll() {
    resetFloatingPoint();
    if (!plan) plan = std::make_unique<EvaluationPlan>();
    return plan->evaluate(*this);
}

// Splits at the loosest top-level operator (the rightmost among equals),
// right side first; without one, dispatches on the first token. With
// argIndex >= 1 evaluates only that comma-separated argument.
double Expression::evaluateRange(int32_t start, int32_t end, int32_t argIndex) {
    if (end <= start - 1) {
        if (end < start - 1) error = ExpressionError;
        if (argIndex >= 1) argCount = 0;
        return 0.0;
    }
    if (error != NoError) return 0.0;
    int32_t split = start, argStart = start, argEnd = end, remaining = argIndex, commas = 0;
    for (int32_t i = start; i <= end; ++i) {
        int32_t code = tokens[i];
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
                if (tokens[i] == OpenBracket) ++level;
                if (tokens[i] == CloseBracket) --level;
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
        if (tokens[split] >= tokens[i]) split = i;
    }
    if (argIndex >= 1) {
        double v = evaluateRange(argStart, argEnd, 0);
        argCount = commas;
        return finite(v);
    }
    if (isOperator(tokens[split])) {
        double right = evaluateRange(split + 1, end, 0);
        double left = evaluateRange(start, split - 1, 0);
        return finite(applyOperator(left, right, tokens[split]));
    }
    return finite(evaluateOperand(start, end));
}

// A range without a top-level operator: a group, a function, x or a constant.
double Expression::evaluateOperand(int32_t start, int32_t end) {
    int32_t code = tokens[start];
    if (code == OpenBracket) return evaluateRange(start + 1, end - 1, 0);
    if (isFunction(code)) return evaluateFunction(start + 1, end, code);
    if (code == VariableX) return x;
    return constPool[code - FirstConstant];
}

} // namespace calc
