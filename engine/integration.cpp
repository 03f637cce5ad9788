#include "integration.h"

#include "expression.h"

#include <cmath>

namespace calc {
namespace {

// The 8-point Gauss-Legendre rule on [-1, 1], rounded to ten decimals and
// taken from the right end to the left.
constexpr double nodes[8] = {0.9602898565,  0.7966664774,  0.5255324099,  0.1834346425,
                             -0.1834346425, -0.5255324099, -0.7966664774, -0.9602898565};
constexpr double weights[8] = {0.1012285363, 0.2223810345, 0.3137066459, 0.3626837834,
                               0.3626837834, 0.3137066459, 0.2223810345, 0.1012285363};

} // namespace

IntegrandContext integrandContext;

double integrandAt(double t) {
    Expression& e = *integrandContext.expression;
    e.x = t;
    return e.evaluateRange(integrandContext.listStart, integrandContext.listEnd,
                           integrandContext.argIndex);
}

double gaussLegendre8(double a, double b, Integrand f) {
    double mid = (b + a) * 0.5, half = (b - a) * 0.5, sum = 0.0;
    for (int i = 0; i < 8; ++i) sum = f(nodes[i] * half + mid) * weights[i] + sum;
    return half * sum;
}

// Panel ends advance by repeated addition of the step, left to right.
double integrate(double a, double b, int32_t n, Integrand f) {
    double step = (b - a) / n, total = 0.0, lo = a, hi = a + step;
    for (int32_t i = 0; i < n; ++i) {
        total = gaussLegendre8(lo, hi, f) + total;
        lo = lo + step;
        hi = hi + step;
    }
    return total;
}

// Five-point central difference; the step follows the function's value.
double derivative(double x0, Integrand f) {
    double y0 = f(x0);
    double h = std::fabs(y0 * 1e-10);
    if (h == 0.0) h = 1e-11;
    double f1 = f(x0 + h), f2 = f(x0 - h), f3 = f(x0 + h * 2.0), f4 = f(x0 + h * (-2.0));
    double a = (f1 - f2) * 8.0;
    a = a - f3;
    return (f4 + a) / h * 0.08333333333333333;
}

} // namespace calc
