// The elementary-function table without Google Benchmark, for builds that
// have none (the 32-bit Windows build, run under Wine): the same rows
// (elementary_rows.h), each variant timed over its whole array, the runs
// interleaved (every row and variant once per run, in a shuffled order) and
// the median of the runs taken; the table as scripts/bench-elementary
// prints it, with the C runtime of the build (mingw-w64's on Windows) as
// "libc".
//
//   elementary_timing [runs]        (default 5)

#include "bench/elementary_rows.h"
#include "mathlib/arithmetic/cpu_features.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

volatile double sink; // keeps the results, so that no call is left out

// ns per call of one variant of a row: passes over the array until 20 ms
// have gone by.
double nsPerCall(const bench::Row& r, int v) {
    using Clock = std::chrono::steady_clock;
    const bench::Operands& o = r.operands;
    const auto start = Clock::now();
    long calls = 0;
    double sum = 0.0;
    do {
        if (r.unary[v])
            for (double x : o.x)
                sum += r.unary[v](x);
        else
            for (std::size_t i = 0; i < o.x.size(); ++i)
                sum += r.binary[v](o.x[i], o.y[i]);
        calls += static_cast<long>(o.x.size());
    } while (Clock::now() - start < std::chrono::milliseconds(20));
    sink = sum;
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    return spent.count() / static_cast<double>(calls);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<bench::Row> rows = bench::elementaryRows();
    std::vector<std::pair<std::size_t, int>> order;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int v = 0; v < bench::kVariants; ++v)
            order.emplace_back(i, v);
    std::vector<std::vector<double>> times(rows.size() * bench::kVariants);
    std::mt19937 shuffle(1);
    for (int run = 0; run < runs; ++run) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (const auto& [i, v] : order)
            times[i * bench::kVariants + v].push_back(nsPerCall(rows[i], v));
    }
    std::printf("Elementary functions: ns per call, median of %d interleaved runs, the same arrays "
                "for all three; ours runs the %s variant\n",
                runs, calc::fusedMultiplyAddSupported() ? "fused" : "plain");
    std::printf("  %-62s %7s %7s %7s %6s %6s %6s\n", "function and range", "ours", "plain", "libc",
                "ours/", "plain/", "target");
    int missed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        double t[bench::kVariants];
        for (int v = 0; v < bench::kVariants; ++v)
            t[v] = median(times[i * bench::kVariants + v]);
        const double limit = rows[i].target;
        const bool ok = t[0] <= limit * t[2] && t[1] <= std::max(limit, 1.5) * t[2];
        missed += !ok;
        std::printf("  %-62s %7.2f %7.2f %7.2f %6.2f %6.2f %6.1f  %s\n", rows[i].name.c_str(), t[0],
                    t[1], t[2], t[0] / t[2], t[1] / t[2], limit, ok ? "ok" : "MISSED");
    }
    std::printf("%d of %zu rows missed their target\n", missed, rows.size());
    return 0;
}
