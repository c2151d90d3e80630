// The fast engine's cost per examined pair on one thread, for the Lorenz x series
// (N = 16384, J = 11, mp = 114, divergeT = 300) at several embedding dimensions.
// Best of `repeats` runs per dimension; pin the process to one core (taskset) on a
// shared machine.
//
// Usage: pair_cost_bench [repeats [m ...]]   (default: 9 repeats, m = 1 5 10)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_runs.h"
#include "drivano/engine/engine.h"

namespace {

struct Timing {
    double seconds = 0.0;
    double pairs = 0.0;
};

Timing time_run(const drivano::RunSpec& run, const std::vector<double>& series) {
    drivano::DivergenceState state = bench_runs::fresh_state(run, series);
    bench_runs::SilentProgress progress;
    const auto start = std::chrono::steady_clock::now();
    drivano::compute_divergence_fast(run, state, progress, drivano::EngineOptions{1});
    Timing timing;
    timing.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const double count : state.correlation_counts) timing.pairs += count;
    return timing;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::vector<int> dimensions;
    for (int a = 2; a < argc; ++a) dimensions.push_back(std::atoi(argv[a]));
    if (dimensions.empty()) dimensions = {1, 5, 10};

    constexpr int N = 16384;
    const std::vector<double> x = bench_runs::lorenz_x(N);
    std::printf("fast engine, 1 thread, Lorenz x N %d, best of %d\n", N, repeats);
    std::printf("%4s %10s %14s %12s\n", "m", "seconds", "pairs", "ns per pair");
    for (const int m : dimensions) {
        const drivano::RunSpec run = bench_runs::lorenz_run(N, m);
        Timing best;
        for (int r = 0; r < repeats; ++r) {
            const Timing t = time_run(run, x);
            if (r == 0 || t.seconds < best.seconds) best = t;
        }
        std::printf("%4d %10.4f %14.0f %12.3f\n", m, best.seconds, best.pairs, 1e9 * best.seconds / best.pairs);
    }
    return 0;
}
