// The SDL window and the graphics devices on a real X server (Xvfb). In a folder
// of its own so that, under the address sanitizer, the leaks of the system's
// display libraries (D-Bus, X) are not counted against the platform's code, as
// for the other tests that open real windows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics/graphics_devices.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/sdl_window.h"
#include "tests/support/xvfb_session.h"

namespace {

// The window tests run on an X server of their own (each test is a process of
// its own, so DISPLAY is set for this test only).
class OnADisplay : public ::testing::Test {
protected:
    void SetUp() override {
        const common::Result<void> started = x_.start(1920, 1080);
        ASSERT_TRUE(started) << "Xvfb did not start: " << started.message();
        setenv("DISPLAY", x_.display().c_str(), 1);
    }
    test_support::XvfbSession x_;
};

// The window opens at the scale that fits the 1920 by 1080 desktop (2), presents
// frames and closes again.
using SdlWindowOnADisplay = OnADisplay;
TEST_F(SdlWindowOnADisplay, OpensPresentsAndCloses) {
    platform::SdlWindow window("window test");
    platform::GraphicsSurface surface(&window);
    ASSERT_TRUE(surface.open()) << window.last_error();
    EXPECT_TRUE(window.is_open());
    EXPECT_EQ(window.scale(), 2);
    surface.set_fill_colour(4);
    surface.bar(10, 10, 100, 100);
    surface.refresh(true);
    window.wait_for_event(10);
    EXPECT_FALSE(window.input_waiting());
    EXPECT_EQ(window.take_input().key, -1);
    surface.close();
    EXPECT_FALSE(window.is_open());
}

}  // namespace

namespace {

using GraphicsDevicesOnADisplay = OnADisplay;
TEST_F(GraphicsDevicesOnADisplay, WorkTogetherThroughTheirInterfaces) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::GraphicsDevices devices("devices test");
    ASSERT_TRUE(devices.surface.open()) << devices.window.last_error();
    platform::KeySource& keys = devices.keys;
    platform::Clock& clock = devices.clock;
    platform::Speaker& speaker = devices.speaker;
    devices.surface.set_colour(14);
    devices.surface.circle(320, 240, 100);
    speaker.tone(100);
    clock.delay_ms(10);
    speaker.silence();
    EXPECT_FALSE(keys.key_waiting());
    devices.surface.close();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
