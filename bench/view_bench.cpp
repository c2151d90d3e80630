// Speed of the signal views' drawing, offscreen, in the plot geometry of the 640 by
// 480 screen: the time-series trace of the whole file and the delay portrait as a
// line and as dots, on 32767 points (the longest file the workbench once held) and
// on 10^6 points (a long recording, whose line well shows the pixels its pairs
// fall on, as the dots well does). Two series: the Lorenz x at 100 Hz (a smooth
// trace of short segments) and Gaussian noise (every segment a long vertical
// stroke, the slowest case).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <vector>

#include "bench_runs.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/screen_layout.h"
#include "vortelix/views/series_trace.h"

namespace {

constexpr int longest_series = 1000000;
constexpr int trace_colour = 10;

// The first range(1) points of the series range(0).
std::span<const double> series_of(const benchmark::State& bench) {
    static const std::vector<double> lorenz = bench_runs::lorenz_x(longest_series);
    static const std::vector<double> noise = bench_runs::gaussian_noise(longest_series);
    const std::vector<double>& x = bench.range(0) == 0 ? lorenz : noise;
    return std::span<const double>(x).first(static_cast<std::size_t>(bench.range(1)));
}

// The plot well of the time-series view and the side of the portrait's wells.
struct Geometry {
    int left, top, right, bottom, well_side;
};

Geometry plot_geometry(platform::GraphicsSurface& surface) {
    const shell::ScreenLayout layout = shell::compute_screen_layout(surface);
    const int strip = (3 * layout.key_width) / 4;
    return {layout.plot_left + 10, layout.plot_top + strip + 2, layout.plot_right - 10, layout.plot_bottom - 10,
            layout.plot_bottom - layout.plot_top - 16};
}

void BM_TimeSeriesTrace(benchmark::State& bench) {
    const std::span<const double> x = series_of(bench);
    const int points = static_cast<int>(x.size());
    platform::GraphicsSurface surface;
    surface.open();
    const Geometry g = plot_geometry(surface);
    const double rate = 1.0, range = points;
    const views::TimeSeriesScale scale =
        views::time_series_scale(g.right - g.left, g.bottom - g.top, range, rate, views::value_bounds(x));
    const int count = views::trace_sample_count(rate, range, points);
    for (auto _ : bench) {
        surface.set_viewport(g.left, g.top, g.right, g.bottom, true);
        surface.clear_viewport();
        views::draw_time_series_trace(surface, x, scale, count, trace_colour);
        benchmark::DoNotOptimize(surface.pixels().data());
    }
    bench.SetItemsProcessed(bench.iterations() * count);
}

// The delay portrait drawn by `draw` into a well whose left edge is at `left`.
template <typename Draw>
void portrait(benchmark::State& bench, int left, Draw draw) {
    const std::span<const double> x = series_of(bench);
    platform::GraphicsSurface surface;
    surface.open();
    const Geometry g = plot_geometry(surface);
    const views::PortraitScale scale = views::portrait_scale(g.well_side - 4, views::value_bounds(x));
    for (auto _ : bench) {
        surface.set_viewport(left, 178, left + g.well_side - 4, 178 + g.well_side - 4, true);
        surface.clear_viewport();
        draw(surface, x, 11, scale, trace_colour);
        benchmark::DoNotOptimize(surface.pixels().data());
    }
    bench.SetItemsProcessed(bench.iterations() * (static_cast<std::int64_t>(x.size()) - 11));
}

void BM_PortraitLine(benchmark::State& bench) { portrait(bench, 20, views::draw_portrait_line); }
void BM_PortraitDots(benchmark::State& bench) { portrait(bench, 400, views::draw_portrait_dots); }

// Arguments: the series (0 Lorenz x, 1 Gaussian noise) and its number of points.
void sizes(benchmark::internal::Benchmark* b) {
    for (int series : {0, 1})
        for (int points : {32767, longest_series}) b->Args({series, points});
}
BENCHMARK(BM_TimeSeriesTrace)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PortraitLine)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PortraitDots)->Apply(sizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
