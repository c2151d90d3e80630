// Drawing shared by the views that plot in a well beside a panel of readouts
// (placed by shell/view_geometry.h), and by the signal views' panels: the frame
// and the plot well, the panels cleared to the panel colour, the panels' small
// text, and the conversion of plotted values to pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vortelix/shell/view_geometry.h"
#include "vortelix/shell/workbench_context.h"

namespace shell {

// The raised outer frame, the sunken inner frame and the empty plot well.
void draw_view_frame(Workbench& workbench, const ViewGeometry& geometry);

// The etched frame of a view's region: a raised bevel one pixel outside `inner`, a
// sunken one on it, both filled with the panel colour.
void draw_etched_frame(Workbench& workbench, const ViewRect& inner);

// The plot well: black, with a 2-pixel sunken bevel; clears what was plotted.
void draw_plot_well(Workbench& workbench, const ViewGeometry& geometry);

// Removes a view from the screen: its outer frame and everything inside it become
// the screen's background again (a chart of a series that has been replaced).
void clear_view(Workbench& workbench, const ViewGeometry& geometry);

// The whole screen as the viewport again, with clipping.
void reset_viewport(Workbench& workbench);

// Sets the viewport (clipping on) to the rectangle.
void set_viewport_to(Workbench& workbench, const ViewRect& rect);

// Sets the viewport to the rectangle and fills it with the panel colour.
void clear_panel(Workbench& workbench, const ViewRect& rect);

// Selects the panels' text: size 4, centred horizontally (or left) and at the top.
void select_panel_text(Workbench& workbench, bool centred);

// The panels' line step: trunc(1.25 * width of "Pp") in the current text size.
int panel_line_step(const Workbench& workbench);

// The range strip above the well: cleared, then the horizontal range's text at
// (8, 1) and the vertical range's at (vertical_x, 1), small and in the label colour.
void draw_range_strip(Workbench& workbench, const ViewGeometry& geometry, std::string_view horizontal,
                      int vertical_x, std::string_view vertical);

// A text of the information panel (viewport and centred panel text selected),
// centred on its middle. A text wider than the panel has its spaces narrowed (to two
// columns at the least) until it fits, so that a long readout such as "(109 samp.
// intervals)" is read whole; one that still does not fit is drawn a size smaller
// (not below 3), and only what does not fit even then is clipped.
void out_panel_text(Workbench& workbench, const ViewGeometry& geometry, int y, std::string_view text);

// One value line of the information panel (viewport and panel text selected): its
// strip, `line_step` high from `top`, cleared, then the text centred in the value
// colour (out_panel_text). An empty text leaves the line empty.
void draw_panel_value(Workbench& workbench, const ViewGeometry& geometry, int top, int line_step,
                      std::string_view text);

// Back to the screen's usual drawing: size 6, left and top, whole screen.
void restore_screen_text(Workbench& workbench);

// restore_screen_text, then the file-info panel's contents redrawn, for the
// parameters the view has just set.
void finish_panels(Workbench& workbench);

// The radius of the small circles that mark points of the views' curves.
inline constexpr int marker_circle_radius = 2;

// trunc(value), held within +-1e9 (a value that is not a number gives 0), so that
// a position far off the plot is clipped, never overflowed, and a count derived
// from a huge value stays a number.
int truncated_to_int(double value);

// A pixel coordinate from a computed position: truncated_to_int.
inline int pixel_of(double position) { return truncated_to_int(position); }

}  // namespace shell
