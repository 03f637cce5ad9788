#include "plan_lanes.h"

#include "expression.h"
#include "function_values.h"
#include "token_table.h"

#include <bit>
#include <cmath>

namespace calc {
namespace {

using Row = double*;

void fill(Row r, double v) {
    for (int i = 0; i < laneCount; ++i)
        r[i] = v;
}

// The finite test of every point at once, on the bits: a value is
// infinite or NaN exactly when its exponent field is all ones, and adding
// one to that field then carries into the sign bit. Integer steps are
// vectorised, where a floating-point comparison that might trap is not.
bool allFinite(const double* r) {
    constexpr uint64_t exponent = 0x7ff0000000000000, exponentOne = 0x0010000000000000;
    uint64_t carries = 0;
    for (int i = 0; i < laneCount; ++i)
        carries |= (std::bit_cast<uint64_t>(r[i]) & exponent) + exponentOne;
    return (carries >> 63) == 0;
}

// The four arithmetic operators are the plain IEEE operations in
// applyOperator too; done here in a loop, since a call per point would
// cost more than the operation. A zero divisor is an error.
bool arithmetic(int32_t code, const double* l, Row r) {
    switch (code) {
    case OpAdd:
        for (int i = 0; i < laneCount; ++i)
            r[i] = l[i] + r[i];
        return true;
    case OpSubtract:
        for (int i = 0; i < laneCount; ++i)
            r[i] = l[i] - r[i];
        return true;
    case OpMultiply:
        for (int i = 0; i < laneCount; ++i)
            r[i] = l[i] * r[i];
        return true;
    default: {
        bool ok = true;
        for (int i = 0; i < laneCount; ++i)
            ok &= r[i] != 0.0;
        for (int i = 0; i < laneCount; ++i)
            r[i] = l[i] / r[i];
        return ok;
    }
    }
}

bool isArithmetic(int32_t code) {
    return code == OpAdd || code == OpSubtract || code == OpMultiply || code == OpDivide;
}

// An operator on every point: left on top of the stack, right below it.
bool apply(Expression& e, int32_t code, const double* l, Row r) {
    if (isArithmetic(code)) {
        if (!arithmetic(code, l, r)) return false;
    } else {
        for (int i = 0; i < laneCount; ++i)
            r[i] = e.applyOperator(l[i], r[i], code);
    }
    return e.error == NoError && allFinite(r);
}

bool function(Expression& e, int32_t code, Row r) {
    for (int i = 0; i < laneCount; ++i)
        r[i] = e.applyFunction(r[i], code);
    return e.error == NoError && allFinite(r);
}

bool logQuotients(const double* q, Row p) {
    for (int i = 0; i < laneCount; ++i)
        p[i] = logQuotient(p[i], q[i]);
    return allFinite(p);
}

bool sums(int32_t n, int32_t code, Row r) {
    for (int i = 0; i < laneCount; ++i)
        r[i] = sumOrAverage(r[i], n, code);
    return allFinite(r);
}

} // namespace

bool LaneRunner::run(const Program& program, int32_t first, int32_t last, const double* xs,
                     double* ys, Expression& e) {
    rows.resize(static_cast<size_t>(program.maxLaneDepth + 1) * laneCount);
    Row top = rows.data() - laneCount; // the row of the value on top
    const double* pool = e.constPool.get();
    for (int32_t ip = first; ip < last; ++ip) {
        const Instr in = program.code[ip];
        bool ok = true;
        switch (in.op) {
        case Op::PushConst: fill(top += laneCount, pool[in.arg]); break;
        case Op::PushX:
            top += laneCount;
            for (int i = 0; i < laneCount; ++i)
                top[i] = xs[i];
            ok = allFinite(top);
            break;
        case Op::PushZero: fill(top += laneCount, 0.0); break;
        case Op::SelEmpty:
            e.argCount = 0;
            fill(top += laneCount, 0.0);
            break;
        case Op::Begin: break;
        case Op::SetArgs: e.argCount = in.arg; break;
        case Op::Apply:
            top -= laneCount;
            ok = apply(e, in.code, top + laneCount, top);
            break;
        case Op::Function: ok = function(e, in.code, top); break;
        case Op::ExpectArity: ok = e.argCount == in.code; break;
        case Op::LogQuotient:
            top -= laneCount;
            ok = logQuotients(top + laneCount, top);
            break;
        case Op::SumAdd:
            top -= laneCount;
            for (int i = 0; i < laneCount; ++i)
                top[i] = top[i + laneCount] + top[i];
            break;
        case Op::SumEnd: ok = sums(in.arg < 0 ? e.argCount : in.arg, in.code, top); break;
        default: ok = false; break; // assigns an error, or samples
        }
        if (!ok) return false;
    }
    for (int i = 0; i < laneCount; ++i)
        ys[i] = top[i];
    return true;
}

} // namespace calc
