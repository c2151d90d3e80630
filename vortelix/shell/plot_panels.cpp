/*
 * Draws the frames, plot well and panel texts that the views share, all on the one surface of the
 * workbench. Viewport, text style, justification and colours are state kept by that surface, so
 * most functions here rely on what was selected before them: whole-screen drawing resets the
 * viewport first, while panel text expects the panel's viewport and text to be selected already.
 * Texts too wide for the panel are fitted in out_panel_text, which narrows spaces first and then
 * lowers the text size.
 */
#include "vortelix/shell/plot_panels.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/stroked_font.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/palette.h"

namespace shell {

using platform::HorizontalJustify;
using platform::VerticalJustify;

void draw_view_frame(Workbench& workbench, const ViewGeometry& g) {
    reset_viewport(workbench);
    draw_etched_frame(workbench, g.inner_frame);
    // The well comes after the frame, whose filled boxes would otherwise cover it.
    draw_plot_well(workbench, g);
}

void draw_etched_frame(Workbench& workbench, const ViewRect& i) {
    const Palette& p = workbench.palette;
    // The larger box goes first because its fill covers the area of the second; swapping highlight
    // and shadow between the two turns the raised edge into a sunken one.
    draw_bevel_box(workbench, i.left - 1, i.top - 1, i.right + 1, i.bottom + 1, p.panel, p.highlight, p.shadow, 1);
    draw_bevel_box(workbench, i.left, i.top, i.right, i.bottom, p.panel, p.shadow, p.highlight, 1);
}

void draw_plot_well(Workbench& workbench, const ViewGeometry& g) {
    const Palette& p = workbench.palette;
    // The graph area is given in screen coordinates, so a panel viewport still selected would
    // shift the box.
    reset_viewport(workbench);
    const ViewRect& a = g.graph_area;
    draw_bevel_box(workbench, a.left, a.top, a.right, a.bottom, 0, p.shadow, p.highlight, 2);
}

void reset_viewport(Workbench& workbench) {
    workbench.surface.set_viewport(0, 0, workbench.surface.max_x(), workbench.surface.max_y(), true);
}

void set_viewport_to(Workbench& workbench, const ViewRect& r) {
    workbench.surface.set_viewport(r.left, r.top, r.right, r.bottom, true);
}

void clear_view(Workbench& workbench, const ViewGeometry& geometry) {
    const ViewRect& r = geometry.outer_frame;
    reset_viewport(workbench);
    workbench.surface.set_fill_colour(workbench.palette.background);
    workbench.surface.bar(r.left, r.top, r.right, r.bottom);
}

void clear_panel(Workbench& workbench, const ViewRect& r) {
    set_viewport_to(workbench, r);
    workbench.surface.set_fill_colour(workbench.palette.panel);
    // Coordinates now count from the panel's own corner, so a panel from column 400 to 550 is
    // filled from 0 to 150.
    workbench.surface.bar(0, 0, r.right - r.left, r.bottom - r.top);
}

void select_panel_text(Workbench& workbench, bool centred) {
    workbench.surface.set_text_style(4);
    workbench.surface.set_text_justify(centred ? HorizontalJustify::centre : HorizontalJustify::left,
                                       VerticalJustify::top);
}

int panel_line_step(const Workbench& workbench) {
    // Measured in the text size selected at the moment, so select the panel text first. A width of
    // 13 gives 16.25, cut to 16.
    return static_cast<int>(1.25 * workbench.surface.text_width("Pp"));
}

void draw_range_strip(Workbench& workbench, const ViewGeometry& g, std::string_view horizontal, int vertical_x,
                      std::string_view vertical) {
    clear_panel(workbench, g.range_bar);
    select_panel_text(workbench, false);
    workbench.surface.set_colour(workbench.palette.label);
    workbench.surface.out_text_xy(8, 1, horizontal);
    workbench.surface.out_text_xy(vertical_x, 1, vertical);
}

namespace {

// The advance of each glyph of `text`, narrowed so that the whole text takes at most
// `width` columns where it can: one column at a time round the spaces, each down to
// two. The letters keep their spacing (one blank column at size 4), or they would
// run together.
std::vector<int> fitted_advances(std::string_view text, int size, int width) {
    std::vector<int> advances;
    int total = 0;
    for (char c : text) {
        advances.push_back(platform::glyph_advance(static_cast<unsigned char>(c), size));
        total += advances.back();
    }
    constexpr int narrowest_space = 2;  // a space still seen between two words
    // Each pass takes one column from every space that can still give one, which keeps the gaps
    // even, and stops as soon as the text fits. With total 106, width 100 and two spaces of 8,
    // three passes leave both at 5. A pass that narrows nothing ends the loop, so a text without
    // spaces cannot hang it.
    for (bool narrowed = true; total > width && narrowed;) {
        narrowed = false;
        for (std::size_t i = 0; i < text.size() && total > width; ++i) {
            if (text[i] == ' ' && advances[i] > narrowest_space) {
                --advances[i];
                --total;
                narrowed = true;
            }
        }
    }
    return advances;
}

// Below size 3 the stroked font no longer reads.
constexpr int smallest_fitted_size = 3;

}  // namespace

void out_panel_text(Workbench& workbench, const ViewGeometry& g, int y, std::string_view text) {
    platform::GraphicsSurface& surface = workbench.surface;
    const int centre = g.info_width / 2;
    const int width = g.info_width + 1;  // the panel's columns 0 .. info_width
    if (surface.text_width(text) <= width) {
        surface.out_text_xy(centre, y, text);
        return;
    }
    const std::vector<int> advances = fitted_advances(text, surface.text_size(), width);
    int total = 0;
    for (int advance : advances) total += advance;
    const int size = surface.text_size();
    // The call repeats the whole fitting at the smaller size and may step down again; the lower
    // limit on the size ends the recursion.
    if (total > width && size > smallest_fitted_size) {
        // Narrower spaces are not enough (a readout of four or five digits): the
        // text one size smaller, still whole and still readable.
        surface.set_text_style(size - 1);
        out_panel_text(workbench, g, y, text);
        // The caller's size comes back, because it goes on drawing other lines with a step
        // measured at that size.
        surface.set_text_style(size);
        return;
    }
    const platform::HorizontalJustify justify = surface.horizontal_justify();
    const platform::VerticalJustify vertical = surface.vertical_justify();
    // Glyphs are placed one by one by their left edges; with centring still on, each would shift
    // left by half its width.
    surface.set_text_justify(HorizontalJustify::left, vertical);
    // With info_width 100 the centre is 50: a total of 101 starts at column 0, and one of 121
    // starts at -10, so that the excess is shared between both sides.
    int x = centre - total / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        surface.out_text_xy(x, y, text.substr(i, 1));
        x += advances[i];
    }
    surface.set_text_justify(justify, vertical);
}

void draw_panel_value(Workbench& workbench, const ViewGeometry& g, int top, int line_step, std::string_view text) {
    platform::GraphicsSurface& surface = workbench.surface;
    surface.set_fill_colour(workbench.palette.panel);
    surface.bar(0, top, g.info_width, top + line_step);
    surface.set_colour(workbench.palette.value);
    out_panel_text(workbench, g, top, text);
}

void restore_screen_text(Workbench& workbench) {
    workbench.surface.set_text_style(6);
    workbench.surface.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
    reset_viewport(workbench);
}

void finish_panels(Workbench& workbench) {
    restore_screen_text(workbench);
    draw_file_info(workbench, PanelPart::contents);
}

int truncated_to_int(double value) {
    // Only a NaN differs from itself. It has to be caught here, since clamp would pass it on and
    // converting it to int is undefined.
    if (!(value == value)) return 0;  // not a number
    // Clamping before the cast keeps the value within a 32-bit int: 5e12 becomes 1000000000, and
    // -3.9 becomes -3.
    return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

}  // namespace shell
