#pragma once
// Runs the code of one integrand on many sample points at once, one
// instruction over all points before the next. Only code without sampling
// of its own gets here, and only while no error is set; the first point
// that would set an error makes the whole batch report failure, and the
// caller then takes its points one at a time, in order, as the recursive
// algorithm would. Without an error the result of every point is the same as one at
// a time: the same operations on the same values.

#include "engine/plan/plan_code.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace calc {

constexpr int32_t laneCount = 64;

class LaneRunner {
  public:
    // Readies code[first, last) over the constant pool `pool` for the
    // batches that follow: the rows of its constants are filled here once,
    // and every instruction is resolved to the rows it works on.
    void prepare(const Program& program, int32_t first, int32_t last, const double* pool);

    // Evaluates the prepared code on the points `xs`; false when any point
    // would assign an error. Sets argCount as the code does, also on failure.
    bool run(const double* xs, double* ys, int32_t& argCount);

    // The same without the copies: the points written into points()
    // beforehand, the values read at results() after a true return (until
    // the points are written again).
    double* points() { return xRow.data(); }
    bool runOnPoints(int32_t& argCount);
    const double* results() const { return in.back(); }

  private:
    struct Step {
        Op op;
        int16_t code;
        int32_t arg;
        const double *a, *b; // the operands' rows: top of the stack, the one below
        double* out;
    };

    static bool perform(const Step& s, int32_t& argCount);
    // Every step in order, false at the first that fails: compiled for the
    // baseline instruction set, and on x86-64 for AVX2 with FMA (the same
    // operations on wider registers, so the same bits), chosen once per
    // process.
    using StepsFunction = bool (*)(const std::vector<Step>&, int32_t&);
    static bool performAll(const std::vector<Step>& steps, int32_t& argCount);
#if defined(__x86_64__)
    [[gnu::target("avx2,fma")]] static bool performAllWide(const std::vector<Step>& steps,
                                                           int32_t& argCount);
#endif
    static StepsFunction chooseSteps();
    int32_t constantRow(double v);

    std::vector<Step> steps;
    std::vector<double> rows;        // laneCount values per stack slot
    std::vector<double> xRow;        // the points of the batch
    std::vector<const double*> in;   // where each slot's values are; at the end, the result's
    std::vector<double> constRows;   // laneCount copies of each distinct constant
    std::vector<int32_t> constRowOf; // its row, by instruction from `first`
    std::unordered_map<uint64_t, int32_t> rowOfValue; // by the constant's bits
};

} // namespace calc
