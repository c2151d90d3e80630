// The tree path against the scan and the brute-force reference: the same raw
// arrays and result files, bit for bit, over a table of series and parameters
// (ties from quantised and repeated values, constant stretches, a point whose
// only candidates are far away) on 1, 2 and all threads; the neighbour of every
// point; stops at many polls and resuming to the same files.
#include "drivano/engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/point_search.h"
#include "drivano/engine/internal/tree_neighbour.h"
#include "drivano/engine/internal/vector_tree.h"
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
using engine_comparisons::state_of;
using engine_comparisons::run_fast;
using testing_fixtures::lorenz_x;
using testing_fixtures::make_run;
using testing_fixtures::make_series;
using testing_fixtures::make_state;
using testing_fixtures::ScriptedMonitor;
using testing_fixtures::Series;

// Runs the engine with the tree path asked for and compares it, array by array and file by file,
// with a scan or the brute-force reference. make_shape supplies the series, and tables pair them
// with parameters. One suite compares whole runs, one test compares the neighbour of every single
// point, and the last suite stops runs by a scripted Esc, passes the state through its text form
// and resumes until the run ends. The largest thread count used is at least 2, also where the
// hardware count is reported as 0.
unsigned all_threads() { return std::max(2u, std::thread::hardware_concurrency()); }

// ---------------------------------------------------------------- series with ties

enum class Shape { lorenz, henon, random, integers, repeated, constant_stretches, far_cluster, with_nan, constant };

std::vector<double> make_shape(Shape shape, int n) {
    switch (shape) {
        case Shape::lorenz: return lorenz_x(n);
        case Shape::henon: return make_series(Series::henon, n);
        case Shape::random: return make_series(Series::random, n);
        case Shape::with_nan: return make_series(Series::with_nan, n);
        case Shape::constant: return make_series(Series::constant, n);
        case Shape::integers: {
            // Whole numbers from -20 to 20: equal distances everywhere.
            std::vector<double> x = lorenz_x(n);
            for (double& v : x) v = std::round(v);
            return x;
        }
        case Shape::repeated: {
            // Every value three times in a row.
            const std::vector<double> source = lorenz_x(n / 3 + 1);
            std::vector<double> x(n);
            // The highest index read is (n - 1) / 3, within the n / 3 + 1 source values: for n =
            // 450 that is index 149 of 151 values.
            for (int k = 0; k < n; ++k) x[k] = source[k / 3];
            return x;
        }
        case Shape::constant_stretches: {
            // 150 equal values after every 600: boxes of equal vectors.
            std::vector<double> x = lorenz_x(n);
            for (int k = 0; k < n; ++k) {
                // The value at offset 599 of each block of 750 is repeated to the block's end. It
                // is not overwritten itself, so the whole stretch stays equal: k = 1400 has offset
                // 650 and copies the value at 1349.
                if (k % 750 >= 600) x[k] = x[k - k % 750 + 599];
            }
            return x;
        }
        case Shape::far_cluster: {
            // The last 60 values far from the rest: with a wide exclusion window, the
            // points there have only far candidates.
            std::vector<double> x = lorenz_x(n);
            // The shift adds about 1e8 per component to a squared distance. That stays below the
            // 1e11 the reference engine starts its search from, so a far candidate can still
            // become the neighbour. The lower bound of 0 covers series shorter than 60 values.
            for (int k = std::max(0, n - 60); k < n; ++k) x[k] += 1e4;
            return x;
        }
    }
    // Reached only by a value outside the enumeration, since each named shape returns above.
    return {};
}

// The path is asked for outright so that the size of a run does not decide it. A series with a
// value that is not a number still goes to the scan.
DivergenceState run_tree(const RunSpec& run, const std::vector<double>& x, unsigned threads) {
    return run_fast(run, x, EngineOptions{threads, EnginePath::tree});
}

DivergenceState run_scan(const RunSpec& run, const std::vector<double>& x) {
    return run_fast(run, x, EngineOptions{all_threads(), EnginePath::scan});
}

// ---------------------------------------------------------------- the corpus

struct TreeCase {
    // Becomes part of the test's name, so it must be unique within its table and consist of
    // letters, digits and underscores.
    const char* name;
    Shape shape;
    // N values give N - (m - 1) * J vectors, which must come to at least 1.
    int N, m, J, mp, divergeT;
    bool against_reference;  // small enough for the brute-force reference
};

