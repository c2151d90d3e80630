// The fast engine against the brute-force reference and the plain loop: the same
// result files, byte for byte, for a corpus of series and parameters and for 1, 2
// and all threads; the stop rule and resuming; and the pacing of the polls
// against a fake clock.
#include "drivano/engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/parallel_loop.h"
#include "drivano/result_files.h"
#include "engine_comparisons.h"
#include "engine_fixtures.h"
#include "reference_engine.h"

namespace drivano {
namespace {

using engine_comparisons::first_difference;
using engine_comparisons::plain_stopped_in_iteration;
using engine_comparisons::result_files_of;
using engine_comparisons::ResultFiles;
using engine_comparisons::run_plain;
using engine_comparisons::state_of;
using testing_fixtures::make_run;
using testing_fixtures::make_series;
using testing_fixtures::make_state;
using testing_fixtures::Series;
using testing_fixtures::ScriptedMonitor;

// ---------------------------------------------------------------- fixtures

unsigned all_threads() { return std::max(2u, std::thread::hardware_concurrency()); }

DivergenceState run_fast(const RunSpec& run, const std::vector<double>& x, unsigned threads) {
    return engine_comparisons::run_fast(run, x, EngineOptions{threads});
}

// ---------------------------------------------------------------- the corpus

struct CorpusCase {
    const char* name;
    Series series;
    int N, m, J, mp, divergeT;
    bool against_reference;  // small enough for the brute-force reference
};

const CorpusCase corpus[] = {
    {"random_m1_mp0", Series::random, 60, 1, 1, 0, 5, true},
    {"random_m3_odd_nref", Series::random, 203, 3, 2, 5, 20, true},
    {"random_nref100_mp7", Series::random, 100, 1, 1, 7, 12, true},
    {"random_delay_zero", Series::random, 70, 3, 0, 2, 6, true},
    {"random_exclusion_wider_than_series", Series::random, 12, 1, 1, 12, 3, true},
    {"random_single_vector", Series::random, 9, 3, 4, 0, 2, true},
    {"henon_m2", Series::henon, 400, 2, 1, 10, 30, true},
    {"henon_long_divergence", Series::henon, 250, 4, 3, 1, 240, true},
    {"henon_wide_delay", Series::henon, 381, 5, 7, 4, 25, true},
    {"lorenz_m5", Series::lorenz, 600, 5, 11, 30, 60, true},
    {"constant_ties", Series::constant, 150, 2, 1, 2, 5, true},
    {"constant_mp0", Series::constant, 131, 1, 1, 0, 3, true},
    {"periodic_ties", Series::periodic, 280, 2, 1, 3, 15, true},
    {"periodic_mp0", Series::periodic, 245, 3, 2, 0, 8, true},
    {"no_neighbour_found", Series::spread, 140, 2, 1, 1, 4, true},
    {"not_a_number_in_the_series", Series::with_nan, 300, 3, 2, 4, 10, true},
    // Larger runs, against the plain loop (itself held against the reference).
    {"lorenz_typical", Series::lorenz, 4000, 5, 11, 114, 300, false},
    {"lorenz_m10", Series::lorenz, 3000, 10, 11, 114, 300, false},
    {"henon_mp0_large", Series::henon, 3000, 2, 1, 0, 50, false},
    {"random_long_vectors", Series::random, 1500, 40, 3, 20, 100, false},
    {"random_huge_divergence_time", Series::random, 2500, 2, 1, 5, 2400, false},
    {"periodic_large", Series::periodic, 2000, 3, 1, 6, 40, false},
};

class FastEngineCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(FastEngineCorpus, SameResultFilesForEveryThreadCount) {
    const CorpusCase& c = GetParam();
    const RunSpec run = make_run(c.N, c.m, c.J, c.mp, c.divergeT);
    const std::vector<double> x = make_series(c.series, c.N);

    DivergenceState expected;
    if (c.against_reference) {
        expected = state_of(reference::run(x, {run.N, run.m, run.J, run.mp, run.divergeT}));
    } else {
        expected = run_plain(run, x);
    }
    const ResultFiles expected_files = result_files_of(expected);

