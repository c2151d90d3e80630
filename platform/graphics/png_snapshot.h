// PNG snapshots of the graphics surface's framebuffer, in the standard colours, so
// that what a view draws can be looked at (tests, the test card).
#pragma once

#include <string>

namespace platform {

class GraphicsSurface;

// Writes the framebuffer as an indexed-colour PNG, each pixel `scale` by `scale`
// (1 to 8). Returns false, with the reason in `error` if given, when it cannot.
bool save_png(const GraphicsSurface& surface, const std::string& path, int scale = 1,
              std::string* error = nullptr);

}  // namespace platform
