// Speed of the divergence and correlation-sum engine on a typical run: the x
// coordinate of the Lorenz flow sampled at 100 Hz (as the data file holds it, six
// decimals), N = 16384, m = 5, J = 11, mp = 114, divergeT = 300.
//
// Counters: processed reference points per second and examined pairs (squared
// distances of the neighbour search) per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_runs.h"
#include "drivano/engine/engine.h"

namespace {

using bench_runs::SilentProgress;

void BM_ComputeDivergenceLorenz(benchmark::State& bench) {
    const drivano::RunSpec run = bench_runs::lorenz_run(16384, 5);
    const std::vector<double> x = bench_runs::lorenz_x(run.N);

    std::int64_t points = 0;
    double pairs = 0.0;
    for (auto _ : bench) {
        bench.PauseTiming();
        common::Result<drivano::DivergenceState> created = drivano::create_divergence_state(run);
        if (!created) {
            bench.SkipWithError(created.message().c_str());
            return;
        }
        drivano::DivergenceState state = std::move(*created);
        state.series = x;
        SilentProgress progress;
        bench.ResumeTiming();

        drivano::compute_divergence(run, state, progress);

        bench.PauseTiming();
        points += state.processed_count;
        for (const double count : state.correlation_counts) pairs += count;
        benchmark::DoNotOptimize(state.divergence_sums.data());
        bench.ResumeTiming();
    }
    bench.counters["points_per_s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    bench.counters["pairs_per_s"] = benchmark::Counter(pairs, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ComputeDivergenceLorenz)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