    for (const unsigned threads : {1u, 2u, 3u, all_threads()}) {
        const DivergenceState fast = run_fast(run, x, threads);
        EXPECT_EQ(first_difference(fast, expected), "") << threads << " threads";
        const ResultFiles files = result_files_of(fast);
        EXPECT_EQ(files.finished, expected_files.finished) << threads << " threads";
        EXPECT_EQ(files.correlation, expected_files.correlation) << threads << " threads";
        EXPECT_EQ(files.divergence, expected_files.divergence) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, FastEngineCorpus, ::testing::ValuesIn(corpus),
                         [](const auto& info) { return std::string(info.param.name); });

// The paths a busy machine takes only now and then, taken all the time: a ring of
// one or two slots (points wait for a free slot behind cancelled searches), a
// calling thread that never waits for a worker but searches the front point itself,
// and groups of points searched over tiles far smaller than the series.
TEST_P(FastEngineCorpus, ExtremeParallelTuningGivesTheSameArrays) {
    const CorpusCase& c = GetParam();
    const RunSpec run = make_run(c.N, c.m, c.J, c.mp, c.divergeT);
    const std::vector<double> x = make_series(c.series, c.N);
    const DivergenceState expected = run_plain(run, x);
    struct Tuning {
        const char* what;
        ParallelTuning tuning;
    } tunings[] = {
        {"one slot", {1, 1, 2, std::chrono::microseconds(200)}},
        {"two slots, front searched by the caller", {1, 2, 0, std::chrono::microseconds(0)}},
        {"wide ring, front searched by the caller", {16, 8, 0, std::chrono::microseconds(0)}},
        {"groups over tiles of 100 candidates", {16, 8, 2, std::chrono::microseconds(200), most_grouped_points, 100}},
        {"one point per search", {16, 8, 2, std::chrono::microseconds(200), 1, 0}},
    };
    for (const Tuning& t : tunings) {
        for (const unsigned threads : {2u, 4u}) {
            DivergenceState state = make_state(run, x);
            ScriptedMonitor monitor;
            ASSERT_EQ(parallel_loop(embedding_of(run, state), state, monitor, threads, t.tuning), LoopEnd::finished);
            EXPECT_EQ(first_difference(state, expected), "") << t.what << ", " << threads << " threads";
        }
    }
}

TEST(BothEngines, StateThatDoesNotFitTheRunIsLeftAlone) {
    using Compute = LoopEnd (*)(const RunSpec&, DivergenceState&, ScriptedMonitor&);
    const struct {
        const char* engine;
        Compute compute;
    } cases[] = {
        {"reference", [](const RunSpec& run, DivergenceState& state, ScriptedMonitor& monitor) {
             return compute_divergence(run, state, monitor);
         }},
        {"fast", [](const RunSpec& run, DivergenceState& state, ScriptedMonitor& monitor) {
             return compute_divergence_fast(run, state, monitor, EngineOptions{2});
         }},
    };
    const RunSpec run = make_run(40, 2, 1, 2, 5);
    for (const auto& c : cases) {
        DivergenceState state = make_state(run, make_series(Series::random, 40));
        state.neighbour_flags.pop_back();
        const DivergenceState before = state;
        ScriptedMonitor monitor;
        // With asserts compiled in the call dies (in a child process, so the state
        // here is untouched); without them it returns finished at once.
        LoopEnd end = LoopEnd::finished;
        EXPECT_DEBUG_DEATH(end = c.compute(run, state, monitor), "not made for this run") << c.engine;
        EXPECT_EQ(end, LoopEnd::finished) << c.engine;
        EXPECT_EQ(monitor.polls, 0) << c.engine;
        EXPECT_EQ(state.correlation_counts, before.correlation_counts) << c.engine;
    }
}

// ---------------------------------------------------------------- stopping and resuming

struct StopCase {
    const char* name;
    Series series;
    int N, m, J, mp, divergeT;
    std::vector<int> esc_at;  // polls of every leg that answer Esc
};

const StopCase stop_cases[] = {
    {"random_at_the_first_loop_poll", Series::random, 300, 2, 1, 0, 10, {2}},
    {"henon_early_and_late", Series::henon, 600, 2, 1, 10, 30, {3, 9}},
    {"lorenz_every_few_polls", Series::lorenz, 900, 4, 5, 25, 40, {4}},
    {"periodic_ties", Series::periodic, 500, 2, 1, 3, 15, {2, 5}},
};

class FastEngineStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(FastEngineStops, StopMatchesThePlainLoopAndResumesToTheSameFiles) {
    const StopCase& c = GetParam();
    const RunSpec run = make_run(c.N, c.m, c.J, c.mp, c.divergeT);
    const std::vector<double> x = make_series(c.series, c.N);
    const ResultFiles uninterrupted = result_files_of(run_plain(run, x));

