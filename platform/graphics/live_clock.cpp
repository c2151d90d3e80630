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
    surface_.refresh(true);
    for (int left = milliseconds; left > 0; left -= slice_ms) {
        if (done()) return true;
        time_.delay_ms(std::min(left, slice_ms));
        surface_.refresh();
    }
    return false;
}

}  // namespace platform
