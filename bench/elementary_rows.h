#pragma once
// The ranges the elementary-function benchmarks time: for each, its name,
// the largest ratio to the C runtime's time allowed (target), the arguments
// drawn once, and the three variants timed on them.

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

using Unary = double (*)(double);
using Binary = double (*)(double, double);

struct Operands {
    std::vector<double> x, y; // y only for pow
};

// The variants, in the order of Row's arrays: the public function (the
// variant this processor runs), the plain one (no fused multiply-add, as the
// 32-bit Windows program runs), the C runtime's.
inline constexpr int kVariants = 3;
inline constexpr const char* kVariantNames[kVariants] = {"ours", "plain", "libc"};

// target: 1.0 on the ordinary ranges, 1.5 on the others, 2.0 for the single
// calls; the plain variant is allowed at least 1.5 everywhere. A row of one
// argument has its functions in unary, pow's rows in binary.
struct Row {
    std::string name;
    double target;
    Operands operands;
    Unary unary[kVariants];
    Binary binary[kVariants];
};

// Every row, in the table's order.
std::vector<Row> elementaryRows();

// The number of arguments in every row's array, a power of two.
inline constexpr std::size_t kArgs = 65536;

} // namespace bench