    for (const unsigned threads : {1u, 2u, all_threads()}) {
        DivergenceState state = make_state(run, x);
        int stops = 0;
        for (;;) {
            const std::set<int> esc_at(c.esc_at.begin(), c.esc_at.end());
            ScriptedMonitor monitor(esc_at, 1000 * stops);
            const std::int32_t started_at = state.next_reference;
            if (compute_divergence_fast(run, state, monitor, EngineOptions{threads}) == LoopEnd::finished) break;
            ++stops;
            ASSERT_GT(state.next_reference, started_at) << threads << " threads: a stop must make progress";
            EXPECT_EQ(state.elapsed_ticks, monitor.now_ticks() - monitor.run_clock_start());

            // The first stop: the state is the plain loop's, stopped in the same
            // iteration (the one before next_reference).
            if (stops == 1) {
                DivergenceState plain = plain_stopped_in_iteration(run, x, state.next_reference - 1);
                EXPECT_EQ(first_difference(state, plain), "")
                    << threads << " threads, stopped before " << state.next_reference;
            }

            auto restored = parse_continuation(format_continuation(run, state), "TEST.CNT");
            ASSERT_TRUE(restored) << restored.message();
            state = std::move(restored->state);
            state.series = x;
            ASSERT_LT(stops, 2000);
        }
        EXPECT_GT(stops, 0) << threads << " threads";
        const ResultFiles resumed = result_files_of(state);
        // Whole pair counts survive the continuation text: the same correlation file.
        EXPECT_EQ(resumed.correlation, uninterrupted.correlation) << threads << " threads";
        EXPECT_EQ(resumed.finished, uninterrupted.finished);
    }
}

INSTANTIATE_TEST_SUITE_P(Stops, FastEngineStops, ::testing::ValuesIn(stop_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FastEngine, ResumedRunRedrawsTheBarAndEqualsTheUninterruptedOne) {
    // Divergence sums stopped and saved as six-decimal text, then resumed: the
    // resumed state is that of the plain loop resumed from the same text.
    const RunSpec run = make_run(800, 3, 2, 8, 20);
    const std::vector<double> x = make_series(Series::henon, 800);
    for (const unsigned threads : {1u, 2u, all_threads()}) {
        DivergenceState fast = make_state(run, x);
        ScriptedMonitor first({5});
        ASSERT_EQ(compute_divergence_fast(run, fast, first, EngineOptions{threads}), LoopEnd::stopped);
        auto restored = parse_continuation(format_continuation(run, fast), "TEST.CNT");
        ASSERT_TRUE(restored) << restored.message();
        DivergenceState plain = restored->state;
        plain.series = x;
        fast = restored->state;
        fast.series = x;

        ScriptedMonitor fast_monitor, plain_monitor;
        ASSERT_EQ(compute_divergence_fast(run, fast, fast_monitor, EngineOptions{threads}), LoopEnd::finished);
        ASSERT_EQ(compute_divergence(run, plain, plain_monitor), LoopEnd::finished);
        EXPECT_EQ(first_difference(fast, plain), "") << threads << " threads";
        // Before the loop the bar is refilled cell by cell: open, then -1, 2, 5, ...
        // while below the saved percentage plus one half.
        std::vector<double> redraw = {-1.0};
        const double q = ((restored->state.processed_count * 100.0) / run.reference_count()) * 2.0 + 0.5;
        for (double cell = -1.0; cell < q; cell += 3.0) redraw.push_back(cell);
        ASSERT_GE(fast_monitor.percentages.size(), redraw.size());
        EXPECT_EQ(std::vector<double>(fast_monitor.percentages.begin(), fast_monitor.percentages.begin() + redraw.size()),
                  redraw) << threads << " threads";
    }
}

// ---------------------------------------------------------------- polls against a fake clock

// A clock that moves one tick every `reads_per_tick` looks; each poll is recorded
// with the tick it saw.
class FakeClockMonitor : public ProgressMonitor {
public:
    explicit FakeClockMonitor(int reads_per_tick) : reads_per_tick_(reads_per_tick) {}
    bool update_progress(double percentage) override {
        poll_ticks.push_back(ticks_);
        if (percentage < 0.0) clock_start_ = ticks_;
        if (percentage >= 0.0) cells.insert(static_cast<int>(std::trunc((percentage + 2.0) / 3.0)));
        return false;
    }
    std::int64_t now_ticks() override {
        ++reads;
        if (reads % reads_per_tick_ == 0) ++ticks_;
        return ticks_;
    }
    std::int64_t run_clock_start() const override { return clock_start_; }
    void set_run_clock_start(std::int64_t ticks) override { clock_start_ = ticks; }

    std::vector<std::int32_t> poll_ticks;
    std::set<int> cells;
    std::int64_t reads = 0;

private:
    const int reads_per_tick_;
    std::int32_t ticks_ = 0;
    std::int32_t clock_start_ = 0;
};

struct PollCase {
    const char* name;
    Series series;
    int N, m, J, mp, divergeT;
    int reads_per_tick;
};

const PollCase poll_cases[] = {
    {"short_run_fast_clock", Series::random, 200, 2, 1, 3, 10, 1},
    {"long_run_slow_clock", Series::lorenz, 6000, 5, 11, 114, 100, 7},
    {"long_vectors_few_points", Series::random, 2500, 600, 2, 10, 20, 3},
    {"flagged_points_skipped", Series::henon, 3000, 2, 1, 0, 30, 2},
};

class FastEnginePolls : public ::testing::TestWithParam<PollCase> {};

TEST_P(FastEnginePolls, NoTickPassesWithoutAPollAndNoBarCellIsSkipped) {
    const PollCase& c = GetParam();
    const RunSpec run = make_run(c.N, c.m, c.J, c.mp, c.divergeT);
    const std::vector<double> x = make_series(c.series, c.N);
    for (const unsigned threads : {1u, 2u, all_threads()}) {
        DivergenceState state = make_state(run, x);
        FakeClockMonitor monitor(c.reads_per_tick);
        ASSERT_EQ(compute_divergence_fast(run, state, monitor, EngineOptions{threads}), LoopEnd::finished);
        const std::vector<std::int32_t>& ticks = monitor.poll_ticks;
        ASSERT_GE(ticks.size(), 2u);
        // Consecutive polls at most one tick (1/18.2 s) apart: more than ten a second,
        // however long the run and however many threads.
        for (std::size_t k = 1; k < ticks.size(); ++k) {
            ASSERT_LE(ticks[k] - ticks[k - 1], 1) << threads << " threads, poll " << k;
        }
        // The clock was looked at least once per processed point.
        EXPECT_GE(monitor.reads, state.processed_count) << threads << " threads";
        // Every bar cell was drawn, from 0 % to the last iteration's 100 %.
        for (int cell = 0; cell <= 34; ++cell) {
            EXPECT_TRUE(monitor.cells.count(cell)) << threads << " threads, bar cell " << cell;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Polls, FastEnginePolls, ::testing::ValuesIn(poll_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drivano
