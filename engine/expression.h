#pragma once
// The engine as the program sees it: a text in, its value and error code
// out. The object keeps the tokens of the last text and the evaluation
// plan's buffers between texts.

#include "engine/errors.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace calc {

struct TokenList;
class EvaluationPlan;

class Expression {
  public:
    Expression();
    ~Expression();

    // Tokenizes `text` and evaluates it; the value means something only
    // when error() is 0 afterwards.
    double evaluate(std::string_view text) { return evaluateAt(text, 0.0); }

    // The same with the variable x at `x` where the text does not set it:
    // the value an Integral or Derived samples when `text` is its integrand.
    double evaluateAt(std::string_view text, double x);

    // The error code of the last evaluation (an ErrorCode).
    int32_t error() const { return lastError; }

  private:
    std::unique_ptr<TokenList> tokens; // the last text's
    std::unique_ptr<EvaluationPlan> plan; // kept between texts for its buffers
    int32_t lastError = NoError;
};

} // namespace calc
