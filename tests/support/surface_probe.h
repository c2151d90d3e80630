// Reading back a drawing surface in the workbench tests: how many pixels of a
// rectangle have a colour, and the rectangle's pixels row by row (both corners
// included).
#pragma once

#include <vector>

#include "platform/graphics/graphics_surface.h"

namespace test_support {

inline int count_colour(const platform::GraphicsSurface& surface, int x1, int y1, int x2, int y2, int colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) count += surface.get_pixel(x, y) == colour;
    return count;
}

inline std::vector<int> surface_region(const platform::GraphicsSurface& surface, int x1, int y1, int x2, int y2) {
    std::vector<int> values;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) values.push_back(surface.get_pixel(x, y));
    return values;
}

}  // namespace test_support
