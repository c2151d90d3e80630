/*
 * Asks for a number of bins, counts the points in use into a Histogram and draws it.
 * show_histogram does the asking and counting; draw_histogram works from the finished Histogram
 * alone and lays down the frame, the bars, the range strip and the panel in turn. Nothing is kept
 * afterwards, so each showing counts afresh.
 */
#include "vortelix/other/histogram_view.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "common/format.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/out_of_memory.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/panel_blocks.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/view_geometry.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"

namespace other {

namespace {

constexpr const char* counting_title = "COMPUTING HISTOGRAM:";

// The bars, one per bin, touching, from the bottom of the chart's viewport.
void draw_bars(platform::GraphicsSurface& surface, const Histogram& histogram, int width, int height, int colour) {
    const int bins = static_cast<int>(histogram.counts.size());
    // The width stays fractional and each edge is truncated separately, so one bar's right edge is
    // the next one's left: 3 bins over 100 pixels have edges at 0, 33, 66 and 100.
    const double bar_width = static_cast<double>(width) / bins;
    // Negative because y grows downwards: with height 200 and a largest count of 50 the scale is
    // -4, so a count of 20 has its top at 120. The lower limit of 1 avoids dividing by zero when
    // every bin is empty.
    const double scale = -static_cast<double>(height) / std::max<int>(histogram.largest_count, 1);
    surface.set_fill_colour(colour);
    for (int k = 0; k < bins; ++k) {
        surface.bar(static_cast<int>(k * bar_width), static_cast<int>(histogram.counts[k] * scale + height),
                    static_cast<int>((k + 1) * bar_width), height);
    }
}

}  // namespace

void draw_histogram(shell::Workbench& workbench, const Histogram& histogram) {
    const shell::Palette& c = workbench.palette;
    platform::GraphicsSurface& surface = workbench.surface;
    const shell::ViewGeometry g = shell::view_geometry(workbench.layout);

    shell::draw_view_frame(workbench, g);

    // The bars are given in coordinates that start at 0, so the viewport must be set before they
    // are drawn.
    shell::set_viewport_to(workbench, g.viewport);
    draw_bars(surface, histogram, g.viewport_width(), g.viewport_height(), c.trace);

    shell::draw_range_strip(
        workbench, g, common::format_text("Horizontal Range = [%.4lg, %.4lg]", histogram.minimum, histogram.maximum),
        260, common::format_text("Vertical Range = [0, %d]", histogram.largest_count));

    const shell::PanelBlock fields[] = {
        {1, "# Bins", {common::format_text("%d", static_cast<int>(histogram.counts.size()))}},
        {50, "Bin Width", {common::format_text("%.4lg", histogram.bin_width)}},
        {100, "Mean", {common::format_text("%.4lg", histogram.mean)}},
        {150, "Variance", {common::format_text("%.4lg", histogram.variance)}},
    };
    shell::draw_panel_blocks(workbench, g, fields);

    shell::restore_screen_text(workbench);
}

void show_histogram(shell::Workbench& workbench) {
    const shell::WorkbenchState& state = workbench.state;
    const std::span<const double> values = shell::points_in_use(state);
    const int points = static_cast<int>(values.size());
    const std::optional<long> entry = shell::ask_whole_number(
        workbench, common::format_text("Enter number of bins (2-%d):", largest_bin_count(points)),
        shell::whole_number_text(default_bins), 5);
    if (!entry) return;  // Esc: no histogram, the screen as it was
    // The report and the replacement use the same test. For 100 points the limit is 50, so an
    // entry of 60 is reported and 3 bins are counted.
    if (!bins_in_range(*entry, points)) shell::report_out_of_range(workbench, "Number of bins to 3.");
    const int bins = bins_for_entry(*entry, points);

    shell::open_status_box(workbench, counting_title, shell::one_moment_text);
    const Histogram histogram =
        shell::allocating("OUT OF MEMORY: histogram array\n", [&] { return count_histogram(values, bins); });
    // The box is closed before the chart is drawn, so the two do not overlap on the screen.
    shell::close_status_box(workbench, counting_title, shell::one_moment_text);
    draw_histogram(workbench, histogram);
}

}  // namespace other
