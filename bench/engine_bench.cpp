// Speed of the divergence and correlation-sum engine on a typical run: the x
// coordinate of the Lorenz flow sampled at 100 Hz (as the data file holds it, six
// decimals), N = 16384, m = 5, J = 11, mp = 114, divergeT = 300.
//
// Counters: processed reference points per second and examined pairs (squared
// distances of the neighbour search) per second.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "drivano/engine.h"
#include "vortelix/generate/lorenz_flow.h"

namespace {

class SilentProgress : public drivano::ProgressMonitor {
public:
    bool update_progress(double) override { return false; }
    std::int32_t now_ticks() override { return 0; }
    std::int32_t run_clock_start() const override { return 0; }
    void set_run_clock_start(std::int32_t) override {}
};

// The first column of the generator's rows, parsed back as the calculator reads it.
std::vector<double> lorenz_x(int count) {
    generate::LorenzPoint point;
    const std::string rows = generate::lorenz_rows(point, generate::LorenzParameters{}, 0.01, 1000, count);
    std::vector<double> x;
    x.reserve(count);
    const char* cursor = rows.data();
    const char* const end = rows.data() + rows.size();
    while (cursor < end) {
        double value = 0.0;
        cursor = std::from_chars(cursor, end, value).ptr;
        x.push_back(value);
        while (cursor < end && *cursor != '\n') ++cursor;
        ++cursor;
    }
    return x;
}

void BM_ComputeDivergenceLorenz(benchmark::State& bench) {
    drivano::RunSpec run;
    run.data_root = "LORENZ";
    run.data_extension = "DAT";
    run.tsN = 1;
    run.nTS = 3;
    run.N = 16384;
    run.m = 5;
    run.J = 11;
    run.mp = 114;
    run.divergeT = 300;
    const std::vector<double> x = lorenz_x(run.N);

    std::int64_t points = 0;
    double pairs = 0.0;
    for (auto _ : bench) {
        bench.PauseTiming();
        drivano::DivergenceState state;
        std::string failure;
        if (!drivano::create_divergence_state(run, state, failure)) {
            bench.SkipWithError(failure.c_str());
            return;
        }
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
