// Drawing shared by the spectrum and delay-estimate views: their frame and plot
// well (shell/view_geometry.h), the panels cleared to the panel colour, the
// panels' small text, and the conversion of plotted values to pixels.
#pragma once

#include <cstdint>
#include <string>

#include "vortelix/shell/view_geometry.h"
#include "vortelix/shell/workbench_context.h"

namespace spectrum {

// The raised outer frame, the sunken inner frame and the empty plot well.
void draw_view_frame(shell::Workbench& workbench, const shell::ViewGeometry& geometry);

// The plot well: black, with a 2-pixel sunken bevel; clears what was plotted.
void draw_plot_well(shell::Workbench& workbench, const shell::ViewGeometry& geometry);

// Sets the viewport (clipping on) to the rectangle.
void set_viewport_to(shell::Workbench& workbench, const shell::ViewRect& rect);

// Sets the viewport to the rectangle and fills it with the panel colour.
void clear_panel(shell::Workbench& workbench, const shell::ViewRect& rect);

// Selects the panels' text: size 4, centred horizontally (or left) and at the top.
void select_panel_text(shell::Workbench& workbench, bool centred);

// The panels' line step: trunc(1.25 * width of "Pp") in the current text size.
int panel_line_step(const shell::Workbench& workbench);

// Back to the screen's usual drawing (size 6, left and top, whole screen) and the
// file-info panel's contents redrawn, for the parameters the view has just set.
void finish_panels(shell::Workbench& workbench);

// trunc(value), held within +-1e9 (a value that is not a number gives 0), so that
// a position far off the plot is clipped, never overflowed, and a count derived
// from a huge value stays a number.
int truncated_to_int(double value);

// A pixel coordinate from a computed position: truncated_to_int.
inline int pixel_of(double position) { return truncated_to_int(position); }

// A whole number of sampling intervals or bins from trunc(value), held in 16 bits
// as the file info holds it.
std::int16_t truncated_to_int16(double value);

}  // namespace spectrum
