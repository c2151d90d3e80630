#include "vortelix/exponents/analysis_drawing.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "platform/graphics/graphics_surface.h"
#include "vortelix/exponents/analysis_geometry.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/workbench_state.h"

namespace exponents {

namespace {

using platform::HorizontalJustify;
using platform::VerticalJustify;

constexpr int selected_cursor_colour = 63;  // drawn as 15, white, in both schemes
constexpr int other_cursor_colour = 7;      // light grey

// Label rows of the information panel, from its top.
constexpr int position_row = 1;
constexpr int dimension_row = 60;
constexpr int slope_row = 105;
constexpr int goodness_row = 150;

AnalysisGeometry geometry_of(const AnalysisSession& session) {
    return analysis_geometry(session.workbench.layout);
}

platform::GraphicsSurface& surface_of(AnalysisSession& session) { return session.workbench.surface; }

void whole_screen(platform::GraphicsSurface& surface) {
    surface.set_viewport(0, 0, surface.max_x(), surface.max_y(), true);
}

void set_viewport_to(platform::GraphicsSurface& surface, const Rect& r) {
    surface.set_viewport(r.left, r.top, r.right, r.bottom, true);
}

void fill(platform::GraphicsSurface& surface, int x1, int y1, int x2, int y2, int colour) {
    surface.set_fill_colour(colour);
    surface.bar(x1, y1, x2, y2);
}

void draw_graph_area(AnalysisSession& session) {
    const shell::Palette& p = session.workbench.palette;
    const Rect a = geometry_of(session).graph_area;
    whole_screen(surface_of(session));
    shell::draw_bevel_box(session.workbench, a.left, a.top, a.right, a.bottom, 0, p.shadow, p.highlight, 2);
}

// The pixel row of a value: the lowest value of the range on the bottom edge of
// the viewport (row H), the highest on its top edge. Kept far inside the integers
// so that a wild value is clipped, never overflowed.
int row_of(double value, double y_min, double scale, int height) {
    const double row = height + (value - y_min) * scale;
    return static_cast<int>(std::clamp(row, -1e9, 1e9));
}

// Draws one trace as a polyline from its first non-zero position (never before
// `start`) to position w - start - 1, `lift` rows above its place. Missing values
// (the end of a shorter divergence file) are never drawn: a line stops before them.
void draw_one_trace(platform::GraphicsSurface& surface, std::span<const double> values, int start,
                    double xs, double y_min, double ys, int height, int lift = 0) {
    const int w = static_cast<int>(values.size());
    const int end = w - start;  // one past the last position drawn
    int j = 0;
    while (j < w && values[j] == 0.0) ++j;
    if (j == w) return;  // all zero: nothing to draw
    j = std::max(j, start);
    bool pen_down = false;
    for (; j < end; ++j) {
        if (is_missing(values[j])) {
            pen_down = false;
            continue;
        }
        const int x = static_cast<int>(j * xs);
        const int y = row_of(values[j], y_min, ys, height) - lift;
        if (pen_down) {
            surface.line_to(x, y);
        } else {
            surface.move_to(x, y);
            surface.put_pixel(x, y, surface.colour());
            pen_down = true;
        }
    }
}

int cursor_x(const AnalysisGeometry& g, int position, int grid_points) {
    const double px = static_cast<double>(g.viewport_width()) / grid_points;
    return g.viewport.left + static_cast<int>(position * px);
}

// Saves the strip x - 1 .. x + 1 from the viewport's top to its bottom into
// `buffer`, growing the buffer if the layout asks for more than it was made for.
void save_strip(platform::GraphicsSurface& surface, const AnalysisGeometry& g, int x,
                platform::ImageBuffer& buffer, const char* what) {
    const Rect& v = g.viewport;
    const std::size_t bytes = surface.image_size(x - 1, v.top, x + 1, v.bottom);
    if (buffer.size() < bytes) {
        try {
            buffer.resize(bytes);
        } catch (const std::bad_alloc&) {
            shell::fatal_error(std::string("OUT OF MEMORY: ") + what + " buffer\n");
        }
    }
    surface.get_image(x - 1, v.top, x + 1, v.bottom, buffer);
}

void restore_strip(platform::GraphicsSurface& surface, const AnalysisGeometry& g, int drawn_position,
                   int grid_points, const platform::ImageBuffer& buffer) {
    surface.put_image(cursor_x(g, drawn_position, grid_points) - 1, g.viewport.top, buffer);
}

// One text of the information panel, centred on B / 2, its strip cleared first.
void draw_value(AnalysisSession& session, int row, int line_height, const std::string& text) {
    platform::GraphicsSurface& surface = surface_of(session);
    const int width = geometry_of(session).info_width;
    fill(surface, 0, row, width, row + line_height, session.workbench.palette.panel);
    surface.set_colour(session.workbench.palette.value);
    surface.out_text_xy(width / 2, row, text);
}

// trunc(1.25 * the width of "Pp") at size 4: the line step of the panels.
int panel_line_height(platform::GraphicsSurface& surface) {
    return static_cast<int>(1.25 * surface.text_width("Pp"));
}

void leave_text_state(platform::GraphicsSurface& surface) {
    surface.set_text_style(6);
    surface.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
    whole_screen(surface);
}

}  // namespace

void draw_view_frames(AnalysisSession& session) {
    const shell::Palette& p = session.workbench.palette;
    const AnalysisGeometry g = geometry_of(session);
    whole_screen(surface_of(session));
    const Rect& o = g.outer_frame;
    shell::draw_bevel_box(session.workbench, o.left, o.top, o.right, o.bottom, p.panel, p.highlight, p.shadow, 1);
    const Rect& i = g.inner_frame;
    shell::draw_bevel_box(session.workbench, i.left, i.top, i.right, i.bottom, p.panel, p.shadow, p.highlight, 1);
    draw_graph_area(session);
}

void draw_traces(AnalysisSession& session, bool full) {
    platform::GraphicsSurface& surface = surface_of(session);
    const AnalysisSet& set = session.set;
    const AnalysisView& view = session.view;
    const shell::Palette& p = session.workbench.palette;
    const AnalysisGeometry g = geometry_of(session);

    if (full) {
        draw_graph_area(session);
        session.view.cursors_drawn = false;  // the lines went with the old picture
    }
    set_viewport_to(surface, g.viewport);
    const int graph = view.graph_type;
    const int height = g.viewport_height();
    const double xs = static_cast<double>(g.viewport_width()) / set.grid_points;
    const double ys = -height / vertical_span(set, graph);
    const int start = graph == traces_graph ? 0 : set.half_window;
    const int highlighted = set.trace_order[static_cast<std::size_t>(view.trace)];

    surface.set_colour(p.third_trace);
    for (int k = 0; k < set.file_count; ++k) {
        if (k == highlighted) continue;
        draw_one_trace(surface, set.trace(graph, k), start, xs, set.y_min[graph], ys, height);
    }
    // Two pixels thick: among many traces of one hue the highlighted one must stand out.
    surface.set_colour(p.trace);
    for (int lift : {0, 1}) {
        draw_one_trace(surface, set.trace(graph, highlighted), start, xs, set.y_min[graph], ys, height, lift);
    }
    whole_screen(surface);

    if (full) draw_cursors(session, true);
    draw_info_panels(session);
}

void draw_info_panels(AnalysisSession& session) {
    platform::GraphicsSurface& surface = surface_of(session);
    const AnalysisSet& set = session.set;
    const shell::Palette& p = session.workbench.palette;
    const AnalysisGeometry g = geometry_of(session);
    const int graph = session.view.graph_type;
    const std::int16_t analysis_time = session.workbench.state.file_info.analysis_time;

    // Range bar.
    whole_screen(surface);
    const Rect& bar = g.range_bar;
    fill(surface, bar.left, bar.top, bar.right, bar.bottom, p.panel);
    set_viewport_to(surface, bar);
    surface.set_text_style(4);
    surface.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
    surface.set_colour(p.label);
    surface.out_text_xy(8, 1, horizontal_range_text(set, graph, analysis_time));
    surface.out_text_xy(260, 1, vertical_range_text(set, graph));

    // Information panel.
    whole_screen(surface);
    const Rect& info = g.info_panel;
    fill(surface, info.left, info.top, info.right, info.bottom, p.panel);
    set_viewport_to(surface, info);
    surface.set_text_justify(HorizontalJustify::centre, VerticalJustify::top);
    const int lh = panel_line_height(surface);
    const int centre = g.info_width / 2;
    surface.set_colour(p.label);
    surface.out_text_xy(centre, position_row, "Cursor Position");
    surface.out_text_xy(centre, dimension_row, "Embedding Dimension");
    surface.out_text_xy(centre, slope_row, "Slope");
    surface.out_text_xy(centre, goodness_row, "Goodness of Fit (R\xFD)");
    surface.set_colour(p.value);
    surface.out_text_xy(centre, lh + dimension_row, dimension_text(set, session.view));

    draw_cursor_values(session);
    leave_text_state(surface);
}

void draw_cursor_values(AnalysisSession& session) {
    platform::GraphicsSurface& surface = surface_of(session);
    const AnalysisGeometry g = geometry_of(session);
    set_viewport_to(surface, g.info_panel);
    surface.set_text_style(4);
    surface.set_text_justify(HorizontalJustify::centre, VerticalJustify::top);
    const int lh = panel_line_height(surface);

    const CursorReadout readout = cursor_readout(session.set, session.view);
    draw_value(session, lh + position_row, lh, readout.position);
    draw_value(session, 2 * lh + position_row, lh, readout.intervals);
    draw_value(session, lh + slope_row, lh, readout.slope);
    draw_value(session, lh + goodness_row, lh, readout.goodness);
    session.shown_readout = readout;
    leave_text_state(surface);
}

void erase_cursors(AnalysisSession& session) {
    AnalysisView& view = session.view;
    if (!view.cursors_drawn) return;
    platform::GraphicsSurface& surface = surface_of(session);
    const AnalysisGeometry g = geometry_of(session);
    const int w = session.set.grid_points;
    whole_screen(surface);
    // The right strip was saved after the left line was drawn, so it goes back
    // first: where the strips overlap, the left one then restores the older picture.
    restore_strip(surface, g, view.drawn_right, w, session.buffers.plot2);
    restore_strip(surface, g, view.drawn_left, w, session.buffers.plot1);
    view.cursors_drawn = false;
}

void draw_cursors(AnalysisSession& session, bool first) {
    platform::GraphicsSurface& surface = surface_of(session);
    AnalysisView& view = session.view;
    const AnalysisGeometry g = geometry_of(session);
    const int w = session.set.grid_points;
    if (!first) erase_cursors(session);
    whole_screen(surface);

    auto draw_line = [&](int position, platform::ImageBuffer& buffer, const char* what, bool selected) {
        const int x = cursor_x(g, position, w);
        save_strip(surface, g, x, buffer, what);
        surface.set_colour(selected ? selected_cursor_colour : other_cursor_colour);
        surface.line(x, g.viewport.bottom, x, g.viewport.top);
    };
    draw_line(view.left_cursor, session.buffers.plot1, "plot1", view.selected_cursor == CursorSide::left);
    view.drawn_left = view.left_cursor;
    draw_line(view.right_cursor, session.buffers.plot2, "plot2", view.selected_cursor == CursorSide::right);
    view.drawn_right = view.right_cursor;
    view.cursors_drawn = true;

    draw_cursor_values(session);
}

}  // namespace exponents
