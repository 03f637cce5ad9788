#pragma once
// The engine's whole state: the tokens and constants of the last text, the
// error code of the last evaluation and the variable x.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

namespace calc {

class EvaluationPlan;

enum ErrorCode : int32_t {
    NoError = 0,
    ExpressionError = 1,
    DivisionByZero = 2,
    BracketError = 3,
    Overflow = 4,
    ParameterError = 5,
};

class Expression {
  public:
    std::unique_ptr<int32_t[]> tokens;
    int32_t tokenCount = 0;
    std::unique_ptr<double[]> constPool;
    int32_t constCount = 0;
    int32_t argCount = 0;
    int32_t error = NoError;
    double x = 0.0;

    Expression();
    ~Expression();

    // Tokenizes `text` and evaluates it; the value means something only
    // when `error` is 0 afterwards.
    double evaluate(std::string_view text);

    void tokenize(std::string_view text);
    // Evaluates the tokens through an evaluation plan: the value, error
    // code and argCount of evaluateRange (0, tokenCount - 1, 0), in time
    // and stack independent of how deeply the text nests.
    double evaluateAll();

    // The literal recursive algorithm, kept as the reference the plan is
    // tested against; its recursion follows the nesting of the text.
    double evaluateRange(int32_t start, int32_t end, int32_t argIndex);
    double evaluateFunction(int32_t first, int32_t last, int32_t code);

    double applyOperator(double left, double right, int32_t code);
    // A function of one argument applied to its value v.
    double applyFunction(double v, int32_t code);
    // v when it is finite; otherwise error 4 and 0.0.
    double finite(double v) {
        if (std::isfinite(v)) return v;
        error = Overflow;
        return 0.0;
    }

  private:
    double selectArgument(int32_t start, int32_t end, int32_t argIndex);
    double evaluateOperand(int32_t start, int32_t end);
    double evaluateSingle(int32_t listStart, int32_t listEnd, int32_t code);
    double evaluateLog(int32_t listStart, int32_t listEnd);
    double evaluateSumOrAvr(int32_t listStart, int32_t listEnd, int32_t code);
    double evaluateIntegral(int32_t listStart, int32_t listEnd);
    double evaluateDerived(int32_t listStart, int32_t listEnd);

    std::unique_ptr<EvaluationPlan> plan; // kept between texts for its buffers
};

// True when a - b lies strictly between -1e-12 and 1e-12.
bool nearlyEqual(double a, double b);

} // namespace calc
