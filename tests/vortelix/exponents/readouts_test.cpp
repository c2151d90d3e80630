#include "vortelix/exponents/readouts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vortelix/exponents/analysis_files.h"
#include "vortelix/exponents/trace_order.h"

namespace exponents {
namespace {

// A divergence set of the given traces, w = the longest, read from text as a view
// reads its files.
AnalysisSet divergence_set(const std::vector<std::vector<double>>& traces, double rate) {
    std::vector<std::string> texts;
    for (const auto& trace : traces) {
        std::string text;
        char line[64];
        for (double v : trace) {
            std::snprintf(line, sizeof line, "%lf\n", v);
            text += line;
        }
        texts.push_back(text);
    }
    AnalysisSet set;
    set_analysis_scales(set, AnalysisKind::divergence, 1.0 / rate, rate);
    reset_analysis_set(set);
    for (const auto& text : texts) prescan_result_text(set, text);
    set.file_count = static_cast<std::int16_t>(texts.size());
    compute_grid(set);
    EXPECT_TRUE(allocate_analysis_set(set));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        set.dimensions[k] = static_cast<std::int16_t>(k + 1);
        read_result_text(set, static_cast<int>(k), texts[k]);
    }
    set.trace_order = order_traces_by_dimension(set.dimensions);
    return set;
}

std::vector<double> line(int n, double start, double step) {
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i) v[i] = start + step * i;
    return v;
}

TEST(Readouts, ExponentViewShowsTheSlopePerSecond) {
    // 301 values rising 0.02 per interval at 100 Hz: 2 per second.
    AnalysisSet set = divergence_set({line(301, -4.0, 0.02)}, 100.0);
    AnalysisView view;
    place_initial_cursors(view, set.kind, set.grid_points);
    const CursorReadout r = cursor_readout(set, view);
    EXPECT_EQ(r.position, "0.75");
    EXPECT_EQ(r.intervals, "(75 intervals)");
    EXPECT_EQ(r.slope, "2");
    EXPECT_EQ(r.goodness, "1");

    // The analysis time w - 1 turns the right end of the range into 3 seconds.
    EXPECT_EQ(horizontal_range_text(set, traces_graph, 300), "Horizontal Range (s) = [0, 3]");
    EXPECT_EQ(horizontal_range_text(set, traces_graph, 100), "Horizontal Range (s) = [0, 3.01]");
    EXPECT_EQ(vertical_range_text(set, slopes_graph), "Vertical Range = [0, 2]");
    EXPECT_EQ(dimension_text(set, view), "1");

    view.selected_cursor = CursorSide::right;
    EXPECT_EQ(cursor_readout(set, view).intervals, "(150 intervals)");
}

TEST(Readouts, TheFitLeavesOutPositionsPastAShorterFile) {
    AnalysisSet set = divergence_set({line(301, -4.0, 0.02), line(100, 0.5, -0.01)}, 100.0);
    AnalysisView view;
    view.trace = 1;  // dimension 2, the shorter file
    view.left_cursor = 90;
    view.right_cursor = 150;
    CursorFit fit = fit_between_cursors(set, view);
    ASSERT_TRUE(fit.valid);
    EXPECT_EQ(fit.points, 10);  // positions 90 .. 99
    EXPECT_NEAR(fit.line.slope, -0.01, 1e-12);

    view.left_cursor = 98;  // only two values left of the file
    fit = fit_between_cursors(set, view);
    EXPECT_FALSE(fit.valid);
    EXPECT_EQ(cursor_readout(set, view).slope, "undefined");
    EXPECT_EQ(cursor_readout(set, view).goodness, "undefined");
}

// A correlation set read from files as DRIVANO writes them: ln r rising by 0.04 from
// `first_log_radius`, a line of value 0 before and after the valued bins, and ln C
// rising by `slope` per unit of ln r between them.
struct CorrelationFile {
    double first_log_radius;
    int valued_lines;
    double first_value;
    double slope;
};

