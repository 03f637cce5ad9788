#pragma once
// Runs the code of one integrand on many sample points at once, one
// instruction over all points before the next. Only code without sampling
// of its own gets here, and only while no error is set; the first point
// that would set an error makes the whole batch report failure, and the
// caller then takes its points one at a time, in order, as evaluateRange
// would. Without an error the result of every point is the same as one at
// a time: the same operations on the same values.

#include "plan_code.h"

#include <cstdint>
#include <vector>

namespace calc {

class Expression;

constexpr int32_t laneCount = 64;

class LaneRunner {
  public:
    // Evaluates code[first, last) on the points `xs`; false when any point
    // would assign an error. May change e.error and e.argCount on failure.
    bool run(const Program& program, int32_t first, int32_t last, const double* xs, double* ys,
             Expression& e);

  private:
    std::vector<double> rows;      // laneCount values per stack slot
    std::vector<const double*> in; // where each slot's values are
};

} // namespace calc
