/*
 * Prepares an AnalysisSet for the file work and answers questions of scale about it. The kind
 * picks the scale factors, and compute_grid turns the x range found in the files into the grid
 * size and slope window. A reset keeps kind and scales, so those two steps may run in either
 * order, but compute_grid needs both the kind and the ranges.
 */
#include "vortelix/exponents/analysis_set.h"

#include <algorithm>
#include <cmath>

namespace exponents {

void reset_analysis_set(AnalysisSet& set) {
    set.file_count = 0;
    set.grid_points = 0;
    set.half_window = 0;
    set.file_names.clear();
    set.skipped_files.clear();
    set.dimensions.clear();
    set.trace_order.clear();
    set.trace_values.clear();
    // clear() alone keeps the capacity; this asks for the memory of the traces back.
    set.trace_values.shrink_to_fit();
    for (int g = 0; g < 2; ++g) {
        set.y_min[g] = 9e9;
        set.x_min[g] = 9e9;
        set.y_max[g] = -9e9;
        set.x_max[g] = -9e9;
    }
}

void set_analysis_scales(AnalysisSet& set, AnalysisKind kind, double sampling_interval,
                         double sampling_rate) {
    set.kind = kind;
    if (kind == AnalysisKind::divergence) {
        set.x_scale[0] = set.x_scale[1] = sampling_interval;
        set.y_scale[0] = 1.0;
        set.y_scale[1] = sampling_rate;
    } else {
        set.x_scale[0] = set.x_scale[1] = 1.0;
        set.y_scale[0] = 1.0;
        set.y_scale[1] = 25.0;  // 1 / correlation_grid_step
    }
}

namespace {

// trunc(x) kept within 0 .. max_grid_points before the conversion, so that an empty
// range (x = -9e9 or so) or a wild file can never overflow the integer.
int truncated_grid_size(double x) {
    // Written as a negated test so that NaN also gives 0 and never reaches the cast.
    if (!(x > 0.0)) return 0;
    if (x >= max_grid_points) return max_grid_points;
    return static_cast<int>(x);
}

}  // namespace

void compute_grid(AnalysisSet& set) {
    int w = 0;
    int m = 0;
    if (set.kind == AnalysisKind::divergence) {
        w = truncated_grid_size(set.x_max[0]);
        m = std::max(static_cast<int>((w - 1) * 0.05), 1);
    } else {
        // The 1.0 counts the starting position too: a range of 2.02 gives 51.5, so 51 positions.
        w = truncated_grid_size((set.x_max[0] - set.x_min[0]) / correlation_grid_step + 1.0);
        m = 5;
    }
    set.grid_points = w;
    // The inner max keeps the upper bound at 1 even for w = 0, since std::clamp needs low <= high.
    // With w = 7 a correlation m of 5 becomes 3.
    set.half_window = std::clamp(m, 1, std::max((w - 1) / 2, 1));
}

double grid_step(const AnalysisSet& set, int graph) {
    const double units_per_position = set.kind == AnalysisKind::divergence ? 1.0 : correlation_grid_step;
    return units_per_position * set.x_scale[graph];
}

double vertical_span(const AnalysisSet& set, int graph) {
    const double span = set.y_max[graph] - set.y_min[graph];
    return (span > 0.0 && std::isfinite(span)) ? span : 1.0;
}

}  // namespace exponents
