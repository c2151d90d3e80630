// How the fast engine scales with the thread count, next to what the machine
// itself gives: for each count t, the Lorenz job (N = 16384, m = 5) is run
//   - as t independent one-thread copies at once, each on its own state: no
//     sharing at all, so the ratio of their combined rate to one copy alone is the
//     most any parallel engine can reach on t cores of this machine (clock speed
//     under load, shared caches, a hypervisor's siblings);
//   - by the parallel engine with t threads.
// Best of `repeats` for every figure.
//
// Usage: scaling_bench [repeats [max_threads]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "drivano/engine.h"
#include "drivano/fast_engine.h"
#include "bench_runs.h"

namespace {

using Clock = std::chrono::steady_clock;

drivano::DivergenceState fresh_state(const drivano::RunSpec& run, const std::vector<double>& series) {
    drivano::DivergenceState state;
    std::string failure;
    if (!drivano::create_divergence_state(run, state, failure)) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::exit(1);
    }
    state.series.assign(series.begin(), series.begin() + run.N);
    return state;
}

double run_once(const drivano::RunSpec& run, const std::vector<double>& series, unsigned threads) {
    drivano::DivergenceState state = fresh_state(run, series);
    bench_runs::SilentProgress progress;
    const auto start = Clock::now();
    drivano::compute_divergence_fast(run, state, progress, drivano::EngineOptions{threads});
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// t one-thread copies started together; the time until the last one ends.
double run_copies(const drivano::RunSpec& run, const std::vector<double>& series, unsigned copies) {
    std::vector<drivano::DivergenceState> states;
    for (unsigned c = 0; c < copies; ++c) states.push_back(fresh_state(run, series));
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (unsigned c = 0; c < copies; ++c) {
        threads.emplace_back([&run, &states, c] {
            bench_runs::SilentProgress progress;
            drivano::compute_divergence_fast(run, states[c], progress, drivano::EngineOptions{1});
        });
    }
    for (std::thread& t : threads) t.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Run>
double best_of(int repeats, Run run) {
    double best = run();
    for (int r = 1; r < repeats; ++r) best = std::min(best, run());
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const unsigned all = std::max(1u, std::thread::hardware_concurrency());
    const unsigned most = argc > 2 ? static_cast<unsigned>(std::max(1, std::atoi(argv[2]))) : all;
    const drivano::RunSpec run = bench_runs::lorenz_run(16384, 5);
    const std::vector<double> series = bench_runs::lorenz_x(16384);

    const double one = best_of(repeats, [&] { return run_once(run, series, 1); });
    std::printf("Lorenz x, N 16384, m 5: one thread %.4f s, best of %d\n\n", one, repeats);
    std::printf("%8s %22s %22s %12s\n", "threads", "copies at once (ratio)", "parallel engine (ratio)", "efficiency");
    std::vector<unsigned> counts;
    for (unsigned t = 2; t < most; t *= 2) counts.push_back(t);
    for (unsigned t : {most - 1, most}) {
        if (t >= 2 && std::find(counts.begin(), counts.end(), t) == counts.end()) counts.push_back(t);
    }
    for (const unsigned t : counts) {
        const double copies = best_of(repeats, [&] { return run_copies(run, series, t); });
        const double parallel = best_of(repeats, [&] { return run_once(run, series, t); });
        const double ceiling = t * one / copies;
        const double reached = one / parallel;
        std::printf("%8u %15.4f s %5.2fx %15.4f s %5.2fx %11.0f%%\n", t, copies, ceiling, parallel, reached,
                    100.0 * reached / ceiling);
    }
    return 0;
}
