// The panels of Integral's Gauss-Legendre rule and the points of Derived's difference.
#include "engine/operations/sampling.h"

#include <cmath>

namespace calc {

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

} // namespace calc
