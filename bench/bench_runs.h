// What the engine benchmarks share: the Lorenz x series as DRIVANO reads it from
// a data file, the runs of the usual parameters, and a progress display that never
// reports Esc.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/data_file.h"
#include "drivano/engine/engine.h"
#include "vortelix/generate/lorenz_flow.h"
#include "vortelix/randomness/random_sources.h"

namespace bench_runs {

class SilentProgress : public drivano::ProgressMonitor {
public:
    bool update_progress(double) override { return false; }
    std::int64_t now_ticks() override { return 0; }
    std::int64_t run_clock_start() const override { return 0; }
    void set_run_clock_start(std::int64_t) override {}
};

// The first column of generator rows, parsed back as the calculator reads it
// (six decimals).
inline std::vector<double> first_column(const std::string& rows) {
    std::vector<double> x;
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

// The x coordinate of the Lorenz flow at 100 Hz after 1000 discarded steps.
inline std::vector<double> lorenz_x(int count) {
    generate::LorenzPoint point;
    const generate::LorenzOrbit orbit = generate::lorenz_orbit(point, generate::LorenzParameters{}, 0.01, 1000, count);
    return first_column(common::format_data_rows({orbit.x}));
}

// Gaussian noise of mean 0 and deviation 1 from the workbench's source (seed 7).
inline std::vector<double> gaussian_noise(int count) {
    randomness::RandomSources sources;
    sources.seed(7);
    std::vector<double> x(count);
    for (double& v : x) v = sources.gaussian_random(0.0, 1.0);
    return x;
}

// A run of column 1 of LORENZ.DAT with J = 11, mp = 114, divergeT = 300.
inline drivano::RunSpec lorenz_run(int N, int m) {
    drivano::RunSpec run;
    run.data_root = "LORENZ";
    run.data_extension = "DAT";
    run.tsN = 1;
    run.nTS = 3;
    run.N = N;
    run.m = m;
    run.J = 11;
    run.mp = 114;
    run.divergeT = 300;
    return run;
}

// A new state for the run holding the first run.N values of the series; ends the
// benchmark when the run is refused.
inline drivano::DivergenceState fresh_state(const drivano::RunSpec& run, const std::vector<double>& series) {
    common::Result<drivano::DivergenceState> created = drivano::create_divergence_state(run);
    if (!created) {
        std::fprintf(stderr, "%s\n", created.message().c_str());
        std::exit(1);
    }
    drivano::DivergenceState state = std::move(*created);
    state.series.assign(series.begin(), series.begin() + run.N);
    return state;
}

}  // namespace bench_runs
