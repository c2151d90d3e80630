// The title panel: an etched frame at the top of the screen with the program's
// title, a notice line and the heading of the current menu.
#include "vortelix/shell/title_panel.h"

#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/screen_layout.h"

namespace shell {

namespace {

constexpr std::string_view program_title = "VORTELIX  Ver. 1.0";
constexpr std::string_view notice_line = "Nonlinear Time-Series Analysis Workbench";

}  // namespace

void draw_title_panel(Workbench& workbench, std::string_view heading, bool whole_screen) {
    platform::GraphicsSurface& surface = workbench.surface;
    const ScreenLayout& layout = workbench.layout;
    const Palette& palette = workbench.palette;
    const int max_x = layout.max_x;
    const int m = layout.key_width / 4;
    const int lh = layout.line_height;

    // The work area alone keeps the file-info panel below it.
    surface.set_fill_colour(palette.background);
    if (whole_screen)
        surface.bar(0, 0, max_x, layout.max_y);
    else
        surface.bar(0, work_area_top(layout), max_x, work_area_bottom(layout));

    // An etched frame: a raised box with a sunken one a pixel inside it.
    draw_bevel_box(workbench, m - 1, m - 1, max_x - m + 1, static_cast<int>(m + 3.5 * lh + 1), palette.panel,
                   palette.highlight, palette.shadow, 1);
    draw_bevel_box(workbench, m, m, max_x - m, static_cast<int>(m + 3.5 * lh), palette.panel, palette.shadow,
                   palette.highlight, 1);

    const int y0 = m + 4;
    surface.set_text_style(6);
    surface.set_text_justify(platform::HorizontalJustify::left, platform::VerticalJustify::top);
    surface.set_colour(palette.title);
    draw_bold_text(workbench, (max_x - surface.text_width(program_title)) / 2, y0, program_title);
    surface.set_colour(palette.value);
    draw_bold_text(workbench, (max_x - surface.text_width(heading)) / 2, static_cast<int>(y0 + 2.2 * lh),
                   heading);

    surface.set_text_style(4);
    surface.set_colour(palette.label);
    const int notice_width = surface.text_width(notice_line);
    surface.out_text_xy((max_x - notice_width) / 2, y0 + lh, notice_line);
    const int underline_y = static_cast<int>(y0 + 2.0 * lh);
    surface.line((max_x - notice_width) / 2, underline_y, (max_x + notice_width) / 2, underline_y);
    surface.set_text_style(6);
}

}  // namespace shell
