#include "vortelix/exponents/readouts.h"

#include <algorithm>

#include "common/format.h"
#include "vortelix/exponents/slopes.h"

namespace exponents {

namespace {

int highlighted_file(const AnalysisSet& set, const AnalysisView& view) {
    return set.trace_order[static_cast<std::size_t>(view.trace)];
}

}  // namespace

std::string horizontal_range_text(const AnalysisSet& set, int graph, std::int16_t analysis_time) {
    const double u = (set.x_max[graph] - 1.0 == analysis_time) ? analysis_time : set.x_max[graph];
    return common::format_text("Horizontal Range (s) = [%.4lg, %.4lg]", set.x_scale[graph] * set.x_min[graph],
                  set.x_scale[graph] * u);
}

std::string vertical_range_text(const AnalysisSet& set, int graph) {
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
    const int wanted = view.right_cursor - view.left_cursor + 1;
    const int available = valid_length(trace) - view.left_cursor;
    fit.points = std::max(std::min(wanted, available), 0);
    if (fit.points < 3) {
        fit.points = 0;
        return fit;
    }
    fit.line = fit_line(trace.subspan(static_cast<std::size_t>(view.left_cursor),
                                      static_cast<std::size_t>(fit.points)));
    fit.valid = true;
    return fit;
}

CursorReadout cursor_readout(const AnalysisSet& set, const AnalysisView& view) {
    const int g = view.graph_type;
    const double w = set.grid_points;
    const double dx = (set.x_max[g] - set.x_min[g]) * set.x_scale[g] / w;
    const double dx0 = (set.x_max[0] - set.x_min[0]) * set.x_scale[0] / w;
    const int q = view.selected_cursor == CursorSide::left ? view.left_cursor : view.right_cursor;

    CursorReadout readout;
    readout.position = common::format_text("%.4lg", q * dx + set.x_min[g]);
    readout.intervals = common::format_text("(%d intervals)", q);
    const CursorFit fit = fit_between_cursors(set, view);
    if (fit.valid) {
        readout.slope = common::format_text("%.4lg", fit.line.slope * set.y_scale[0] / dx0);
        readout.goodness = common::format_text("%.4lg", fit.line.goodness);
    } else {
        readout.slope = "-";
        readout.goodness = "-";
    }
    return readout;
}

}  // namespace exponents
