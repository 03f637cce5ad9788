#pragma once
// Numeric routines of Integral and Derived, and the integrand they sample:
// an argument of an Expression evaluated with x set to the sample point.

#include <cstdint>

namespace calc {

class Expression;

// Which argument of which list integrandAt evaluates; filled right before
// each routine runs.
struct IntegrandContext {
    Expression* expression = nullptr;
    int32_t listStart = 0;
    int32_t listEnd = -1;
    int32_t argIndex = 0;
};

extern IntegrandContext integrandContext;

using Integrand = double (*)(double);

double integrandAt(double t);
double gaussLegendre8(double a, double b, Integrand f);
double integrate(double a, double b, int32_t n, Integrand f);
double derivative(double x0, Integrand f);

} // namespace calc
