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

void WindowKeys::settle_clicks() {
    while (window_.input_waiting() && window_.front_is_click()) {
        const WindowInput click = window_.take_input();
        const int key = chosen_key(click.x, click.y);
        if (key >= 0) {
            window_.push_front_key(key);
            return;
        }
    }
}

bool WindowKeys::key_waiting() {
    surface_.refresh();
    settle_clicks();
    return window_.input_waiting();
}

bool WindowKeys::take_next_key_if(int key) {
    // key_waiting settles the clicks: a waiting input is a key at the front.
    if (!key_waiting() || window_.front_key() != key) return false;
    window_.take_input();
    return true;
}

int WindowKeys::read_key() {
    settle_clicks();
    // Waiting for the user, the latest frame is shown first; a key typed ahead is
    // handled at once, the frames of a burst following at the display's pace.
    surface_.refresh(!window_.input_waiting());
    for (settle_clicks(); !window_.input_waiting(); settle_clicks()) {
        if (!window_.is_open()) {
            std::fputs("read_key called with the window closed\n", stderr);
            std::abort();
        }
        window_.wait_for_event(wait_slice_ms);
        surface_.refresh();
    }
    return window_.take_input().key;
}

}  // namespace platform
