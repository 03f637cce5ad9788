#pragma once
// The error codes of an evaluation, as Expression::error() gives them and
// the result lines name them.

#include <cstdint>

namespace calc {

enum ErrorCode : int32_t {
    NoError = 0,
    ExpressionError = 1,
    DivisionByZero = 2,
    BracketError = 3,
    Overflow = 4,
    ParameterError = 5,
};

} // namespace calc
