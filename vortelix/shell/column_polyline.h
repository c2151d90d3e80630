// A polyline whose points never move left (x grows or stays with the index, as
// in every plot against time or frequency), drawn with at most two lines per
// pixel column whatever the number of points: the picture is exactly that of
// the line from point 0 through every point in turn, at a cost set by the width.
#pragma once

#include <algorithm>

#include "platform/graphics/graphics_surface.h"

namespace shell {

// Draws the line through the points pixel_at(0) .. pixel_at(count - 1), each a
// value with int members x and y, in the surface's current colour and viewport;
// the current position ends at the last point. Nothing is drawn for count <= 0.
template <typename PixelAt>
void draw_column_polyline(platform::GraphicsSurface& surface, int count, const PixelAt& pixel_at) {
    if (count <= 0) return;
    // The points of one pixel column, which run in a row because x never falls.
    struct Column {
        int x, first_y, last_y, low_y, high_y;
    };
    auto column_from = [&](int& i) {
        const auto start = pixel_at(i);
        Column column{start.x, start.y, start.y, start.y, start.y};
        for (++i; i < count; ++i) {
            const auto p = pixel_at(i);
            if (p.x != column.x) break;
            column.last_y = p.y;
            column.low_y = std::min(column.low_y, p.y);
            column.high_y = std::max(column.high_y, p.y);
        }
        return column;
    };
    // The segments between points of one column are vertical and chain from
    // point to point, so together they cover the column from its lowest to its
    // highest point: one vertical line draws them all. The segment from a
    // column's last point to the next column's first is drawn as it is.
    int i = 0;
    Column column = column_from(i);
    for (;;) {
        surface.line(column.x, column.low_y, column.x, column.high_y);
        if (i >= count) break;
        const Column next = column_from(i);
        surface.line(column.x, column.last_y, next.x, next.first_y);
        column = next;
    }
    surface.move_to(column.x, column.last_y);
}

}  // namespace shell