// Two small cases have no pair to count: single_vector has 9 - 2 * 4 = 1 vector, whose only
// partner would be itself, and exclusion_wider_than_the_series needs partners at least 12 apart
// among the indices 0 to 11. henon_odd_nref has 331 vectors, so half of them is not a whole number
// and the last iteration is the one that starts with 166 processed.
const TreeCase tree_cases[] = {
    {"lorenz_small", Shape::lorenz, 500, 3, 5, 20, 30, true},
    {"integers_mp0", Shape::integers, 400, 2, 3, 0, 10, true},
    {"repeated_m1", Shape::repeated, 450, 1, 1, 2, 12, true},
    {"constant_series", Shape::constant, 200, 2, 1, 3, 5, true},
    {"far_cluster_wide_window", Shape::far_cluster, 500, 2, 4, 70, 20, true},
    {"henon_odd_nref", Shape::henon, 333, 3, 1, 1, 40, true},
    {"not_a_number_goes_to_the_scan", Shape::with_nan, 300, 3, 2, 4, 10, true},
    {"single_vector", Shape::random, 9, 3, 4, 0, 2, true},
    {"exclusion_wider_than_the_series", Shape::random, 12, 1, 1, 12, 3, true},
    // Larger runs, against the scan.
    {"lorenz_typical", Shape::lorenz, 3000, 5, 11, 114, 300, false},
    {"lorenz_m10", Shape::lorenz, 2500, 10, 11, 114, 300, false},
    {"lorenz_m1_mp0", Shape::lorenz, 2500, 1, 1, 0, 50, false},
    {"integers_m3", Shape::integers, 2500, 3, 7, 30, 100, false},
    {"repeated_m4", Shape::repeated, 2400, 4, 5, 1, 60, false},
    {"constant_stretches_m2", Shape::constant_stretches, 3000, 2, 9, 10, 80, false},
    {"far_cluster_m3", Shape::far_cluster, 3000, 3, 2, 80, 40, false},
    {"henon_m2", Shape::henon, 3000, 2, 1, 5, 20, false},
    {"random_m6", Shape::random, 2500, 6, 1, 3, 10, false},
    {"long_divergence_time", Shape::lorenz, 3000, 3, 11, 50, 2500, false},
};

class TreeEngineCorpus : public ::testing::TestWithParam<TreeCase> {};

