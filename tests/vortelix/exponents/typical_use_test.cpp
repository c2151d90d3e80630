// The typical use on a small scale, offscreen: DRIVANO computes the divergence
// curves and correlation sums of the sample Lorenz series for m = 1 to 5; the
// workbench, driven by typed keys, loads the data file, sets the sampling rate to
// 100 Hz, and reads the largest Lyapunov exponent and the correlation dimension
// between the cursors of the two views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/build_tree.h"
#include "tests/support/offscreen_workbench.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/exponents/analysis_session.h"
#include "vortelix/exponents/fit_line.h"

namespace exponents {
namespace {

namespace fs = std::filesystem;

const fs::path drivano_binary = test_support::built_program("DRIVANO");
const fs::path sample_series = fs::path(TOOLKIT_SOURCE_DIR) / "examples" / "LORENZ.DAT";

// Runs DRIVANO on a batch of m = 1 .. 5 in the current folder.
void run_drivano_batch() {
    fs::copy_file(sample_series, "LORENZ.DAT");
    std::ofstream batch("SAMPLE.BAT");
    for (int m = 1; m <= 5; ++m) batch << "LORENZ.DAT 1 3 5000 " << m << " 11 114 300\n";
    batch.close();
    const test_support::ProcessResult run =
        test_support::run_process({drivano_binary.string(), "SAMPLE.BAT"}, fs::current_path().string(),
                                  std::chrono::seconds(300));
    ASSERT_EQ(run.exit_status, 0) << "DRIVANO failed: " << run.err;
}

// The least-squares slope of y against x, from the centred sums: a reference that
// shares no code with the workbench's fit.
double naive_slope(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(y.size());
    double mean_x = 0.0, mean_y = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        mean_x += x[i] / n;
        mean_y += y[i] / n;
    }
    double sxy = 0.0, sxx = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        sxy += (x[i] - mean_x) * (y[i] - mean_y);
        sxx += (x[i] - mean_x) * (x[i] - mean_x);
    }
    return sxy / sxx;
}

std::vector<double> column(const std::string& name, int field, int fields) {
    std::ifstream in(name);
    std::vector<double> values;
    double v[2];
    while (in >> v[0] && (fields == 1 || in >> v[1])) values.push_back(v[field]);
    return values;
}

std::string formatted(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4lg", value);
    return text;
}

const AnalysisSession& session() {
    const AnalysisSession* open = open_analysis_session();
    if (!open) throw std::runtime_error("no analysis view is open");
    return *open;
}

