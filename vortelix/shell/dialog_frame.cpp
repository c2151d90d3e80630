#include "vortelix/shell/dialog_frame.h"

#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/palette.h"

namespace shell {

void select_box_font(Workbench& workbench) {
    workbench.surface.set_text_style(6);
    workbench.surface.set_text_justify(platform::HorizontalJustify::left, platform::VerticalJustify::top);
}

void draw_dialog_frame(Workbench& workbench, const BoxRect& box) {
    const Palette& palette = workbench.palette;
    platform::GraphicsSurface& surface = workbench.surface;
    const int x = box.x;
    const int y = box.y;
    const int w = box.width;
    const int h = box.height;
    draw_bevel_box(workbench, x, y, x + w - 2, y + h - 2, palette.panel, palette.label, palette.label, 1);
    // One polyline round the outside of the bottom-right corner: the two rows under
    // the face and the two columns beside it.
    surface.set_colour(0);
    surface.move_to(x + 3, y + h - 1);
    surface.line_to(x + w - 1, y + h - 1);
    surface.line_to(x + w - 1, y + 3);
    surface.line_to(x + w, y + 3);
    surface.line_to(x + w, y + h);
    surface.line_to(x + 3, y + h);
    surface.set_colour(palette.label);
}

}  // namespace shell
