// The plain sequential engine (one logarithm per pair, the loop the tests compare
// against) and the fast engine with one thread and with all threads, side by side
// in one process on the same jobs:
//   - the x coordinate of the Lorenz flow, N = 16384, m = 5, J = 11, mp = 114,
//     divergeT = 300;
//   - the README's batch: the sample series, N = 5000, m = 1 .. 10, J = 11,
//     mp = 114, divergeT = 300 (ten runs).
// Each engine runs each job `repeats` times, the three engines taking turns so that
// they meet the same moments of a shared machine; the best time of each counts.
// Pairs are the examined distances of the neighbour search. Before timing, the
// fast engine's arrays are checked against the plain engine's, bit for bit.
//
// Usage: compare_engines_bench [physical_cores [repeats]]
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench_runs.h"
#include "drivano/engine/engine.h"
#include "examples/lorenz_sample.h"

namespace {

using bench_runs::first_column;
using bench_runs::lorenz_run;
using bench_runs::lorenz_x;
using bench_runs::SilentProgress;

struct Job {
    const char* name;
    std::vector<drivano::RunSpec> runs;
    std::vector<double> series;
};

enum class Engine { plain, fast };

struct Outcome {
    double seconds = 0.0;
    double pairs = 0.0;
    std::vector<drivano::DivergenceState> states;
};

Outcome run_job(const Job& job, Engine engine, unsigned threads) {
    Outcome outcome;
    for (const drivano::RunSpec& run : job.runs) {
        drivano::DivergenceState state = bench_runs::fresh_state(run, job.series);
        SilentProgress progress;
        const auto start = std::chrono::steady_clock::now();
        if (engine == Engine::plain) {
            drivano::compute_divergence(run, state, progress);
        } else {
            drivano::compute_divergence_fast(run, state, progress, drivano::EngineOptions{threads});
        }
        outcome.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const double count : state.correlation_counts) outcome.pairs += count;
        outcome.states.push_back(std::move(state));
    }
    return outcome;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](double p, double q) {
               return std::bit_cast<std::uint64_t>(p) == std::bit_cast<std::uint64_t>(q);
           });
}

bool same_states(const Outcome& a, const Outcome& b) {
    if (a.states.size() != b.states.size()) return false;
    for (std::size_t k = 0; k < a.states.size(); ++k) {
        const auto& s = a.states[k];
        const auto& t = b.states[k];
        if (!same_bits(s.correlation_counts, t.correlation_counts) || !same_bits(s.divergence_sums, t.divergence_sums) ||
            s.divergence_counts != t.divergence_counts || s.neighbour_flags != t.neighbour_flags) {
            return false;
        }
    }
    return true;
}

// Keeps the faster of the best so far and a new outcome.
void keep_best(Outcome& best, Outcome next) {
    if (best.states.empty() || next.seconds < best.seconds) best = std::move(next);
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned all_threads = std::max(1u, std::thread::hardware_concurrency());
    const int physical_cores = argc > 1 ? std::atoi(argv[1]) : static_cast<int>(all_threads);
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    std::vector<Job> jobs;
    jobs.push_back(Job{"Lorenz x, N 16384, m 5", {lorenz_run(16384, 5)}, lorenz_x(16384)});
    {
        Job batch{"README batch, N 5000, m 1..10", {}, first_column(examples::lorenz_sample_text())};
        for (int m = 1; m <= 10; ++m) batch.runs.push_back(lorenz_run(5000, m));
        jobs.push_back(std::move(batch));
    }

    std::printf("threads: all = %u, physical cores = %d, best of %d\n\n", all_threads, physical_cores, repeats);
    std::printf("%-32s %-16s %9s %14s %8s %9s\n", "job", "engine", "seconds", "pairs/s", "ns/pair", "ratio");
    bool all_identical = true;
    bool targets_met = true;
    for (const Job& job : jobs) {
        Outcome plain, one, all;
        for (int r = 0; r < repeats; ++r) {
            keep_best(plain, run_job(job, Engine::plain, 1));
            keep_best(one, run_job(job, Engine::fast, 1));
            keep_best(all, run_job(job, Engine::fast, all_threads));
        }
        const bool identical = same_states(plain, one) && same_states(plain, all);
        all_identical = all_identical && identical;

        const double plain_rate = plain.pairs / plain.seconds;
        const double one_rate = one.pairs / one.seconds;
        const double all_rate = all.pairs / all.seconds;
        std::printf("%-32s %-16s %9.3f %14.4g %8.3f %9s\n", job.name, "plain", plain.seconds, plain_rate,
                    1e9 / plain_rate, "1.00");
        std::printf("%-32s %-16s %9.3f %14.4g %8.3f %8.2fx  (fast 1 thread / plain)\n", "", "fast, 1 thread",
                    one.seconds, one_rate, 1e9 / one_rate, one_rate / plain_rate);
        char label[32];
        std::snprintf(label, sizeof label, "fast, %u threads", all_threads);
        std::printf("%-32s %-16s %9.3f %14.4g %8.3f %8.2fx  (all threads / 1 thread; target %.2f)\n", "", label,
                    all.seconds, all_rate, 1e9 / all_rate, all_rate / one_rate, 0.7 * physical_cores);
        std::printf("%-32s results %s\n\n", "", identical ? "bit-identical" : "DIFFERENT");
        targets_met = targets_met && one_rate >= 5.0 * plain_rate && all_rate >= 0.7 * physical_cores * one_rate;
    }
    std::printf("targets (1 thread >= 5x plain, all threads >= 0.7 x cores x 1 thread): %s\n",
                targets_met ? "met" : "NOT met");
    return all_identical ? 0 : 1;
}
