#include "vortelix/spectrum/spectrum_drawing.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/format.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/column_polyline.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/panel_blocks.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/workbench_state.h"

namespace spectrum {

namespace {

// Rows of the measures panel's headings, from its top.
constexpr int resolution_row = 1;
constexpr int period_row = 45;
constexpr int mean_row = 105;
constexpr int median_row = 150;

std::span<const double> block_shown(const SpectrumFeature& f) {
    return f.mode == SpectrumMode::power ? f.spectrum.powers() : f.spectrum.magnitudes();
}

double maximum_shown(const SpectrumFeature& f) {
    return f.mode == SpectrumMode::power ? f.spectrum.maximum_power : f.spectrum.maximum_magnitude;
}

const BinMeasures& bins_shown(const SpectrumFeature& f) {
    return f.mode == SpectrumMode::power ? f.spectrum.power_measures : f.spectrum.magnitude_measures;
}

void draw_range_strip(shell::Workbench& w, const shell::ViewGeometry& g, const SpectrumFeature& f) {
    // A spectrum without any weight outside entry 0 has no positive maximum.
    shell::draw_range_strip(w, g, common::format_text("Horizontal Range (Hz) = [0.0, %.6lg]", f.range), 260,
                            common::format_text("Vertical Range = [0.0, %.6lg]", std::max(maximum_shown(f), 0.0)));
}

// A measure that does not exist (an all-zero spectrum, a mean frequency of 0 Hz)
// leaves its lines empty.
std::string text_of(const char* format, const std::optional<double>& value) {
    return value ? common::format_text(format, *value) : std::string();
}

void draw_measures(shell::Workbench& w, const shell::ViewGeometry& g, const FrequencyMeasures& m) {
    const std::optional<double> period =
        m.mean_period ? std::optional<double>(1.0 / *m.mean_frequency) : std::nullopt;
    const shell::PanelBlock blocks[] = {
        {resolution_row, "Freq. Resolution", {common::format_text("%.4lg Hz", m.resolution)}},
        {period_row, "Mean Period",
         {text_of("%.4lg s", period),
          m.mean_period ? common::format_text("(%d samp. intervals)", *m.mean_period) : std::string()}},
        {mean_row, "Mean Frequency", {text_of("%.4lg Hz", m.mean_frequency)}},
        {median_row, "Median Frequency", {text_of("%.4lg Hz", m.median_frequency)}},
    };
    shell::draw_panel_blocks(w, g, blocks);
}

// The frequency resolution of the spectrum held.
double resolution_of(const SpectrumFeature& feature, double rate) { return rate / feature.spectrum.size(); }

// The range strip and the measures panel of the block shown; sets the mean period
// when it is finite.
FrequencyMeasures draw_spectrum_panels(shell::Workbench& w, const SpectrumFeature& f) {
    shell::FileInfo& info = w.state.file_info;
    const FrequencyMeasures m = frequency_measures(bins_shown(f), info.sampling_rate, f.spectrum.size());
    if (m.mean_period) info.mean_period = *m.mean_period;
    const shell::ViewGeometry g = shell::view_geometry(w.layout);
    draw_range_strip(w, g, f);
    draw_measures(w, g, m);
    shell::finish_panels(w);
    return m;
}

}  // namespace

std::int32_t traced_points(double range, double resolution, double nyquist, std::int32_t block_size) {
    const double points = std::min(range / resolution + 2, nyquist / resolution - 1);
    return std::clamp(static_cast<std::int32_t>(std::clamp(points, 0.0, 1e9)), 0, block_size);
}

FrequencyMeasures plot_spectrum(shell::Workbench& w, const SpectrumFeature& f) {
    const shell::ViewGeometry g = shell::view_geometry(w.layout);
    shell::draw_plot_well(w, g);
    const std::span<const double> block = block_shown(f);
    if (!block.empty()) {
        const double rate = w.state.file_info.sampling_rate;
        const double df = resolution_of(f, rate);
        const int width = g.viewport_width(), height = g.viewport_height();
        // A block without a positive maximum (all zero) lies on the bottom edge.
        const double top = maximum_shown(f) > 0 ? maximum_shown(f) : 1.0;
        const double pixels_per_hz = width / f.range, y_scale = -height / top;
        shell::set_viewport_to(w, g.viewport);
        w.surface.set_colour(w.palette.trace);
        w.surface.move_to(0, shell::pixel_of(height + block[0] * y_scale));
        const std::int32_t points = traced_points(f.range, df, rate / 2, static_cast<std::int32_t>(block.size()));
        // The line through the bins from bin 0; a long block puts many bins on one
        // pixel column, which the column polyline draws at the cost of the width.
        struct Point {
            int x, y;
        };
        shell::draw_column_polyline(w.surface, points, [&](int i) {
            return Point{shell::pixel_of(i * pixels_per_hz * df), shell::pixel_of(height + block[i] * y_scale)};
        });
    }
    return draw_spectrum_panels(w, f);
}

}  // namespace spectrum
