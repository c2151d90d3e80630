// Screenshots of a window of an X display: what the user of the real program
// sees, taken straight from the X server (Xvfb in the tests), and saved as PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"

namespace test_support {

struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel

    bool operator==(const WindowImage&) const = default;
    // True when the pixel (x, y) has this colour (0xRRGGBB).
    bool is(int x, int y, std::uint32_t rgb_colour) const {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return p[0] == (rgb_colour >> 16 & 0xFF) && p[1] == (rgb_colour >> 8 & 0xFF) && p[2] == (rgb_colour & 0xFF);
    }
};

// The contents of `window` (its id as xdotool prints it) on `display_name`
// (":91"); fails with the reason when the display or the window cannot be had. A
// window that has just gone away is such a case, not a crash.
common::Result<WindowImage> grab_window(const std::string& display_name, unsigned long window);

// Writes the image as an RGB PNG; the failure says why it cannot.
common::Result<void> save_png(const WindowImage& image, const std::string& path);

}  // namespace test_support
