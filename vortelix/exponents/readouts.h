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

// "Horizontal Range (s) = [%.4lg, %.4lg]" (the dimension view's ln r has no unit:
// "Horizontal Range = [...]"): x_scale * x_min and x_scale * u, u being the analysis
// time when x_max - 1 equals it (the exponent view set it to w - 1), else x_max.
std::string horizontal_range_text(const AnalysisSet& set, int graph, std::int32_t analysis_time);

// "Vertical Range = [%.3lg, %.3lg]": the range drawn, times y_scale.
std::string vertical_range_text(const AnalysisSet& set, int graph);

// "%d": the embedding dimension of the highlighted trace.
std::string dimension_text(const AnalysisSet& set, const AnalysisView& view);

// The fit between the cursors over the traces (graph type 0, whatever is shown) of
// the highlighted file: over the positions from left_cursor to right_cursor that
// hold values (value_stretch), so that the end of a shorter divergence file and the
// radii a correlation file does not cover are left out; fewer than three such
// positions leave the fit undefined.
struct CursorFit {
    bool valid = false;
    LineFit line;
    int points = 0;
};
CursorFit fit_between_cursors(const AnalysisSet& set, const AnalysisView& view);

// What the panel shows for the slope and the goodness of an undefined fit.
inline constexpr const char* undefined_fit_text = "undefined";

struct CursorReadout {
    std::string position;   // "%.4lg": q dx + x_min of the selected cursor q
    std::string intervals;  // "(%d intervals)" with q
    std::string slope;      // "%.4lg": slope * y_scale[0] / dx0, or undefined_fit_text
    std::string goodness;   // "%.4lg": the adjusted goodness of fit, or undefined_fit_text
};

// dx = grid_step of the graph shown and dx0 = grid_step of the traces: the exponent
// view's dx0 is the sampling interval, so its slope is per second; the dimension
// view's is 0.04, so its slope is the change of ln C per unit of ln r.
CursorReadout cursor_readout(const AnalysisSet& set, const AnalysisView& view);

}  // namespace exponents
