// The machine as the workbench sees it when it runs in a window: the SDL window,
// the graphics surface shown in it, the keys typed into it, a clock whose pauses
// keep it alive and the speaker. Made once by the program's entry; everything else
// reaches these through their interfaces (GraphicsSurface, KeySource, Clock,
// Speaker) and never knows that a window exists.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/live_clock.h"
#include "platform/graphics/sdl_speaker.h"
#include "platform/graphics/sdl_window.h"
#include "platform/graphics/window_keys.h"

namespace platform {

struct GraphicsDevices {
    explicit GraphicsDevices(std::string title) : window(std::move(title)) {}
    GraphicsDevices(const GraphicsDevices&) = delete;
    GraphicsDevices& operator=(const GraphicsDevices&) = delete;

    SdlWindow window;  // closing it ends the program as Exit Program does
    GraphicsSurface surface{&window};
    WindowKeys keys{window, surface};
    SystemClock system_clock;
    LiveClock clock{system_clock, surface};
    SdlSpeaker speaker;
};

}  // namespace platform
