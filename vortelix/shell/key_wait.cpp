/*
 * Presents the drawn frame before blocking on the keyboard, so the user sees what to answer.
 */
#include "vortelix/shell/key_wait.h"

#include "platform/graphics/graphics_surface.h"
#include "platform/keyboard.h"
#include "vortelix/shell/workbench_context.h"

namespace shell {

int wait_for_key(Workbench& workbench) {
    workbench.surface.refresh(true);
    return workbench.keys.read_key();
}

}  // namespace shell
