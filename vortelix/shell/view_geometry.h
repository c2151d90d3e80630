// Where the parts of a plotting view stand (every view that plots in a well beside
// an information panel shares them), from the screen layout
// (U = key_width, K = key_height; integer divisions):
//   frame top T = trunc(plot_top + 1.5 K)
//   outer frame plot_left - 1, T - 1 .. plot_right + 1, plot_bottom + 1
//   inner frame plot_left, T .. plot_right, plot_bottom
//   graph area  plot_left + 4U + 8, T + 3U/4 .. plot_right - 8, plot_bottom - 8
//   viewport    plot_left + 4U + 10, T + 3U/4 + 2 .. plot_right - 10, plot_bottom - 10
//   range bar   plot_left + 4U + 4, T + 4 .. plot_right - 4, T + 3U/4 - 4
//   info panel  plot_left + 4, T + 4 .. plot_left + 4U - 4, plot_bottom - 4
#pragma once

#include "vortelix/shell/screen_layout.h"

namespace shell {

struct ViewRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct ViewGeometry {
    int frame_top = 0;  // T
    ViewRect outer_frame;
    ViewRect inner_frame;
    ViewRect graph_area;
    ViewRect viewport;   // traces are drawn clipped to it; the cursors span it
    ViewRect range_bar;
    ViewRect info_panel;
    int info_width = 0;  // B = 4U - 8, the inner width of the information panel

    int viewport_width() const { return viewport.right - viewport.left; }    // P
    int viewport_height() const { return viewport.bottom - viewport.top; }   // H
};

ViewGeometry view_geometry(const ScreenLayout& layout);

// The column a vertical cursor line is drawn in for column x of the viewport: x, but
// one column inside when x is the viewport's first or last column. Those lie right
// against the well's bevelled edge, where a line looks like part of the frame; one
// column in, the well's black stands between the two. The cursor views save and put
// back the three columns around the line, which hold the column moved from.
int cursor_line_column(const ViewGeometry& geometry, int x);

}  // namespace shell
