// The status box: two lines that stay on the screen while the program works. Its
// save area is the context's, held from opening to closing.
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialog_frame.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/screen_layout.h"

namespace shell {

void open_status_box(Workbench& workbench, std::string_view title, std::string_view text) {
    // Only one status box can be open: a second opening first puts back what the
    // first one covered, so no pixels are ever lost.
    if (workbench.status_area) close_status_box(workbench, title, text);

    select_box_font(workbench);
    const BoxRect box = status_box_rect(workbench, title, text);
    workbench.status_area = save_area(workbench, box.x, box.y, box.x + box.width, box.y + box.height,
                                      "OUT OF MEMORY: message box\n");
    draw_dialog_frame(workbench, box);
    draw_bold_text(workbench, box.x + 15, box.y + 10, title);
    draw_bold_text(workbench, box.x + 15, static_cast<int>(box.y + 6 + 1.25 * workbench.layout.line_height),
                   text);
}

// The texts gave the box's position when it was opened; the pixels go back exactly
// where they were saved, so a caller passing other texts cannot smear the screen.
void close_status_box(Workbench& workbench, std::string_view, std::string_view) {
    if (!workbench.status_area) return;
    restore_area(workbench, *workbench.status_area);
    workbench.status_area.reset();
}

}  // namespace shell
