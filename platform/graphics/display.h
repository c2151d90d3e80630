// Where a finished frame of the graphics surface goes: a window, or nowhere.
//
// The surface draws into its own framebuffer and hands whole frames to a Display;
// the display maps the 16 colour numbers to the standard colours and shows them. It
// also owns the events of whatever shows the frames (keys typed into a window, the
// window being closed), which it handles in pump_events.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

class Display {
public:
    virtual ~Display() = default;
    // Makes the display ready for frames of width by height; false when it cannot.
    virtual bool open(int width, int height) = 0;
    virtual void close() = 0;
    // Shows one frame: width * height colour numbers (0..15), row by row.
    virtual void show(std::span<const std::uint8_t> pixels) = 0;
    // Handles what happened since the last call; never waits.
    virtual void pump_events() = 0;
};

// Shows nothing and has no events: the surface works offscreen.
class NullDisplay final : public Display {
public:
    bool open(int, int) override { return true; }
    void close() override {}
    void show(std::span<const std::uint8_t>) override { ++frames_; }
    void pump_events() override {}
    int frames_shown() const { return frames_; }

private:
    int frames_ = 0;
};

}  // namespace platform
