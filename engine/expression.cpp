#include "expression.h"

#include "plan.h"

namespace calc {

Expression::Expression() = default;
Expression::~Expression() = default;

double Expression::evaluateAt(std::string_view text, double x) {
    tokenize(text, tokens);
    if (!plan) plan = std::make_unique<EvaluationPlan>();
    Evaluation result = plan->evaluate(tokens, x);
    lastError = result.error;
    return result.value;
}

} // namespace calc
