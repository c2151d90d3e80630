// Speed of the five surrogate kinds on the largest series they take (16384 points,
// so P = 16384 and the work array holds 32768 doubles), without the status and
// progress boxes the workbench shows around their steps. The series is the Lorenz
// x at 100 Hz.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_runs.h"
#include "vortelix/surrogate/surrogates.h"

namespace {

void BM_Surrogate(benchmark::State& bench) {
    static const std::vector<double> x = bench_runs::lorenz_x(surrogate::largest_surrogate_points);
    const auto kind = static_cast<surrogate::SurrogateKind>(bench.range(0));
    randomness::RandomSources sources;
    sources.seed(1);
    surrogate::SurrogateProgress silent;
    for (auto _ : bench) {
        std::vector<double> s = surrogate::make_surrogate(kind, x, sources, silent);
        benchmark::DoNotOptimize(s.data());
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(x.size()));
}

// Argument: the kind, 1 sequence, 2 phase, 3 phase windowed, 4 Gaussian-scaled,
// 5 iterated amplitude-adjusted (up to 100 iterations of two transforms and a ranking).
BENCHMARK(BM_Surrogate)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
