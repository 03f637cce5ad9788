// Recalculation as the window does it after every keystroke: the input
// text to the five line texts, for a typical input and for inputs at the
// edit control's limit; and the nested integral.

#include "bench/bench_inputs.h"
#include "engine/expression.h"
#include "present/display.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string recalcInput(int64_t which) {
    switch (which) {
    case 0: return bench::typicalInput();
    case 1: return bench::chainInput(bench::editLimit);
    case 2: return bench::nestedInput();
    case 3: return bench::sumInput();
    default: return bench::integralInput();
    }
}

const char* const recalcNames[] = {"typical 20 chars", "1-1-1-... chain", "16,000 nested brackets",
                                   "Sum of 5,000 arguments",
                                   "Integral of a 500-char integrand, then -0-0..."};

void recalculation(benchmark::State& state) {
    std::string input = recalcInput(state.range(0));
    calc::Expression e;
    calc::ResultLines lines;
    for (auto _ : state) {
        lines = calc::computeResultLines(e, input);
        benchmark::DoNotOptimize(lines);
    }
    if (lines.error != 0) state.SkipWithError("the input failed");
    state.SetLabel(std::string(recalcNames[state.range(0)]) + ", " + std::to_string(input.size()) +
                   " chars");
}

void nestedIntegral(benchmark::State& state) {
    calc::Expression e;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.evaluate("Integral(0,1,Integral(0,x,Sin(x)))"));
    if (e.error() != 0) state.SkipWithError("the integral failed");
    state.SetLabel("Integral(0,1,Integral(0,x,Sin(x)))");
}

// The million-token chain in the process, without the command around it.
void millionTokens(benchmark::State& state) {
    std::string input = bench::chainInput(bench::millionChain);
    calc::Expression e;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.evaluate(input));
    if (e.error() != 0) state.SkipWithError("the chain failed");
    state.SetLabel("1-1-... chain of 1,000,001 tokens, evaluate only");
}

} // namespace

BENCHMARK(recalculation)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(nestedIntegral)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(millionTokens)->Unit(benchmark::kMillisecond);
