// A polyline whose points never move left (x grows or stays with the index, as
// in every plot against time or frequency), drawn with at most two lines per
// pixel column whatever the number of points: the picture is exactly that of
// the line from point 0 through every point in turn, at a cost set by the width.
#pragma once

#include <algorithm>

#include "platform/graphics/graphics_surface.h"

namespace shell {

// The points of one pixel column, which run in a row because x never falls:
// where the line enters the column and leaves it, and its lowest and highest row.
struct PolylineColumn {
    int x, first_y, last_y, low_y, high_y;
};

// Draws the line through `count` points given column by column: next_column(i)
// returns the column of the points from i on and moves i past them. The current
// position ends at the last point. Nothing is drawn for count <= 0.
template <typename NextColumn>
void draw_polyline_columns(platform::GraphicsSurface& surface, int count, const NextColumn& next_column) {
    if (count <= 0) return;
    // The segments between points of one column are vertical and chain from
    // point to point, so together they cover the column from its lowest to its
    // highest point: one vertical line draws them all. The segment from a
    // column's last point to the next column's first is drawn as it is.
    int i = 0;
    PolylineColumn column = next_column(i);
    for (;;) {
        surface.line(column.x, column.low_y, column.x, column.high_y);
        if (i >= count) break;
        const PolylineColumn next = next_column(i);
        surface.line(column.x, column.last_y, next.x, next.first_y);
        column = next;
    }
    surface.move_to(column.x, column.last_y);
}

// Draws the line through the points pixel_at(0) .. pixel_at(count - 1), each a
// value with int members x and y, in the surface's current colour and viewport.
template <typename PixelAt>
void draw_column_polyline(platform::GraphicsSurface& surface, int count, const PixelAt& pixel_at) {
    draw_polyline_columns(surface, count, [&](int& i) {
        const auto start = pixel_at(i);
        PolylineColumn column{start.x, start.y, start.y, start.y, start.y};
        for (++i; i < count; ++i) {
            const auto p = pixel_at(i);
            if (p.x != column.x) break;
            column.last_y = p.y;
            column.low_y = std::min(column.low_y, p.y);
            column.high_y = std::max(column.high_y, p.y);
        }
        return column;
    });
}

}  // namespace shell
