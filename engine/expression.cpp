// Expression: the tokenizer, then the evaluation plan, on every text.
#include "engine/expression.h"

#include "engine/plan/plan.h"
#include "engine/tokens/tokenizer.h"

namespace calc {

Expression::Expression() : tokens(std::make_unique<TokenList>()) {}
Expression::~Expression() = default;

double Expression::evaluateAt(std::string_view text, double x) {
    tokenize(text, *tokens);
    if (!plan) plan = std::make_unique<EvaluationPlan>();
    Evaluation result = plan->evaluate(*tokens, x);
    lastError = result.error;
    return result.value;
}

} // namespace calc
