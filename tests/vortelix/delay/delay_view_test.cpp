// The delay-estimate view driven through its menus on the offscreen workbench:
// what it computes and when, the question after the 40% criterion, the range
// steps, the cursor, the saved files, the series it cannot estimate from, and a
// screenshot kept as an artefact.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/generate/lorenz_flow.h"
#include "vortelix/shell/file_state.h"
#include "vortelix/shell/view_geometry.h"

namespace {

using shell::ItemState;


// Title and text of the question that interrupts the displacement computation. Tests look them up
// among the screens recorded in a visit, so both have to match what the view draws, character for
// character.
constexpr const char* criterion_title = "40% SLOPE CRITERION REACHED:";
constexpr const char* criterion_text = "Continue average displacement computation (y = Yes)?";

// A sine of `period` samples with a slow second tone, so the curves are not trivial.
std::vector<double> waves(int n, double period = 40) {
    std::vector<double> x(n);
    for (int t = 0; t < n; ++t) x[t] = std::sin(2 * M_PI * t / period) + 0.3 * std::sin(2 * M_PI * t / 173.0);
    return x;
}

// A workbench in its own scratch folder with one series loaded as WAVE. Each test changes the
// state directly between visits and reads the feature after them. Curves, range and menu states
// stay in the program from one visit to the next, which is what the recomputation tests rely on.
struct DelayBench : test_support::OffscreenWorkbench {
    test_support::ScratchFolder folder;
    // Bound before the constructor's body runs, so the base has to have created the program
    // already, and start() must not replace it.
    delay::DelayEstimateFeature& feature = program->delay_estimate;

    explicit DelayBench(std::vector<double> series, double rate = 100.0) {
        // Entered before anything else runs, so the result files, which are written under relative
        // names, land in this folder.
        folder.enter();
        start();
        adopt_series("WAVE", std::move(series), rate);
        record_screens();
    }

    // Enters the view, types `typed` in it, runs `look` (if any) and leaves it.
    void visit(const std::string& typed, std::function<void()> look = {}) {
        // Drops the screens of earlier visits, so message_boxes_shown counts only the boxes of the
        // latest one.
        screens.clear();
        keys.push("r" + typed);
        // The probe is queued between the typed keys and the closing x, so `look` sees the view
        // after all of `typed` has taken effect and while it is still on the screen.
        if (look) keys.probe(std::move(look));
        keys.push("x");
        EXPECT_FALSE(run_main_menu());
        // Keys left over would mean that the program took another path through the menus than the
        // test typed.
        EXPECT_TRUE(keys.finished());
    }

