#include "engine/plan/plan_run.h"

#include "engine/operations/operations.h"

#include <algorithm>

namespace calc {
namespace {

constexpr int32_t panelsPerBatch = laneCount / gaussPoints;
static_assert(integralPanels % panelsPerBatch == 0, "batches cover the panels exactly");
constexpr int32_t derivativeSamples = 5;

} // namespace

// From a fresh state (no error, argCount 0, x 0.0), as a text starts.
Evaluation PlanRunner::run(const Program& p, const double* constants, double x0) {
    program = &p;
    pool = constants;
    error = NoError;
    argCount = 0;
    x = x0;
    values.resize(static_cast<size_t>(p.maxDepth) + 1);
    frames.resize(p.samplers.size());
    frameCount = 0;
    // The stack top lives in a register here; the sampling routines, which
    // push their results, see it in `top` for the length of their call.
    double* sp = values.data();
    const Instr* code = p.code.data();
    const int32_t end = static_cast<int32_t>(p.code.size());
    for (int32_t ip = 0; ip < end;) {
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
    return {sp[-1], error, argCount, x};
}

// Bounds in increasing order; x is kept for the end. Returns where to go on.
int32_t PlanRunner::startIntegral(Frame& f, double a, double b) {
    f.swapped = b < a;
    f.walk = f.swapped ? PanelWalk(b, a, integralPanels) : PanelWalk(a, b, integralPanels);
    f.savedX = x;
    f.panelIndex = f.stage = 0;
    f.sum = f.total = 0.0;
    if (error == NoError && program->samplers[f.sampler].lanes) sampleInLanes(f);
    if (f.panelIndex < integralPanels) f.panel = f.walk.panel();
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
    double xs[laneCount], ys[laneCount];
    GaussPanel panels[panelsPerBatch];
    lanes.prepare(*program, s.first + 1, s.next, pool);
    while (f.panelIndex < integralPanels) {
        PanelWalk batchStart = f.walk;
        for (int p = 0; p < panelsPerBatch; ++p) {
            panels[p] = f.walk.panel();
            for (int i = 0; i < gaussPoints; ++i)
                xs[p * gaussPoints + i] = panels[p].point(i);
            f.walk.advance();
        }
        int32_t args = argCount;
        if (!lanes.run(xs, ys, argCount)) {
            argCount = args;
            f.walk = batchStart;
            return;
        }
        for (int p = 0; p < panelsPerBatch; ++p) {
            double sum = 0.0;
            for (int i = 0; i < gaussPoints; ++i)
                sum = GaussPanel::accumulate(sum, ys[p * gaussPoints + i], i);
            f.total = panels[p].result(sum) + f.total;
        }
        f.panelIndex += panelsPerBatch;
    }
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
