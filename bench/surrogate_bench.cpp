// Speed of the five surrogate kinds on 16384 points (the longest series they once
// took: P = 16384, a work array of 32768 doubles) and on 10^6 points (a long
// recording: P = 2^20), without the status and progress boxes the workbench shows
// around their steps. The series is the Lorenz x at 100 Hz.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_runs.h"
#include "vortelix/surrogate/iterated_surrogate.h"
#include "vortelix/surrogate/surrogates.h"

namespace {

constexpr int longest_series = 1000000;

void BM_Surrogate(benchmark::State& bench) {
    static const std::vector<double> lorenz = bench_runs::lorenz_x(longest_series);
    const std::span<const double> x = std::span<const double>(lorenz).first(static_cast<std::size_t>(bench.range(1)));
    const auto kind = static_cast<surrogate::SurrogateKind>(bench.range(0));
    randomness::RandomSources sources;
    sources.seed(1);
    surrogate::SurrogateProgress silent;
    int iterations = 0;
    for (auto _ : bench) {
        if (kind == surrogate::SurrogateKind::iterated_amplitude_adjusted) {
            const surrogate::IteratedSurrogate s = surrogate::iterated_amplitude_adjusted(x, sources, silent);
            iterations = s.iterations;
            benchmark::DoNotOptimize(s.values.data());
        } else {
            std::vector<double> s = surrogate::make_surrogate(kind, x, sources, silent);
            benchmark::DoNotOptimize(s.data());
        }
    }
    // Kind 5 runs until its rank order settles or the cap: how many it took.
    if (iterations > 0) bench.counters["iterations"] = iterations;
    bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(x.size()));
}

// Arguments: the kind (1 sequence, 2 phase, 3 phase windowed, 4 Gaussian-scaled,
// 5 iterated amplitude-adjusted: up to 100 iterations of two transforms and a
// ranking) and the number of points. Kind 5 on 10^6 points takes about a second an
// iteration: one run.
void kinds_and_sizes(benchmark::internal::Benchmark* b) {
    for (int kind = 1; kind <= 4; ++kind)
        for (int points : {16384, longest_series}) b->Args({kind, points});
    b->Args({5, 16384});
}
BENCHMARK(BM_Surrogate)->Apply(kinds_and_sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Surrogate)->Args({5, longest_series})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