    ItemState item(char key) const { return shell::menu_item_state(feature.menu, key); }
    // Whether the next visit computes them anew.
    bool autocorrelation_out_of_date() const { return delay::autocorrelation_out_of_date(feature, state.versions); }
    bool displacement_out_of_date() const { return delay::displacement_out_of_date(feature, state.versions); }
    // A new embedding dimension, as the Set File Info item sets it.
    void set_embedding_dimension(int m) {
        // The out-of-date checks are given the version counters and not the file info, so writing
        // the dimension alone would leave the displacement looking current. The counter has to
        // advance with it.
        state.file_info.embedding_dimension = static_cast<std::int16_t>(m);
        shell::advance(state.versions.embedding_dimension);
    }
    std::int16_t j() const { return state.file_info.reconstruction_delay; }
};

TEST(DelayView, EnteringComputesBothCurvesSetsTheAnalysisTimeAndTheDelay) {
    DelayBench t(waves(1000));
    t.visit("y", [&] { t.snapshot("delay_estimate_view.png"); });
    EXPECT_EQ(t.feature.autocorrelation.size(), 2048u) << "1000 points: S = 2048";
    // The expected L below repeats the trip through seconds instead of using T_max itself, because
    // the truncation can lose an interval: 29 intervals give 29 * 0.01 = 0.29, and 100 * 0.29
    // comes out just under 29, so L would be 28.
    const int delays = t.feature.delays;
    EXPECT_EQ(t.state.file_info.analysis_time, delays);
    // T_max and the range shown are counted in sampling intervals; L = trunc(rate T_max).
    EXPECT_EQ(delays, static_cast<int>(100 * (t.feature.maximum_range * 0.01)));
    EXPECT_LE(t.feature.maximum_range, 2048 / 4);
    EXPECT_EQ(t.feature.range, t.feature.maximum_range);
    EXPECT_EQ(t.feature.displacement.delays(), delays);
    EXPECT_EQ(t.feature.displacement.values[0], 0.0) << "D(0) = 0";
    EXPECT_TRUE(t.feature.displacement.complete());
    EXPECT_EQ(t.message_boxes_shown(criterion_title, criterion_text), 1);
    EXPECT_EQ(t.j(), *t.feature.displacement.criterion_delay);
    EXPECT_GE(t.j(), 3);
    ASSERT_TRUE(t.feature.small_window);
    EXPECT_NEAR(*t.feature.small_window, 11.1, 1.5) << "about sqrt(3) / sin(2 pi / 40)";
    EXPECT_FALSE(t.autocorrelation_out_of_date());
    EXPECT_FALSE(t.displacement_out_of_date());
    // The view opens at the largest range, so there is nothing to increase. Save is enabled
    // because the new curves are not yet on disk.
    EXPECT_EQ(t.item('I'), ItemState::disabled);
    EXPECT_EQ(t.item('D'), ItemState::enabled);
    EXPECT_EQ(t.item('S'), ItemState::enabled);
}

TEST(DelayView, TheMutualInformationIsTheThirdCurveOverTheSameDelays) {
    generate::LorenzPoint start;  // the sample series' x
    DelayBench t(generate::lorenz_orbit(start, generate::LorenzParameters{}, 0.01, 1000, 5000).x);
    const shell::ViewRect v = shell::view_geometry(t.layout).viewport;
    int third_trace_pixels = 0;
    t.visit("y", [&] {
        // Counted inside the visit, since the x that follows leaves the view.
        third_trace_pixels = t.count_colour(v.left, v.top, v.right, v.bottom, t.palette.third_trace);
        t.snapshot("delay_estimate_lorenz.png");
    });
    // The same function on the same input, so the curves must be equal bit for bit. This checks
    // which series, bin count and number of delays the view passes on, not the formula itself.
    const std::vector<double> expected = delay::mutual_information(t.state.series, t.feature.delays);
    EXPECT_EQ(t.feature.mutual_information, expected) << "every point in use, 16 bins, L delays";
    EXPECT_EQ(t.feature.mutual_information_minimum, delay::first_minimum(expected));
    ASSERT_TRUE(t.feature.mutual_information_minimum);
    EXPECT_GT(third_trace_pixels, t.feature.delays) << "the curve in its own colour";
}

TEST(DelayView, DecliningHoldsTheTailAndAsksAgainOnTheNextVisitUntilAccepted) {
    DelayBench t(waves(1000));
    t.visit("n");
    // A reference, so after the second visit it shows the recomputed curve, whereas `j` is a copy
    // kept for comparison.
    const delay::DisplacementCurve& d = t.feature.displacement;
    const int j = t.j();
    // Makes sure there is a tail to check; with the criterion at the very end the loop would pass
    // without testing anything.
    ASSERT_LT(j + 2, d.delays());
    for (int tau = j + 2; tau < d.delays(); ++tau) ASSERT_EQ(d.values[tau], d.values[j + 1]) << tau;
    EXPECT_FALSE(d.complete());
    EXPECT_TRUE(t.displacement_out_of_date());

    t.visit("y");
    EXPECT_EQ(t.message_boxes_shown(criterion_title, criterion_text), 1) << "asked again";
    EXPECT_EQ(t.j(), j);
    EXPECT_TRUE(d.complete());
    EXPECT_FALSE(t.displacement_out_of_date());
    // The end of the curve no longer repeats the value held after the criterion, so the tail was
    // really computed.
    EXPECT_NE(d.values.back(), d.values[j + 1]);

    t.visit("");
    EXPECT_EQ(t.message_boxes_shown(criterion_title, criterion_text), 0) << "nothing left to compute";
}

TEST(DelayView, EachChangeRecomputesOnlyWhatDependsOnIt) {
    struct Case {
        const char* name;
        std::function<void(DelayBench&)> change;
        bool autocorrelation, displacement;
    };
    // The flags say which curves must be recomputed. The sampling rate affects neither, because
    // the curves are counted in sampling intervals, and the reconstruction delay is a result of
    // the estimate, not an input to it.
    const Case cases[] = {
        {"nothing", [](DelayBench&) {}, false, false},
        {"embedding dimension", [](DelayBench& t) { t.set_embedding_dimension(4); }, false, true},
        {"points", [](DelayBench& t) { shell::set_points(t.state, 900); }, true, true},
        {"sampling rate", [](DelayBench& t) { shell::change_sampling_rate(t.state, 50.0); }, false, false},
        {"reconstruction delay", [](DelayBench& t) { t.state.file_info.reconstruction_delay = 9; }, false, false},
    };
    for (const Case& c : cases) {
        DelayBench t(waves(1000));
        t.visit("y");
        const int delays = t.feature.delays;
        const double range = t.feature.range;
        // Marks that a recomputation would replace.
        t.feature.autocorrelation[delays + 5] = 1e6;
        // A displacement is a mean of distances and mutual information is not negative either, so
        // no recomputation can produce -1 by itself.
        t.feature.displacement.values[1] = -1.0;
        t.feature.mutual_information[1] = -1.0;
        c.change(t);
        // The y answers the question where the displacement is recomputed. In the other cases no
        // question comes up and the key goes to the view itself.
        t.visit("y");
        // The index stays valid after the change to 900 points: twice 900 is 1800, which still
        // needs a transform of 2048, and L is at most a quarter of that.
        EXPECT_EQ(t.feature.autocorrelation[delays + 5] != 1e6, c.autocorrelation) << c.name;
        // Mutual information depends on the series and on L but not on the embedding dimension, so
        // it shares the autocorrelation's flag.
        EXPECT_EQ(t.feature.mutual_information[1] != -1.0, c.autocorrelation) << c.name << ": the mutual information";
        EXPECT_EQ(t.feature.displacement.values[1] != -1.0, c.displacement) << c.name;
        EXPECT_EQ(t.message_boxes_shown(criterion_title, criterion_text), c.displacement ? 1 : 0) << c.name;
        if (!c.autocorrelation) {
            EXPECT_EQ(t.feature.delays, delays) << c.name << ": L stays";
            EXPECT_EQ(t.feature.range, range) << c.name << ": the same sampling intervals shown, at any rate";
        }
    }
}

TEST(DelayView, RangeRunsFromATwentiethOfTheLargestToAllOfIt) {
    DelayBench t(waves(1000));
    // Each step is a twentieth of the largest range, so 19 steps lead from 20/20 down to 1/20, the
    // smallest.
    t.visit("y" + std::string(19, 'd'));
    const double largest = t.feature.maximum_range;
    EXPECT_EQ(t.feature.range, largest / 20);
    EXPECT_EQ(t.item('D'), ItemState::disabled);
    EXPECT_EQ(t.item('I'), ItemState::enabled);
    // No y is needed: nothing is out of date, and the narrowed range has survived leaving the
    // view.
    t.visit(std::string(19, 'i'));
    EXPECT_EQ(t.feature.range, largest);
    EXPECT_EQ(t.item('I'), ItemState::disabled);
    EXPECT_EQ(t.item('D'), ItemState::enabled);
}

TEST(DelayView, CursorMovesByOneIntervalWithinTheRangeShownAndStopsAtZero) {
    DelayBench t(waves(1000));
    t.visit("y");
    const double largest = t.feature.maximum_range;
    // Set after the first visit, because computing the displacement would overwrite it. The later
    // visits compute nothing and start from this value.
    t.state.file_info.reconstruction_delay = 1;
    t.visit("l");
    EXPECT_EQ(t.j(), 0);
    EXPECT_EQ(t.item('L'), ItemState::disabled);
    t.visit("r");
    EXPECT_EQ(t.j(), 1);
    EXPECT_EQ(t.item('L'), ItemState::enabled);

    // Narrowed to a quarter of the largest range: the cursor stops at its end while
    // Move Cursor Right stays enabled, since the largest range goes further.
    t.visit(std::string(15, 'd') + std::string(200, 'r'));
    // 15 steps down leave 5 twentieths. The largest range is at most 512, so a quarter is at most
    // 128 intervals and the 200 moves to the right are sure to run into its end.
    const double shown = t.feature.range;  // sampling intervals
    EXPECT_EQ(shown, 5 * (largest / 20));
    // Together with the next check this makes the delay the whole part of the range shown, which
    // may be fractional: a range of 82.5 would stop the cursor at 82.
    EXPECT_LE(t.j(), shown);
    EXPECT_GT(t.j() + 1, shown);
    EXPECT_EQ(t.item('R'), ItemState::enabled);
    EXPECT_TRUE(t.feature.unsaved) << "moving the cursor touches nothing saved";
}

// The cursor line never leaves the well, and never stands on its first or last
// column, against the bevelled edge, where it would look like part of the frame: a
// delay of 0 draws it one column inside the left end, a delay beyond the range shown
// one column inside the right end.
TEST(DelayView, CursorLineStandsInsideThePlotWellApartFromItsEdges) {
    DelayBench t(waves(1000));
    t.visit("y");
    const shell::ViewGeometry g = shell::view_geometry(t.layout);
    // 30000 still fits the 16-bit delay and lies far beyond the at most 512 intervals that can be
    // shown.
    for (const auto& [delay, column] : {std::pair{30000, g.viewport.right - 1}, std::pair{0, g.viewport.left + 1}}) {
        SCOPED_TRACE(delay);
        t.state.file_info.reconstruction_delay = static_cast<std::int16_t>(delay);
        std::vector<int> white;
        t.visit("", [&] {
            white = t.columns_with_colour(g.viewport.left, g.viewport.top, g.viewport.right, g.viewport.bottom, 15);
        });
        // Exactly one white column also means that nothing else in the well is drawn in colour 15.
        // The assertion has to stop the test here, since white[0] is read next.
        ASSERT_EQ(white.size(), 1u);
        EXPECT_EQ(white[0], column);
        EXPECT_EQ(t.feature.cursor_column, column);
    }
}

// Counts line ends, so a last line without its newline would not be counted.
int line_count(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(DelayView, SavingWritesTheFourFilesAndDisablesSaveUntilARecomputation) {
    DelayBench t(waves(1000));
    t.visit("ys");
    const int delays = t.feature.delays;
    const std::string ac = t.folder.read("WAVE.AC"), avd = t.folder.read("WAVE.AVD"), smw = t.folder.read("WAVE.SMW");
    EXPECT_EQ(line_count(ac), delays);
    EXPECT_EQ(ac.substr(0, 9), "1.000000\n");
    EXPECT_EQ(line_count(avd), delays);
    EXPECT_EQ(avd.substr(0, 9), "0.000000\n");
    // root.MI: the delay in seconds and I in nats; I(0) is the entropy of the bins.
    const std::string mi = t.folder.read("WAVE.MI");
    EXPECT_EQ(line_count(mi), delays);
    char first_lines[80];
    // The second line is one interval at 100 Hz, hence 0.010000 s.
    std::snprintf(first_lines, sizeof first_lines, "0.000000\t%lf\n0.010000\t%lf\n", t.feature.mutual_information[0],
                  t.feature.mutual_information[1]);
    EXPECT_EQ(mi.substr(0, std::strlen(first_lines)), first_lines);
    // Counted in sampling intervals. The critical window is twice this, and at dimension 3 half
    // the window is spread over two delays. For 11.1 that gives 0.222 s (22 intervals) and a delay
    // of 0.0555 s (6 intervals), the counts being rounded to nearest.
    const double sw = *t.feature.small_window;
    char expected[400];
    std::snprintf(expected, sizeof expected,
                  "Critical Window Width =  %.4lg s (%d sampling intervals)\n\n"
                  "At 1/2 critical window width and embedding dimension 3:\n"
                  "   Reconstruction Delay = %.4lg s (%d sampling intervals)\n",
                  2 * sw / 100, static_cast<int>(2 * sw + 0.5), sw / 100 / 2, static_cast<int>(sw / 2 + 0.5));
    EXPECT_EQ(smw, expected);
    EXPECT_EQ(t.item('S'), ItemState::disabled);
    EXPECT_FALSE(t.feature.unsaved);

    // The displacement is now out of date, so the next visit recomputes it and there is something
    // to save again.
    t.set_embedding_dimension(5);
    t.visit("y");
    EXPECT_EQ(t.item('S'), ItemState::enabled);
}

TEST(DelayView, AResultFileThatCannotBeWrittenIsReported) {
    DelayBench t(waves(1000));
    // A directory of that name makes opening the file for writing fail.
    std::filesystem::create_directory(t.folder.file("WAVE.SMW"));
    // y answers the question, s saves, and the space dismisses the error box.
    t.visit("ys ");
    EXPECT_EQ(t.message_boxes_shown("FILE ERROR:", "Could not write WAVE.SMW."), 1);
    EXPECT_TRUE(t.feature.unsaved);
    EXPECT_EQ(t.item('S'), ItemState::enabled);
}

TEST(DelayView, SeriesWithoutAnEstimateSayWhyAndKeepTheParameters) {
    // Four points: a transform of 8, so at most 8 / 4 = 2 delays.
    const std::vector<double> four = {1.0, 3.0, -2.0, 0.5};
    struct Case {
        const char* name;  // also names its screenshot
        std::vector<double> series;
        int dimension;
        const char* title;
        const char* text;
        bool analysis_time_kept;
    };
    // Only the constant series keeps its analysis time. The other two still get an
    // autocorrelation, and with it a new L, but no displacement to take a delay from.
    const Case cases[] = {
        {"constant", std::vector<double>(500, 2.0), 3, "CONSTANT TIME SERIES:",
         "Analysis time and reconstruction delay unchanged.", true},
        {"dimension_1", waves(500), 1, "NO AVERAGE DISPLACEMENT:", "It needs an embedding dimension of 2 or more.", false},
        {"four_points", four, 3, "TOO FEW DELAYS:", "Fewer than 4 delays: reconstruction delay unchanged.", false},
    };
    for (const Case& c : cases) {
        DelayBench t(c.series);
        // Written without advancing the version, which is enough here because nothing has been
        // computed before the first visit.
        t.state.file_info.embedding_dimension = static_cast<std::int16_t>(c.dimension);
        // 7 and 77 are marks by which an untouched parameter is recognised.
        t.state.file_info.reconstruction_delay = 7;
        t.state.file_info.analysis_time = 77;
        t.visit(" ", [&] { t.snapshot(std::string("delay_estimate_") + c.name + ".png"); });
        EXPECT_EQ(t.message_boxes_shown(c.title, c.text), 1) << c.name;
        EXPECT_EQ(t.message_boxes_shown(criterion_title, criterion_text), 0) << c.name;
        EXPECT_EQ(t.j(), 7) << c.name;
        EXPECT_EQ(t.state.file_info.analysis_time == 77, c.analysis_time_kept) << c.name;
        // A series without an estimate counts as dealt with, so the next visit has no displacement
        // to compute.
        EXPECT_FALSE(t.displacement_out_of_date()) << c.name;
    }
}

TEST(DelayView, EveryPointInUseWithoutAMessageBeyond16384) {
    const struct {
        int n;
        std::size_t size;
    } cases[] = {{16384, 32768}, {20000, 65536}, {40000, 131072}};
    // The transform is the smallest power of two that holds twice the points: 16384 fills 32768
    // exactly, while 20000 needs 40000 and so takes 65536.
    for (const auto& c : cases) {
        DelayBench t(waves(c.n, 400));
        t.visit("y");
        EXPECT_EQ(t.feature.autocorrelation.size(), c.size) << c.n;
        // All three lengths lie far below the limit of 4194304, so the expected count is 0 each
        // time.
        EXPECT_EQ(t.message_boxes_shown("DATA SET SIZE OUT OF RANGE:", "Autocorrelation computed with 4194304 data points."),
                  c.n > 4194304 ? 1 : 0)
            << c.n;
        EXPECT_LE(t.feature.delays, static_cast<int>(c.size / 4));
    }
}

}  // namespace
