#include "platform/graphics/window_keys.h"

#include <cstdio>
#include <cstdlib>

#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/sdl_window.h"

namespace platform {

namespace {
// Longest wait for an event before the frame is looked at again.
constexpr int wait_slice_ms = 20;
}

WindowKeys::WindowKeys(SdlWindow& window, GraphicsSurface& surface) : window_(window), surface_(surface) {}

bool WindowKeys::key_waiting() {
    surface_.refresh();
    return window_.key_waiting();
}

int WindowKeys::read_key() {
    surface_.refresh(true);
    while (!window_.key_waiting()) {
        if (!window_.is_open()) {
            std::fputs("read_key called with the window closed\n", stderr);
            std::abort();
        }
        window_.wait_for_event(wait_slice_ms);
        surface_.refresh();
    }
    return window_.take_key();
}

}  // namespace platform
