// LaneRunner: an integrand's code run on 64 sample points at once.
#include "engine/plan/plan_lanes.h"

#include "engine/operations/operations.h"
#include "mathlib/lanes.h"
#include "mathlib/power_of_base.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace calc {
namespace {

using Row = double*;

// A value is infinite or NaN exactly when its exponent field is all ones,
// and adding one to that field then carries into the sign bit. Integer
// steps are vectorised, where a floating-point comparison that might trap
// is not; the carries of a whole row are gathered and tested once.
constexpr uint64_t exponentField = 0x7ff0000000000000, exponentOne = 0x0010000000000000;

uint64_t carryOf(double v) {
    return (std::bit_cast<uint64_t>(v) & exponentField) + exponentOne;
}

bool noCarry(uint64_t carries) {
    return (carries >> 63) == 0;
}

bool allFinite(const double* r) {
    uint64_t carries = 0;
    for (int i = 0; i < laneCount; ++i)
        carries |= carryOf(r[i]);
    return noCarry(carries);
}

// out[i] = f(l[i], r[i]) with the finite test in the same pass over the
// rows; out may be r.
template <class F> bool eachPair(const double* l, const double* r, Row out, F f) {
    uint64_t carries = 0;
    for (int i = 0; i < laneCount; ++i) {
        double v = f(l[i], r[i]);
        out[i] = v;
        carries |= carryOf(v);
    }
    return noCarry(carries);
}

// out[i] = f(r[i]), tested as it goes; out may be r.
template <class F> bool each(const double* r, Row out, F f) {
    uint64_t carries = 0;
    for (int i = 0; i < laneCount; ++i) {
        double v = f(r[i]);
        out[i] = v;
        carries |= carryOf(v);
    }
    return noCarry(carries);
}

// True when every point has the same value, as a constant or a value
// computed from constants alone has. The differing bits are gathered by
// or, which the compiler vectorises, where a chain of compares it does not.
bool uniform(const double* r) {
    const uint64_t first = std::bit_cast<uint64_t>(r[0]);
    uint64_t differing = 0;
    for (int i = 1; i < laneCount; ++i)
        differing |= std::bit_cast<uint64_t>(r[i]) ^ first;
    return differing == 0;
}

// pow on every point, left to the power right. An exponent the same at
// every point picks its identity once for the batch (a square, a root...),
// or else pow's lane form for one exponent; a base the same at every point
// has its logarithm taken once; the others go through pow's lane form for
// pairs. Each gives power()'s bits: its identities are pow's values.
bool powers(const double* l, const double* r, Row out) {
    if (uniform(r)) {
        const double y = r[0];
        if (y == 2.0) return each(l, out, [](double v) { return v * v; });
        if (y == 1.0) return each(l, out, [](double v) { return v; });
        if (y == -1.0) return each(l, out, [](double v) { return 1.0 / v; });
        if (y == 0.5) return each(l, out, [](double v) { return powHalf(v); });
        elementary::powLanes(l, y, out, laneCount);
        return allFinite(out);
    }
    if (uniform(l)) {
        elementary::PowerOfBase(l[0]).powers(r, out, laneCount);
        return allFinite(out);
    }
    elementary::powLanes(l, r, out, laneCount);
    return allFinite(out);
}

// The plain operators and division in a loop, since a call of
// applyOperator per point would cost more than the operation. A zero
// divisor is an error.
bool arithmetic(int32_t code, const double* l, const double* r, Row out) {
    if (code == OpPow) return powers(l, r, out);
    bool ok = false;
    if (usePlainOperator(code, [&](auto f) { ok = eachPair(l, r, out, f); })) return ok;
    ok = true;
    for (int i = 0; i < laneCount; ++i)
        ok &= !isZeroDivisor(r[i]);
    return eachPair(l, r, out, [](double a, double b) { return quotient(a, b); }) && ok;
}

bool isArithmetic(int32_t code) {
    return code == OpAdd || code == OpSubtract || code == OpMultiply || code == OpDivide ||
           code == OpPow;
}

// An operator on every point: left on top of the stack, right below it.
bool apply(int32_t code, const double* l, const double* r, Row out) {
    if (isArithmetic(code)) return arithmetic(code, l, r, out);
    int32_t error = NoError;
    for (int i = 0; i < laneCount; ++i)
        out[i] = applyOperator(l[i], r[i], code, error);
    return error == NoError && allFinite(out);
}

// True when the function refuses some point's argument.
bool anyRefused(int32_t code, const double* r) {
    bool refused = false;
    for (int i = 0; i < laneCount; ++i)
        refused |= refusesArgument(code, r[i]) || (code == FnTg && refusesTangent(r[i]));
    return refused;
}

// The functions whose plain call has a form on many arguments at once,
// with the same bits (mathlib/lanes.h); null for the others.
using LaneForm = void (*)(const double*, double*, int);
LaneForm laneFormOf(int32_t code) {
    switch (code) {
    case FnSin: return elementary::sinLanes;
    case FnCos: return elementary::cosLanes;
    case FnTg: return elementary::tanLanes;
    case FnLn: return elementary::logLanes;
    case FnLg: return elementary::log10Lanes;
    case FnArcTg: return elementary::atanLanes;
    default: return nullptr;
    }
}

// ArcSin and ArcCos on every point: applyFunction's operations, with the
// ratios and their arctangents by the lane forms; out may be r.
bool inverseSines(int32_t code, const double* r, Row out) {
    if (code == FnArcSin) {
        elementary::atanOfSineRatioLanes(r, out, laneCount);
        return allFinite(out);
    }
    double a[laneCount];
    elementary::atanOfCosineRatioLanes(r, a, laneCount);
    return eachPair(r, a, out, [](double v, double t) { return arcCosOfArctangent(v, t); });
}

// A function that is one plain call runs on the whole row, by its lane form
// or in a loop of its own, and so do ArcSin and ArcCos; the others, and any
// batch with a refused argument, through applyFunction point by point.
bool function(int32_t code, const double* r, Row out) {
    bool ok = false;
    const bool refused = anyRefused(code, r);
    if (const LaneForm lanes = laneFormOf(code); lanes != nullptr && !refused) {
        lanes(r, out, laneCount);
        return allFinite(out);
    }
    if (code == FnArcSin || code == FnArcCos) return inverseSines(code, r, out);
    if (!refused && usePlainFunction(code, [&](auto f) { ok = each(r, out, f); })) return ok;
    int32_t error = NoError;
    for (int i = 0; i < laneCount; ++i)
        out[i] = applyFunction(r[i], code, error);
    return error == NoError && allFinite(out);
}

// Log(p, q) on every point: logQuotient's two logarithms by the lane form,
// then its division; out may be q or p.
bool logQuotients(const double* q, const double* p, Row out) {
    double logP[laneCount], logQ[laneCount];
    elementary::logLanes(p, logP, laneCount);
    elementary::logLanes(q, logQ, laneCount);
    return eachPair(logP, logQ, out, [](double a, double b) { return a / b; });
}

bool sums(int32_t n, int32_t code, const double* r, Row out) {
    return each(r, out, [n, code](double v) { return sumOrAverage(v, n, code); });
}

} // namespace

