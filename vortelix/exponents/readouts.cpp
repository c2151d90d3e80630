/*
 * Turns grid positions and ranges into the texts of the view, applying the scales of the set only
 * at this last step. The readout takes its position from the graph shown but its fit from the
 * traces, through fit_between_cursors. Functions that use the highlighted file need a filled
 * trace_order with view.trace inside it.
 */
#include "vortelix/exponents/readouts.h"

#include <algorithm>

#include "common/format.h"
#include "vortelix/exponents/slopes.h"

namespace exponents {

namespace {

// view.trace is a rank and not a file index: dimensions 5, 2, 3 give the order 1, 2, 0, so trace 0
// is file 1.
int highlighted_file(const AnalysisSet& set, const AnalysisView& view) {
    return set.trace_order[static_cast<std::size_t>(view.trace)];
}

}  // namespace

std::string horizontal_range_text(const AnalysisSet& set, int graph, std::int32_t analysis_time) {
    // With x_max = 500 and an analysis time of 499 the range ends at 499, which at 0.01 s per
    // position reads 4.99.
    const double u = (set.x_max[graph] - 1.0 == analysis_time) ? analysis_time : set.x_max[graph];
    // Divergence curves run over time; correlation sums over ln r, which has no unit.
    const char* pattern = set.kind == AnalysisKind::divergence ? "Horizontal Range (s) = [%.4lg, %.4lg]"
                                                               : "Horizontal Range = [%.4lg, %.4lg]";
    return common::format_text(pattern, set.x_scale[graph] * set.x_min[graph], set.x_scale[graph] * u);
}

std::string vertical_range_text(const AnalysisSet& set, int graph) {
    // Built from the span and not from y_max, so a flat trace at 2 reads [2, 3] when y_scale is 1.
    const double top = set.y_min[graph] + vertical_span(set, graph);
    return common::format_text("Vertical Range = [%.3lg, %.3lg]", set.y_scale[graph] * set.y_min[graph],
                  set.y_scale[graph] * top);
}

std::string dimension_text(const AnalysisSet& set, const AnalysisView& view) {
    return common::format_text("%d", static_cast<int>(set.dimensions[highlighted_file(set, view)]));
}

CursorFit fit_between_cursors(const AnalysisSet& set, const AnalysisView& view) {
    CursorFit fit;
    const std::span<const double> trace = set.trace(traces_graph, highlighted_file(set, view));
    const ValueStretch stretch = value_stretch(set.kind, trace);
    const int first = std::max(view.left_cursor, stretch.first);
    // Cursors at 100 and 200 on a trace with values at 0 to 149 are cut to 100 to 149, which is 50
    // points.
    const int last = std::min(view.right_cursor, stretch.first + stretch.count - 1);
    // If the values end before the left cursor, last falls below first and the count would be
    // negative.
    fit.points = std::max(last - first + 1, 0);
    if (fit.points < 3) {
        // One or two leftover points are reported as 0, so points is nonzero only for a valid fit.
        fit.points = 0;
        return fit;
    }
    // fit_line counts x from 0 at the first value, so the intercept belongs to position first and
    // the slope is per grid position.
    fit.line = fit_line(trace.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(fit.points)));
    fit.valid = true;
    return fit;
}

CursorReadout cursor_readout(const AnalysisSet& set, const AnalysisView& view) {
    const int g = view.graph_type;
    const double dx = grid_step(set, g);
    const double dx0 = grid_step(set, traces_graph);
    const int q = view.selected_cursor == CursorSide::left ? view.left_cursor : view.right_cursor;

    CursorReadout readout;
    readout.position = common::format_text("%.4lg", q * dx + set.x_min[g]);
    readout.intervals = common::format_text("(%d intervals)", q);
    const CursorFit fit = fit_between_cursors(set, view);
    if (fit.valid) {
        // A slope of 0.02 per position becomes 2 per second at a 0.01 s interval; 0.08 on the 0.04
        // grid also becomes 2.
        readout.slope = common::format_text("%.4lg", fit.line.slope * set.y_scale[0] / dx0);
        readout.goodness = common::format_text("%.4lg", fit.line.goodness);
    } else {
        readout.slope = undefined_fit_text;
        readout.goodness = undefined_fit_text;
    }
    return readout;
}

}  // namespace exponents
