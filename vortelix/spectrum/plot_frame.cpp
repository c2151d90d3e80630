/*
 * Draws the background that the spectrum and delay-estimate views share and turns computed
 * positions into bounded integers. Each drawing function sets its own viewport first, and
 * clear_panel leaves it on its panel, so text drawn next is placed relative to that panel.
 * finish_panels must come last, since it puts back the whole-screen viewport and the usual text
 * settings.
 */
#include "vortelix/spectrum/plot_frame.h"

#include <algorithm>

#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/palette.h"

namespace spectrum {

using platform::HorizontalJustify;
using platform::VerticalJustify;

void draw_view_frame(shell::Workbench& workbench, const shell::ViewGeometry& g) {
    const shell::Palette& p = workbench.palette;
    workbench.surface.set_viewport(0, 0, workbench.surface.max_x(), workbench.surface.max_y(), true);
    const shell::ViewRect& o = g.outer_frame;
    const shell::ViewRect& i = g.inner_frame;
    shell::draw_bevel_box(workbench, o.left, o.top, o.right, o.bottom, p.panel, p.highlight, p.shadow, 1);
    // Shadow and highlight change places against the call above, which turns the raised look into
    // a sunken one.
    shell::draw_bevel_box(workbench, i.left, i.top, i.right, i.bottom, p.panel, p.shadow, p.highlight, 1);
    draw_plot_well(workbench, g);
}

void draw_plot_well(shell::Workbench& workbench, const shell::ViewGeometry& g) {
    const shell::Palette& p = workbench.palette;
    workbench.surface.set_viewport(0, 0, workbench.surface.max_x(), workbench.surface.max_y(), true);
    const shell::ViewRect& a = g.graph_area;
    shell::draw_bevel_box(workbench, a.left, a.top, a.right, a.bottom, 0, p.shadow, p.highlight, 2);
}

void set_viewport_to(shell::Workbench& workbench, const shell::ViewRect& r) {
    workbench.surface.set_viewport(r.left, r.top, r.right, r.bottom, true);
}

void clear_panel(shell::Workbench& workbench, const shell::ViewRect& r) {
    set_viewport_to(workbench, r);
    workbench.surface.set_fill_colour(workbench.palette.panel);
    // Coordinates count from the viewport's corner, so a panel from x = 10 to x = 50 is filled
    // from 0 to 40.
    workbench.surface.bar(0, 0, r.right - r.left, r.bottom - r.top);
}

void select_panel_text(shell::Workbench& workbench, bool centred) {
    workbench.surface.set_text_style(4);
    workbench.surface.set_text_justify(centred ? HorizontalJustify::centre : HorizontalJustify::left,
                                       VerticalJustify::top);
}

int panel_line_step(const shell::Workbench& workbench) {
    // The width depends on the text style in force, so select_panel_text has to run first; a width
    // of 13 gives trunc(16.25) = 16.
    return static_cast<int>(1.25 * workbench.surface.text_width("Pp"));
}

void finish_panels(shell::Workbench& workbench) {
    platform::GraphicsSurface& surface = workbench.surface;
    surface.set_text_style(6);
    surface.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
    surface.set_viewport(0, 0, surface.max_x(), surface.max_y(), true);
    shell::draw_file_info(workbench, shell::panel_contents);
}

int truncated_to_int(double value) {
    // std::clamp would pass a NaN through, and converting that to an integer is undefined.
    if (!(value == value)) return 0;  // not a number
    return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

std::int16_t truncated_to_int16(double value) {
    if (!(value == value)) return 0;
    // Clamping comes before the cast because an out-of-range conversion is undefined: 40000.5
    // gives 32767, and -1.9 gives -1.
    return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
}

}  // namespace spectrum
