#include "vortelix/other/histogram_view.h"

#include <algorithm>
#include <new>
#include <span>
#include <string>

#include "common/format.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/view_geometry.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"

namespace other {

namespace {

constexpr const char* counting_title = "COMPUTING HISTOGRAM:";
constexpr const char* wait_text = "One moment please.";

// The bars, one per bin, touching, from the bottom of the chart's viewport.
void draw_bars(platform::GraphicsSurface& surface, const Histogram& histogram, int width, int height, int colour) {
    const int bins = static_cast<int>(histogram.counts.size());
    const double bar_width = static_cast<double>(width) / bins;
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
    const auto box = [&](const shell::ViewRect& r, int fill, int light, int dark, int width) {
        shell::draw_bevel_box(workbench, r.left, r.top, r.right, r.bottom, fill, light, dark, width);
    };
    const auto viewport = [&](const shell::ViewRect& r) {
        surface.set_viewport(r.left, r.top, r.right, r.bottom, true);
    };

    box(g.outer_frame, c.panel, c.highlight, c.shadow, 1);
    box(g.inner_frame, c.panel, c.shadow, c.highlight, 1);
    box(g.graph_area, 0, c.shadow, c.highlight, 2);

    viewport(g.viewport);
    draw_bars(surface, histogram, g.viewport_width(), g.viewport_height(), c.trace);

    viewport(g.range_bar);
    surface.set_text_style(4);
    surface.set_colour(c.label);
    surface.out_text_xy(8, 1,
                        common::format_text("Horizontal Range = [%.4lg, %.4lg]", histogram.minimum, histogram.maximum));
    surface.out_text_xy(260, 1, common::format_text("Vertical Range = [0, %d]", histogram.largest_count));

    viewport(g.info_panel);
    surface.set_text_justify(platform::HorizontalJustify::centre, platform::VerticalJustify::top);
    const int p = g.info_width / 2;
    const int d = static_cast<int>(1.25 * surface.text_width("Pp"));
    const struct {
        const char* heading;
        std::string value;
        int y;
    } fields[] = {
        {"# Bins", common::format_text("%d", static_cast<int>(histogram.counts.size())), 1},
        {"Bin Width", common::format_text("%.4lg", histogram.bin_width), 50},
        {"Mean", common::format_text("%.4lg", histogram.mean), 100},
        {"Variance", common::format_text("%.4lg", histogram.variance), 150},
    };
    for (const auto& field : fields) {
        surface.set_colour(c.label);
        surface.out_text_xy(p, field.y, field.heading);
        surface.set_colour(c.value);
        surface.out_text_xy(p, d + field.y, field.value);
    }

    surface.set_text_style(6);
    surface.set_text_justify(platform::HorizontalJustify::left, platform::VerticalJustify::top);
    surface.set_viewport(0, 0, surface.max_x(), surface.max_y(), true);
}

void show_histogram(shell::Workbench& workbench) {
    const shell::WorkbenchState& state = workbench.state;
    const int points = std::min<int>(std::max<int>(state.file_info.points, 0), static_cast<int>(state.series.size()));
    const long entry = shell::ask_whole_number(
        workbench, common::format_text("Enter number of bins (2-%d):", largest_bin_count(points)),
        shell::whole_number_text(default_bins), 5);
    if (!bins_in_range(entry, points)) shell::report_out_of_range(workbench, "Number of bins to 3.");
    const int bins = bins_for_entry(entry, points);

    shell::open_status_box(workbench, counting_title, wait_text);
    Histogram histogram;
    try {
        histogram = count_histogram(std::span<const double>(state.series).first(points), bins);
    } catch (const std::bad_alloc&) {
        shell::fatal_error("OUT OF MEMORY: histogram array\n");
    }
    shell::close_status_box(workbench, counting_title, wait_text);
    draw_histogram(workbench, histogram);
}

}  // namespace other
