#include "vortelix/exponents/analysis_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/allocation.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/exponents/analysis_geometry.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/panel_blocks.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/workbench_state.h"

namespace exponents {

namespace {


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
    return shell::cursor_line_column(g, g.viewport.left + static_cast<int>(position * px));
}

// Saves the strip x - 1 .. x + 1 from the viewport's top to its bottom into
// `buffer`, growing the buffer if the layout asks for more than it was made for.
void save_strip(platform::GraphicsSurface& surface, const AnalysisGeometry& g, int x,
                platform::ImageBuffer& buffer, std::string_view out_of_memory_message) {
    const Rect& v = g.viewport;
    const std::size_t bytes = surface.image_size(x - 1, v.top, x + 1, v.bottom);
    if (buffer.size() < bytes && !common::allocate_filled(buffer, bytes, std::uint8_t{0})) {
        shell::fatal_error(out_of_memory_message);
    }
    surface.get_image(x - 1, v.top, x + 1, v.bottom, buffer);
}

void restore_strip(platform::GraphicsSurface& surface, const AnalysisGeometry& g, int drawn_position,
                   int grid_points, const platform::ImageBuffer& buffer) {
    surface.put_image(cursor_x(g, drawn_position, grid_points) - 1, g.viewport.top, buffer);
}

}  // namespace

void draw_view_frames(AnalysisSession& session) {
    shell::draw_view_frame(session.workbench, geometry_of(session));
}

void draw_traces(AnalysisSession& session, bool full) {
    platform::GraphicsSurface& surface = surface_of(session);
    const AnalysisSet& set = session.set;
    const AnalysisView& view = session.view;
    const shell::Palette& p = session.workbench.palette;
    const AnalysisGeometry g = geometry_of(session);

    if (full) {
        shell::draw_plot_well(session.workbench, g);
        session.view.cursors_drawn = false;  // the lines went with the old picture
    }
    shell::set_viewport_to(session.workbench, g.viewport);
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
    shell::reset_viewport(session.workbench);

    if (full) draw_cursors(session, true);
    draw_info_panels(session);
}

void draw_info_panels(AnalysisSession& session) {
    const AnalysisSet& set = session.set;
    const AnalysisGeometry g = geometry_of(session);
    const int graph = session.view.graph_type;
    const std::int16_t analysis_time = session.workbench.state.file_info.analysis_time;

    // Range bar.
    shell::draw_range_strip(session.workbench, g, horizontal_range_text(set, graph, analysis_time), 260,
                            vertical_range_text(set, graph));

    // Information panel.
    const shell::PanelBlock blocks[] = {
        {position_row, "Cursor Position", {}},
        {dimension_row, "Embedding Dimension", {dimension_text(set, session.view)}},
        {slope_row, "Slope", {}},
        {goodness_row, "Goodness of Fit (R\xFD)", {}},
    };
    shell::draw_panel_blocks(session.workbench, g, blocks);
    draw_cursor_values(session);
    shell::restore_screen_text(session.workbench);
}

void draw_cursor_values(AnalysisSession& session) {
    const CursorReadout readout = cursor_readout(session.set, session.view);
    const shell::PanelReadout readouts[] = {
        {position_row, 1, readout.position},
        {position_row, 2, readout.intervals},
        {slope_row, 1, readout.slope},
        {goodness_row, 1, readout.goodness},
    };
    shell::draw_panel_readouts(session.workbench, geometry_of(session), readouts);
    session.shown_readout = readout;
    shell::restore_screen_text(session.workbench);
}

void erase_cursors(AnalysisSession& session) {
    AnalysisView& view = session.view;
    if (!view.cursors_drawn) return;
    platform::GraphicsSurface& surface = surface_of(session);
    const AnalysisGeometry g = geometry_of(session);
    const int w = session.set.grid_points;
    shell::reset_viewport(session.workbench);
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
    shell::reset_viewport(session.workbench);

    auto draw_line = [&](int position, platform::ImageBuffer& buffer, std::string_view out_of_memory_message,
                         bool selected) {
        const int x = cursor_x(g, position, w);
        save_strip(surface, g, x, buffer, out_of_memory_message);
        surface.set_colour(selected ? selected_cursor_colour : other_cursor_colour);
        surface.line(x, g.viewport.bottom, x, g.viewport.top);
    };
    draw_line(view.left_cursor, session.buffers.plot1, "OUT OF MEMORY: plot1 buffer\n",
              view.selected_cursor == CursorSide::left);
    view.drawn_left = view.left_cursor;
    draw_line(view.right_cursor, session.buffers.plot2, "OUT OF MEMORY: plot2 buffer\n",
              view.selected_cursor == CursorSide::right);
    view.drawn_right = view.right_cursor;
    view.cursors_drawn = true;

    draw_cursor_values(session);
}

}  // namespace exponents
