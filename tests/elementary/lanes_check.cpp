// The lane functions of the page's WebAssembly build against its
// one-argument functions (log, log10, sin, cos, tan, atan and atan of the ratios), bit for bit:
// special values, every published hard case and ten million random arguments per function, in
// blocks of 64, of 61 and of 7 and in place. Run under Node's WASI by web/tests/run_wasi.mjs;
// prints the count per function and fails when any lane differs.
#include "mathlib/elementary.h"
#include "mathlib/lanes.h"
#include "tests/elementary/hard_cases.h"
#include "tests/elementary/lane_arguments.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// The lanes that differ from the one-argument function when xs goes through
// in blocks of `block` (0: in place, in blocks of 64); the first few are
// printed.
long differences(const LaneFunction& f, const std::vector<double>& xs, int block) {
    std::vector<double> out = xs;
    const int step = block == 0 ? 64 : block;
    for (size_t i = 0; i < xs.size(); i += step) {
        const int n = static_cast<int>(std::min<size_t>(step, xs.size() - i));
        f.lanes(block == 0 ? out.data() + i : xs.data() + i, out.data() + i, n);
    }
    long wrong = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        const double expected = f.one(xs[i]);
        if (sameValue(out[i], expected)) continue;
        if (++wrong <= 5)
            std::printf("%s(%a) is %a, the lanes give %a\n", f.name, xs[i], expected, out[i]);
    }
    return wrong;
}

} // namespace

int main() {
    long wrong = 0;
    for (const LaneFunction& f : laneFunctions) {
        const std::vector<double> hard = specialValuesAndHardCases(f);
        if (hard.size() < 1000) {
            std::printf("%s: no hard cases read\n", f.name);
            return 1;
        }
        long fWrong = differences(f, hard, 64) + differences(f, hard, 7) + differences(f, hard, 0);
        Bits bits{0x1a4e5 + std::hash<std::string>{}(f.name)};
        std::vector<double> xs(1000000);
        for (int round = 0; round < 10; ++round) {
            for (double& x : xs)
                x = f.random(bits);
            fWrong += differences(f, xs, round == 0 ? 61 : 64);
        }
        std::printf(
            "%s: %zu hard cases and special values, 10000000 random arguments, %ld differ\n",
            f.name, hard.size(), fWrong);
        wrong += fWrong;
    }
    return wrong == 0 ? 0 : 1;
}
