#include "platform/graphics/live_clock.h"

#include <algorithm>

#include "platform/graphics/graphics_surface.h"

namespace platform {

namespace {
constexpr int slice_ms = 10;
}

void LiveClock::delay_ms(int milliseconds) {
    delay_ms_or_until(milliseconds, [] { return false; });
}

bool LiveClock::delay_ms_or_until(int milliseconds, const std::function<bool()>& done) {
    // A pause meant to be seen starts with the latest frame on the screen. A wait
    // shorter than a frame (a click's tone), or one that ends at once (keys are
    // typed ahead), leaves the frame to the display's pace, so that a burst of
    // keys is not held up by presenting every frame it draws.
    const bool at_once = done();
    surface_.refresh(!at_once && milliseconds >= present_interval_ms);
    if (at_once) return true;
    for (int left = milliseconds; left > 0; left -= slice_ms) {
        time_.delay_ms(std::min(left, slice_ms));
        surface_.refresh();
        if (left > slice_ms && done()) return true;
    }
    return false;
}

}  // namespace platform
