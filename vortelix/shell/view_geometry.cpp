/*
 * Derives the rectangles of a plotting view from the screen layout by fixed offsets, and keeps
 * cursor lines off the viewport's outer columns.
 */
#include "vortelix/shell/view_geometry.h"

#include <algorithm>

namespace shell {

ViewGeometry view_geometry(const ScreenLayout& layout) {
    const int u = layout.key_width;
    const int top = static_cast<int>(layout.plot_top + 1.5 * layout.key_height);
    const int left = layout.plot_left;
    const int right = layout.plot_right;
    const int bottom = layout.plot_bottom;
    // The integer division drops the fraction: with u = 30 the graph starts 22 pixels below the
    // frame top.
    const int graph_top = top + 3 * u / 4;

    ViewGeometry g;
    g.frame_top = top;
    g.outer_frame = {left - 1, top - 1, right + 1, bottom + 1};
    g.inner_frame = {left, top, right, bottom};
    g.graph_area = {left + 4 * u + 8, graph_top, right - 8, bottom - 8};
    g.viewport = {left + 4 * u + 10, graph_top + 2, right - 10, bottom - 10};
    g.range_bar = {left + 4 * u + 4, top + 4, right - 4, graph_top - 4};
    g.info_panel = {left + 4, top + 4, left + 4 * u - 4, bottom - 4};
    g.info_width = 4 * u - 8;
    return g;
}

int cursor_line_column(const ViewGeometry& geometry, int x) {
    const ViewRect& v = geometry.viewport;
    // Below a width of 2 the clamp's bounds would cross, which std::clamp does not allow. For a
    // viewport from 100 to 300, x = 100 gives 101 and x = 300 gives 299.
    if (v.right - v.left < 2) return x;
    return std::clamp(x, v.left + 1, v.right - 1);
}

}  // namespace shell
