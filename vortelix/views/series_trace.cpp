#include "vortelix/views/series_trace.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/column_polyline.h"
#include "vortelix/views/delay_steps.h"

namespace views {

namespace {

constexpr int largest_mapped_side = 2048;

}  // namespace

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
    bool has_nan = false;
    for (int i = 0; i < count; ++i) has_nan |= std::isnan(series[i]);
    if (has_nan) {  // NaN has no order: every sample converted
        shell::draw_column_polyline(surface, count, [&](int i) { return time_series_pixel(scale, i, series[i]); });
        return;
    }
    // A column's rows come from its smallest and largest value alone, since the
    // row falls as the value rises (every step of the pixel formula keeps the
    // order), so the samples of a column are only compared, not converted: a
    // long series costs little more than reading it.
    auto x_of = [&](int i) { return time_series_pixel(scale, i, 0.0).x; };
    auto y_of = [&](double value) { return time_series_pixel(scale, 0, value).y; };
    auto column_from = [&](int& i) {
        const int x = x_of(i);
        // The first sample of the next column: estimated from the scale, then
        // moved to where the pixel formula itself puts the change.
        const double estimate = (x + 1) / scale.x_scale;  // NaN or infinite for a scale that overflowed
        int end = estimate >= count ? count : estimate > i + 1 ? static_cast<int>(estimate) : i + 1;
        while (end > i + 1 && x_of(end - 1) != x) --end;
        while (end < count && x_of(end) == x) ++end;
        double low = series[i], high = series[i];
        for (int j = i + 1; j < end; ++j) {
            low = std::min(low, series[j]);
            high = std::max(high, series[j]);
        }
        const shell::PolylineColumn column{x, y_of(series[i]), y_of(series[end - 1]), y_of(high), y_of(low)};
        i = end;
        return column;
    };
    shell::draw_polyline_columns(surface, count, column_from);
}

PortraitScale portrait_scale(int size, ValueBounds bounds) {
    PortraitScale scale;
    scale.minimum = bounds.minimum;
    scale.size = size;
    scale.flat = has_no_scale(bounds);
    if (!scale.flat) scale.k = size / (bounds.maximum - bounds.minimum);
    return scale;
}

bool portrait_is_a_line(int points_in_use, int delay) {
    return portrait_pair_count(points_in_use, delay) <= largest_line_portrait_pairs;
}

void draw_portrait_line(platform::GraphicsSurface& surface, std::span<const double> points_in_use, int delay,
                        const PortraitScale& scale, int colour) {
    const int pairs = portrait_pair_count(static_cast<int>(points_in_use.size()), delay);
    if (pairs == 0) return;
    if (!portrait_is_a_line(static_cast<int>(points_in_use.size()), delay)) {
        draw_portrait_dots(surface, points_in_use, delay, scale, colour);
        return;
    }
    surface.set_colour(colour);
    const Pixel first = portrait_pixel(scale, points_in_use[0], points_in_use[delay]);
    surface.move_to(first.x, first.y);
    for (int i = 0; i < pairs; ++i) {
        const Pixel p = portrait_pixel(scale, points_in_use[i], points_in_use[i + delay]);
        surface.line_to(p.x, p.y);
    }
}

namespace {

// Where pairs fall in the map of the square 0 .. side - 1: portrait_pixel's
// arithmetic, for the pairs in the square alone. A pixel lies in the square exactly
// when both of its real coordinates lie in (-1, side) (truncation toward zero brings
// them to 0 .. side - 1; NaN lies nowhere), and there the clamp of to_pixel changes
// nothing.
struct SquareEntries {
    double minimum, k, size;
    int side;

    // The entry (row * side + column) of each of `count` pairs, -1 for one off the
    // square. Free of branches, so that a loop of known length runs two pairs at once.
    void find(const double* x, const double* delayed, int count, std::int32_t* entry) const {
        const double limit = side;
        for (int j = 0; j < count; ++j) {
            const double across = (x[j] - minimum) * k;
            const double up = size - (delayed[j] - minimum) * k;
            const bool in_square = (across > -1.0) & (across < limit) & (up > -1.0) & (up < limit);
            const int column = static_cast<int>(in_square ? across : 0.0);
            const int row = static_cast<int>(in_square ? up : 0.0);
            entry[j] = in_square ? row * side + column : -1;
        }
    }
};

}  // namespace

// A long series marks at most side^2 pixels, however many of its pairs share them.
// Pairs off the square (or of a flat scale) go through portrait_pixel itself.
PortraitPixels portrait_pixels(std::span<const double> points_in_use, int delay, const PortraitScale& scale) {
    PortraitPixels pixels;
    // The map covers a square no screen exceeds; the rest of a larger one is listed.
    pixels.side = std::clamp(scale.size + 1, 0, largest_mapped_side);
    const int side = pixels.side;
    pixels.lit.assign(static_cast<std::size_t>(side) * side, 0);
    const int pairs = portrait_pair_count(static_cast<int>(points_in_use.size()), delay);
    auto mark = [&pixels, side](Pixel p) {
        if (p.x >= 0 && p.x < side && p.y >= 0 && p.y < side) {
            pixels.lit[static_cast<std::size_t>(p.y) * side + p.x] = 1;
        } else {
            pixels.off_square.push_back(p);
        }
    };
    if (pairs == 0) return pixels;
    if (scale.flat) {  // every pair on the one pixel in the middle
        mark(portrait_pixel(scale, points_in_use[0], points_in_use[delay]));
        return pixels;
    }
    const SquareEntries entries{scale.minimum, scale.k, static_cast<double>(scale.size), side};
    const double* x = points_in_use.data();
    const double* delayed = x + delay;
    std::uint8_t* lit = pixels.lit.data();
    // The pairs go in runs: first the map entry of every pair of the run, then the
    // marks. Apart, the arithmetic of one pair never waits behind the mark of the one
    // before, and that of a whole run (of a known length) is done two pairs at a
    // time: three to four times as fast as marking pair by pair.
    constexpr int run_length = 512;
    std::int32_t entry[run_length];
    for (int start = 0; start < pairs; start += run_length) {
        const int count = std::min(run_length, pairs - start);
        if (count == run_length) {
            entries.find(x + start, delayed + start, run_length, entry);
        } else {
            entries.find(x + start, delayed + start, count, entry);
        }
        for (int j = 0; j < count; ++j) {
            if (entry[j] >= 0) {
                lit[entry[j]] = 1;
            } else {
                mark(portrait_pixel(scale, x[start + j], delayed[start + j]));
            }
        }
    }
    return pixels;
}

void put_portrait_pixels(platform::GraphicsSurface& surface, const PortraitPixels& pixels, int colour) {
    surface.put_marked_pixels(0, 0, pixels.side, pixels.side, pixels.lit, colour);
    for (const Pixel& p : pixels.off_square) surface.put_pixel(p.x, p.y, colour);
}

void draw_portrait_dots(platform::GraphicsSurface& surface, std::span<const double> points_in_use, int delay,
                        const PortraitScale& scale, int colour) {
    put_portrait_pixels(surface, portrait_pixels(points_in_use, delay, scale), colour);
}

}  // namespace views
