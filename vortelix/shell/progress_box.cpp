// The progress box: "Completed:", a percentage and a yellow bar in a black trough.
// Its save area is the context's, held from show_progress(-1) to show_progress(101).
#include <cmath>
#include <string>

#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialog_frame.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/screen_layout.h"

namespace shell {

namespace {

constexpr std::string_view completed_text = "Completed:";

// Left end of the percentage: after "Completed: " (with its trailing blank).
int number_left(Workbench& workbench, const BoxRect& box) {
    return box.x + workbench.surface.text_width("Completed: ") + 15;
}

void open_progress_box(Workbench& workbench, const BoxRect& box) {
    const Palette& palette = workbench.palette;
    workbench.progress_area = save_area(workbench, box.x, box.y, box.x + box.width, box.y + box.height,
                                        "OUT OF MEMORY: message box\n");
    draw_dialog_frame(workbench, box);
    draw_bold_text(workbench, box.x + 15, box.y + 10, completed_text);
    draw_bold_text(workbench, number_left(workbench, box), box.y + 10, "0 %");
    draw_bevel_box(workbench, box.x + 15, box.y + box.height - 20, box.x + box.width - 17,
                   box.y + box.height - 12, 0, palette.shadow, palette.highlight, 2);
}

void update_progress_box(Workbench& workbench, const BoxRect& box, double percent) {
    platform::GraphicsSurface& surface = workbench.surface;
    const Palette& palette = workbench.palette;
    const int px = number_left(workbench, box);
    const int pw = box.x + box.width - 10 - px;
    const int lh = workbench.layout.line_height;

    surface.set_fill_colour(palette.panel);
    surface.bar(px, box.y + 10, px + pw, box.y + lh + 10);
    surface.set_colour(palette.label);
    draw_bold_text(workbench, px, box.y + 10, std::to_string(progress_number(percent)) + " %");

    // The bar only grows: each update paints over the previous one.
    surface.set_fill_colour(progress_bar_colour);
    surface.bar(box.x + 17, box.y + box.height - 18, box.x + 17 + progress_bar_length(box.width, percent),
                box.y + box.height - 14);
}

}  // namespace

void show_progress(Workbench& workbench, double percent) {
    if (std::isnan(percent)) return;
    select_box_font(workbench);
    const BoxRect box = progress_box_rect(workbench);
    if (percent < 0) {
        // A second opening first puts back what the open box covered.
        if (workbench.progress_area) restore_area(workbench, *workbench.progress_area);
        open_progress_box(workbench, box);
    } else if (percent > 100) {
        if (!workbench.progress_area) return;
        restore_area(workbench, *workbench.progress_area);
        workbench.progress_area.reset();
    } else if (workbench.progress_area) {
        // Without an open box there is no frame to draw into and nothing saved
        // under it, so an update is ignored.
        update_progress_box(workbench, box, percent);
    }
    workbench.surface.refresh();
}

}  // namespace shell
