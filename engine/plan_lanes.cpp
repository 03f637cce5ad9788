#include "plan_lanes.h"

#include "elementary.h"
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

// The four arithmetic operators are the plain IEEE operations in
// applyOperator, and pow is one call of pow there; done here in a loop,
// since a call of applyOperator per point would cost more than the
// operation. A zero divisor is an error.
bool arithmetic(int32_t code, const double* l, const double* r, Row out) {
    switch (code) {
    case OpAdd: return eachPair(l, r, out, [](double a, double b) { return a + b; });
    case OpSubtract: return eachPair(l, r, out, [](double a, double b) { return a - b; });
    case OpMultiply: return eachPair(l, r, out, [](double a, double b) { return a * b; });
    case OpPow:
        return eachPair(l, r, out, [](double a, double b) { return elementary::pow(a, b); });
    default: {
        bool ok = true;
        for (int i = 0; i < laneCount; ++i)
            ok &= r[i] != 0.0;
        return eachPair(l, r, out, [](double a, double b) { return a / b; }) && ok;
    }
    }
}

bool isArithmetic(int32_t code) {
    return code == OpAdd || code == OpSubtract || code == OpMultiply || code == OpDivide ||
           code == OpPow;
}

// An operator on every point: left on top of the stack, right below it.
bool apply(Expression& e, int32_t code, const double* l, const double* r, Row out) {
    if (isArithmetic(code)) return arithmetic(code, l, r, out);
    for (int i = 0; i < laneCount; ++i)
        out[i] = e.applyOperator(l[i], r[i], code);
    return e.error == NoError && allFinite(out);
}

// True when the function refuses some point's argument.
bool anyRefused(int32_t code, const double* r) {
    bool refused = false;
    for (int i = 0; i < laneCount; ++i)
        refused |= refusesArgument(code, r[i]);
    return refused;
}

// A function that is one plain call runs in a loop of its own; the others,
// and any batch with a refused argument, through applyFunction point by
// point.
bool function(Expression& e, int32_t code, const double* r, Row out) {
    bool ok = false;
    if (!anyRefused(code, r) && usePlainFunction(code, [&](auto f) { ok = each(r, out, f); }))
        return ok;
    for (int i = 0; i < laneCount; ++i)
        out[i] = e.applyFunction(r[i], code);
    return e.error == NoError && allFinite(out);
}

bool logQuotients(const double* q, const double* p, Row out) {
    return eachPair(q, p, out, [](double b, double a) { return logQuotient(a, b); });
}

bool sums(int32_t n, int32_t code, const double* r, Row out) {
    return each(r, out, [n, code](double v) { return sumOrAverage(v, n, code); });
}

} // namespace

// Slot d of the stack keeps its values in row d of `rows`, or, for x, in
// xs itself: in[d] says where, so that x is never copied.
bool LaneRunner::run(const Program& program, int32_t first, int32_t last, const double* xs,
                     double* ys, Expression& e) {
    const size_t slots = static_cast<size_t>(program.maxLaneDepth) + 1;
    rows.resize(slots * laneCount);
    in.resize(slots);
    auto row = [this](int32_t d) { return rows.data() + static_cast<size_t>(d) * laneCount; };
    int32_t d = -1; // the slot on top
    const double* pool = e.constPool.get();
    if (!allFinite(xs)) return false; // x's own finite test, once for every PushX
    for (int32_t ip = first; ip < last; ++ip) {
        const Instr op = program.code[ip];
        bool ok = true;
        switch (op.op) {
        case Op::PushConst:
            fill(row(++d), pool[op.arg]);
            in[d] = row(d);
            break;
        case Op::PushX: in[++d] = xs; break;
        case Op::SelEmpty: e.argCount = 0; [[fallthrough]];
        case Op::PushZero:
            fill(row(++d), 0.0);
            in[d] = row(d);
            break;
        case Op::Begin: break;
        case Op::SetArgs: e.argCount = op.arg; break;
        case Op::Apply:
            --d;
            ok = apply(e, op.code, in[d + 1], in[d], row(d));
            in[d] = row(d);
            break;
        case Op::Function:
            ok = function(e, op.code, in[d], row(d));
            in[d] = row(d);
            break;
        case Op::ExpectArity: ok = e.argCount == op.code; break;
        case Op::LogQuotient:
            --d;
            ok = logQuotients(in[d + 1], in[d], row(d));
            in[d] = row(d);
            break;
        case Op::SumAdd: {
            --d;
            const double *v = in[d + 1], *sum = in[d];
            Row out = row(d);
            for (int i = 0; i < laneCount; ++i)
                out[i] = v[i] + sum[i];
            in[d] = out;
            break;
        }
        case Op::SumEnd:
            ok = sums(op.arg < 0 ? e.argCount : op.arg, op.code, in[d], row(d));
            in[d] = row(d);
            break;
        default: ok = false; break; // assigns an error, or samples
        }
        if (!ok) return false;
    }
    for (int i = 0; i < laneCount; ++i)
        ys[i] = in[d][i];
    return true;
}

} // namespace calc
