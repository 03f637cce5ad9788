// Time per call of the program's elementary functions beside the C
// library's, in the same run, on the same arrays of arguments
// (elementary_rows.h): for each function its ordinary ranges, its wide and
// extreme ones, and the neighbourhoods people type (multiples of pi/2,
// logarithms near 1, powers of negative numbers, small integral exponents).
// Each range is timed three ways: "range/ours" (the public function, the
// variant this processor runs), "range/plain" (the variant without the
// fused multiply-add, which the 32-bit Windows program runs) and
// "range/libc"; scripts/bench-elementary prints the table with the ratios.

#include "bench/elementary_rows.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench::Binary;
using bench::kArgs;
using bench::Operands;
using bench::Unary;

void timeUnary(benchmark::State& state, Unary f, const Operands& o, double target) {
    state.counters["target"] = target;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(o.x[i]));
        i = (i + 1) & (kArgs - 1);
    }
}

void timeBinary(benchmark::State& state, Binary f, const Operands& o, double target) {
    state.counters["target"] = target;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(o.x[i], o.y[i]));
        i = (i + 1) & (kArgs - 1);
    }
}

// Every variant of a row gets the same array, drawn once; the rows live as
// long as the program.
void registerAll(const std::vector<bench::Row>& rows) {
    for (const bench::Row& r : rows)
        for (int v = 0; v < bench::kVariants; ++v) {
            const std::string name = r.name + "/" + bench::kVariantNames[v];
            if (r.unary[v])
                benchmark::RegisterBenchmark(name.c_str(), timeUnary, r.unary[v], r.operands,
                                             r.target);
            else
                benchmark::RegisterBenchmark(name.c_str(), timeBinary, r.binary[v], r.operands,
                                             r.target);
        }
}

} // namespace

int main(int argc, char** argv) {
    static const std::vector<bench::Row> rows = bench::elementaryRows();
    registerAll(rows);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
