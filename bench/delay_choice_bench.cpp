// Speed of the two tools for choosing the delay and the dimension, on 16384 points
// (the most the delay view uses): the average mutual information at L = 500
// delays, and the false nearest neighbours for m = 1 .. 10 (J 11, mp 114, R 10).
// Two series: the Lorenz x at 100 Hz, whose neighbours in space are mostly its
// neighbours in time (the exclusion window does most of the rejecting), and
// Gaussian noise (every neighbour far away in high dimensions).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_runs.h"
#include "vortelix/delay/mutual_information.h"
#include "vortelix/neighbours/false_neighbours.h"

namespace {

constexpr int points = 16384;

const std::vector<double>& series_of(const benchmark::State& bench) {
    static const std::vector<double> lorenz = bench_runs::lorenz_x(points);
    static const std::vector<double> noise = bench_runs::gaussian_noise(points);
    return bench.range(0) == 0 ? lorenz : noise;
}

void BM_MutualInformation(benchmark::State& bench) {
    const std::vector<double>& x = series_of(bench);
    for (auto _ : bench) benchmark::DoNotOptimize(delay::mutual_information(x, 500));
}

void BM_FalseNeighbours(benchmark::State& bench) {
    const std::vector<double>& x = series_of(bench);
    const neighbours::FalseNeighbourSettings settings{11, 114, 10, 10.0};
    for (auto _ : bench) benchmark::DoNotOptimize(neighbours::false_nearest_neighbours(x, settings));
}

}  // namespace

// Argument 0: the Lorenz x; 1: Gaussian noise.
BENCHMARK(BM_MutualInformation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FalseNeighbours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
