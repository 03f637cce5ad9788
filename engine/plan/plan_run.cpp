// PlanRunner: the instructions run with explicit stacks; Integral and Derived as resumable loops.
#include "engine/plan/plan_run.h"

#include "common/numeric.h"
#include "engine/operations/operations.h"
#include "engine/plan/worker_pool.h"

#include <algorithm>
#include <atomic>

namespace calc {
namespace {

constexpr int32_t panelsPerBatch = laneCount / gaussPoints;
static_assert(integralPanels % panelsPerBatch == 0, "batches cover the panels exactly");
constexpr int32_t derivativeSamples = 5;

} // namespace

void PlanRunner::start(const Program& p, const double* constants, int32_t args, double x0) {
    program = &p;
    pool = constants;
    error = NoError;
    argCount = args;
    x = x0;
    values.resize(static_cast<size_t>(p.maxDepth) + 1);
    frames.resize(p.samplers.size());
    frameCount = 0;
}

// From a fresh state (no error, argCount 0, x at x0), as a text starts.
Evaluation PlanRunner::run(const Program& p, const double* constants, double x0) {
    start(p, constants, 0, x0);
    const double* sp = execute(0, static_cast<int32_t>(p.code.size()), values.data());
    return {sp[-1], error, argCount, x};
}

Evaluation PlanRunner::sampleAt(const Program& p, const double* constants, int32_t sampler,
                                double at, int32_t args) {
    start(p, constants, args, at);
    const Sampler& s = p.samplers[sampler];
    const double* sp = execute(s.first + 1, s.next, values.data());
    return {sp[-1], error, argCount, x};
}

// Runs code[ip, end) on the stack whose top is sp; returns the new top.
double* PlanRunner::execute(int32_t ip, int32_t end, double* sp) {
    // The stack top lives in a register here; the sampling routines, which
    // push their results, see it in `top` for the length of their call.
    const Instr* code = program->code.data();
    while (ip < end) {
        const Instr in = code[ip++];
        switch (in.op) {
        case Op::PushConst: *sp++ = error ? 0.0 : pool[in.arg]; break;
        case Op::PushX: *sp++ = error ? 0.0 : finite(x); break;
        case Op::PushZero: *sp++ = 0.0; break;
        case Op::Raise:
            if (error == NoError) error = in.code;
            *sp++ = 0.0;
            break;
        case Op::Reversed:
            error = ExpressionError;
            *sp++ = 0.0;
            break;
        case Op::SelReversed:
            error = ExpressionError;
            argCount = 0;
            *sp++ = 0.0;
            break;
        case Op::SelEmpty:
            argCount = 0;
            *sp++ = 0.0;
            break;
        case Op::Begin:
            if (error) {
                *sp++ = 0.0;
                ip += in.arg - 1;
            }
            break;
        case Op::SetArgs: argCount = in.arg; break;
        case Op::Apply: {
            double left = *--sp, right = sp[-1], v = 0.0;
            if (!usePlainOperator(in.code, [&](auto f) { v = f(left, right); }))
                v = applyOperator(left, right, in.code, error);
            sp[-1] = finite(v);
            break;
        }
        case Op::Function: sp[-1] = finite(applyFunction(sp[-1], in.code, error)); break;
        case Op::FailArity:
            error = ParameterError;
            sp[-1] = 0.0;
            break;
        case Op::ExpectArity:
            if (argCount != in.code) {
                error = ParameterError;
                sp[-1] = 0.0;
                ip += in.arg - 1;
            }
            break;
        case Op::LogQuotient: {
            double q = *--sp;
            sp[-1] = finite(logQuotient(sp[-1], q));
            break;
        }
        case Op::SumAdd: {
            double v = *--sp;
            sp[-1] = addToSum(v, sp[-1]);
            break;
        }
        case Op::SumEnd:
            sp[-1] = finite(sumOrAverage(sp[-1], in.arg < 0 ? argCount : in.arg, in.code));
            break;
        case Op::Integrate: {
            Frame& f = frames[frameCount++];
            f.sampler = in.arg;
            double b = *--sp, a = *--sp;
            top = sp;
            ip = startIntegral(f, a, b);
            sp = top;
            break;
        }
        case Op::IntegrateNext: {
            double v = *--sp;
            top = sp;
            ip = nextIntegral(frames[frameCount - 1], v);
            sp = top;
            break;
        }
        case Op::Derive: {
            Frame& f = frames[frameCount++];
            f.sampler = in.arg;
            double x0 = *--sp;
            top = sp;
            ip = startDerivative(f, x0);
            sp = top;
            break;
        }
        case Op::DeriveNext: {
            double v = *--sp;
            top = sp;
            ip = nextDerivative(frames[frameCount - 1], v);
            sp = top;
            break;
        }
        }
    }
    return sp;
}

// Bounds in increasing order; x is kept for the end. Returns where to go on.
int32_t PlanRunner::startIntegral(Frame& f, double a, double b) {
    f.swapped = b < a;
    f.walk = f.swapped ? PanelWalk(b, a, integralPanels) : PanelWalk(a, b, integralPanels);
    f.savedX = x;
    f.panelIndex = f.stage = 0;
    f.sum = f.total = 0.0;
    const bool lanesFit = program->samplers[f.sampler].lanes;
    if (error == NoError && lanesFit) sampleInLanes(f);
    if (f.panelIndex < integralPanels) f.panel = f.walk.panel();
    if (error == NoError && !lanesFit && worthSharing(f.sampler)) samplePointsShared(f);
    return resumeIntegral(f);
}

int32_t PlanRunner::nextIntegral(Frame& f, double v) {
    takeIntegralSample(f, v);
    return resumeIntegral(f);
}

// One sample of a panel's rule; after the last, on to the next panel.
void PlanRunner::takeIntegralSample(Frame& f, double v) {
    f.sum = GaussPanel::accumulate(f.sum, v, f.stage);
    if (++f.stage < gaussPoints) return;
    f.total = f.panel.result(f.sum) + f.total;
    f.walk.advance();
    f.stage = 0;
    f.sum = 0.0;
    if (++f.panelIndex < integralPanels) f.panel = f.walk.panel();
}

// The next point, or the end. Once an error is set every further sample
// is 0.0 at once, so they are taken without running the code.
int32_t PlanRunner::resumeIntegral(Frame& f) {
    if (error != NoError)
        while (f.panelIndex < integralPanels)
            takeIntegralSample(f, 0.0);
    const Sampler& s = program->samplers[f.sampler];
    if (f.panelIndex < integralPanels) {
        x = f.panel.point(f.stage);
        return s.first + 1;
    }
    x = f.savedX;
    --frameCount;
    *top++ = finite(signedIntegral(f.total, f.swapped));
    return s.next + 1;
}

// Whole batches of panels while no point fails; a failing batch is left
// to be taken again one point at a time.
void PlanRunner::sampleInLanes(Frame& f) {
    const Sampler& s = program->samplers[f.sampler];
    GaussPanel panels[panelsPerBatch];
    lanes.prepare(*program, s.first + 1, s.next, pool);
    if (worthSharing(f.sampler)) return sampleBatchesShared(f);
    double* xs = lanes.points();
    // The walk and the total kept in locals, which the stores of the points
    // cannot alias; the panels' sums taken across the panels, each still
    // over its own points in order.
    PanelWalk walk = f.walk;
    double total = f.total;
    while (f.panelIndex < integralPanels) {
        const PanelWalk batchStart = walk;
        for (int p = 0; p < panelsPerBatch; ++p) {
            panels[p] = walk.panel();
            for (int i = 0; i < gaussPoints; ++i)
                xs[p * gaussPoints + i] = panels[p].point(i);
            walk.advance();
        }
        int32_t args = argCount;
        if (!lanes.runOnPoints(argCount)) {
            argCount = args;
            walk = batchStart;
            break;
        }
        const double* ys = lanes.results();
        double sums[panelsPerBatch] = {};
        for (int i = 0; i < gaussPoints; ++i)
            for (int p = 0; p < panelsPerBatch; ++p)
                sums[p] = GaussPanel::accumulate(sums[p], ys[p * gaussPoints + i], i);
        for (int p = 0; p < panelsPerBatch; ++p)
            total = panels[p].result(sums[p]) + total;
        f.panelIndex += panelsPerBatch;
    }
    f.walk = walk;
    f.total = total;
}

// A worker's helper, made at its first task; each worker touches only its
// own slot, and the slots are made before the tasks start.
PlanRunner& PlanRunner::helper(int32_t worker) {
    if (!helpers[worker]) {
        helpers[worker] = std::make_unique<PlanRunner>();
        helpers[worker]->sharing = false;
    }
    return *helpers[worker];
}

namespace {

// The points of every panel in order, from the walk's next panel on.
void allPoints(PanelWalk walk, std::vector<double>& xs) {
    xs.resize(static_cast<size_t>(integralPanels) * gaussPoints);
    for (int32_t p = 0; p < integralPanels; ++p) {
        const GaussPanel panel = walk.panel();
        for (int i = 0; i < gaussPoints; ++i)
            xs[static_cast<size_t>(p) * gaussPoints + i] = panel.point(i);
        walk.advance();
    }
}

// Lowers `first` to i unless it is lower already.
void lowerTo(std::atomic<int32_t>& first, int32_t i) {
    int32_t seen = first.load(std::memory_order_relaxed);
    while (i < seen && !first.compare_exchange_weak(seen, i, std::memory_order_relaxed)) {
    }
}

// Tasks of this many consecutive batches or points: few enough that
// taking one costs nothing beside its work, enough to spread the work
// evenly over the threads.
constexpr int32_t batchesPerTask = 2;
constexpr int32_t pointsPerTask = 16;

// Waking the threads costs tens of microseconds on a busy machine, so an
// integral is shared only when its samples are estimated to take longer
// than this in all (the result is the same either way). The estimate is
// taken from the code alone, never from a clock, so that the choice does
// not vary from run to run: rough costs per point in nanoseconds, an
// elementary function about 8, plain arithmetic under 1, and the samples
// of any Integral or Derived inside multiplied in.
constexpr double leastSharedNanoseconds = 300e3;

double instructionCost(const Instr& in) {
    switch (in.op) {
    case Op::Function: return 8.0;
    case Op::LogQuotient: return 16.0;
    case Op::Apply: return in.code == OpPow ? 8.0 : 0.5;
    default: return 0.3;
    }
}

// Without recursion: the code's samplers nest, and each ...Next ends the
// innermost open one.
double integralCost(const Program& p, int32_t sampler) {
    const Sampler& s = p.samplers[sampler];
    std::vector<double> weights{static_cast<double>(integralPanels) * gaussPoints};
    double cost = 0.0;
    for (int32_t ip = s.first + 1; ip < s.next; ++ip) {
        const Instr& in = p.code[ip];
        cost += weights.back() * instructionCost(in);
        if (in.op == Op::Integrate)
            weights.push_back(weights.back() * integralPanels * gaussPoints);
        if (in.op == Op::Derive) weights.push_back(weights.back() * derivativeSamples);
        if (in.op == Op::IntegrateNext || in.op == Op::DeriveNext) weights.pop_back();
    }
    return cost;
}

} // namespace

// Only the runner an evaluation starts on shares, and only an integral
// costly enough; the pool starts at the first one.
bool PlanRunner::worthSharing(int32_t sampler) const {
    return sharing && integralCost(*program, sampler) >= leastSharedNanoseconds &&
           poolWorkers() > 1;
}

// The batches of sampleInLanes on the pool's threads, then summed here in
// the same order. Without an error a batch leaves argCount as it found
// it after the first one (the code's assignments are the same at every
// point), so the first batch runs alone and the others start from what it
// left; the first batch that fails, and all after it, are left to the
// points one at a time, as sampleInLanes leaves them.
void PlanRunner::sampleBatchesShared(Frame& f) {
    constexpr int32_t batches = integralPanels / panelsPerBatch;
    allPoints(f.walk, pointX);
    pointY.resize(pointX.size());
    batchOk.assign(batches, 0);
    const int32_t before = argCount;
    batchOk[0] = lanes.run(pointX.data(), pointY.data(), argCount);
    const int32_t after = argCount;
    std::atomic<int32_t> firstFailed{batchOk[0] ? batches : 0};
    // Batch b by the lanes l; false when it fails or comes after a failure.
    auto batch = [&](LaneRunner& l, int32_t b) {
        if (b > firstFailed.load(std::memory_order_relaxed)) return false;
        int32_t args = after;
        const size_t at = static_cast<size_t>(b) * laneCount;
        batchOk[b] = l.run(pointX.data() + at, pointY.data() + at, args);
        if (!batchOk[b]) lowerTo(firstFailed, b);
        return batchOk[b] != 0;
    };
    const Sampler& s = program->samplers[f.sampler];
    ++round;
    auto task = [&](int32_t worker, int32_t t) {
        PlanRunner& h = helper(worker);
        if (h.lanesPrepared != round) {
            resetFloatingPoint();
            h.lanes.prepare(*program, s.first + 1, s.next, pool);
            h.lanesPrepared = round;
        }
        const int32_t end = std::min(batches, 1 + (t + 1) * batchesPerTask);
        for (int32_t b = 1 + t * batchesPerTask; b < end && batch(h.lanes, b); ++b) {
        }
    };
    helpers.resize(static_cast<size_t>(poolWorkers()));
    if (batchOk[0]) forEachTask((batches - 1 + batchesPerTask - 1) / batchesPerTask, task);
    for (int32_t b = 0; b < batches; ++b) {
        if (!batchOk[b]) {
            argCount = b == 0 ? before : after;
            return;
        }
        for (int p = 0; p < panelsPerBatch; ++p) {
            const GaussPanel panel = f.walk.panel();
            const double* ys =
                pointY.data() + (static_cast<size_t>(b) * panelsPerBatch + p) * gaussPoints;
            double sum = 0.0;
            for (int i = 0; i < gaussPoints; ++i)
                sum = GaussPanel::accumulate(sum, ys[i], i);
            f.total = panel.result(sum) + f.total;
            f.walk.advance();
        }
        f.panelIndex += panelsPerBatch;
    }
}

// The points of an integrand that samples inside (a nested Integral or a
// Derived), each evaluated whole by a helper on the pool's threads, then
// taken here in order as if evaluated here. The first point runs alone, for
// the argCount every later one starts from (see sampleBatchesShared); the
// first point that sets an error, and all after it, are left to this
// runner, which evaluates them one at a time as before.
void PlanRunner::samplePointsShared(Frame& f) {
    allPoints(f.walk, pointX);
    const int32_t n = static_cast<int32_t>(pointX.size());
    pointY.resize(pointX.size());
    helpers.resize(static_cast<size_t>(poolWorkers()));
    const Evaluation first = helper(0).sampleAt(*program, pool, f.sampler, pointX[0], argCount);
    if (first.error != NoError) return;
    pointY[0] = first.value;
    std::atomic<int32_t> firstFailed{n};
    auto task = [&](int32_t worker, int32_t t) {
        PlanRunner& h = helper(worker);
        resetFloatingPoint();
        for (int32_t i = 1 + t * pointsPerTask; i < std::min(n, 1 + (t + 1) * pointsPerTask); ++i) {
            if (i > firstFailed.load(std::memory_order_relaxed)) return;
            const Evaluation e = h.sampleAt(*program, pool, f.sampler, pointX[i], first.argCount);
            if (e.error != NoError) return lowerTo(firstFailed, i);
            pointY[i] = e.value;
        }
    };
    forEachTask((n - 1 + pointsPerTask - 1) / pointsPerTask, task);
    const int32_t taken = firstFailed.load();
    for (int32_t i = 0; i < taken; ++i)
        takeIntegralSample(f, pointY[i]);
    argCount = first.argCount;
}

int32_t PlanRunner::startDerivative(Frame& f, double x0) {
    f.x0 = x0;
    f.savedX = x;
    f.stage = 0;
    return resumeDerivative(f);
}

int32_t PlanRunner::nextDerivative(Frame& f, double v) {
    if (f.stage == 0)
        f.h = derivativeStep(v);
    else
        f.samples[f.stage - 1] = v;
    ++f.stage;
    return resumeDerivative(f);
}

// The next of the five points, or the end; after an error the rest are 0.0.
int32_t PlanRunner::resumeDerivative(Frame& f) {
    if (error != NoError && f.stage < derivativeSamples) {
        if (f.stage == 0) f.h = derivativeStep(0.0);
        for (int k = std::max(f.stage, 1); k < derivativeSamples; ++k)
            f.samples[k - 1] = 0.0;
        f.stage = derivativeSamples;
    }
    const Sampler& s = program->samplers[f.sampler];
    if (f.stage < derivativeSamples) {
        x = f.stage == 0 ? f.x0 : derivativePoint(f.x0, f.h, f.stage);
        return s.first + 1;
    }
    x = f.savedX;
    --frameCount;
    const double* d = f.samples;
    *top++ = finite(derivativeCombine(f.h, d[0], d[1], d[2], d[3]));
    return s.next + 1;
}

} // namespace calc
