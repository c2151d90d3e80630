/*
 * Allocates the cursor buffers and takes the program back to the text screen, either at an
 * ordinary end or through fatal_error. The fatal stop reaches the surface through a file-wide
 * pointer, so callers need not pass one.
 */
#include "vortelix/shell/workbench_screen.h"

#include <cstdio>
#include <cstdlib>

#include "common/allocation.h"
#include "platform/graphics/text_screen.h"

namespace shell {

namespace {
// Not owned; it must be set back to null before the surface it points to is destroyed.
platform::GraphicsSurface* fatal_stop_surface = nullptr;
}

int cursor_column_height(const ScreenLayout& layout) {
    return static_cast<int>(layout.plot_bottom - layout.plot_top - 1.5 * layout.key_height -
                            (3 * layout.key_width) / 4 - 2);
}

bool allocate_from_heap(platform::ImageBuffer& buffer, std::size_t bytes) {
    return common::allocate_filled(buffer, bytes, std::uint8_t{0});
}

CursorBuffers allocate_cursor_buffers(const platform::GraphicsSurface& surface, const ScreenLayout& layout,
                                      const BufferAllocator& allocate) {
    const std::size_t bytes = surface.image_size(0, 0, 2, cursor_column_height(layout));
    CursorBuffers buffers;
    // fatal_error does not return, so a caller never receives a partly allocated set.
    if (!allocate(buffers.reconstruction, bytes)) fatal_error("OUT OF MEMORY: reconstruction buffer\n");
    if (!allocate(buffers.plot1, bytes)) fatal_error("OUT OF MEMORY: plot1 buffer\n");
    if (!allocate(buffers.plot2, bytes)) fatal_error("OUT OF MEMORY: plot2 buffer\n");
    return buffers;
}

void close_workbench_screen(platform::GraphicsSurface& surface) {
    // The viewport is widened to the full screen first, so that the clearing is not confined to a
    // smaller one left by a view.
    surface.set_viewport(0, 0, surface.max_x(), surface.max_y(), true);
    surface.clear_viewport();
    surface.close();
    platform::restore_text_screen();
}

void set_fatal_stop_surface(platform::GraphicsSurface* surface) { fatal_stop_surface = surface; }

void fatal_error(std::string_view message) {
    if (fatal_stop_surface != nullptr) {
        close_workbench_screen(*fatal_stop_surface);
    } else {
        platform::restore_text_screen();
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::printf("%.*s\n\n", static_cast<int>(message.size()), message.data());
    std::fflush(stdout);
    // std::exit runs no destructors of local objects, which is why the surface is closed by hand
    // above.
    std::exit(1);
}

}  // namespace shell
