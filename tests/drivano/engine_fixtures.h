// Fixtures shared by the tests of the plain and the fast engine: a progress display
// that answers Esc at chosen polls, and runs and states of small series.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "drivano/divergence_state.h"
#include "drivano/progress_monitor.h"
#include "drivano/run_spec.h"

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
    std::int32_t now_ticks() override { return clock_; }
    std::int32_t run_clock_start() const override { return clock_start_; }
    void set_run_clock_start(std::int32_t ticks) override {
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

// A one-series run of TEST.DAT.
inline RunSpec make_run(int N, int m, int J, int mp, int divergeT) {
    RunSpec run;
    run.data_root = "TEST";
    run.data_extension = "DAT";
    run.tsN = 1;
    run.nTS = 1;
    run.N = static_cast<std::int16_t>(N);
    run.m = static_cast<std::int16_t>(m);
    run.J = static_cast<std::int16_t>(J);
    run.mp = static_cast<std::int16_t>(mp);
    run.divergeT = static_cast<std::int16_t>(divergeT);
    return run;
}

// A fresh state of the run holding the series.
inline DivergenceState make_state(const RunSpec& run, const std::vector<double>& series) {
    DivergenceState state;
    std::string failure;
    EXPECT_TRUE(create_divergence_state(run, state, failure)) << failure;
    state.series = series;
    return state;
}

}  // namespace drivano::testing_fixtures