// Equality is exact, also for sums of doubles, which can depend on the order of the additions. A
// wrong neighbour would spread as well: a point flagged as a neighbour is skipped when its turn
// comes, so the pairs counted afterwards would change.
TEST_P(TreeEngineCorpus, SameArraysAndFilesAsTheScanOnEveryThreadCount) {
    const TreeCase& c = GetParam();
    const RunSpec run = make_run(c.N, c.m, c.J, c.mp, c.divergeT);
    const std::vector<double> x = make_shape(c.shape, c.N);
    // The reference lists and sorts the candidates of every point it processes, which is
    // affordable just for the small cases; the larger ones rely on the scan.
    const DivergenceState expected =
        c.against_reference ? state_of(reference::run(x, {run.N, run.m, run.J, run.mp, run.divergeT})) : run_scan(run, x);
    const ResultFiles expected_files = result_files_of(expected);

    for (const unsigned threads : {1u, 2u, all_threads()}) {
        const DivergenceState tree = run_tree(run, x, threads);
        EXPECT_EQ(first_difference(tree, expected), "") << threads << " threads";
        const ResultFiles files = result_files_of(tree);
        EXPECT_EQ(files.finished, expected_files.finished) << threads << " threads";
        EXPECT_EQ(files.correlation, expected_files.correlation) << threads << " threads";
        EXPECT_EQ(files.divergence, expected_files.divergence) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, TreeEngineCorpus, ::testing::ValuesIn(tree_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the neighbour of every point

TEST(TreeNeighbour, EveryPointGetsTheScansNeighbour) {
    struct Case {
        Shape shape;
        int N, m, J, mp;
    } cases[] = {
        {Shape::integers, 2500, 2, 3, 0},      {Shape::integers, 2500, 1, 1, 1},
        {Shape::repeated, 2400, 3, 2, 7},      {Shape::constant_stretches, 3000, 2, 4, 0},
        {Shape::far_cluster, 1500, 2, 2, 70},  {Shape::constant, 300, 3, 1, 2},
        {Shape::lorenz, 3000, 5, 11, 114},
    };
    for (const Case& c : cases) {
        const std::vector<double> x = make_shape(c.shape, c.N);
        const Embedding e = testing_fixtures::embedding_of_series(x, c.m, c.J, c.mp);
        std::vector<std::int32_t> points(static_cast<std::size_t>(e.nref));
        // The tree is given every vector of the embedding, so both searches choose among the same
        // candidates.
        for (std::int32_t k = 0; k < e.nref; ++k) points[k] = k;
        const VectorTree tree(e, points, 8);
        TreeNeighbourSearch search(e, tree);
        PairCounts counts;
        std::vector<double> block(search_block);
        // Each index is asked, also those an engine run would skip because an earlier point had
        // taken them as its neighbour.
        for (std::int32_t i = 0; i < e.nref; ++i) {
            // The pair counts pile up over the points and are not read here.
            const std::int32_t scan = search_reference_point(e, i, counts, block.data(), nullptr).neighbour;
            // Indices are compared, not distances, so ties must fall the same way too. In the
            // reference engine's order the first of equal candidates wins: in the constant series
            // with mp 2, point 10 gets 0, while point 2 has none below it and gets 4.
            ASSERT_EQ(search.nearest(i), scan) << "point " << i << " of shape " << static_cast<int>(c.shape)
                                               << ", mp " << c.mp;
        }
    }
}

// ---------------------------------------------------------------- stopping and resuming

struct TreeStopCase {
    const char* name;
    Shape shape;
    int N, m, J, mp, divergeT;
    int esc_at;  // the poll of every leg that answers Esc
};

const TreeStopCase stop_cases[] = {
    {"lorenz_early", Shape::lorenz, 1200, 4, 5, 25, 40, 60},
    {"lorenz_late", Shape::lorenz, 1500, 3, 11, 50, 100, 500},
    {"integers_mp0", Shape::integers, 1200, 2, 1, 0, 15, 150},
    {"constant_stretches", Shape::constant_stretches, 1500, 2, 3, 5, 20, 300},
};

class TreeEngineStops : public ::testing::TestWithParam<TreeStopCase> {};

TEST_P(TreeEngineStops, StopIsAPlainLoopStateAndResumesToTheSameFiles) {
    const TreeStopCase& c = GetParam();
    const RunSpec run = make_run(c.N, c.m, c.J, c.mp, c.divergeT);
    const std::vector<double> x = make_shape(c.shape, c.N);
    const ResultFiles uninterrupted = result_files_of(run_scan(run, x));

    for (const unsigned threads : {1u, 2u, all_threads()}) {
        DivergenceState state = make_state(run, x);
        int stops = 0;
        for (;;) {
            // Each leg has a fresh monitor, so Esc comes at the same poll of every leg until one
            // ends before reaching it.
            ScriptedMonitor monitor({c.esc_at}, 1000 * stops);
            const auto started_at = state.next_reference;
            if (compute_divergence_fast(run, state, monitor, EngineOptions{threads, EnginePath::tree}) == LoopEnd::finished) break;
            ++stops;
            // A leg that stopped where it began would be repeated unchanged by the next one, and
            // the run would never finish.
            ASSERT_GT(state.next_reference, started_at) << threads << " threads: a stop must make progress";
            EXPECT_EQ(state.elapsed_ticks, monitor.now_ticks() - monitor.run_clock_start());
            // The first stop: the state is the plain loop's, stopped in the same
            // iteration (the one before next_reference).
            if (stops == 1) {
                // Later stops follow a state read back from text, so just the first is compared
                // array for array.
                const DivergenceState plain = plain_stopped_in_iteration(run, x, state.next_reference - 1);
                EXPECT_EQ(first_difference(state, plain), "")
                    << threads << " threads, stopped before " << state.next_reference;
            }
            auto restored = parse_continuation(format_continuation(run, state), "TEST.CNT");
            // Must abort the test on failure, because the next line takes the state out of the
            // result.
            ASSERT_TRUE(restored) << restored.message() << ", stopped before " << state.next_reference;
            state = std::move(restored->state);
            // The assignment above replaced the whole state, so the series is set again before the
            // next leg.
            state.series = x;
            // Bounds the loop if the run keeps stopping without reaching its end.
            ASSERT_LT(stops, 500);
        }
        // A run that finished before its first Esc would have tested no resuming; a case that
        // fails here needs a smaller esc_at or a longer run.
        EXPECT_GT(stops, 0) << threads << " threads";
        // Whole pair counts survive the continuation text: the same correlation file.
        EXPECT_EQ(result_files_of(state).correlation, uninterrupted.correlation) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(Stops, TreeEngineStops, ::testing::ValuesIn(stop_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drivano
