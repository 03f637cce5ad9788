#pragma once
// What the elementary functions' tests share: a case (function, operands,
// MPFR's result), the call, the comparison bit for bit and its message,
// and the test of every published hard case of one function.

#include "mathlib/elementary.h"
#include "tests/elementary/hard_cases.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>

namespace elementary_test {

namespace el = calc::elementary;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum Fn { Sin, Cos, Tan, Atan, Log, Log10, Pow };

inline const char* const kNames[] = {"sin", "cos", "tan", "atan", "log", "log10", "pow"};

struct Case {
    Fn fn;
    double x, y; // y only for pow
    double expected;
};

inline double call(Fn fn, double x, double y) {
    switch (fn) {
    case Sin: return el::sin(x);
    case Cos: return el::cos(x);
    case Tan: return el::tan(x);
    case Atan: return el::atan(x);
    case Log: return el::log(x);
    case Log10: return el::log10(x);
    case Pow: return el::pow(x, y);
    }
    return kNaN;
}

// Equal bits, or both NaN (whose payload C leaves open).
inline bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The call as text with hexadecimal operands and results, for a failure.
inline std::string describe(const Case& c, double got) {
    char args[80], text[160];
    if (c.fn == Pow)
        std::snprintf(args, sizeof args, "%a, %a", c.x, c.y);
    else
        std::snprintf(args, sizeof args, "%a", c.x);
    std::snprintf(text, sizeof text, "%s(%s): got %a, expected %a", kNames[c.fn], args, got,
                  c.expected);
    return text;
}

inline void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const double got = call(c.fn, c.x, c.y);
        EXPECT_TRUE(sameDouble(got, c.expected)) << describe(c, got);
    }
}

// Every published hard case of one function (hard-cases/ in the folder of
// its family), the wrong ones counted and the first few shown; each
// family's test instantiates it for its own functions.
class HardCaseLists : public testing::TestWithParam<Fn> {};

inline std::string nameOfCase(const testing::TestParamInfo<Fn>& info) {
    return kNames[info.param];
}

} // namespace elementary_test