AnalysisSet correlation_set(const std::vector<CorrelationFile>& files) {
    std::vector<std::string> texts;
    for (const CorrelationFile& f : files) {
        std::string text;
        char row[64];
        for (int i = 0; i < f.valued_lines + 2; ++i) {
            const bool valued = i > 0 && i <= f.valued_lines;
            const double value = valued ? f.first_value + f.slope * 0.04 * (i - 1) : 0.0;
            std::snprintf(row, sizeof row, "%lf\t%lf\n", f.first_log_radius + 0.04 * i, value);
            text += row;
        }
        texts.push_back(text);
    }
    AnalysisSet set;
    set_analysis_scales(set, AnalysisKind::correlation, 1.0, 1.0);
    reset_analysis_set(set);
    for (const auto& text : texts) prescan_result_text(set, text);
    set.file_count = static_cast<std::int16_t>(texts.size());
    compute_grid(set);
    EXPECT_TRUE(allocate_analysis_set(set));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        set.dimensions[k] = static_cast<std::int16_t>(k + 1);
        read_result_text(set, static_cast<int>(k), texts[k]);
    }
    set.trace_order = order_traces_by_dimension(set.dimensions);
    return set;
}

// The positions before and after the radii a correlation file covers hold 0, which
// is no value: the fit takes only the valued positions between the cursors, and one
// grid position is 0.04 in ln r, so the slope is per unit of ln r.
TEST(Readouts, DimensionFitUsesOnlyValuedPositionsAndTheGridStep) {
    // Dimension 1 from ln r = -6 (100 valued bins, slope 2); dimension 2 from ln r = -4,
    // 50 positions on (38 valued bins from position 51, slope 3).
    AnalysisSet set = correlation_set({{-6.0, 100, -9.0, 2.0}, {-4.0, 38, -7.0, 3.0}});
    AnalysisView view;
    view.trace = 1;
    view.left_cursor = 30;
    view.right_cursor = 70;
    CursorFit fit = fit_between_cursors(set, view);
    ASSERT_TRUE(fit.valid);
    EXPECT_EQ(fit.points, 20) << "positions 51 .. 70";
    CursorReadout r = cursor_readout(set, view);
    EXPECT_EQ(r.slope, "3");
    EXPECT_EQ(r.goodness, "1");
    EXPECT_EQ(r.position, "-4.8") << "position 30 stands for ln r = -6 + 30 * 0.04";

    view.right_cursor = 95;  // over the end of the second file's radii
    EXPECT_EQ(fit_between_cursors(set, view).points, 38);
    EXPECT_EQ(cursor_readout(set, view).slope, "3");

    view.right_cursor = 52;  // two valued positions only
    EXPECT_EQ(cursor_readout(set, view).slope, "undefined");
    EXPECT_EQ(cursor_readout(set, view).goodness, "undefined");

    view.trace = 0;
    view.left_cursor = 10;
    view.right_cursor = 60;
    EXPECT_EQ(cursor_readout(set, view).slope, "2");

    EXPECT_EQ(horizontal_range_text(set, traces_graph, 0).rfind("Horizontal Range = [-6, ", 0), 0u)
        << "ln r has no unit of time: " << horizontal_range_text(set, traces_graph, 0);
}

TEST(Readouts, AOneLineCorrelationFileLeavesTheFitUndefined) {
    AnalysisSet set;
    set_analysis_scales(set, AnalysisKind::correlation, 1.0, 1.0);
    reset_analysis_set(set);
    const std::string one_line = "-6.000000\t-3.000000\n";
    prescan_result_text(set, one_line);
    set.file_count = 1;
    compute_grid(set);
    ASSERT_TRUE(allocate_analysis_set(set));
    read_result_text(set, 0, one_line);
    set.trace_order = {0};
    AnalysisView view;
    place_initial_cursors(view, set.kind, set.grid_points);
    EXPECT_EQ(cursor_readout(set, view).slope, "undefined");
    EXPECT_EQ(cursor_readout(set, view).goodness, "undefined");
}

TEST(Readouts, SwitchingTheGraphTypeKeepsTheFitOnTheTraces) {
    AnalysisSet set = divergence_set({line(301, -4.0, 0.02)}, 100.0);
    AnalysisView view;
    place_initial_cursors(view, set.kind, set.grid_points);
    const CursorReadout traces = cursor_readout(set, view);
    view.graph_type = slopes_graph;
    const CursorReadout slopes = cursor_readout(set, view);
    EXPECT_EQ(slopes.slope, traces.slope);
    EXPECT_EQ(slopes.goodness, traces.goodness);
}

}  // namespace
}  // namespace exponents
