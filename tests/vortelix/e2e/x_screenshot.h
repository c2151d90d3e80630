// Screenshots of a window of a running X server, for the tests that run the
// workbench in a real window: the pixels as red, green and blue, and a PNG of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel
};

// The contents of window `window_id` (as xdotool prints it) of display
// `display_name` (":91"); nothing when the display or the window is not there.
std::optional<WindowImage> capture_window(const std::string& display_name, unsigned long window_id);

// Writes the image as an RGB PNG; false when it cannot.
bool save_png(const WindowImage& image, const std::string& path);

}  // namespace e2e
