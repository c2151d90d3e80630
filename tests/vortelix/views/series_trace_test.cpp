// The pixels of the time-series trace and of the delay portrait, drawn offscreen.
#include "vortelix/views/series_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/graphics/graphics_surface.h"
#include "tests/support/surface_probe.h"

namespace views {
namespace {

constexpr int trace_colour = 10;

// An offscreen surface with a clipping viewport of width x height pixels at (50, 60).
struct Plot {
    platform::GraphicsSurface surface;
    int width, height;
    Plot(int w, int h) : width(w), height(h) {
        // The surface has to be open before its viewport can be set.
        surface.open();
        surface.set_viewport(50, 60, 50 + w, 60 + h, true);
    }
    // Coordinates count from the viewport's corner, so (0, 0) here is (50, 60) on the surface.
    bool lit(int x, int y) const { return surface.get_pixel(x, y) == trace_colour; }
    // Counted from the viewport's corner, these limits span 640 x 480 pixels around it. When this
    // count equals lit_inside, nothing was drawn outside the viewport.
    int lit_count() const { return test_support::count_colour(surface, -50, -60, 589, 419, trace_colour); }
    int lit_inside() const { return test_support::count_colour(surface, 0, 0, width, height, trace_colour); }
};

TEST(TimeSeriesTrace, MaximumOnTheTopRowMinimumOnTheBottomRow) {
    // Sample 500 with value 4 lands at x = 500 * 600 / 1000 = 300 and y = 200 - (4 + 2) * 200 / 8
    // = 50. Rows count downwards, which is why the maximum is row 0.
    const TimeSeriesScale scale = time_series_scale(600, 200, 1000.0, 1.0, {-2.0, 6.0});
    struct Case {
        int index;
        double value;
        Pixel pixel;
    };
    const Case cases[] = {
        {0, 6.0, {0, 0}}, {0, -2.0, {0, 200}}, {1000, 2.0, {600, 100}}, {500, 4.0, {300, 50}}, {10, 5.0, {6, 25}},
    };
    for (const Case& c : cases) EXPECT_EQ(time_series_pixel(scale, c.index, c.value), c.pixel) << c.index;
}

TEST(TimeSeriesTrace, TheTraceGoesThroughEverySampleItDraws) {
    Plot plot(400, 150);
    std::vector<double> series(300);
    for (int i = 0; i < 300; ++i) series[i] = std::sin(0.05 * i) * (1.0 + 0.01 * i);
    // The extremes are found here independently, so the expected pixels do not rest on
    // value_bounds.
    double minimum = 9e9, maximum = -9e9;
    for (double v : series) minimum = std::min(minimum, v), maximum = std::max(maximum, v);
    // 200 of 300 samples at 2 Hz: R = 100 s, so sample 200 falls on the right edge.
    const double range = 100.0, rate = 2.0;
    const TimeSeriesScale scale = time_series_scale(400, 150, range, rate, value_bounds(series));
    const int count = trace_sample_count(rate, range, 300);
    // 2 Hz over 100 s is 200 samples, and two more are added so that the trace runs on past the
    // right edge instead of stopping short of it.
    ASSERT_EQ(count, 202);
    draw_time_series_trace(plot.surface, series, scale, count, trace_colour);
    for (int i = 0; i < count; ++i) {
        // This comes to 2 pixels per sample: sample 200 is at x = 400, the last visible column,
        // and sample 201 at 402 is skipped below.
        const int x = static_cast<int>(i * (400.0 / range / rate));
        const int y = static_cast<int>((series[i] - minimum) * (-150.0 / (maximum - minimum)) + 150.0);
        if (x > 400) continue;  // clipped
        EXPECT_TRUE(plot.lit(x, y)) << "sample " << i << " at " << x << ", " << y;
    }
    EXPECT_EQ(plot.lit_count(), plot.lit_inside()) << "the viewport clips the sample past the edge";
}

// The trace as a polyline of every segment, sample after sample: the picture the
// column trace must give.
void draw_every_segment(platform::GraphicsSurface& surface, const std::vector<double>& series,
                        const TimeSeriesScale& scale, int count) {
    // The series must not be empty, as sample 0 is read for the starting point. The loop then
    // begins with sample 0 again, so its first segment has no length.
    surface.set_colour(trace_colour);
    const Pixel first = time_series_pixel(scale, 0, series[0]);
    surface.move_to(first.x, first.y);
    for (int i = 0; i < count; ++i) {
        const Pixel p = time_series_pixel(scale, i, series[i]);
        surface.line_to(p.x, p.y);
    }
}

TEST(TimeSeriesTrace, TheColumnTraceIsThePictureOfEverySegmentForEveryRange) {
    // Noise (long strokes in every column), a slow sine (short segments, several
    // samples per column or several columns per sample) and a series with steps.
    std::vector<double> noise(200000), sine(noise.size()), steps(noise.size());
    // A fixed generator in unsigned 32-bit arithmetic, which wraps by definition, gives the same
    // noise on every platform.
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < noise.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        // Dropping 8 bits leaves 24, and dividing by 2^24 gives a value from 0 up to but not
        // including 1, shifted here to lie around 0.
        noise[i] = static_cast<double>(state >> 8) / (1 << 24) - 0.5;
        sine[i] = std::sin(0.0007 * static_cast<double>(i)) + 0.001 * noise[i];
        // Levels 0 to 4 last 977 samples each, and every third sample is raised by 0.25, so a
        // column holds both short strokes and sudden jumps.
        steps[i] = static_cast<double>((i / 977) % 5) + (i % 3 == 0 ? 0.25 : 0.0);
    }
    std::vector<double> with_nan = sine;  // no order among the values of a column
    for (std::size_t i = 5000; i < with_nan.size(); i += 7919) with_nan[i] = std::nan("");
    const struct {
        const char* what;
        const std::vector<double>& series;
        double rate, range;
    } cases[] = {
        {"noise, 200000 samples on 620 columns", noise, 1.0, 200000.0},
        {"noise, 32767 samples at 100 Hz", noise, 100.0, 327.67},
        {"noise, 1000 samples: under two per column", noise, 1.0, 1000.0},
        {"noise, 100 samples: several columns per sample", noise, 1.0, 100.0},
        {"noise, 621 samples: about one per column", noise, 1.0, 621.0},
        {"sine, all 200000 samples", sine, 1.0, 200000.0},
        {"sine, a tenth at 10 Hz", sine, 10.0, 2000.0},
        {"sine, 7 samples", sine, 1.0, 7.0},
        {"steps, 150000 samples at 3 Hz", steps, 3.0, 50000.0},
        {"steps, 2 samples", steps, 1.0, 2.0},
        {"sine with NaNs, all samples", with_nan, 1.0, 200000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = 620, height = 270;
        Plot columns(width, height), segments(width, height);
        const int count = trace_sample_count(c.rate, c.range, static_cast<int>(c.series.size()));
        // The bounds come from the samples that are drawn, not the whole series. Both pictures
        // share this scale, so a difference between them can come just from the drawing.
        const std::span<const double> shown = std::span<const double>(c.series).first(static_cast<std::size_t>(count));
        const TimeSeriesScale scale = time_series_scale(width, height, c.range, c.rate, value_bounds(shown));
        draw_time_series_trace(columns.surface, c.series, scale, count, trace_colour);
        draw_every_segment(segments.surface, c.series, scale, count);
        const auto a = columns.surface.pixels(), b = segments.surface.pixels();
        // The pictures must agree pixel for pixel, since the column trace is meant as a faster
        // route to the same image and not an approximation.
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
        // Two blank surfaces would also be equal, so something must have been drawn.
        EXPECT_GT(columns.lit_count(), 0);
    }
}

TEST(TimeSeriesTrace, SampleCountReachesOnePastTheEdgeButNotTheLastSample) {
    struct Case {
        double rate, range;
        int points_in_file, count;
    };
    // The count is rate * range + 2, but at most one less than the points in the file. 1 Hz over
    // 500 s gives 502, while 1000 s of 1000 points would give 1002 and is held to 999. With 3
    // points, 4 becomes 2.
    const Case cases[] = {
        {1.0, 1000.0, 1000, 999},  // 1000 of 1000 in use: samples 0 .. 998
        {1.0, 500.0, 1000, 502},  {10.0, 100.0, 1000, 999}, {10.0, 50.0, 1000, 502}, {1.0, 2.0, 3, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trace_sample_count(c.rate, c.range, c.points_in_file), c.count) << c.range << " s";
}

TEST(TimeSeriesTrace, EqualValuesAreAFlatLineInTheMiddle) {
    Plot plot(300, 101);
    const std::vector<double> series(500, 3.25);
    const TimeSeriesScale scale = time_series_scale(300, 101, 499.0, 1.0, value_bounds(series));
    EXPECT_TRUE(scale.flat);
    draw_time_series_trace(plot.surface, series, scale, trace_sample_count(1.0, 499.0, 500), trace_colour);
    // The middle of a height of 101 is 50.5, truncated to row 50. The count is 499, so the last
    // sample is 498 at x = 498 * 300 / 499 = 299.4. Columns 0 to 299 are lit, 300 pixels, and
    // column 300 stays dark.
    EXPECT_EQ(test_support::count_colour(plot.surface, 0, 50, 300, 50, trace_colour), 300);
    EXPECT_EQ(plot.lit_count(), 300);
}

TEST(TimeSeriesTrace, HugeValuesAndOverflowingRangesStayDefined) {
    Plot plot(200, 100);
    // The maximum minus the minimum is 3.4e308, beyond the largest double, so the range overflows
    // to infinity. The scale and the trace must cope with that.
    const std::vector<double> series = {-1.7e308, 1.7e308, 0.0, 1e300};
    const TimeSeriesScale scale = time_series_scale(200, 100, 4.0, 1.0, value_bounds(series));
    draw_time_series_trace(plot.surface, series, scale, 4, trace_colour);
    EXPECT_EQ(plot.lit_count(), plot.lit_inside());
    // Converting NaN or a number too large for int is undefined in C++, so to_pixel must settle
    // these before the cast: NaN becomes 0 and huge values stop at 1000000. Ordinary values are
    // truncated towards zero, so -3.9 gives -3.
    EXPECT_EQ(to_pixel(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(to_pixel(1e300), 1000000);
    EXPECT_EQ(to_pixel(-3.9), -3);
}

TEST(DelayPortrait, DelayZeroIsTheDiagonalFromBottomLeftToTopRight) {
    Plot plot(200, 200);
    std::vector<double> series(400);
    for (int i = 0; i < 400; ++i) series[i] = std::sin(0.1 * i);
    const PortraitScale scale = portrait_scale(200, value_bounds(series));
    // At delay 0 a value is paired with itself, so it lies as far across as it lies up, and x + y
    // = 200.
    draw_portrait_line(plot.surface, series, 0, scale, trace_colour);
    int lit = 0;
    for (int y = 0; y <= 200; ++y)
        for (int x = 0; x <= 200; ++x)
            if (plot.lit(x, y)) {
                ++lit;
                // Across and up are truncated separately, so a point may miss the exact diagonal
                // by one pixel.
                EXPECT_LE(std::abs(x + y - 200), 1) << x << ", " << y;
            }
    EXPECT_GT(lit, 150);
    // The extremes may be rounded one pixel inwards, so the neighbour on the diagonal is accepted
    // at both ends.
    EXPECT_TRUE(plot.lit(0, 200) || plot.lit(1, 199));
    EXPECT_TRUE(plot.lit(200, 0) || plot.lit(199, 1));
}

TEST(DelayPortrait, DotsSitAtEveryPairAcrossAndUpwards) {
    Plot plot(100, 100);
    const std::vector<double> series = {0.0, 1.0, 2.0, 3.0, 4.0};  // pairs (0,2) (1,3) (2,4) at J = 2
    const PortraitScale scale = portrait_scale(100, value_bounds(series));
    draw_portrait_dots(plot.surface, series, 2, scale, trace_colour);
    // The values 3 and 4 have no partner two places later, so 5 values give 3 dots.
    EXPECT_EQ(plot.lit_count(), 3);
    // The range 0 to 4 over 100 pixels is 25 pixels per unit. The pair (0, 2) goes to x = 0, y =
    // 100 - 50 = 50, then (1, 3) to (25, 25) and (2, 4) to (50, 0).
    EXPECT_TRUE(plot.lit(0, 50));
    EXPECT_TRUE(plot.lit(25, 25));
    EXPECT_TRUE(plot.lit(50, 0));
}

TEST(DelayPortrait, LongPortraitsAreThePixelsTheirPairsFallOn) {
    // Noise, and a slow sine whose pairs crowd onto few pixels; 32768 points at
    // J = 1 leave 32767 pairs (still a line), 40000 points beyond.
    std::uint32_t state = 7;
    std::vector<double> noise(40000), sine(40000);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        noise[i] = static_cast<double>(state >> 8) / (1 << 24);
        sine[i] = std::sin(0.001 * static_cast<double>(i));
    }
    struct Case {
        const std::vector<double>* series;
        int points;
        bool as_line;
    };
    // 32768 points at delay 1 are the longest portrait still joined by lines. At 40000 points
    // there are 39999 pairs, and draw_portrait_line gives dots instead.
    const Case cases[] = {{&noise, 32768, true}, {&noise, 40000, false}, {&sine, 40000, false}};
    for (const Case& c : cases) {
        const std::span<const double> x = std::span<const double>(*c.series).first(c.points);
        const PortraitScale scale = portrait_scale(300, value_bounds(x));
        Plot line(300, 300), dots(300, 300), each_pair(300, 300);
        draw_portrait_line(line.surface, x, 1, scale, trace_colour);
        draw_portrait_dots(dots.surface, x, 1, scale, trace_colour);
        // Plotting the pairs one by one is the plainest form of the picture, and the dots must
        // match it however many pairs share a pixel.
        for (std::size_t i = 0; i + 1 < x.size(); ++i) {
            const Pixel p = portrait_pixel(scale, x[i], x[i + 1]);
            each_pair.surface.put_pixel(p.x, p.y, trace_colour);
        }
        EXPECT_TRUE(std::ranges::equal(dots.surface.pixels(), each_pair.surface.pixels()))
            << c.points << ": one dot for each pair";
        // This checks both directions: above the limit the line picture must equal the dots, and
        // at the limit it must differ from them.
        EXPECT_EQ(std::ranges::equal(line.surface.pixels(), dots.surface.pixels()), !c.as_line) << c.points << " points";
    }
}

TEST(DelayPortrait, DotsAreOnePixelPutPerPairWhateverTheValues) {
    // A scale of size 100 on [0, 100] (k = 1) in an unclipped viewport, so pairs off
    // the mapped square show too: values just inside and just outside each edge of
    // the square, NaN and infinities, and noise three times wider than the scale.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Truncation towards zero decides the edges: -0.999 still falls on column 0 and 100.999 on
    // column 100, while -1.0 and 101.0 fall just outside. The delays 1 and 7 pair these values
    // differently, so they meet on both axes.
    const std::vector<double> edges = {-0.999, 50.0, -1.0, 100.999, 101.0, 0.0, 100.0, -0.0, nan, 20.0,
                                       inf,    30.0, -inf, 1e300,   40.0,  nan, nan,   -1e300, 99.5, 0.5};
    std::vector<double> wide(20000);
    std::uint32_t state = 11;
    for (double& v : wide) {
        state = state * 1664525u + 1013904223u;
        // The values run from -100 to just below 200, so many pairs fall off the mapped square on
        // each side.
        v = 300.0 * static_cast<double>(state >> 8) / (1 << 24) - 100.0;
    }
    struct Case {
        const char* what;
        const std::vector<double>* series;
        int delay;
    };
    const Case cases[] = {{"edges, J = 1", &edges, 1}, {"edges, J = 7", &edges, 7}, {"wide noise", &wide, 3}};
    const PortraitScale scale = portrait_scale(100, {0.0, 100.0});
    for (const Case& c : cases) {
        Plot dots(100, 100), each_pair(100, 100);
        // This replaces the clipping viewport set by Plot. With clipping off, a pair beside the
        // square still leaves a pixel, so a wrongly dropped or moved one shows up in the
        // comparison.
        dots.surface.set_viewport(200, 150, 500, 450, false);
        each_pair.surface.set_viewport(200, 150, 500, 450, false);
        draw_portrait_dots(dots.surface, *c.series, c.delay, scale, trace_colour);
        const std::vector<double>& x = *c.series;
        // The delay is added to the index before comparing, so the loop stops at the last value
        // that has a partner and does not run at all if none has.
        for (std::size_t i = 0; i + c.delay < x.size(); ++i) {
            const Pixel p = portrait_pixel(scale, x[i], x[i + c.delay]);
            each_pair.surface.put_pixel(p.x, p.y, trace_colour);
        }
        EXPECT_TRUE(std::ranges::equal(dots.surface.pixels(), each_pair.surface.pixels())) << c.what;
    }
}

TEST(DelayPortrait, WhatIsDrawnWhenFewOrNoPairsExist) {
    struct Case {
        const char* what;
        std::vector<double> series;
        int delay;
        int line_pixels, dots;
    };
    const Case cases[] = {
        {"J = N - 1: one pair", {0.0, 4.0, 1.0, 2.0}, 3, 1, 1},
        {"J = N: nothing", {0.0, 4.0, 1.0, 2.0}, 4, 0, 0},
        {"J far beyond N: nothing", {0.0, 4.0, 1.0, 2.0}, 30000, 0, 0},
        {"equal values: one dot in the middle", {2.5, 2.5, 2.5, 2.5}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const PortraitScale scale = portrait_scale(80, value_bounds(c.series));
        Plot line(80, 80), dots(80, 80);
        draw_portrait_line(line.surface, c.series, c.delay, scale, trace_colour);
        draw_portrait_dots(dots.surface, c.series, c.delay, scale, trace_colour);
        // A single pair gives a line with no second end, so one pixel is expected. Equal values
        // make three pairs that fall on the same pixel, which also counts as one.
        EXPECT_EQ(line.lit_count(), c.line_pixels) << c.what;
        EXPECT_EQ(dots.lit_count(), c.dots) << c.what;
    }
    // Equal values have no range to divide by, so a flat scale puts them in the middle: 80 / 2 =
    // 40 both ways.
    const PortraitScale flat = portrait_scale(80, value_bounds(std::vector<double>(4, 2.5)));
    EXPECT_EQ(portrait_pixel(flat, 2.5, 2.5), (Pixel{40, 40}));
}

}  // namespace
}  // namespace views
