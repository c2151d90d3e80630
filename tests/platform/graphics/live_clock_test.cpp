#include "platform/graphics/live_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The pause looks whether it is done before it starts and after every slice of
// 10 ms, and ends there; the frame is shown at its start unless it is done at
// once (then the display's pace decides, as for a wait shorter than a frame).
TEST(LiveClock, APauseEndsWithinASliceOfBeingDone) {
    struct Case {
        int done_at_question;  // the question (from 1) answered yes; 0 for never
        bool ended_early;
        std::vector<std::string> waits;
    };
    const std::vector<std::string> whole(15, "delay 10");
    const Case cases[] = {
        {1, true, {}},
        {4, true, {"delay 10", "delay 10", "delay 10"}},
        {0, false, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.done_at_question);
        platform::NullDisplay display;
        platform::GraphicsSurface surface(&display);
        surface.open();
        std::vector<std::string> log;
        platform::RecordingClock time(log);
        platform::LiveClock clock(time, surface);
        surface.put_pixel(5, 5, 14);
        const int frames = display.frames_shown();
        int questions = 0;
        const bool early = clock.delay_ms_or_until(150, [&] { return ++questions == c.done_at_question; });
        EXPECT_EQ(early, c.ended_early);
        EXPECT_EQ(log, c.waits);
        if (c.done_at_question != 1) {
            EXPECT_EQ(display.frames_shown(), frames + 1);
        }
    }
}

}  // namespace