// One step of the code with the rows it reads and writes resolved:
// where each stack slot's values are at every instruction follows from
// the code alone, so pushes and group marks need no work per batch.
bool LaneRunner::perform(const Step& s, int32_t& argCount) {
    switch (s.op) {
    case Op::SelEmpty: argCount = 0; return true;
    case Op::SetArgs: argCount = s.arg; return true;
    case Op::Apply: return apply(s.code, s.a, s.b, s.out);
    case Op::Function: return function(s.code, s.a, s.out);
    case Op::ExpectArity: return argCount == s.code;
    case Op::LogQuotient: return logQuotients(s.a, s.b, s.out);
    case Op::SumAdd:
        for (int i = 0; i < laneCount; ++i)
            s.out[i] = addToSum(s.a[i], s.b[i]);
        return true;
    case Op::SumEnd: return sums(s.arg < 0 ? argCount : s.arg, s.code, s.a, s.out);
    default: return false; // assigns an error, or samples
    }
}

// The row of copies of v, one for each distinct value.
int32_t LaneRunner::constantRow(double v) {
    int32_t next = static_cast<int32_t>(constRows.size() / laneCount);
    auto [found, added] = rowOfValue.try_emplace(std::bit_cast<uint64_t>(v), next);
    if (added) constRows.resize(constRows.size() + laneCount, v);
    return found->second;
}

