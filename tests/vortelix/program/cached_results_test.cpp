// The results the views keep between visits, against every change of their
// inputs: which views compute anew on their next visit and which keep their result.
// Each feature decides that itself from the key of the inputs it computed from
// (the series version and the versions of the parameters it reads); the changes
// are made as the user makes them, through the program's menus.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/workbench_menus.h"

namespace {

// A sine of 40 samples with a slow second tone: the delay view reaches its 40%
// criterion, so a visit asks one question.
std::vector<double> waves(int n) {
    std::vector<double> x(n);
    for (int t = 0; t < n; ++t) x[t] = std::sin(2 * M_PI * t / 40.0) + 0.3 * std::sin(2 * M_PI * t / 173.0);
    return x;
}

// A series of 1000 points at 100 Hz whose spectrum and delay estimates have just
// been computed by visiting both views.
struct ComputedBench : test_support::OffscreenWorkbench {
    test_support::ScratchFolder folder;
    vortelix::ProgramState& p = *program;

    ComputedBench() {
        folder.enter();
        start();
        adopt_series("WAVE", waves(1000), 100.0);
        keys.push("sx");   // the spectrum view
        keys.push("ryx");  // the delay view, continuing after the 40% criterion
        keys.push("n\r\rx");  // the false-neighbours view, M and R as proposed
        EXPECT_FALSE(run_main_menu());
        EXPECT_TRUE(keys.finished());
    }

    bool spectrum() const { return spectrum::spectrum_out_of_date(p.spectrum, state); }
    bool autocorrelation() const { return delay::autocorrelation_out_of_date(p.delay_estimate, state.versions); }
    bool displacement() const { return delay::displacement_out_of_date(p.delay_estimate, state.versions); }
    bool false_neighbours() const { return neighbours::false_neighbours_out_of_date(p.false_neighbours, state); }
};

TEST(CachedResults, AsTheProgramStartsEveryViewComputesOnItsFirstVisit) {
    test_support::OffscreenWorkbench t;
    t.start();
    EXPECT_TRUE(spectrum::spectrum_out_of_date(t.program->spectrum, t.state));
    EXPECT_TRUE(t.program->spectrum.unsaved);
    EXPECT_TRUE(delay::autocorrelation_out_of_date(t.program->delay_estimate, t.state.versions));
    EXPECT_TRUE(delay::displacement_out_of_date(t.program->delay_estimate, t.state.versions));
    EXPECT_TRUE(t.program->delay_estimate.unsaved);
    EXPECT_EQ(t.program->delay_estimate.maximum_range, 0.0) << "previous values zero";
}

// Change this input -> these views recompute, the others keep their result. A view
// that recomputes marks its results unsaved again (its Save item enabled).
TEST(CachedResults, EachChangeRecomputesTheViewsThatReadItAndNoOther) {
    struct Case {
        const char* what;
        std::function<void(ComputedBench&)> change;
        bool spectrum, autocorrelation, displacement, false_neighbours;
    };
    auto item = [](char key, std::string typed) {
        return [key, typed](ComputedBench& t) { t.run_item(t.state.file_info_menu, key, typed); };
    };
    auto main_menu = [](std::string typed) {
        return [typed](ComputedBench& t) {
            t.keys.push(typed);
            EXPECT_FALSE(t.run_main_menu());
        };
    };
    const Case cases[] = {
        {"nothing", [](ComputedBench&) {}, false, false, false, false},
        {"a new embedding dimension", item('E', "5\r"), false, false, true, false},
        {"the same embedding dimension", item('E', "3\r"), false, false, false, false},
        {"a refused embedding dimension", item('E', "1\r "), false, false, false, false},
        {"a new analysis time", item('A', "50\r"), false, true, true, false},
        {"the analysis time the delay view set",
         [](ComputedBench& t) { t.run_item(t.state.file_info_menu, 'A', "\r"); }, false, false, false, false},
        {"a view writing the analysis time (as the exponent view does)",
         [](ComputedBench& t) { t.state.file_info.analysis_time = 77; }, false, false, false, false},
        {"fewer points in use", item('P', "900\r"), true, true, true, true},
        {"the same points in use", item('P', "1000\r"), false, false, false, false},
        {"a new reconstruction delay", item('R', "7\r"), false, false, false, true},
        {"a new mean period", item('M', "20\r"), false, false, false, true},
        {"a new sampling rate", item('S', "50\r"), false, false, false, false},
        {"the current file name again", item('F', "\r"), false, false, false, false},
        {"a loaded file",
         [](ComputedBench& t) {
             t.folder.write("OTHER.DAT", "1\n3\n2\n5\n4\n6\n");
             t.run_item(t.state.file_info_menu, 'F', "other.dat\r");
         },
         true, true, true, true},
        {"a generated series", main_menu("gg\r\r\rx"), true, true, true, true},
        {"a surrogate", main_menu("usx"), true, true, true, true},
        {"increments", main_menu("oi x"), true, true, true, true},
        {"superimposed noise", main_menu("og\r\rx"), true, true, true, true},
        {"the time-series view narrowing the points", main_menu("tdx"), true, true, true, true},
        {"the delay portrait stepping the delay", main_menu("pix"), false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComputedBench t;
        ASSERT_FALSE(t.spectrum() || t.autocorrelation() || t.displacement() || t.false_neighbours())
            << "every view has just computed";
        c.change(t);
        EXPECT_TRUE(t.keys.finished());
        EXPECT_EQ(t.spectrum(), c.spectrum) << "spectrum";
        EXPECT_EQ(t.autocorrelation(), c.autocorrelation) << "autocorrelation";
        EXPECT_EQ(t.displacement(), c.displacement) << "average displacement";
        EXPECT_EQ(t.false_neighbours(), c.false_neighbours) << "false nearest neighbours";
    }
}

// The keys are what the views act on: a visit after a change computes what the
// key says and leaves the Save items enabled until the next save.
TEST(CachedResults, AVisitComputesWhatIsOutOfDateAndEnablesSaveAgain) {
    ComputedBench t;
    t.keys.push("ssx");  // Save Spectra
    t.keys.push("rsx");  // Save Results
    EXPECT_FALSE(t.run_main_menu());
    EXPECT_FALSE(t.p.spectrum.unsaved);
    EXPECT_FALSE(t.p.delay_estimate.unsaved);

    t.run_item(t.state.file_info_menu, 'E', "4\r");
    t.keys.push("sx");
    t.keys.push("ryx");
    EXPECT_FALSE(t.run_main_menu());
    EXPECT_TRUE(t.keys.finished());
    EXPECT_FALSE(t.p.spectrum.unsaved) << "the spectrum was kept";
    EXPECT_TRUE(t.p.delay_estimate.unsaved) << "the average displacement was computed anew";
    EXPECT_FALSE(t.displacement());
}

}  // namespace
