// PNG snapshots of the graphics surface's framebuffer, in the standard colours, so
// that what a view draws can be looked at (tests, the test card).
#pragma once

#include <string>

#include "common/result.h"

namespace platform {

class GraphicsSurface;

// Writes the framebuffer as an indexed-colour PNG, each pixel `scale` by `scale`
// (1 to 8); the failure says why it cannot.
common::Result<void> save_png(const GraphicsSurface& surface, const std::string& path, int scale = 1);

}  // namespace platform
