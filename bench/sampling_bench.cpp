// Integrand sampling: the 8000 points of Integral(0, 1, f), through this
// calculator's evaluation and through muparser after one parse, side by
// side. Both run the same panels and sums; only the integrand differs.

#include "bench/bench_inputs.h"
#include "engine/expression.h"
#include "engine/operations/operations.h"
#include "engine/operations/sampling.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <string>

namespace {

constexpr int samplesPerIntegral = calc::integralPanels * calc::gaussPoints;

void calcIntegral(benchmark::State& state) {
    const bench::Integrand& f = bench::integrands[state.range(0)];
    std::string text = std::string("Integral(0,1,") + f.calc + ")";
    calc::Expression e;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.evaluate(text));
    if (e.error() != 0) state.SkipWithError("the integral failed");
    state.SetLabel(f.name);
    state.SetItemsProcessed(state.iterations() * samplesPerIntegral);
}

// The same composite rule around muparser's Eval.
double muparserIntegral(mu::Parser& parser, double& x) {
    calc::PanelWalk walk(0.0, 1.0, calc::integralPanels);
    double total = 0.0;
    for (int p = 0; p < calc::integralPanels; ++p) {
        calc::GaussPanel panel = walk.panel();
        double sum = 0.0;
        for (int i = 0; i < calc::gaussPoints; ++i) {
            x = panel.point(i);
            sum = calc::GaussPanel::accumulate(sum, parser.Eval(), i);
        }
        total = panel.result(sum) + total;
        walk.advance();
    }
    return total;
}

void muparserIntegral(benchmark::State& state) {
    const bench::Integrand& f = bench::integrands[state.range(0)];
    mu::Parser parser;
    double x = 0.0;
    parser.DefineVar("x", &x);
    parser.SetExpr(f.muparser);
    parser.Eval();
    for (auto _ : state)
        benchmark::DoNotOptimize(muparserIntegral(parser, x));
    state.SetLabel(f.name);
    state.SetItemsProcessed(state.iterations() * samplesPerIntegral);
}

// Each integrand through both in turn, so that both meet the machine in
// the same state; the ratio is taken between neighbours.
const bool registered = [] {
    for (int f = 0; f < bench::integrandCount; ++f) {
        benchmark::RegisterBenchmark("calcIntegral", calcIntegral)
            ->Arg(f)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("muparserIntegral", muparserIntegral)
            ->Arg(f)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
