// AnalysisSet: DRIVANO's result files of one kind for one data file, read onto one
// common grid, with their local slopes, value ranges, embedding dimensions and the
// order of the traces by dimension. Owned by the open analysis view; built on entry
// and released when the view is left.
//
// trace_values holds two blocks of file_count traces of grid_points positions each:
// block 0 the traces (trace k from k * w), block 1 their local slopes (from
// (file_count + k) * w). A position without a value holds missing_value in a
// divergence trace and in every slope, and 0 in a correlation trace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace exponents {

enum class AnalysisKind : char {
    divergence = 'L',   // root.Lnn: one value per line, the line number is the time
    correlation = 'C',  // root.Cnn: "ln r <tab> ln C(r)" per line
};

// The marker of a position without a value. Values read from files are always
// smaller in magnitude (larger ones end the reading as damage), so the marker
// never stands for data.
inline constexpr double missing_value = 9e9;
inline bool is_missing(double value) { return value >= missing_value; }

// Step of the correlation grid in ln r: DRIVANO's bins are 1/25 wide.
inline constexpr double correlation_grid_step = 0.04;

// The longest grid: the analysis time (16-bit) takes w - 1, and a file beyond this
// many values is read as if it ended there.
inline constexpr int max_grid_points = 32767;

// Graph types: the traces, or their local slopes. Each is also the index of its
// block of traces and of its scales in an AnalysisSet.
enum GraphType : int { traces_graph = 0, slopes_graph = 1 };

// "Change ~G~raph Type" switches between the two.
inline constexpr GraphType other_graph_type(GraphType type) {
    return type == traces_graph ? slopes_graph : traces_graph;
}

struct AnalysisSet {
    AnalysisKind kind = AnalysisKind::divergence;
    std::int16_t file_count = 0;
    int grid_points = 0;  // w, 0 .. max_grid_points
    int half_window = 0;  // m: the local-slope window has 2m + 1 points

    std::vector<std::string> file_names;    // as found, in file order k
    std::vector<std::string> skipped_files; // why each file found but not taken was skipped
    std::vector<std::int16_t> dimensions;   // per file, from its name
    std::vector<std::int16_t> trace_order;  // file indices by ascending dimension
    std::vector<double> trace_values;       // 2 * file_count * w

    // Per graph type: the value ranges in grid units and the factors that turn grid
    // units into the units shown.
    double y_min[2] = {};
    double y_max[2] = {};
    double x_min[2] = {};
    double x_max[2] = {};
    double x_scale[2] = {1.0, 1.0};
    double y_scale[2] = {1.0, 1.0};

    bool allocated() const { return !trace_values.empty(); }

    // Trace k of a block (traces_graph or slopes_graph); k < file_count.
    std::span<double> trace(int block, int k) {
        const std::size_t w = static_cast<std::size_t>(grid_points);
        const std::size_t first = (static_cast<std::size_t>(block) * file_count + k) * w;
        return std::span<double>(trace_values).subspan(first, w);
    }
    std::span<const double> trace(int block, int k) const {
        return const_cast<AnalysisSet*>(this)->trace(block, k);
    }
};

// Empties the set and resets the ranges of both graph types (minima 9e9, maxima
// -9e9) before a search; keeps the kind and the scales.
void reset_analysis_set(AnalysisSet& set);

// The scales of a kind: divergence x in seconds (sampling interval), its slopes per
// second (sampling rate); correlation x in ln r, its slopes scaled by 25 (per unit of
// ln r instead of per bin).
void set_analysis_scales(AnalysisSet& set, AnalysisKind kind, double sampling_interval,
                         double sampling_rate);

// w and m from the pre-scanned ranges: divergence w = trunc(x_max[0]) and
// m = trunc((w - 1) * 0.05), at least 1; correlation w = trunc((x_max[0] - x_min[0]) /
// 0.04 + 1) and m = 5. w is kept within 0 .. max_grid_points (no file values give
// w = 0), and m within 1 .. (w - 1) / 2 so that one slope window fits in the grid.
void compute_grid(AnalysisSet& set);

// The fewest grid positions a view can work with: a fit needs three points.
inline constexpr int min_grid_points = 3;

// The width of one grid position in the units shown on graph type g: one sampling
// interval (x_scale) for divergence curves, 0.04 in ln r for correlation sums.
double grid_step(const AnalysisSet& set, int graph);

// The vertical extent of graph type g, never zero (a flat or empty range spans 1).
double vertical_span(const AnalysisSet& set, int graph);

}  // namespace exponents
