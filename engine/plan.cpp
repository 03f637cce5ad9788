#include "plan.h"

#include "expression.h"

namespace calc {

// An unreadable literal leaves error 1 set by tokenize; evaluateRange then
// returns 0.0 at once, so there is nothing to build.
double EvaluationPlan::evaluate(Expression& e) {
    if (e.error != NoError) return 0.0;
    builder.build(e.tokens.get(), e.tokenCount, e.constPool.get(), code);
    return runner.run(code, e);
}

} // namespace calc
