// The texts the analysis views show: the ranges of the graph in the range bar, and
// the selected cursor's position with the slope and goodness of the fit between
// the two cursors in the information panel. Pure, so that tests read exactly what
// the view draws.
#pragma once

#include <cstdint>
#include <string>

#include "vortelix/exponents/analysis_set.h"
#include "vortelix/exponents/analysis_view_state.h"
#include "vortelix/exponents/fit_line.h"

namespace exponents {

// "Horizontal Range (s) = [%.4lg, %.4lg]": x_scale * x_min and x_scale * u, u being
// the analysis time when x_max - 1 equals it (the exponent view set it to w - 1),
// else x_max.
std::string horizontal_range_text(const AnalysisSet& set, int graph, std::int16_t analysis_time);

// "Vertical Range = [%.3lg, %.3lg]": the range drawn, times y_scale.
std::string vertical_range_text(const AnalysisSet& set, int graph);

// "%d": the embedding dimension of the highlighted trace.
std::string dimension_text(const AnalysisSet& set, const AnalysisView& view);

// The fit between the cursors over the traces (graph type 0, whatever is shown) of
// the highlighted file, from left_cursor over right_cursor - left_cursor + 1 values.
// Positions past the end of a shorter divergence file hold no values and are left
// out; fewer than three values leave no fit.
struct CursorFit {
    bool valid = false;
    LineFit line;
    int points = 0;
};
CursorFit fit_between_cursors(const AnalysisSet& set, const AnalysisView& view);

struct CursorReadout {
    std::string position;   // "%.4lg": q dx + x_min of the selected cursor q
    std::string intervals;  // "(%d intervals)" with q
    std::string slope;      // "%.4lg": slope * y_scale[0] / dx0, or "-" without a fit
    std::string goodness;   // "%.4lg": the adjusted goodness of fit, or "-"
};

// dx = (x_max[g] - x_min[g]) x_scale[g] / w and dx0 the same for graph type 0: the
// exponent view's dx0 is the sampling interval, so its slope is per second.
CursorReadout cursor_readout(const AnalysisSet& set, const AnalysisView& view);

}  // namespace exponents
