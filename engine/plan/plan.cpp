// One evaluation: the plan built and run, in the default floating-point environment.
#include "engine/plan/plan.h"

#include "common/numeric.h"
#include "engine/operations/operations.h"

namespace calc {

// An unreadable literal stops evaluation before it starts, so there is
// nothing to build. Nothing during one evaluation changes the
// floating-point environment, so it is set once here rather than in every
// operator.
Evaluation EvaluationPlan::evaluate(const TokenList& list, double x0) {
    if (list.unreadable) return {0.0, ExpressionError, 0, x0};
    resetFloatingPoint();
    builder.build(list.tokens.get(), list.tokenCount, list.constPool.get(), code);
    return runner.run(code, list.constPool.get(), x0);
}

} // namespace calc
