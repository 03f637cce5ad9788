#pragma once
// The evaluation plan of a tokenized text: built once per evaluation from
// the tokens, then run. Gives exactly what evaluateRange (0, tokenCount - 1,
// 0) would: the same value bits, error code, argCount and x, in time close
// to linear in the number of tokens and with no native recursion.

#include "plan_build.h"
#include "plan_code.h"
#include "plan_run.h"

namespace calc {

class Expression;

class EvaluationPlan {
  public:
    double evaluate(Expression& e);

    const Program& program() const { return code; }

  private:
    PlanBuilder builder;
    Program code;
    PlanRunner runner;
};

} // namespace calc
