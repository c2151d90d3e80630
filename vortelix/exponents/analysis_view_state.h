// The state of an open exponent or dimension view beside its AnalysisSet, the
// constants that tell the two views apart, and the pure rules of the two cursors.
//
// The cursors are grid positions; every rule keeps 0 <= left, left + 2 <= right and
// right <= w - 1, so the fit between them always has at least three points.
#pragma once

#include <cstdint>
#include <string_view>

#include "vortelix/exponents/analysis_set.h"

namespace exponents {

// The cursor that the cursor keys move; "Change ~C~ursor" switches to the other.
enum class CursorSide { left, right };

inline constexpr CursorSide other_cursor(CursorSide side) {
    return side == CursorSide::left ? CursorSide::right : CursorSide::left;
}

struct AnalysisView {
    GraphType graph_type = traces_graph;
    int trace = 0;                  // position in trace_order of the highlighted trace
    CursorSide selected_cursor = CursorSide::left;
    int left_cursor = 0;
    int right_cursor = 0;
    int drawn_left = 0;             // positions at which the cursor lines stand
    int drawn_right = 0;
    bool cursors_drawn = false;     // the cursor buffers hold the pictures under them
    int cursor_step = 1;            // grid positions per key press
    bool loaded = false;            // the arrays of the AnalysisSet are allocated
};

// What differs between the exponent view and the dimension view.
struct AnalysisViewKind {
    AnalysisKind files;
    std::string_view heading;
    bool sets_analysis_time;  // the exponent view sets the analysis time to w - 1
};

inline constexpr AnalysisViewKind exponent_view_kind{
    AnalysisKind::divergence, "Estimate Largest Lyapunov Exponent", true};
inline constexpr AnalysisViewKind dimension_view_kind{
    AnalysisKind::correlation, "Estimate Correlation Dimension", false};

// trunc(w * 0.01 + 0.5), at least 1 in both views (a grid of fewer than 50 positions
// would otherwise leave the cursors unable to move).
int cursor_step_for(int grid_points);

// The starting cursors: w / 4 and w / 2 for divergence files, w / 2 and 3w / 4 for
// correlation sums; on a short grid moved apart to keep three points between them.
// Needs w >= min_grid_points.
void place_initial_cursors(AnalysisView& view, AnalysisKind kind, int grid_points);

// The selected cursor moved by one step left or right, within the rules above.
void move_selected_cursor_left(AnalysisView& view);
void move_selected_cursor_right(AnalysisView& view, int grid_points);

}  // namespace exponents
