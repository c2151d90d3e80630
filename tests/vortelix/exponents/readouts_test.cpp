#include "vortelix/exponents/readouts.h"

#include <gtest/gtest.h>

#include <cstdio>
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
    EXPECT_EQ(cursor_readout(set, view).slope, "-");
    EXPECT_EQ(cursor_readout(set, view).goodness, "-");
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
