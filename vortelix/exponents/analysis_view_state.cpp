/*
 * Holds the cursor arithmetic on plain grid positions, without drawing. place_initial_cursors sets
 * up a valid pair, and the moves then limit just the selected cursor, so they rely on the pair
 * being valid already.
 */
#include "vortelix/exponents/analysis_view_state.h"

#include <algorithm>

namespace exponents {

int cursor_step_for(int grid_points) {
    // 280 positions give 3.3 and so a step of 3.
    return std::max(static_cast<int>(grid_points * 0.01 + 0.5), 1);
}

void place_initial_cursors(AnalysisView& view, AnalysisKind kind, int grid_points) {
    const int w = grid_points;
    if (kind == AnalysisKind::divergence) {
        view.left_cursor = w / 4;
        view.right_cursor = w / 2;
    } else {
        view.left_cursor = w / 2;
        view.right_cursor = 3 * w / 4;
    }
    // The right cursor settles first and the left gives way: correlation with w = 4 starts at 2
    // and 3, then becomes 1 and 3.
    view.right_cursor = std::min(std::max(view.right_cursor, view.left_cursor + 2), w - 1);
    view.left_cursor = std::max(std::min(view.left_cursor, view.right_cursor - 2), 0);
}

void move_selected_cursor_left(AnalysisView& view) {
    if (view.selected_cursor == CursorSide::left) {
        view.left_cursor = std::max(view.left_cursor - view.cursor_step, 0);
    } else {
        // The moving cursor stops two positions short of the other and never pushes it.
        view.right_cursor = std::max(view.right_cursor - view.cursor_step, view.left_cursor + 2);
    }
}

void move_selected_cursor_right(AnalysisView& view, int grid_points) {
    if (view.selected_cursor == CursorSide::left) {
        view.left_cursor = std::min(view.left_cursor + view.cursor_step, view.right_cursor - 2);
    } else {
        view.right_cursor = std::min(view.right_cursor + view.cursor_step, grid_points - 1);
    }
}

}  // namespace exponents
