#include "platform/graphics/live_clock.h"

#include <gtest/gtest.h>

#include "platform/graphics/display.h"
#include "platform/graphics/graphics_surface.h"

namespace {

TEST(LiveClock, PausesForTheWholeDelayAndShowsTheFrameFirst) {
    platform::NullDisplay display;
    platform::GraphicsSurface surface(&display);
    surface.open();
    platform::FakeClock time;
    platform::LiveClock clock(time, surface);
    surface.put_pixel(5, 5, 14);
    const int frames = display.frames_shown();
    clock.delay_ms(150);
    EXPECT_EQ(display.frames_shown(), frames + 1);  // drawn before the pause, shown at its start
    EXPECT_EQ(clock.ticks(), time.ticks());
    EXPECT_EQ(time.ticks(), 2);  // 150 ms at 18.2 ticks a second
    clock.delay_ms(1000);
    EXPECT_EQ(time.ticks(), 20);
    clock.delay_ms(0);
    clock.delay_ms(-5);
    EXPECT_EQ(time.ticks(), 20);
}

}  // namespace
