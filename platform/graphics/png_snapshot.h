// PNG snapshots of the graphics surface's framebuffer, in the standard colours, so
// that what a view draws can be looked at (tests, the test card), and of RGB
// images such as screenshots.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/result.h"

namespace platform {

class GraphicsSurface;

// Writes the framebuffer as an indexed-colour PNG, each pixel `scale` by `scale`
// (1 to 8); the failure says why it cannot.
common::Result<void> save_png(const GraphicsSurface& surface, const std::string& path, int scale = 1);

// Writes `width` x `height` pixels, row by row and three bytes (red, green, blue)
// a pixel, as an RGB PNG; the failure says why it cannot, or that `rgb` does not
// hold exactly that many pixels.
common::Result<void> save_rgb_png(int width, int height, std::span<const std::uint8_t> rgb,
                                  const std::string& path);

}  // namespace platform
