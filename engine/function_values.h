#pragma once
// The parts of the functions' definitions that do not depend on how their
// arguments are found: shared by evaluateFunction and the evaluation plan.

#include "token_table.h"

#include <cstdint>

namespace calc {

constexpr int32_t integralPanels = 1000;

// Functions whose whole argument list is their one argument.
inline bool takesWholeList(int32_t code) {
    return code != FnLog && code != FnSum && code != FnAvr && code != FnIntegral &&
           code != FnDerived;
}

// The number of commas Log, Integral and Derived need in their list.
inline int32_t requiredCommas(int32_t code) {
    return code == FnIntegral ? 2 : 1;
}

// Log(p, q): no test guards p, q or the division.
double logQuotient(double p, double q);

// Sum and Avr from the sum of their n + 1 arguments.
inline double sumOrAverage(double sum, int32_t n, int32_t code) {
    return code == FnSum ? sum : sum / (n + 1);
}

// An Integral whose bounds came in decreasing order is negated.
inline double signedIntegral(double r, bool swapped) {
    return swapped ? -r : r;
}

} // namespace calc
