// Where the parts of an analysis view stand, from the screen layout (U = key_width,
// K = key_height; integer divisions):
//   frame top T = trunc(plot_top + 1.5 K)
//   graph area  plot_left + 4U + 8, T + 3U/4 .. plot_right - 8, plot_bottom - 8
//   viewport    plot_left + 4U + 10, T + 3U/4 + 2 .. plot_right - 10, plot_bottom - 10
//   range bar   plot_left + 4U + 4, T + 4 .. plot_right - 4, T + 3U/4 - 4
//   info panel  plot_left + 4, T + 4 .. plot_left + 4U - 4, plot_bottom - 4
#pragma once

#include "vortelix/shell/screen_layout.h"

namespace exponents {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct AnalysisGeometry {
    int frame_top = 0;  // T
    Rect outer_frame;
    Rect inner_frame;
    Rect graph_area;
    Rect viewport;      // traces are drawn clipped to it; the cursors span it
    Rect range_bar;
    Rect info_panel;
    int info_width = 0;  // B = 4U - 8, the inner width of the information panel

    int viewport_width() const { return viewport.right - viewport.left; }    // P
    int viewport_height() const { return viewport.bottom - viewport.top; }   // H
};

AnalysisGeometry analysis_geometry(const shell::ScreenLayout& layout);

}  // namespace exponents
