/*
 * Copies a screen rectangle into memory and puts it back later. The area keeps its own corner
 * along with the pixels, so restoring needs no coordinates from the caller.
 */
#include "vortelix/shell/saved_area.h"

#include "common/allocation.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/workbench_context.h"
#include "vortelix/shell/workbench_screen.h"

namespace shell {

SavedArea save_area(Workbench& workbench, int x1, int y1, int x2, int y2,
                    std::string_view out_of_memory_message) {
    SavedArea area;
    area.left = static_cast<std::int16_t>(x1);
    area.top = static_cast<std::int16_t>(y1);
    // The buffer is sized from the same corners that get_image reads below; change both together.
    if (!common::allocate_filled(area.image, workbench.surface.image_size(x1, y1, x2, y2), std::uint8_t{0})) {
        fatal_error(out_of_memory_message);
    }
    workbench.surface.get_image(x1, y1, x2, y2, area.image);
    return area;
}

// The area is only read, so its owner decides when to drop it.
void restore_area(Workbench& workbench, const SavedArea& area) {
    workbench.surface.put_image(area.left, area.top, area.image);
}

}  // namespace shell
