#include "vortelix/views/series_trace.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/graphics_surface.h"
#include "vortelix/views/delay_steps.h"

namespace views {

int to_pixel(double value) {
    constexpr double limit = 1e6;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

ValueBounds value_bounds(std::span<const double> values) {
    ValueBounds bounds;
    for (double v : values) {
        if (v < bounds.minimum) bounds.minimum = v;
        if (v > bounds.maximum) bounds.maximum = v;
    }
    return bounds;
}

namespace {

// A range that gives no usable scale: no values, all values equal, or a
// difference that overflowed.
bool has_no_scale(ValueBounds bounds) {
    const double spread = bounds.maximum - bounds.minimum;
    return !(spread > 0.0) || std::isinf(spread);
}

}  // namespace

TimeSeriesScale time_series_scale(int width, int height, double range, double rate, ValueBounds bounds) {
    TimeSeriesScale scale;
    scale.x_scale = width / range / rate;
    scale.minimum = bounds.minimum;
    scale.height = height;
    scale.flat = has_no_scale(bounds);
    if (!scale.flat) scale.y_scale = -height / (bounds.maximum - bounds.minimum);
    return scale;
}

Pixel time_series_pixel(const TimeSeriesScale& scale, int index, double value) {
    const int x = to_pixel(index * scale.x_scale);
    if (scale.flat) return {x, scale.height / 2};
    return {x, to_pixel((value - scale.minimum) * scale.y_scale + scale.height)};
}

int trace_sample_count(double rate, double range, int points_in_file) {
    const int reach = to_pixel(rate * range + 2.0);
    return std::clamp(reach, 0, std::max(points_in_file - 1, 0));
}

void draw_time_series_trace(platform::GraphicsSurface& surface, std::span<const double> series,
                            const TimeSeriesScale& scale, int count, int colour) {
    count = std::min<int>(count, static_cast<int>(series.size()));
    if (count <= 0) return;
    surface.set_colour(colour);
    // The samples of one pixel column, which run in a row because x grows with
    // the index.
    struct Column {
        int x, first_y, last_y, low_y, high_y;
    };
    auto column_from = [&](int& i) {
        const Pixel start = time_series_pixel(scale, i, series[i]);
        Column column{start.x, start.y, start.y, start.y, start.y};
        for (++i; i < count; ++i) {
            const Pixel p = time_series_pixel(scale, i, series[i]);
            if (p.x != column.x) break;
            column.last_y = p.y;
            column.low_y = std::min(column.low_y, p.y);
            column.high_y = std::max(column.high_y, p.y);
        }
        return column;
    };
    // The segments between samples of one column are vertical and chain from
    // sample to sample, so together they cover the column from its lowest to its
    // highest sample: one vertical line draws them all. The segment from a
    // column's last sample to the next column's first is drawn as it is.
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

PortraitScale portrait_scale(int size, ValueBounds bounds) {
    PortraitScale scale;
    scale.minimum = bounds.minimum;
    scale.size = size;
    scale.flat = has_no_scale(bounds);
    if (!scale.flat) scale.k = size / (bounds.maximum - bounds.minimum);
    return scale;
}

Pixel portrait_pixel(const PortraitScale& scale, double value, double delayed) {
    if (scale.flat) return {scale.size / 2, scale.size / 2};
    return {to_pixel((value - scale.minimum) * scale.k), to_pixel(scale.size - (delayed - scale.minimum) * scale.k)};
}

void draw_portrait_line(platform::GraphicsSurface& surface, std::span<const double> points_in_use, int delay,
                        const PortraitScale& scale, int colour) {
    const int pairs = portrait_pair_count(static_cast<int>(points_in_use.size()), delay);
    if (pairs == 0) return;
    surface.set_colour(colour);
    const Pixel first = portrait_pixel(scale, points_in_use[0], points_in_use[delay]);
    surface.move_to(first.x, first.y);
    for (int i = 0; i < pairs; ++i) {
        const Pixel p = portrait_pixel(scale, points_in_use[i], points_in_use[i + delay]);
        surface.line_to(p.x, p.y);
    }
}

void draw_portrait_dots(platform::GraphicsSurface& surface, std::span<const double> points_in_use, int delay,
                        const PortraitScale& scale, int colour) {
    const int pairs = portrait_pair_count(static_cast<int>(points_in_use.size()), delay);
    for (int i = 0; i < pairs; ++i) {
        const Pixel p = portrait_pixel(scale, points_in_use[i], points_in_use[i + delay]);
        surface.put_pixel(p.x, p.y, colour);
    }
}

}  // namespace views
