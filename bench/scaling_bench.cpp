// How the fast engine scales with the thread count, next to what the machine
// itself gives. For each count t:
//   - t independent one-thread copies of a short job (N = 4096, m = 5) run over and
//     over at once, each on its own state, for a fixed time: nothing is shared, so
//     their combined rate over the rate of one copy alone is the most any parallel
//     program can reach on t cores of this machine (clock speed under load, shared
//     caches, virtual cores that share a physical one);
//   - the parallel engine with t threads runs the Lorenz job (N = 16384, m = 5),
//     against its one-thread time.
// Best of `repeats` for every figure.
//
// Usage: scaling_bench [repeats [max_threads]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench_runs.h"
#include "drivano/engine/engine.h"

namespace {

using Clock = std::chrono::steady_clock;

double run_once(const drivano::RunSpec& run, const std::vector<double>& series, unsigned threads) {
    drivano::DivergenceState state = bench_runs::fresh_state(run, series);
    bench_runs::SilentProgress progress;
    const auto start = Clock::now();
    drivano::compute_divergence_fast(run, state, progress, drivano::EngineOptions{threads});
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Jobs per second of `copies` one-thread copies repeating the job for `window`.
double copies_rate(const drivano::RunSpec& run, const std::vector<double>& series, unsigned copies,
                   std::chrono::milliseconds window) {
    std::vector<long> jobs(copies, 0);
    std::vector<std::thread> threads;
    const auto end = Clock::now() + window;
    for (unsigned c = 0; c < copies; ++c) {
        threads.emplace_back([&, c] {
            while (Clock::now() < end) {
                run_once(run, series, 1);
                ++jobs[c];
            }
        });
    }
    for (std::thread& t : threads) t.join();
    long total = 0;
    for (const long j : jobs) total += j;
    return static_cast<double>(total) / std::chrono::duration<double>(window).count();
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
    const drivano::RunSpec short_run = bench_runs::lorenz_run(4096, 5);
    constexpr std::chrono::milliseconds window{1000};

    const double one = best_of(repeats, [&] { return run_once(run, series, 1); });
    const double one_copy = -best_of(repeats, [&] { return -copies_rate(short_run, series, 1, window); });
    std::printf("Lorenz x, m 5, best of %d: N 16384 on one thread %.4f s; N 4096 %.1f jobs/s on one thread\n\n",
                repeats, one, one_copy);
    std::printf("%8s %24s %26s %12s\n", "threads", "copies at once (ratio)", "parallel engine (ratio)", "efficiency");
    std::vector<unsigned> counts;
    for (unsigned t = 2; t < most; t *= 2) counts.push_back(t);
    for (unsigned t : {most - 1, most}) {
        if (t >= 2 && std::find(counts.begin(), counts.end(), t) == counts.end()) counts.push_back(t);
    }
    for (const unsigned t : counts) {
        const double copies = -best_of(repeats, [&] { return -copies_rate(short_run, series, t, window); });
        const double parallel = best_of(repeats, [&] { return run_once(run, series, t); });
        const double ceiling = copies / one_copy;
        const double reached = one / parallel;
        std::printf("%8u %14.1f jobs/s %5.2fx %17.4f s %5.2fx %11.0f%%\n", t, copies, ceiling, parallel, reached,
                    100.0 * reached / ceiling);
    }
    return 0;
}