TEST(TypicalUse, ExponentAndDimensionFromDrivanoResults) {
    ASSERT_TRUE(fs::exists(drivano_binary)) << "DRIVANO is not built";
    test_support::OffscreenWorkbench f;
    test_support::ScratchFolder folder;
    folder.enter();
    run_drivano_batch();
    ASSERT_TRUE(fs::exists("LORENZ.L05") && fs::exists("LORENZ.C05"));
    f.start();

    // Set File Info: the file name, then the sampling rate; back to the main menu.
    f.keys.push("FF");
    f.keys.push("LORENZ.DAT\r");
    f.keys.push("S100\rX");

    // The exponent view: the left cursor three steps right, the right one two.
    f.keys.push("L");
    f.keys.push("RRRCRR");
    std::string exponent_shown;
    f.keys.probe([&] {
        const AnalysisSession& s = session();
        EXPECT_EQ(s.set.file_count, 5);
        EXPECT_EQ(s.set.grid_points, 301);
        EXPECT_EQ(s.set.dimensions[s.set.trace_order[s.view.trace]], 1);
        EXPECT_EQ(s.view.left_cursor, 75 + 9);
        EXPECT_EQ(s.view.right_cursor, 150 + 6);
        const std::vector<double> trace = column("LORENZ.L01", 0, 1);
        ASSERT_EQ(trace.size(), 301u);
        const std::span<const double> between(trace.data() + s.view.left_cursor,
                                              s.view.right_cursor - s.view.left_cursor + 1);
        const LineFit fit = fit_line(between);
        EXPECT_EQ(s.shown_readout.slope, formatted(fit.slope / 0.01));
        EXPECT_EQ(s.shown_readout.goodness, formatted(fit.goodness));
        exponent_shown = s.shown_readout.slope;
        f.snapshot("typical_use_exponent_traces.png");
    });
    f.keys.push("TTG");
    f.keys.probe([&] {
        EXPECT_EQ(session().set.dimensions[session().set.trace_order[session().view.trace]], 3);
        f.snapshot("typical_use_exponent_slopes.png");
    });
    f.keys.push("X");

    // The dimension view: the left cursor two steps left.
    f.keys.push("D");
    f.keys.push("LL");
    f.keys.probe([&] {
        const AnalysisSession& s = session();
        const int w = s.set.grid_points;
        EXPECT_EQ(s.view.left_cursor, w / 2 - 2 * s.view.cursor_step);
        EXPECT_EQ(s.view.right_cursor, 3 * w / 4);
        // Grid position j of the first file is its line j - shift.
        const std::vector<double> radii = column("LORENZ.C01", 0, 2);
        const std::vector<double> sums = column("LORENZ.C01", 1, 2);
        ASSERT_FALSE(sums.empty());
        const int shift = static_cast<int>((radii[0] - s.set.x_min[0]) / 0.04);
        // The fit takes the lines between the cursors whose ln C is defined (not 0),
        // and its slope is per unit of ln r, one grid position being 0.04.
        std::vector<double> between;
        for (int j = s.view.left_cursor; j <= s.view.right_cursor; ++j) {
            const int line = j - shift;
            if (line >= 0 && line < static_cast<int>(sums.size()) && sums[line] != 0.0) between.push_back(sums[line]);
        }
        const LineFit fit = fit_line(between);
        EXPECT_EQ(s.shown_readout.slope, formatted(fit.slope / 0.04));
        EXPECT_EQ(s.shown_readout.goodness, formatted(fit.goodness));
        f.snapshot("typical_use_dimension_traces.png");
    });
    f.keys.push("G");
    f.keys.probe([&] { f.snapshot("typical_use_dimension_slopes.png"); });
    f.keys.push("XX");

    EXPECT_TRUE(f.run_main_menu()) << "Exit Program ends the run";
    EXPECT_TRUE(f.keys.finished());

    // The physics of DRIVANO's results, with a fit of their own: over the linear
    // rise, 0.3 s to 1 s, the divergence of m = 5 grows by the largest exponent of
    // the flow, and over ln r from 0 to 2 its correlation sums scale with the
    // attractor's dimension, a little above 2.
    std::vector<double> seconds, divergence;
    const std::vector<double> m5 = column("LORENZ.L05", 0, 1);
    for (int j = 30; j <= 100; ++j) {
        seconds.push_back(j * 0.01);
        divergence.push_back(m5.at(j));
    }
    const double exponent = naive_slope(seconds, divergence);
    EXPECT_GE(exponent, 1.3);
    EXPECT_LE(exponent, 1.7);
    std::vector<double> ln_r, ln_c;
    const std::vector<double> radii = column("LORENZ.C05", 0, 2);
    const std::vector<double> sums = column("LORENZ.C05", 1, 2);
    for (std::size_t i = 0; i < radii.size(); ++i) {
        if (radii[i] >= 0.0 && radii[i] <= 2.0) {
            ln_r.push_back(radii[i]);
            ln_c.push_back(sums[i]);
        }
    }
    ASSERT_GE(ln_r.size(), 40u);
    const double dimension = naive_slope(ln_r, ln_c);
    EXPECT_GE(dimension, 1.9);
    EXPECT_LE(dimension, 2.4);
    EXPECT_EQ(f.state.file_info.sampling_rate, 100.0);
    EXPECT_EQ(f.state.file_info.analysis_time, 300);  // w - 1, left by the exponent view
    EXPECT_GT(std::atof(exponent_shown.c_str()), 0.0);
}

}  // namespace
}  // namespace exponents
