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
    // Sets the floating-point environment and evaluates the whole list.
    Evaluation evaluate(const TokenList& list);

  private:
    PlanBuilder builder;
    Program code;
    PlanRunner runner;
};

} // namespace calc
