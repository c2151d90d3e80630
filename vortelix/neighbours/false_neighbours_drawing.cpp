/*
 * Draws the view from the counts and the cursor of the feature, and changes neither. The entry
 * point sets up the plot well and its viewport, draws both curves through one routine that takes
 * the value to plot as a function, then adds the cursor line, the range strip and the panel. Plot
 * maps dimensions and shares to pixels, so curves and cursor line agree. In the panel, the
 * position block and the table share the same percentage text.
 */
#include "vortelix/neighbours/false_neighbours_drawing.h"

#include <algorithm>
#include <string>

#include "common/format.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/panel_blocks.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/workbench_state.h"

namespace neighbours {

namespace {

using shell::pixel_of;

// Rows of the panel, from its top: the cursor's m with its percentage and points,
// then the table of every m, a few pixels apart.
constexpr int position_row = 1;
// Extra pixels between the position block and the table's heading.
constexpr int table_gap = 6;

struct Plot {
    int width, height;  // of the viewport
    int dimensions;     // M

    // Subtracting one half puts m in the middle of its column: at a width of 400 and M = 10, m = 1
    // falls at 20 and m = 10 at 380.
    int x(int m) const { return pixel_of((m - 0.5) * width / dimensions); }
    // Pixel rows grow downwards, so the share is taken off the height: at a height of 200, a share
    // of 0.25 falls at 150.
    int y(double share) const { return pixel_of(height - share * height); }
};

// A dimension without vectors has no share, which breaks the curve there and avoids dividing by
// zero.
std::optional<double> tested_share(const FalseNeighbourCount& c) {
    if (c.vectors == 0) return std::nullopt;
    return static_cast<double>(c.tested) / static_cast<double>(c.vectors);
}

// A polyline through the values that exist, broken where one does not, and a
// circle on each.
template <typename Value>
void draw_curve(platform::GraphicsSurface& s, const std::vector<FalseNeighbourCount>& counts, const Plot& plot,
                Value value) {
    // Tells whether the previous dimension had a value. Without it the line would run straight
    // across a gap.
    bool joined = false;
    for (const FalseNeighbourCount& c : counts) {
        const std::optional<double> v = value(c);
        if (!v) {
            joined = false;
            continue;
        }
        const int x = plot.x(c.dimension), y = plot.y(*v);
        if (joined) {
            s.line_to(x, y);
        } else {
            s.move_to(x, y);
        }
        s.circle(x, y, shell::marker_circle_radius);
        // Puts the current position back on the point, from where the next line_to starts.
        s.move_to(x, y);
        joined = true;
    }
}

// The percentage, in parentheses when it rests on too few points to be read.
std::string percent_text(const FalseNeighbourCount& c) {
    // Here the fraction is shown even when it is not well founded: 0.12345 on enough points reads
    // 12.3%, on too few (12.3%).
    const std::optional<double> fraction = c.fraction();
    if (!fraction) return "none";
    return common::format_text(c.well_founded() ? "%.3lg%%" : "(%.3lg%%)", 100 * *fraction);
}

// The rows of the table that fit below its heading, the cursor's among them.
struct TableRows {
    int first, last;  // dimensions
};

// Centres the cursor where it can and stops at both ends. For 20 dimensions with 8 fitting, cursor
// 10 gives 6 to 13, cursor 2 gives 1 to 8 and cursor 20 gives 13 to 20. The early return keeps the
// clamp's upper bound above its lower one.
TableRows rows_around(int cursor, int dimensions, int fitting) {
    if (dimensions <= fitting) return {1, dimensions};
    const int first = std::clamp(cursor - fitting / 2, 1, dimensions - fitting + 1);
    return {first, first + fitting - 1};
}

// "m", "False" and "Points" columns, right-aligned at these fractions of the panel.
struct Columns {
    int dimension, percent, points;
};

void draw_table(shell::Workbench& w, const FalseNeighboursFeature& f, const shell::ViewGeometry& g, int dy) {
    // Three line steps clear the position block, which has a heading and two lines.
    const int table_row = position_row + 3 * dy + table_gap;
    platform::GraphicsSurface& s = w.surface;
    // A panel 120 pixels wide has its columns end at 20, 66 and 116.
    const Columns column{g.info_width / 6, (g.info_width * 11) / 20, g.info_width - 4};
    s.set_text_justify(platform::HorizontalJustify::right, platform::VerticalJustify::top);
    auto row = [&](int y, const std::string& m, const std::string& percent, const std::string& points) {
        s.out_text_xy(column.dimension, y, m);
        s.out_text_xy(column.percent, y, percent);
        s.out_text_xy(column.points, y, points);
    };
    s.set_colour(w.palette.label);
    row(table_row, "m", "False", "Points");
    const int panel_height = g.info_panel.bottom - g.info_panel.top;
    // One further line step is taken off for the table's heading. At least one row is kept however
    // low the panel is, and rows_around then gives the cursor's own.
    const int fitting = std::max((panel_height - table_row - dy) / dy, 1);
    const TableRows rows = rows_around(f.cursor, static_cast<int>(f.counts.size()), fitting);
    for (int m = rows.first; m <= rows.last; ++m) {
        const FalseNeighbourCount& c = f.counts[m - 1];
        s.set_colour(m == f.cursor ? w.palette.value : w.palette.label);
        row(table_row + (m - rows.first + 1) * dy, common::format_text("%d", m), percent_text(c),
            common::format_text("%lld", static_cast<long long>(c.tested)));
    }
}

void draw_panel(shell::Workbench& w, const FalseNeighboursFeature& f, const shell::ViewGeometry& g) {
    // Guards the index into counts, which is empty before the first computation. The position
    // block then has no lines and the table is left out.
    const bool on_curve = f.cursor >= 1 && f.cursor <= static_cast<int>(f.counts.size());
    std::vector<std::string> position;
    if (on_curve) {
        const FalseNeighbourCount& c = f.counts[f.cursor - 1];
        position = {common::format_text("m = %d: %s false", f.cursor, percent_text(c).c_str()),
                    common::format_text("of %lld points", static_cast<long long>(c.tested))};
    }
    const shell::PanelBlock blocks[] = {{position_row, "Cursor Position", position}};
    shell::draw_panel_blocks(w, g, blocks);
    if (on_curve) draw_table(w, f, g, shell::panel_line_step(w));
}

}  // namespace

void draw_false_neighbours(shell::Workbench& w, const FalseNeighboursFeature& f) {
    platform::GraphicsSurface& s = w.surface;
    const shell::ViewGeometry g = shell::view_geometry(w.layout);
    shell::draw_plot_well(w, g);
    shell::set_viewport_to(w, g.viewport);
    // At least 1, because Plot::x divides by it even when there are no counts yet.
    const int dimensions = std::max(static_cast<int>(f.counts.size()), 1);
    const Plot plot{g.viewport_width(), g.viewport_height(), dimensions};

    // The share of tested points is drawn first, so the percentage curve lies on top where the two
    // cross.
    s.set_colour(w.palette.second_trace);
    draw_curve(s, f.counts, plot, tested_share);
    s.set_colour(w.palette.trace);
    draw_curve(s, f.counts, plot, [](const FalseNeighbourCount& c) {
        return c.well_founded() ? c.fraction() : std::nullopt;
    });
    if (!f.counts.empty()) {
        s.set_colour(shell::cursor_line_colour);
        s.line(plot.x(f.cursor), 0, plot.x(f.cursor), plot.height);
    }

    // The strip names the parameters the counts were computed from, not those now set, which may
    // have changed since. The default settings only fill the variable: without a computation the
    // text leaves them out.
    const FalseNeighbourSettings used = f.computed_for ? f.computed_for->settings : FalseNeighbourSettings{};
    shell::draw_range_strip(w, g, common::format_text("Embedding Dimension = [1, %d]", dimensions), 210,
                            f.computed_for ? common::format_text("Vert. Range (%%) = [0, 100]    J = %d, mp = %d, R = %lg",
                                                                 used.delay, used.mean_period, used.ratio)
                                           : std::string("Vert. Range (%) = [0, 100]"));
    draw_panel(w, f, g);
    shell::finish_panels(w);
}

}  // namespace neighbours
