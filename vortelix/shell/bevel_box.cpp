// The two drawing operations every panel, key cap and dialog is built from.
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialogs.h"

namespace shell {

void draw_bevel_box(Workbench& workbench, int x1, int y1, int x2, int y2, int fill, int light,
                    int dark, int width) {
    platform::GraphicsSurface& surface = workbench.surface;
    const int kept_colour = surface.colour();
    surface.set_fill_colour(fill);
    surface.bar(x1, y1, x2, y2);
    // Edge i runs one pixel further inside than edge i - 1, so a wide edge is a
    // stack of nested corners.
    surface.set_colour(light);
    for (int i = 0; i < width; ++i) {
        surface.move_to(x1 + i, y2 - i);
        surface.line_to(x1 + i, y1 + i);
        surface.line_to(x2 - i, y1 + i);
    }
    surface.set_colour(dark);
    for (int i = 0; i < width; ++i) {
        surface.move_to(x2 - i, y1 + i);
        surface.line_to(x2 - i, y2 - i);
        surface.line_to(x1 + i, y2 - i);
    }
    surface.set_colour(kept_colour);
}

// The surface draws each glyph twice, one pixel apart, inside the glyph's own cell.
void draw_bold_text(Workbench& workbench, int x, int y, std::string_view text) {
    workbench.surface.out_text_xy(x, y, text, platform::TextWeight::bold);
}

}  // namespace shell
