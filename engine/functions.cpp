#include "elementary.h"
#include "expression.h"
#include "function_values.h"
#include "integration.h"
#include "number_literal.h"
#include "token_table.h"

#include <cmath>

namespace calc {
namespace {

constexpr double halfPi = 1.570796326795; // exactly half of the system's Pi
constexpr double degreesToRadians = 0.017453292519944444;
constexpr double radiansToDegrees = 57.29577951307855;

// Saves the integrand context and x around one routine, so that an
// Integral or Derived inside the sampled argument of another one leaves
// the outer routine's state as it found it.
class SamplingScope {
  public:
    SamplingScope(Expression& e, int32_t listStart, int32_t listEnd, int32_t argIndex)
        : expression(e), savedContext(integrandContext), savedX(e.x) {
        integrandContext = {&e, listStart, listEnd, argIndex};
    }
    ~SamplingScope() {
        integrandContext = savedContext;
        expression.x = savedX;
    }

  private:
    Expression& expression;
    IntegrandContext savedContext;
    double savedX;
};

} // namespace

double Expression::evaluateFunction(int32_t first, int32_t last, int32_t code) {
    int32_t listStart = first + 1, listEnd = last - 1;
    switch (code) {
    case FnLog: return evaluateLog(listStart, listEnd);
    case FnSum:
    case FnAvr: return evaluateSumOrAvr(listStart, listEnd, code);
    case FnIntegral: return evaluateIntegral(listStart, listEnd);
    case FnDerived: return evaluateDerived(listStart, listEnd);
    default: return evaluateSingle(listStart, listEnd, code);
    }
}

double logQuotient(double p, double q) {
    return elementary::log(p) / elementary::log(q);
}

// The functions of one argument: the whole list is that argument.
double Expression::evaluateSingle(int32_t listStart, int32_t listEnd, int32_t code) {
    return applyFunction(evaluateRange(listStart, listEnd, 0), code);
}

double Expression::applyFunction(double v, int32_t code) {
    if (refusesArgument(code, v)) {
        error = ParameterError;
        return 0.0;
    }
    double value = 0.0;
    if (usePlainFunction(code, [&](auto f) { value = f(v); })) return value;
    switch (code) {
    case FnTg:
        if (nearlyEqual(std::fmod(v + halfPi, systemPi), 0.0)) break;
        return elementary::tan(v);
    case FnCtg: {
        double t = elementary::tan(v);
        if (nearlyEqual(t, 0.0)) break;
        return 1.0 / t;
    }
    case FnArcSin: return elementary::atan(v / std::sqrt(1.0 - v * v));
    case FnArcCos: {
        double r = std::fabs(elementary::atan(std::sqrt(1.0 - v * v) / v));
        return v > 0.0 ? r : systemPi - r;
    }
    case FnRad: return v * degreesToRadians;
    case FnGrad: return v * radiansToDegrees;
    default: return 0.0;
    }
    error = ParameterError;
    return 0.0;
}

// Log(p, q): the logarithm of p to base q, exactly two arguments.
double Expression::evaluateLog(int32_t listStart, int32_t listEnd) {
    double p = evaluateRange(listStart, listEnd, 1);
    if (argCount != requiredCommas(FnLog)) return error = ParameterError, 0.0;
    double q = evaluateRange(listStart, listEnd, 2);
    return logQuotient(p, q);
}

// Sum and Avr take one or more arguments; empty ones count as 0.
double Expression::evaluateSumOrAvr(int32_t listStart, int32_t listEnd, int32_t code) {
    double sum = evaluateRange(listStart, listEnd, 1);
    int32_t n = argCount;
    for (int32_t k = 2; k <= n + 1; ++k)
        sum = evaluateRange(listStart, listEnd, k) + sum;
    return sumOrAverage(sum, n, code);
}

// Integral(a, b, f): bounds taken in increasing order, the sign restored.
double Expression::evaluateIntegral(int32_t listStart, int32_t listEnd) {
    double a = evaluateRange(listStart, listEnd, 1);
    if (argCount != requiredCommas(FnIntegral)) return error = ParameterError, 0.0;
    double b = evaluateRange(listStart, listEnd, 2);
    bool swapped = b < a;
    double r;
    {
        SamplingScope scope(*this, listStart, listEnd, 3);
        r = swapped ? integrate(b, a, integralPanels, integrandAt)
                    : integrate(a, b, integralPanels, integrandAt);
    }
    return signedIntegral(r, swapped);
}

// Derived(x0, f): the derivative of f at x0.
double Expression::evaluateDerived(int32_t listStart, int32_t listEnd) {
    double x0 = evaluateRange(listStart, listEnd, 1);
    if (argCount != requiredCommas(FnDerived)) return error = ParameterError, 0.0;
    SamplingScope scope(*this, listStart, listEnd, 2);
    return derivative(x0, integrandAt);
}

} // namespace calc
