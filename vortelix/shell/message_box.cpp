// The message box: a title, one line of text and "Press any key.", gone again
// after the key.
#include "platform/graphics/graphics_surface.h"
#include "platform/keyboard.h"
#include "vortelix/shell/dialog_frame.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/screen_layout.h"

namespace shell {

// Blocks until a key is typed and returns that key, so a caller can act on it or ignore it, as
// report_out_of_range does.
int message_box(Workbench& workbench, std::string_view title, std::string_view text) {
    select_box_font(workbench);
    const BoxRect box = message_box_rect(workbench, title, text);
    // The area must be saved before the frame is drawn over it, because restore_area puts it back
    // after the key.
    const SavedArea saved = save_area(workbench, box.x, box.y, box.x + box.width, box.y + box.height,
                                      "OUT OF MEMORY: error message\n");
    draw_dialog_frame(workbench, box);
    const int lh = workbench.layout.line_height;
    draw_bold_text(workbench, box.x + 15, box.y + 10, title);
    // The sum is cut to whole pixels: with a line height of 15 the text goes 24 pixels below the
    // box's top (6 + 18.75) and the hint 43.
    draw_bold_text(workbench, box.x + 15, static_cast<int>(box.y + 6 + 1.25 * lh), text);
    workbench.surface.set_text_style(4);
    workbench.surface.out_text_xy(box.x + box_text_margin, static_cast<int>(box.y + 6 + 2.5 * lh),
                                  message_box_hint);
    workbench.surface.set_text_style(6);

    const int key = workbench.keys.read_key();
    restore_area(workbench, saved);
    return key;
}

}  // namespace shell
