#include "integration.h"

#include "expression.h"

#include <cmath>

namespace calc {

IntegrandContext integrandContext;

double integrandAt(double t) {
    Expression& e = *integrandContext.expression;
    e.x = t;
    return e.evaluateRange(integrandContext.listStart, integrandContext.listEnd,
                           integrandContext.argIndex);
}

double gaussLegendre8(double a, double b, Integrand f) {
    GaussPanel panel(a, b);
    double sum = 0.0;
    for (int i = 0; i < gaussPoints; ++i)
        sum = GaussPanel::accumulate(sum, f(panel.point(i)), i);
    return panel.result(sum);
}

double integrate(double a, double b, int32_t n, Integrand f) {
    PanelWalk walk(a, b, n);
    double total = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        total = gaussLegendre8(walk.lo, walk.hi, f) + total;
        walk.advance();
    }
    return total;
}

double derivativeStep(double y0) {
    double h = std::fabs(y0 * 1e-10);
    return h == 0.0 ? 1e-11 : h;
}

double derivativePoint(double x0, double h, int k) {
    switch (k) {
    case 1: return x0 + h;
    case 2: return x0 - h;
    case 3: return x0 + h * 2.0;
    default: return x0 + h * (-2.0);
    }
}

double derivativeCombine(double h, double f1, double f2, double f3, double f4) {
    double a = (f1 - f2) * 8.0;
    a = a - f3;
    return (f4 + a) / h * 0.08333333333333333;
}

// Five-point central difference.
double derivative(double x0, Integrand f) {
    double h = derivativeStep(f(x0));
    double f1 = f(derivativePoint(x0, h, 1)), f2 = f(derivativePoint(x0, h, 2));
    double f3 = f(derivativePoint(x0, h, 3)), f4 = f(derivativePoint(x0, h, 4));
    return derivativeCombine(h, f1, f2, f3, f4);
}

} // namespace calc
