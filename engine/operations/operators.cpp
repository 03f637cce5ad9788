// What each of the 19 operators computes, with the operands it refuses.
#include "engine/operations/operations.h"

namespace calc {
namespace {

bool isIntegerOperator(int32_t code) {
    switch (code) {
    case OpBitOr: case OpBitXor: case OpBitAnd: case OpShiftRight: case OpShiftLeft:
    case OpLess: case OpRemainder: case OpBitNot: return true;
    default: return false;
    }
}

bool fitsInt32(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

// Truncation toward zero; callers have checked the range.
int32_t toInt(double v) { return static_cast<int32_t>(v); }
uint32_t bits(double v) { return static_cast<uint32_t>(toInt(v)); }
double fromBits(uint32_t b) { return static_cast<int32_t>(b); }
double truth(bool b) { return b ? 1.0 : 0.0; }

double factorial(double n) {
    double result = 1.0;
    if (n >= 1.0)
        for (double g = 1.0; g <= n; g += 1.0) result *= g;
    return result;
}

} // namespace

// The floating-point environment is set once per evaluation, by its caller.
double applyOperator(double left, double right, int32_t code, int32_t& error) {
    if (isIntegerOperator(code) && !(fitsInt32(left) && fitsInt32(right))) {
        error = ParameterError;
        return 0.0;
    }
    double plain = 0.0;
    if (usePlainOperator(code, [&](auto f) { plain = f(left, right); })) return plain;
    switch (code) {
    case OpOr: return truth(left != 0.0 || right != 0.0);
    case OpAnd: return truth(left != 0.0 && right != 0.0);
    case OpBitOr: return toInt(left) | toInt(right);
    case OpBitXor: return toInt(left) ^ toInt(right);
    case OpBitAnd: return toInt(left) & toInt(right);
    case OpNotEqual: return truth(left != right);
    case OpEqual: return truth(left == right);
    case OpShiftRight: return fromBits(bits(left) >> (bits(right) & 31));
    case OpShiftLeft: return fromBits(bits(left) << (bits(right) & 31));
    case OpGreater: return truth(left > right);
    case OpLess: return truth(left < right);
    case OpDivide:
        if (isZeroDivisor(right)) return error = DivisionByZero, 0.0;
        return quotient(left, right);
    case OpRemainder:
        if (toInt(right) == 0) return error = DivisionByZero, 0.0;
        return fromBits(bits(left) % bits(right));
    case OpBitNot:
        if (!nearlyEqual(left, 0.0)) return error = ParameterError, 0.0;
        return ~toInt(right);
    case OpFactorial:
        if (!nearlyEqual(right, 0.0)) return error = ParameterError, 0.0;
        if (left < 0.0 || left > 170.0) return error = Overflow, 0.0;
        return factorial(left);
    default: return 0.0;
    }
}

} // namespace calc
