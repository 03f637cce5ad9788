#pragma once
// The evaluation plan of a tokenized text: built once per evaluation from
// the tokens, then run. Gives exactly what the recursive algorithm on the
// whole token range gives (the same value bits, error code, argCount and
// x), in time close to linear in the number of tokens and with no native
// recursion.

#include "engine/plan/plan_build.h"
#include "engine/plan/plan_code.h"
#include "engine/plan/plan_run.h"
#include "engine/tokens/tokenizer.h"

namespace calc {

class EvaluationPlan {
  public:
    // Sets the floating-point environment and evaluates the whole list with
    // the variable x at `x0` (0 for a text of its own; an integrand's sample
    // point when the text is the integrand).
    Evaluation evaluate(const TokenList& list, double x0);

  private:
    PlanBuilder builder;
    Program code;
    PlanRunner runner;
};

} // namespace calc