// Slot d of the stack keeps its values in row d of `rows`, or, for x and
// constants, in x's row or a constant's row: in[d] says where, so that
// neither is copied. Each instruction is taken as its facts say; the
// steps stop at the first one the lanes never run.
void LaneRunner::prepare(const Program& program, int32_t first, int32_t last, const double* pool) {
    rows.resize((static_cast<size_t>(program.maxLaneDepth) + 1) * laneCount);
    xRow.resize(laneCount);
    constRows.clear();
    rowOfValue.clear();
    constRowOf.assign(static_cast<size_t>(last - first), -1);
    for (int32_t ip = first; ip < last; ++ip) {
        const Instr op = program.code[ip];
        if (op.op == Op::PushConst) constRowOf[ip - first] = constantRow(pool[op.arg]);
        if (op.op == Op::PushZero || op.op == Op::SelEmpty)
            constRowOf[ip - first] = constantRow(0.0);
    }
    auto row = [this](int32_t d) { return rows.data() + static_cast<size_t>(d) * laneCount; };
    auto constant = [&](int32_t ip) {
        return constRows.data() + static_cast<size_t>(constRowOf[ip - first]) * laneCount;
    };
    steps.clear();
    in.clear();
    for (int32_t ip = first; ip < last; ++ip) {
        const Instr op = program.code[ip];
        Step s{op.op, op.code, op.arg, nullptr, nullptr, nullptr};
        switch (factsOf(op.op).lanes) {
        case LaneUse::Push: in.push_back(op.op == Op::PushX ? xRow.data() : constant(ip)); continue;
        case LaneUse::PushStep: in.push_back(constant(ip)); break;
        case LaneUse::Skip: continue;
        case LaneUse::Step: break;
        case LaneUse::Binary:
            s.a = in.back();
            in.pop_back();
            s.b = in.back();
            s.out = row(static_cast<int32_t>(in.size()) - 1);
            in.back() = s.out;
            break;
        case LaneUse::Unary:
            s.a = in.back();
            s.out = row(static_cast<int32_t>(in.size()) - 1);
            in.back() = s.out;
            break;
        case LaneUse::Never: steps.push_back(s); return;
        }
        steps.push_back(s);
    }
}

bool LaneRunner::performAll(const std::vector<Step>& all, int32_t& argCount) {
    for (const Step& s : all)
        if (!perform(s, argCount)) return false;
    return true;
}

#if defined(__x86_64__)
// The loops over the rows inlined here, so that the compiler gives them
// the wider instructions; the elementary functions stay calls. Only the
// 64-bit build has them: the 32-bit one and WebAssembly keep the baseline.
[[gnu::target("avx2,fma"), gnu::flatten]] bool
LaneRunner::performAllWide(const std::vector<Step>& all, int32_t& argCount) {
    for (const Step& s : all)
        if (!perform(s, argCount)) return false;
    return true;
}

LaneRunner::StepsFunction LaneRunner::chooseSteps() {
    return elementary::wideVectorsSupported() ? performAllWide : performAll;
}
#else
LaneRunner::StepsFunction LaneRunner::chooseSteps() {
    return performAll;
}
#endif

bool LaneRunner::runOnPoints(int32_t& argCount) {
    static const StepsFunction performChosen = chooseSteps();
    if (!allFinite(xRow.data())) return false; // x's own finite test, once for every PushX
    return performChosen(steps, argCount);
}

bool LaneRunner::run(const double* xs, double* ys, int32_t& argCount) {
    std::copy(xs, xs + laneCount, xRow.begin());
    if (!runOnPoints(argCount)) return false;
    std::copy(results(), results() + laneCount, ys);
    return true;
}

} // namespace calc
