// A clock whose delays keep the graphics window alive: the latest frame is shown
// when a pause starts (a wait shorter than a frame, or one that is done before it
// starts, shows it at the display's pace) and the window's events are handled
// every few milliseconds while it lasts, which is also when delay_ms_or_until
// looks whether it is done (a key typed into the window meanwhile). Ticks are
// those of the clock it wraps.
#pragma once

#include "platform/clock.h"

namespace platform {

class GraphicsSurface;

class LiveClock final : public Clock {
public:
    // Both must outlive the clock.
    LiveClock(Clock& time, GraphicsSurface& surface) : time_(time), surface_(surface) {}
    std::int32_t ticks() override { return time_.ticks(); }
    void delay_ms(int milliseconds) override;
    bool delay_ms_or_until(int milliseconds, const std::function<bool()>& done) override;

private:
    Clock& time_;
    GraphicsSurface& surface_;
};

}  // namespace platform
