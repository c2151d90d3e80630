// The engine against the brute-force reference, bit for bit, and its contract with
// the progress display: polls, Esc, the loop end, and resuming a stopped run
// through the continuation text.
#include "drivano/engine/engine.h"
#include "drivano/engine/internal/correlation_bin.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "drivano/result_files.h"
#include "engine_fixtures.h"
#include "reference_engine.h"

namespace drivano {
namespace {

using testing_fixtures::make_run;
using testing_fixtures::make_series;
using testing_fixtures::make_state;
using testing_fixtures::Series;
using testing_fixtures::ScriptedMonitor;

// ---------------------------------------------------------------- fixtures

reference::Parameters parameters_of(const RunSpec& run) {
    return {run.N, run.m, run.J, run.mp, run.divergeT};
}

// Index of the first element whose bits differ, or -1.
template <typename A, typename B>
int first_difference(const std::vector<A>& engine, const std::vector<B>& expected) {
    if (engine.size() != expected.size()) return 0;
    for (std::size_t k = 0; k < engine.size(); ++k) {
        if constexpr (std::is_floating_point_v<A>) {
            if (std::bit_cast<std::uint64_t>(engine[k]) != std::bit_cast<std::uint64_t>(expected[k])) {
                return static_cast<int>(k);
            }
        } else if (engine[k] != expected[k]) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

void expect_same_arrays(const DivergenceState& s, const reference::Result& r, const std::string& when) {
    int k = first_difference(s.correlation_counts, r.correlation_counts);
    EXPECT_EQ(k, -1) << when << ": correlation bin " << k << " engine "
                     << (k >= 0 ? s.correlation_counts[k] : 0) << " expected "
                     << (k >= 0 ? r.correlation_counts[k] : 0);
    k = first_difference(s.divergence_sums, r.divergence_sums);
    EXPECT_EQ(k, -1) << when << ": divergence step " << k << " engine "
                     << (k >= 0 ? s.divergence_sums[k] : 0) << " expected "
                     << (k >= 0 ? r.divergence_sums[k] : 0);
    k = first_difference(s.divergence_counts, r.divergence_counts);
    EXPECT_EQ(k, -1) << when << ": divergence count at step " << k;
    k = first_difference(s.neighbour_flags, r.neighbour_flags);
    EXPECT_EQ(k, -1) << when << ": neighbour flag " << k;
}

// ---------------------------------------------------------------- engine vs reference

struct EngineCase {
    const char* name;
    Series series;
    int N, m, J, mp, divergeT;
};

const EngineCase engine_cases[] = {
    {"random_m1_mp0", Series::random, 60, 1, 1, 0, 5},
    {"random_m2_mp3", Series::random, 61, 2, 1, 3, 10},
    {"random_odd_nref", Series::random, 103, 3, 2, 5, 20},
    {"random_nref100", Series::random, 100, 1, 3, 0, 10},
    {"random_nref100_mp7", Series::random, 100, 1, 1, 7, 12},
    {"random_delay_zero", Series::random, 40, 3, 0, 2, 6},
    {"henon_m2", Series::henon, 200, 2, 1, 10, 30},
    {"henon_long_divergence", Series::henon, 150, 4, 3, 1, 140},
    {"henon_wide_delay", Series::henon, 181, 5, 7, 4, 25},
    {"constant_ties", Series::constant, 50, 2, 1, 2, 5},
    {"constant_mp0", Series::constant, 31, 1, 1, 0, 3},
    {"periodic_ties", Series::periodic, 80, 2, 1, 3, 15},
    {"periodic_mp0", Series::periodic, 45, 3, 2, 0, 8},
    {"no_neighbour_found", Series::spread, 40, 2, 1, 1, 4},
    {"exclusion_wider_than_series", Series::random, 12, 1, 1, 12, 3},
    {"single_vector", Series::random, 9, 3, 4, 0, 2},
};

class EngineAgainstReference : public ::testing::TestWithParam<EngineCase> {};

TEST_P(EngineAgainstReference, ArraysAndPollsMatchBitForBit) {
    const EngineCase& c = GetParam();
    const RunSpec run = make_run(c.N, c.m, c.J, c.mp, c.divergeT);
    const std::vector<double> x = make_series(c.series, c.N);
    DivergenceState state = make_state(run, x);
    ScriptedMonitor monitor;

    ASSERT_EQ(compute_divergence(run, state, monitor), LoopEnd::finished);
    reference::Result expected = reference::run(x, parameters_of(run));

    EXPECT_EQ(state.processed_count, expected.processed_count);
    expect_same_arrays(state, expected, "raw");
    // One opening poll, one per iteration, and eight more in the passes of each
    // processed point (nine per processed point in all).
    EXPECT_EQ(monitor.polls, 1 + expected.iterations + 8 * expected.processed_count);

    const bool finished = finish_sums(state);
    EXPECT_EQ(finished, reference::finish(expected));
    expect_same_arrays(state, expected, "finished");
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineAgainstReference, ::testing::ValuesIn(engine_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- specific behaviour

TEST(Engine, LoopEndsAfterTheIterationThatStartsAtHalf) {
    // Spread series: no point has a candidate nearer than the initial bound, so none
    // is flagged and the points 0 .. 50 are processed; the 51st starts at 100 % and
    // is the last.
    const RunSpec run = make_run(100, 1, 1, 0, 4);
    DivergenceState state = make_state(run, make_series(Series::spread, 100));
    ScriptedMonitor monitor;
    ASSERT_EQ(compute_divergence(run, state, monitor), LoopEnd::finished);
    EXPECT_EQ(state.processed_count, 51);
    EXPECT_EQ(monitor.polls, 1 + 51 * 9);
    EXPECT_DOUBLE_EQ(monitor.percentages.back(), 100.0);
    EXPECT_EQ(state.neighbour_flags, std::vector<std::int16_t>(100, 0));
}

TEST(Engine, OddReferenceCountProcessesHalfRoundedUpPlusOne) {
    // nref = 99: the iteration with 50 processed (p = 101.01...) is the last one.
    const RunSpec run = make_run(99, 1, 1, 0, 2);
    DivergenceState state = make_state(run, make_series(Series::random, 99));
    ScriptedMonitor monitor;
    compute_divergence(run, state, monitor);
    EXPECT_EQ(state.processed_count, 51);
}

TEST(Engine, PointIsNeverItsOwnNeighbourWithoutExclusion) {
    // mp = 0 excludes the point itself and nothing else; the upper passes are still
    // counted from i. Constant series, every distance the floor: point 0 takes i + 4,
    // the first upper candidate of pass 0 after itself; every later point takes s = 0.
    {
        const RunSpec run = make_run(30, 1, 1, 0, 2);
        DivergenceState state = make_state(run, make_series(Series::constant, 30));
        ScriptedMonitor monitor;
        compute_divergence(run, state, monitor);
        std::vector<std::int16_t> expected(30, 0);
        expected[0] = expected[4] = 1;
        EXPECT_EQ(state.neighbour_flags, expected);
    }
    // Random series: no pair sits at the floor distance, so no term is 0.5 ln 1e-14.
    const RunSpec run = make_run(40, 2, 1, 0, 3);
    DivergenceState state = make_state(run, make_series(Series::random, 40));
    ScriptedMonitor monitor;
    compute_divergence(run, state, monitor);
    ASSERT_GT(state.divergence_counts[0], 0);
    EXPECT_GT(state.divergence_sums[0] / state.divergence_counts[0], 0.5 * std::log(1e-14) + 5.0);
    EXPECT_EQ(state.correlation_counts[0], 0.0);
}

TEST(Engine, TiesGoToTheCandidateVisitedFirst) {
    // Constant series: every distance is the floor. Points 0..2 (i <= mp) have only
    // upper candidates, the first being i + mp; later points take s = 0, the first
    // lower candidate of pass 0.
    const RunSpec run = make_run(30, 1, 1, 3, 2);
    DivergenceState state = make_state(run, make_series(Series::constant, 30));
    ScriptedMonitor monitor;
    compute_divergence(run, state, monitor);
    std::vector<std::int16_t> expected(30, 0);
    expected[0] = expected[3] = expected[4] = expected[5] = 1;
    EXPECT_EQ(state.neighbour_flags, expected);
}

TEST(Engine, StepsBeyondTheDivergenceLimitGetNoTerms) {
    // N - m*J - t - 1 falls to 0 at t = N - m*J - 1 = 33: from there on, no terms.
    const RunSpec run = make_run(40, 3, 2, 2, 37);
    DivergenceState state = make_state(run, make_series(Series::henon, 40));
    ScriptedMonitor monitor;
    compute_divergence(run, state, monitor);
    ASSERT_TRUE(finish_sums(state));
    for (int t = 33; t <= 37; ++t) {
        EXPECT_EQ(state.divergence_counts[t], 0) << t;
        EXPECT_EQ(state.divergence_sums[t], 0.0) << t;
    }
    EXPECT_GT(state.divergence_counts[0], 0);
}

// ---------------------------------------------------------------- correlation_bin

TEST(CorrelationBin, EdgesFloorAndExtremes) {
    const double up = 1.0 + 1e-12, down = 1.0 - 1e-12;
    struct Case {
        const char* what;
        double squared_distance;
        int bin;
    } cases[] = {
        {"distance 1 begins bin 300", 1.0, 300},
        {"just above the edge of bin 301", std::exp(0.08) * up, 301},
        {"just below the edge of bin 301", std::exp(0.08) * down, 300},
        {"just above the edge of bin 1", std::exp(-23.92) * up, 1},
        {"just below the edge of bin 1", std::exp(-23.92) * down, 0},
        {"just above the edge of bin 599", std::exp(23.92) * up, 599},
        {"just below the edge of bin 599", std::exp(23.92) * down, 598},
        {"between -1 and 0 truncates to 0", std::exp(-24.04), 0},
        {"the floor 1e-14", 1e-14, 0},
        {"floor plus a tiny square", 1e-14 + 1e-30, 0},
        {"smallest subnormal", 5e-324, 0},
        {"zero (ln is -inf)", 0.0, 0},
        {"huge", 1e300, 599},
        {"largest double", 1.7976931348623157e308, 599},
        {"infinity", INFINITY, 599},
        {"not a number", NAN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(correlation_bin(c.squared_distance), c.bin) << c.what;
        if (!std::isnan(c.squared_distance)) {
            EXPECT_EQ(reference::bin_of(c.squared_distance), c.bin) << "reference: " << c.what;
        }
    }
}

// ---------------------------------------------------------------- finish_sums

TEST(FinishSums, CumulatesNormalisesAndTakesLogsInsideTheWindow) {
    DivergenceState state;
    state.correlation_counts.assign(600, 0.0);
    // 100000 pairs: 4 in bin 10 (fraction 4e-05, below the window), 1 in bin 11
    // (5e-05 cumulated, inside), the rest in bin 200 (cumulated 1.0, above).
    state.correlation_counts[10] = 4.0;
    state.correlation_counts[11] = 1.0;
    state.correlation_counts[200] = 99995.0;
    state.divergence_sums = {-6.0, 3.0, 0.0};
    state.divergence_counts = {4, 2, 0};

    ASSERT_TRUE(finish_sums(state));
    EXPECT_EQ(state.correlation_counts[9], 0.0);
    EXPECT_EQ(state.correlation_counts[10], 0.0);
    const double r = 1.0 / 100000.0;
    EXPECT_EQ(state.correlation_counts[11], std::log(5.0 * r));
    EXPECT_EQ(state.correlation_counts[199], std::log(5.0 * r));
    EXPECT_EQ(state.correlation_counts[200], 0.0);
    EXPECT_EQ(state.correlation_counts[599], 0.0);
    EXPECT_EQ(state.divergence_sums, (std::vector<double>{-1.5, 1.5, 0.0}));
}

TEST(FinishSums, WindowBoundsAreIncludedAndTheReciprocalIsMultipliedIn) {
    // 2,000,000 pairs, r = 1/2000000: 1980100 * r is exactly 0.99005 (inside), while
    // 90 * r is just below 4.5e-05 (outside), although 90 / 2000000 would be 4.5e-05.
    DivergenceState state;
    state.correlation_counts.assign(600, 0.0);
    state.correlation_counts[10] = 90.0;
    state.correlation_counts[11] = 1980010.0;  // cumulated 1980100
    state.correlation_counts[12] = 1.0;        // cumulated 1980101: above the window
    state.correlation_counts[13] = 19899.0;
    state.divergence_sums = {0.0};
    state.divergence_counts = {0};
    ASSERT_TRUE(finish_sums(state));
    EXPECT_EQ(state.correlation_counts[10], 0.0);
    EXPECT_EQ(state.correlation_counts[11], std::log(0.99005));
    EXPECT_EQ(state.correlation_counts[12], 0.0);

    // 200,000 pairs: 9 * r is exactly 4.5e-05, the lower bound, inside.
    state.correlation_counts.assign(600, 0.0);
    state.correlation_counts[5] = 9.0;
    state.correlation_counts[6] = 199991.0;
    ASSERT_TRUE(finish_sums(state));
    EXPECT_EQ(state.correlation_counts[4], 0.0);
    EXPECT_EQ(state.correlation_counts[5], std::log(4.5e-05));
}

TEST(FinishSums, NoPairsChangesNothing) {
    DivergenceState state;
    state.correlation_counts.assign(600, 0.0);
    state.divergence_sums = {2.0};
    state.divergence_counts = {1};
    EXPECT_FALSE(finish_sums(state));
    EXPECT_EQ(state.divergence_sums[0], 2.0);

    // Also what a run with too wide an exclusion leaves.
    const RunSpec run = make_run(10, 1, 1, 10, 2);
    DivergenceState empty = make_state(run, make_series(Series::random, 10));
    ScriptedMonitor monitor;
    compute_divergence(run, empty, monitor);
    EXPECT_FALSE(finish_sums(empty));
}

// ---------------------------------------------------------------- Esc and resuming

// Runs to the end, stopping at the given polls of each leg and resuming through
// the continuation text each time. Returns the finished state and the stop count.
DivergenceState run_with_stops(const RunSpec& run, const std::vector<double>& x,
                               const std::set<int>& esc_at, int& stops) {
    DivergenceState state = make_state(run, x);
    stops = 0;
    for (;;) {
        ScriptedMonitor monitor(esc_at, 1000 * stops);
        if (compute_divergence(run, state, monitor) == LoopEnd::finished) break;
        ++stops;
        auto restored = parse_continuation(format_continuation(run, state), "TEST.CNT");
        EXPECT_TRUE(restored) << restored.message();
        if (!restored) break;
        EXPECT_EQ(restored->run.N, run.N);
        state = std::move(restored->state);
        state.series = x;  // the driver reads the series again
        if (stops > 1000) break;
    }
    finish_sums(state);
    return state;
}

TEST(Engine, StoppedAndResumedRunsGiveTheUninterruptedResults) {
    struct Case {
        const char* what;
        Series series;
        int N, m, J, mp, divergeT;
        std::set<int> esc_at;  // polls of every leg that answer Esc
    } cases[] = {
        {"at the first iteration's poll", Series::random, 100, 1, 1, 0, 10, {2}},
        {"inside the passes", Series::henon, 200, 2, 1, 10, 30, {5, 40}},
        {"every few polls", Series::henon, 150, 3, 2, 4, 20, {13}},
        {"at a lower and an upper half-pass", Series::random, 103, 3, 2, 5, 20, {3, 4, 9}},
        {"ties", Series::periodic, 80, 2, 1, 3, 15, {7, 50}},
    };
    for (const Case& c : cases) {
        const RunSpec run = make_run(c.N, c.m, c.J, c.mp, c.divergeT);
        const std::vector<double> x = make_series(c.series, c.N);

        DivergenceState plain = make_state(run, x);
        ScriptedMonitor monitor;
        compute_divergence(run, plain, monitor);
        finish_sums(plain);

        int stops = 0;
        const DivergenceState resumed = run_with_stops(run, x, c.esc_at, stops);
        EXPECT_GT(stops, 0) << c.what;
        EXPECT_EQ(resumed.neighbour_flags, plain.neighbour_flags) << c.what;
        EXPECT_EQ(resumed.divergence_counts, plain.divergence_counts) << c.what;
        EXPECT_EQ(resumed.processed_count, plain.processed_count) << c.what;
        // Counts are whole numbers: the correlation-sum file is the same bytes.
        EXPECT_EQ(format_correlation_file(resumed), format_correlation_file(plain)) << c.what;
        // The sums went through six-decimal text at each stop.
        for (std::size_t t = 0; t < plain.divergence_sums.size(); ++t) {
            const double tolerance = 1e-6 * stops + 1e-12;
            EXPECT_NEAR(resumed.divergence_sums[t], plain.divergence_sums[t], tolerance)
                << c.what << ", step " << t;
        }
    }
}

TEST(Engine, EscFinishesTheCurrentPointAndSavesThePosition) {
    // Spread series: every point is processed, and point i polls at 2 + 9i .. 10 + 9i.
    const RunSpec run = make_run(100, 1, 1, 0, 4);
    const std::vector<double> x = make_series(Series::spread, 100);
    struct Case {
        int poll;
        int next_reference;
    } cases[] = {{2, 1}, {10, 1}, {11, 2}, {2 + 9 * 5 + 4, 6}, {1 + 51 * 9, 100}};
    for (const Case& c : cases) {
        DivergenceState state = make_state(run, x);
        ScriptedMonitor monitor({c.poll});
        ASSERT_EQ(compute_divergence(run, state, monitor), LoopEnd::stopped) << c.poll;
        EXPECT_EQ(monitor.polls, 1 + 9 * std::min(c.next_reference, 51)) << c.poll;
        EXPECT_EQ(state.next_reference, c.next_reference) << c.poll;
        EXPECT_EQ(state.processed_count, std::min(c.next_reference, 51)) << c.poll;
        EXPECT_EQ(state.elapsed_ticks, monitor.now_ticks() - monitor.run_clock_start()) << c.poll;
    }
}

TEST(Engine, OpeningPollsEscIsIgnored) {
    const RunSpec run = make_run(40, 1, 1, 0, 2);
    DivergenceState state = make_state(run, make_series(Series::random, 40));
    ScriptedMonitor monitor({1});
    EXPECT_EQ(compute_divergence(run, state, monitor), LoopEnd::finished);
}

TEST(Engine, ResumeRedrawsTheBarAndContinuesTheClock) {
    const RunSpec run = make_run(100, 1, 1, 0, 4);
    const std::vector<double> x = make_series(Series::random, 100);
    DivergenceState state = make_state(run, x);
    ScriptedMonitor first({2 + 9 * 5 + 4});  // stops in point 5: 6 processed
    ASSERT_EQ(compute_divergence(run, state, first), LoopEnd::stopped);
    const std::int32_t elapsed = state.elapsed_ticks;
    EXPECT_GT(elapsed, 0);

    // Esc during the redraw (polls 1..6) is not looked at.
    ScriptedMonitor second({1, 2, 3, 4, 5, 6}, 5000);
    ASSERT_EQ(compute_divergence(run, state, second), LoopEnd::finished);
    // p = 12, q = 12.5: open, then -1, 2, 5, 8, 11, then the loop's polls at 12.
    const std::vector<double> expected_start = {-1.0, -1.0, 2.0, 5.0, 8.0, 11.0, 12.0};
    ASSERT_GE(second.percentages.size(), expected_start.size());
    EXPECT_EQ(std::vector<double>(second.percentages.begin(), second.percentages.begin() + 7),
              expected_start);
    ASSERT_EQ(second.clock_start_set_at.size(), 1u);
    EXPECT_EQ(second.run_clock_start(), second.clock_start_set_at[0] - elapsed);
    EXPECT_EQ(state.processed_count, 51);
}

TEST(Engine, ResumeRedrawStopsBelowTheSavedPercentagePlusAHalf) {
    // nref = 400, 3 processed: p = 1.5, q = 2.0; the cell value 2 is not below q.
    const RunSpec run = make_run(400, 1, 1, 0, 2);
    DivergenceState state = make_state(run, make_series(Series::random, 400));
    state.next_reference = 3;
    state.processed_count = 3;
    ScriptedMonitor monitor;
    compute_divergence(run, state, monitor);
    ASSERT_GE(monitor.percentages.size(), 3u);
    EXPECT_EQ(std::vector<double>(monitor.percentages.begin(), monitor.percentages.begin() + 3),
              (std::vector<double>{-1.0, -1.0, 1.5}));
}

TEST(Engine, ResumeAtTheEndOnlyRedraws) {
    const RunSpec run = make_run(100, 1, 1, 0, 4);
    DivergenceState state = make_state(run, make_series(Series::spread, 100));
    ScriptedMonitor first({1 + 51 * 9});
    ASSERT_EQ(compute_divergence(run, state, first), LoopEnd::stopped);
    ASSERT_EQ(state.next_reference, 100);
    const DivergenceState before = state;
    ScriptedMonitor second;
    EXPECT_EQ(compute_divergence(run, state, second), LoopEnd::finished);
    EXPECT_EQ(state.correlation_counts, before.correlation_counts);
    // p = 102, q = 102.5: -1 then -1, 2, ..., 101 (35 cells), no loop poll.
    EXPECT_EQ(second.polls, 1 + 35);
}

}  // namespace
}  // namespace drivano
