// Fixtures shared by the engine tests: a progress display that answers Esc at
// chosen polls, the test series, and runs, states and embeddings of them.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/progress_monitor.h"
#include "drivano/engine/run_spec.h"

namespace drivano::testing_fixtures {

// Answers Esc at chosen polls (counted from 1, the opening call included); the
// clock advances 3 ticks per poll.
class ScriptedMonitor : public ProgressMonitor {
public:
    explicit ScriptedMonitor(std::set<int> esc_at = {}, std::int32_t clock = 0)
        : esc_at_(std::move(esc_at)), clock_(clock) {}

    bool update_progress(double percentage) override {
        ++polls;
        clock_ += 3;
        percentages.push_back(percentage);
        if (percentage < 0.0) clock_start_ = clock_;
        return esc_at_.count(polls) > 0;
    }
    std::int64_t now_ticks() override { return clock_; }
    std::int64_t run_clock_start() const override { return clock_start_; }
    void set_run_clock_start(std::int64_t ticks) override {
        clock_start_ = ticks;
        clock_start_set_at.push_back(clock_);
    }

    int polls = 0;
    std::vector<double> percentages;
    std::vector<std::int32_t> clock_start_set_at;  // the clock when the start was set back

private:
    std::set<int> esc_at_;
    std::int32_t clock_;
    std::int32_t clock_start_ = 0;
};

// A run of series tsN of nTS in root.extension.
inline RunSpec make_named_run(const char* root, const char* extension, int tsN, int nTS, int N, int m, int J, int mp,
                              int divergeT) {
    RunSpec run;
    run.data_root = root;
    run.data_extension = extension;
    run.tsN = tsN;
    run.nTS = nTS;
    run.N = N;
    run.m = m;
    run.J = J;
    run.mp = mp;
    run.divergeT = divergeT;
    return run;
}

// A one-series run of TEST.DAT.
inline RunSpec make_run(int N, int m, int J, int mp, int divergeT) {
    return make_named_run("TEST", "DAT", 1, 1, N, m, J, mp, divergeT);
}

// A fresh state of the run holding the series.
inline DivergenceState make_state(const RunSpec& run, const std::vector<double>& series) {
    common::Result<DivergenceState> created = create_divergence_state(run);
    EXPECT_TRUE(created) << created.message();
    if (!created) return DivergenceState{};
    DivergenceState state = std::move(*created);
    state.series = series;
    return state;
}

// The series of the engine corpora.
enum class Series { random, henon, lorenz, constant, periodic, spread, with_nan };

// The x coordinate of the Lorenz flow (sigma 10, r 28, b 8/3), fourth-order
// Runge-Kutta with step 0.01, after a transient.
inline std::vector<double> lorenz_x(int n) {
    double s[3] = {1.0, 1.0, 1.0};
    auto f = [](const double* v, double* d) {
        d[0] = 10.0 * (v[1] - v[0]);
        d[1] = v[0] * (28.0 - v[2]) - v[1];
        d[2] = v[0] * v[1] - 8.0 / 3.0 * v[2];
    };
    std::vector<double> x;
    for (int step = 0; step < n + 1000; ++step) {
        double k1[3], k2[3], k3[3], k4[3], t[3];
        const double h = 0.01;
        f(s, k1);
        for (int c = 0; c < 3; ++c) t[c] = s[c] + 0.5 * h * k1[c];
        f(t, k2);
        for (int c = 0; c < 3; ++c) t[c] = s[c] + 0.5 * h * k2[c];
        f(t, k3);
        for (int c = 0; c < 3; ++c) t[c] = s[c] + h * k3[c];
        f(t, k4);
        for (int c = 0; c < 3; ++c) s[c] += h / 6.0 * (k1[c] + 2.0 * k2[c] + 2.0 * k3[c] + k4[c]);
        if (step >= 1000) x.push_back(std::round(s[0] * 1e6) / 1e6);  // six decimals, as in a file
    }
    return x;
}

inline std::vector<double> make_series(Series kind, int n) {
    if (kind == Series::lorenz) return lorenz_x(n);
    std::vector<double> x(n);
    std::mt19937 generator(4711);
    double hx = 0.1, hy = 0.0;
    for (int i = 0; i < n; ++i) {
        switch (kind) {
            case Series::random: x[i] = generator() / 4294967296.0; break;
            case Series::henon: {
                const double next = 1.0 - 1.4 * hx * hx + hy;
                hy = 0.3 * hx;
                hx = next;
                x[i] = hx;
                break;
            }
            case Series::constant: x[i] = -3.25; break;
            case Series::periodic: x[i] = static_cast<double>(i % 7) * 0.5; break;  // exact ties
            case Series::spread: x[i] = i * 1e6; break;  // every distance >= 1e12: no neighbour
            case Series::with_nan: x[i] = (i % 97 == 13) ? NAN : generator() / 4294967296.0; break;
            case Series::lorenz: break;
        }
    }
    return x;
}


// Values spread over `decades` decades either side of 1 with random signs, so that a
// change of the summation order or a fused multiply-add changes the last bits.
inline std::vector<double> spread_series(int n, std::uint64_t seed, double decades) {
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<double> x(n);
    for (double& v : x) v = unit(generator) * std::pow(10.0, decades * unit(generator));
    return x;
}

// The embedding of a whole series, as the engines read it.
inline Embedding embedding_of_series(const std::vector<double>& x, int m, int J, int mp = 0, int divergeT = 0) {
    const int nref = static_cast<int>(x.size()) - (m - 1) * J;
    return Embedding{x.data(), m, J, mp, nref, divergeT, static_cast<std::int32_t>(x.size()) - m * J - 1};
}

}  // namespace drivano::testing_fixtures
