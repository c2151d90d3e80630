/*
 * Turns the stored delay results into a plot, a movable cursor line and the text beside it. A full
 * redraw clears the well and draws the curves, then the cursor, which saves the pixels beneath it.
 * A later cursor move puts those pixels back and draws the line again, leaving the curves alone.
 * Curves use viewport coordinates and the cursor those of the whole surface, so each sets its own
 * viewport first.
 */
#include "vortelix/delay/delay_drawing.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/format.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/panel_blocks.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/workbench_state.h"

namespace delay {

namespace {

using shell::pixel_of;

// Rows of the panel's headings, from its top: five blocks of a heading and one
// value (two for the cursor's position and for the mutual information).
constexpr int position_row = 1;
// draw_panel and draw_cursor_readout share these rows, so a heading and its values move together.
constexpr int autocorrelation_row = 44;
constexpr int displacement_row = 76;
constexpr int mutual_information_row = 108;
constexpr int small_window_row = 152;

struct Scales {
    double pixels_per_delay;   // px
    int height;                // ph
};

// The range shown, f.range sampling intervals, across the viewport's width.
Scales scales_of(const DelayEstimateFeature& f, const shell::ViewGeometry& g) {
    // A range of 200 intervals across 500 pixels gives 2.5 pixels per delay. Delays past the range
    // get an x beyond the right edge.
    return {g.viewport_width() / f.range, g.viewport_height()};
}

// Draws values[0 .. count - 1] as a polyline from `low` (bottom edge) to `high`
// (top edge); a curve without spread lies on the bottom edge.
void draw_curve(platform::GraphicsSurface& s, const std::vector<double>& values, std::int32_t count,
                double low, double high, const Scales& sc) {
    count = std::min<std::int32_t>(count, static_cast<std::int32_t>(values.size()));
    if (count < 1) return;
    // Negative because rows count downwards: with height 300 and values from 0 to 2, v = 2 lands
    // on row 0 and v = 0 on row 300. Extremes still at their start values have high below low and
    // take the flat case too.
    const double y_scale = high > low ? -sc.height / (high - low) : 0.0;
    auto y = [&](double v) { return pixel_of(sc.height + (v - low) * y_scale); };
    s.move_to(0, y(values[0]));
    for (std::int32_t k = 1; k < count; ++k) s.line_to(pixel_of(k * sc.pixels_per_delay), y(values[k]));
}

// The circle at delay trunc(at + 0.5) on a curve, when that delay is on it.
void mark_curve(platform::GraphicsSurface& s, const std::vector<double>& values, std::int32_t count,
                double at, double low, double high, const Scales& sc) {
    // The nearest delay, so 7.6 marks 8. A mark off the curve is dropped, not moved to its end.
    const int k = shell::truncated_to_int(at + 0.5);
    if (k < 0 || k >= count || k >= static_cast<int>(values.size())) return;
    // Must stay the same mapping as in draw_curve, or the circle leaves its curve.
    const double y_scale = high > low ? -sc.height / (high - low) : 0.0;
    s.circle(pixel_of(k * sc.pixels_per_delay), pixel_of(sc.height + (values[k] - low) * y_scale),
             shell::marker_circle_radius);
}

void draw_curves(shell::Workbench& w, const DelayEstimateFeature& f, const shell::ViewGeometry& g) {
    platform::GraphicsSurface& s = w.surface;
    const Scales sc = scales_of(f, g);
    const shell::FileInfo& info = w.state.file_info;
    shell::set_viewport_to(w, g.viewport);

    // The array holds the whole transform, but these extremes cover only the first L lags. Drawing
    // the same L lags makes the curve fill the height.
    const Extremes& a = f.autocorrelation_extremes;
    s.set_colour(w.palette.trace);
    draw_curve(s, f.autocorrelation, f.delays, a.minimum, a.maximum, sc);
    if (f.small_window) mark_curve(s, f.autocorrelation, f.delays, *f.small_window, a.minimum, a.maximum, sc);

    // Delays without reference points hold 0 and would pull the curve down to the bottom edge, so
    // drawing ends before them.
    const std::int32_t drawn = delays_with_reference_points(info.points, info.embedding_dimension,
                                                            f.displacement.delays());
    s.set_colour(w.palette.second_trace);
    draw_curve(s, f.displacement.values, drawn, 0.0, f.displacement_maximum, sc);
    // Half the critical window spread over the m - 1 steps of a delay vector.
    if (f.small_window && info.embedding_dimension >= 2) {
        // A small window of 30 intervals with m = 4 puts the circle at delay 10.
        mark_curve(s, f.displacement.values, drawn, *f.small_window / (info.embedding_dimension - 1), 0.0,
                   f.displacement_maximum, sc);
    }

    const Extremes& i = f.mutual_information_extremes;
    s.set_colour(w.palette.third_trace);
    draw_curve(s, f.mutual_information, f.delays, i.minimum, i.maximum, sc);
    if (f.mutual_information_minimum) {
        mark_curve(s, f.mutual_information, f.delays, *f.mutual_information_minimum, i.minimum, i.maximum, sc);
    }
}

void draw_range_strip(shell::Workbench& w, const DelayEstimateFeature& f, const shell::ViewGeometry& g) {
    const Extremes& a = f.autocorrelation_extremes;
    const Extremes& i = f.mutual_information_extremes;
    // Divided by the maximum, as in the cursor readout, so the top of the curve reads 1.0. A
    // constant series has a maximum of 0 and shows 0.
    const double lowest = a.maximum != 0 ? a.minimum / a.maximum : 0.0;
    // Without values the extremes still hold 9.0e9 and -9.0e9, which must not be printed as a
    // range.
    const bool information = !f.mutual_information.empty();
    shell::draw_range_strip(
        w, g, common::format_text("Horiz. Range (s) = [0.0, %.4lg]", f.range * w.state.file_info.sampling_interval), 210,
        common::format_text("Vert. Ranges = [%.3lg, 1.0], [0.0, %.3lg], [%.3lg, %.3lg]", lowest,
                            std::max(f.displacement_maximum, 0.0), information ? i.minimum : 0.0,
                            information ? i.maximum : 0.0));
}

// The headings, with the values that stay while the cursor moves.
void draw_panel(shell::Workbench& w, const DelayEstimateFeature& f, const shell::ViewGeometry& g) {
    const shell::FileInfo& info = w.state.file_info;
    std::string first_minimum;
    if (f.mutual_information_minimum) {
        const std::int32_t k = *f.mutual_information_minimum;
        first_minimum = common::format_text("1st min. %.4lg s (%d)", k * info.sampling_interval, k);
    }
    // The empty first value under the mutual information keeps that place free for the figure
    // draw_cursor_readout writes there; the first minimum goes below it.
    const shell::PanelBlock blocks[] = {
        {position_row, "Cursor Position", {}},
        {autocorrelation_row, "Autocorrelation", {}},
        {displacement_row, "Ave. Displacement", {}},
        {mutual_information_row, "Mutual Information", {"", first_minimum}},
        {small_window_row, "\xF8Small-Window Sol'n",
         {f.small_window ? common::format_text("%.3lg s", *f.small_window / info.sampling_rate) : std::string()}},
    };
    shell::draw_panel_blocks(w, g, blocks);
}

}  // namespace

std::int32_t delays_with_reference_points(std::int32_t points, int dimension, std::int32_t delays) {
    if (dimension < 2) return delays;  // every delay has its N - 1 points (and D = 0)
    // For m of 2 or more the count falls as the delay grows, so the first delay without points
    // ends the search. N = 1000 and m = 5 leave 3 points at delay 249 and -1 at 250, so the result
    // is 250 if the curve is that long.
    std::int32_t tau = 0;
    while (tau < delays && reference_points(points, dimension, tau) > 0) ++tau;
    return tau;
}

void plot_delay_estimates(shell::Workbench& w, DelayEstimateFeature& f) {
    const shell::ViewGeometry g = shell::view_geometry(w.layout);
    shell::draw_plot_well(w, g);
    draw_curves(w, f, g);
    // The curves must be drawn by now, since the cursor saves what lies under it. Pixels saved
    // earlier belong to the old plot, hence the true.
    draw_delay_cursor(w, f, true);
    draw_range_strip(w, f, g);
    draw_panel(w, f, g);
    draw_cursor_readout(w, f);
}

void draw_delay_cursor(shell::Workbench& w, DelayEstimateFeature& f, bool first) {
    platform::GraphicsSurface& s = w.surface;
    const shell::ViewGeometry g = shell::view_geometry(w.layout);
    const shell::ViewRect& v = g.viewport;
    platform::ImageBuffer& under = w.state.cursor_buffers.reconstruction;
    s.set_viewport(0, 0, s.max_x(), s.max_y(), true);
    // Put back before the new strip is read: strips are three columns wide and overlap on a short
    // move, so the old line would otherwise be saved as background.
    if (!first && f.cursor_saved) s.put_image(f.cursor_column - 1, v.top, under);

    // Held inside the plot, so the line never leaves the well.
    const int offset = pixel_of(w.state.file_info.reconstruction_delay * scales_of(f, g).pixels_per_delay);
    const int x = shell::cursor_line_column(g, v.left + std::clamp(offset, 0, g.viewport_width()));
    // If the save does not succeed, the flag makes the next call skip the restore.
    f.cursor_saved = s.get_image(x - 1, v.top, x + 1, v.bottom, under);
    f.cursor_column = x;
    s.set_colour(shell::cursor_line_colour);
    s.line(x, v.bottom, x, v.top);
}

void draw_cursor_readout(shell::Workbench& w, const DelayEstimateFeature& f) {
    const std::int32_t j = w.state.file_info.reconstruction_delay;
    const double maximum = f.autocorrelation_extremes.maximum;
    const std::optional<double> slope = slope_percentage(f.displacement, j);
    // Bounded by the whole array, not by L, so a J past the plotted delays can still show its
    // autocorrelation; the mutual information ends at L.
    const bool on_curve = j >= 0 && j < static_cast<int>(f.autocorrelation.size()) && maximum != 0;
    const bool on_information = j >= 0 && j < static_cast<int>(f.mutual_information.size());

    // A value that does not exist leaves its line empty.
    const shell::PanelReadout readouts[] = {
        {position_row, 1, common::format_text("%.4lg s", j * w.state.file_info.sampling_interval)},
        {position_row, 2, common::format_text("(%d samp. intervals)", j)},
        {autocorrelation_row, 1, on_curve ? common::format_text("%.3lg", f.autocorrelation[j] / maximum) : ""},
        {displacement_row, 1, slope ? common::format_text("%.3lg%% of initial slope", *slope) : ""},
        {mutual_information_row, 1,
         on_information ? common::format_text("%.3lg nats", f.mutual_information[j]) : ""},
    };
    shell::draw_panel_readouts(w, shell::view_geometry(w.layout), readouts);
    shell::finish_panels(w);
}

}  // namespace delay
