/*
 * Paints the strip that shows the data file, the series and the analysis parameters, either its
 * frame or its text. The text can be repainted alone: the interior is blanked and each field drawn
 * again from the FileInfo, so a caller updates the record first and then asks for the contents.
 * Columns stand at fixed pixel offsets from the left margin, while the row spacing follows the
 * width of the font. Both overloads end in the same function, which leaves the text settings in a
 * known state whichever part was drawn.
 */
#include "vortelix/shell/file_info_panel.h"

#include <string>
#include <string_view>

#include "common/format.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/screen_layout.h"
#include "vortelix/shell/workbench_state.h"

namespace shell {

namespace {

void draw_frame(Workbench& workbench) {
    const ScreenLayout& layout = workbench.layout;
    const Palette& palette = workbench.palette;
    const int m = layout_margin(layout);
    // Two bevels of opposite sense one pixel apart make an etched line.
    draw_bevel_box(workbench, m - 1, layout.panel_top - 1, layout.max_x - m + 1, layout.max_y - m + 1,
                   palette.panel, palette.highlight, palette.shadow, 1);
    draw_bevel_box(workbench, m, layout.panel_top, layout.max_x - m, layout.max_y - m, palette.panel,
                   palette.shadow, palette.highlight, 1);
}

// The data file's name as its column shows it: whole when it fits the column (95
// pixels, less a gap before "Series"), else "..." and the longest end that does, so
// that a long folder never runs into the next column.
std::string name_in_column(const platform::GraphicsSurface& surface, const std::string& name) {
    // The 95 must agree with the offset at which draw_contents places "Series"; less the gap of 6,
    // the name has 89 pixels.
    constexpr int column = 95 - 6;
    if (surface.text_width(name) <= column) return name;
    std::string_view end = name;
    while (!end.empty() && surface.text_width("..." + std::string(end)) > column) end.remove_prefix(1);
    // When not even one character fits beside the dots, the end is empty and the dots stand alone.
    return "..." + std::string(end);
}

// Expects the frame to be on the screen already, since it paints only inside it. The style is set
// before anything is measured, because both the row spacing and the shortening of the name depend
// on the current font.
void draw_contents(Workbench& workbench, const FileInfo& info) {
    platform::GraphicsSurface& surface = workbench.surface;
    const ScreenLayout& layout = workbench.layout;
    const Palette& palette = workbench.palette;
    const int m = layout_margin(layout);

    surface.set_fill_colour(palette.panel);
    // Starts two pixels in, which spares the frame's lines at m - 1 and m while wiping the old
    // text; without it new digits would be drawn over the old ones.
    surface.bar(m + 2, layout.panel_top + 2, layout.max_x - m - 2, layout.max_y - m - 2);
    surface.set_text_style(4);
    surface.set_text_justify(platform::HorizontalJustify::left, platform::VerticalJustify::top);

    // One row step, a quarter more than the width of "Pp". With a width of 12, p is 15 and the
    // second row starts 37 pixels below the first (37.5 cut to a whole pixel).
    const int p = static_cast<int>(1.25 * surface.text_width("Pp"));
    const int x0 = m + 8;
    const int y0 = layout.panel_top + 4;
    const int y1 = static_cast<int>(y0 + 2.5 * p);

    // Each helper sets its own colour, so labels and values can be drawn in any order.
    auto label = [&](int x, int y, const std::string& text) {
        surface.set_colour(palette.label);
        surface.out_text_xy(x, y, text);
    };
    auto value = [&](int x, int y, const std::string& text) {
        surface.set_colour(palette.value);
        surface.out_text_xy(x, y, text);
    };

    label(x0, y0, "Data File");
    value(x0, y0 + p, name_in_column(surface, data_file_name(info.root, info.extension)));
    label(x0 + 95, y0, "Series");
    value(x0 + 95, y0 + p, common::format_text("%d of %d", info.series_number, info.series_count));
    label(x0 + 165, y0, "# Points");
    // Padded to five places, so shorter counts keep a steady field; a longer count is not cut but
    // runs on to the right.
    value(x0 + 170, y0 + p, common::format_text("%5d", info.points));
    label(x0 + 245, y0, "Embedding Dimension");
    label(x0 + 358, y0 - 4, "*");
    value(x0 + 285, y0 + p, common::format_text("%3d", info.embedding_dimension));
    label(x0 + 390, y0, "Reconstruction Delay");
    label(x0 + 508, y0 - 4, "*");
    value(x0 + 440, y0 + p, common::format_text("%3d", info.reconstruction_delay));
    label(x0 + 540, y0, "Mean Period");
    label(x0 + 607, y0 - 4, "*");
    value(x0 + 560, y0 + p, common::format_text("%4d", info.mean_period));

    // In this lower row a value stands beside its label, not below it as in the upper row.
    label(x0, y1, "Analysis Time (# sampling intervals):");
    label(x0 + 210, y1 - 4, "*");
    value(x0 + 220, y1, common::format_text("%d", info.analysis_time));
    label(x0 + 297, y1, "Sampling Rate (Hz):");
    label(x0 + 405, y1 - 4, "*");
    value(x0 + 415, y1, common::format_text("%lg", info.sampling_rate));
    // The key to the asterisks raised beside the labels above.
    label(x0 + 510, y1, "*");
    label(x0 + 518, y1 + 4, "where applicable");

    surface.set_text_style(6);
}

}  // namespace

void draw_file_info(Workbench& workbench, const FileInfo& info, PanelPart part) {
    switch (part) {
    case PanelPart::frame:
        draw_frame(workbench);
        break;
    case PanelPart::contents:
        draw_contents(workbench, info);
        break;
    }
    workbench.surface.set_text_style(6);
    workbench.surface.set_text_justify(platform::HorizontalJustify::left, platform::VerticalJustify::top);
}

void draw_file_info(Workbench& workbench, PanelPart part) {
    draw_file_info(workbench, workbench.state.file_info, part);
}

}  // namespace shell
