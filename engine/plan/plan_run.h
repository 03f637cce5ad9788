#pragma once
// Runs a program with an explicit value stack and an explicit stack of
// sampling frames, so that no input, however deep or long, deepens the
// native stack. Integral and Derived run their numeric routines as loops
// that resume after each sample of the code that follows them.

#include "engine/operations/operations.h"
#include "engine/operations/sampling.h"
#include "engine/outside_sharing.h"
#include "engine/plan/plan_code.h"
#include "engine/plan/plan_lanes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace calc {

// What one evaluation leaves: its value (meaningful when error is 0), the
// error code, the comma count of the last argument selection and x.
struct Evaluation {
    double value = 0.0;
    int32_t error = 0;
    int32_t argCount = 0;
    double x = 0.0;
};

class PlanRunner {
  public:
    // `pool` holds the constants the program's PushConst instructions name;
    // the variable x starts at `x0`.
    Evaluation run(const Program& program, const double* pool, double x0);

  private:
    // The code that one sampler samples, run at x from no error with the
    // given argCount: its value, error, argCount and x, exactly as one
    // sample of the whole program's run would leave them.
    Evaluation sampleAt(const Program& program, const double* pool, int32_t sampler, double x,
                        int32_t args);
    void start(const Program& program, const double* pool, int32_t args, double x0);
    double* execute(int32_t ip, int32_t end, double* sp);

    // The state of one Integral or Derived between two samples.
    struct Frame {
        int32_t sampler = 0;
        int32_t stage = 0; // the sample within the panel, or the samples taken
        int32_t panelIndex = 0;
        bool swapped = false;
        double savedX = 0.0;
        PanelWalk walk;
        GaussPanel panel;
        double sum = 0.0, total = 0.0;
        double x0 = 0.0, h = 0.0;
        double samples[4] = {};
    };

    int32_t startIntegral(Frame& f, double a, double b);
    int32_t nextIntegral(Frame& f, double v);
    void takeIntegralSample(Frame& f, double v);
    int32_t resumeIntegral(Frame& f);
    void sampleInLanes(Frame& f);
    void sampleBatchesShared(Frame& f);
    void samplePointsShared(Frame& f);
    bool worthSharing(int32_t sampler) const;
    template <class Task>
    int32_t shareTasks(int32_t items, int32_t perTask, int32_t valuesPerItem, Task& task,
                       std::atomic<int32_t>& firstFailed);
    bool takeGiven(const std::vector<SharedPart>& given, int32_t items, int32_t perTask,
                   int32_t valuesPerItem, int32_t& firstFailed);
    PlanRunner& helper(int32_t worker);
    int32_t startDerivative(Frame& f, double x0);
    int32_t nextDerivative(Frame& f, double v);
    int32_t resumeDerivative(Frame& f);

    double finite(double v) { return calc::finite(v, error); }

    const Program* program = nullptr;
    const double* pool = nullptr;
    // The evaluation's state: nothing else writes it while the program runs.
    int32_t error = 0;
    int32_t argCount = 0;
    double x = 0.0;
    std::vector<double> values;
    std::vector<Frame> frames;
    int32_t frameCount = 0;
    double* top = nullptr; // the stack top during a sampling routine
    LaneRunner lanes;
    // The runner an evaluation starts on shares an integral's points with
    // the pool's threads, each through a helper runner of its own; the
    // helpers never share further.
    bool sharing = true;
    std::vector<std::unique_ptr<PlanRunner>> helpers;
    int32_t lanesPrepared = -1; // for a helper: the sharing round its lanes are ready for
    int32_t round = 0;          // counts the integrals shared, to tell rounds apart
    int32_t roundsMet = 0;      // the integrals shared in this evaluation
    std::vector<double> pointX, pointY;
    std::vector<uint8_t> batchOk;
};

} // namespace calc
