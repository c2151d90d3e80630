// Drawing a series into a plot: the time-series trace (a polyline of the samples
// against time) and the delay portrait (the pairs (x(i), x(i + J)) as a polyline
// and as single dots). The caller sets the viewport of the plot, with clipping;
// these functions draw in its coordinates, in the given colour, and read nothing
// outside the values they are given.
//
// Pixels are real coordinates truncated toward zero. A coordinate that no screen
// could show (a huge value, or a scale that overflowed) is first limited to a
// range far outside the screen, so that converting it is always defined; the
// surface's clipping does the rest.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class GraphicsSurface;
}

namespace views {

struct Pixel {
    int x = 0;
    int y = 0;
    bool operator==(const Pixel&) const = default;
};

// trunc(value), limited to +-1e6; NaN gives 0. Inline: a portrait of 10^6 pairs
// converts 2 * 10^6 coordinates.
inline int to_pixel(double value) {
    constexpr double limit = 1e6;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

// Smallest and largest of the values, starting from 9e9 and -9e9 as the views do
// (so no values give 9e9 and -9e9).
struct ValueBounds {
    double minimum = 9e9;
    double maximum = -9e9;
};
ValueBounds value_bounds(std::span<const double> values);

// --- The time-series trace ---------------------------------------------------

// Sample i at (trunc(i * x_scale), trunc((x_i - minimum) * y_scale + height)):
// x_scale = width / R / rate puts sample rate * R on the right edge, and
// y_scale = -height / (maximum - minimum) puts the maximum on the top row and the
// minimum on the bottom row. A series whose values are all equal has no vertical
// scale and is drawn as a flat line in the middle, at height / 2.
struct TimeSeriesScale {
    double x_scale = 0.0;
    double y_scale = 0.0;
    double minimum = 0.0;
    int height = 0;
    bool flat = false;
};

TimeSeriesScale time_series_scale(int width, int height, double range, double rate, ValueBounds bounds);
Pixel time_series_pixel(const TimeSeriesScale& scale, int index, double value);

// The samples the trace goes through: trunc(rate * R + 2), so that it reaches one
// sample past the right edge, but at most points in file - 1.
int trace_sample_count(double rate, double range, int points_in_file);

// The picture of a line from sample 0 through samples 0 .. count - 1 (at most the
// values given), drawn with at most two lines per pixel column: the span of the
// column's samples and the segment on to the next column. The current position
// ends at the last sample.
void draw_time_series_trace(platform::GraphicsSurface& surface, std::span<const double> series,
                            const TimeSeriesScale& scale, int count, int colour);

// --- The delay portrait ------------------------------------------------------

// Pair i at (trunc((x_i - minimum) k), trunc(size - (x_(i+J) - minimum) k)) with
// k = size / (maximum - minimum): x(i) across, x(i + J) upwards, on one scale for
// both axes. Values that are all equal have no scale and sit in the middle.
struct PortraitScale {
    double k = 0.0;
    double minimum = 0.0;
    int size = 0;
    bool flat = false;
};

PortraitScale portrait_scale(int size, ValueBounds bounds);
inline Pixel portrait_pixel(const PortraitScale& scale, double value, double delayed) {
    if (scale.flat) return {scale.size / 2, scale.size / 2};
    return {to_pixel((value - scale.minimum) * scale.k), to_pixel(scale.size - (delayed - scale.minimum) * scale.k)};
}

// Portraits of up to this many pairs (every series the workbench once viewed) are
// drawn as a line; longer ones as the pixels their pairs fall on, which is what a
// line through so many pairs shows anyway: on 10^6 pairs of noise the line paints
// some 10^8 pixels to fill the well (0.3 s), the pixels take milliseconds.
inline constexpr int largest_line_portrait_pairs = 32767;
bool portrait_is_a_line(int points_in_use, int delay);

// The pixels the pairs i = 0 .. N - J - 1 of the N points in use fall on: those in
// the square 0 .. size of the scale marked in a map of it, any others (which a
// scale from the bounds of the points in use never gives) listed apart. Built in
// one pass over the pairs; a delay that leaves no pair (J >= N) gives none.
struct PortraitPixels {
    int side = 0;                   // of the mapped square, size + 1 (at most a screen's)
    std::vector<std::uint8_t> lit;  // side * side, row by row, 1 where a pair falls
    std::vector<Pixel> off_square;
};
PortraitPixels portrait_pixels(std::span<const double> points_in_use, int delay, const PortraitScale& scale);
// Puts each of the pixels once, in one colour: the same picture as a pixel put for
// every pair.
void put_portrait_pixels(platform::GraphicsSurface& surface, const PortraitPixels& pixels, int colour);

// The pairs as a line from pair 0 through every pair (as their pixels when the
// portrait is not a line), and as one dot per pair. A delay that leaves no pair
// draws nothing.
void draw_portrait_line(platform::GraphicsSurface& surface, std::span<const double> points_in_use, int delay,
                        const PortraitScale& scale, int colour);
void draw_portrait_dots(platform::GraphicsSurface& surface, std::span<const double> points_in_use, int delay,
                        const PortraitScale& scale, int colour);

}  // namespace views
