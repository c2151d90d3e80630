// A workbench on the offscreen surface for the dialog and menu tests: scripted keys
// that can look at the screen each time a key is awaited, a speaker and a clock that
// log what they are asked to do, and helpers to compare regions of the framebuffer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/support/surface_probe.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/screen_layout.h"
#include "vortelix/shell/workbench_context.h"

namespace shell_testing {

// Keys given in advance; before each key is handed out, `on_wait` (if set) sees the
// screen as the user would at that moment.
class WatchedKeys final : public platform::KeySource {
public:
    void push(std::string_view keys) { keys_.push(keys); }
    std::function<void(int keys_read)> on_wait;

    bool key_waiting() override { return keys_.key_waiting(); }
    int read_key() override {
        if (on_wait) on_wait(keys_read_);
        ++keys_read_;
        return keys_.read_key();
    }
    std::size_t remaining() const { return keys_.remaining(); }

private:
    platform::ScriptedKeys keys_;
    int keys_read_ = 0;
};

// Speaker and clock writing one shared log: "tone 100", "silence", "delay 10".
struct EventLog {
    std::vector<std::string> events;
    std::function<void()> on_tone;  // runs when a tone starts, e.g. to look at the screen
};

class LoggingSpeaker final : public platform::Speaker {
public:
    explicit LoggingSpeaker(EventLog& log) : log_(log) {}
    void tone(int frequency_hz) override {
        log_.events.push_back("tone " + std::to_string(frequency_hz));
        if (log_.on_tone) log_.on_tone();
    }
    void silence() override { log_.events.push_back("silence"); }

private:
    EventLog& log_;
};

class LoggingClock final : public platform::Clock {
public:
    explicit LoggingClock(EventLog& log) : log_(log) {}
    std::int32_t ticks() override { return fake_.ticks(); }
    void delay_ms(int milliseconds) override {
        log_.events.push_back("delay " + std::to_string(milliseconds));
        fake_.delay_ms(milliseconds);
    }

private:
    EventLog& log_;
    platform::FakeClock fake_;
};

struct TestWorkbench {
    platform::GraphicsSurface surface;
    shell::ScreenLayout layout;
    shell::Palette palette = shell::choose_palette(15);
    WatchedKeys keys;
    EventLog log;
    LoggingSpeaker speaker{log};
    LoggingClock clock{log};
    shell::Workbench workbench{surface, layout, palette, keys, speaker, clock};

    TestWorkbench() {
        surface.open();
        layout = shell::compute_screen_layout(surface);
        surface.set_fill_colour(palette.background);
        surface.bar(0, 0, surface.max_x(), surface.max_y());
    }

    std::vector<std::uint8_t> pixels() const { return {surface.pixels().begin(), surface.pixels().end()}; }

    // Fills the screen with a pattern of every colour, so that a restore that puts
    // back the wrong pixels (or a shifted rectangle) cannot pass by accident.
    void fill_with_pattern() {
        for (int y = 0; y <= surface.max_y(); ++y)
            for (int x = 0; x <= surface.max_x(); ++x) surface.put_pixel(x, y, (x * 7 + y * 3 + x / 5) % 16);
    }

    int count_colour(int x1, int y1, int x2, int y2, int colour) const {
        return test_support::count_colour(surface, x1, y1, x2, y2, colour);
    }

    // The pixels of a rectangle, row by row.
    std::vector<int> region(int x1, int y1, int x2, int y2) const {
        return test_support::surface_region(surface, x1, y1, x2, y2);
    }

    // Columns x1..x2 holding at least one pixel of `colour` between rows y1 and y2.
    std::vector<int> columns_with_colour(int x1, int y1, int x2, int y2, int colour) const {
        std::vector<int> columns;
        for (int x = x1; x <= x2; ++x)
            if (count_colour(x, y1, x, y2, colour) > 0) columns.push_back(x);
        return columns;
    }
};

// Where the artifacts of the tests go: <build folder>/artifacts/<name>.
std::string artifact_path(const std::string& name);

}  // namespace shell_testing
