// A rectangle of screen pixels saved before a box is drawn over it, so that the box
// can put back exactly what it covered.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace shell {

struct Workbench;

struct SavedArea {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::vector<std::uint8_t> image;  // as the surface's get image wrote it
};

// Saves the rectangle (x1, y1) to (x2, y2), corners included. When the memory for
// it cannot be had the program stops with `out_of_memory_message`, a complete text
// such as "OUT OF MEMORY: message box\n" (nothing is built while memory is short).
SavedArea save_area(Workbench& workbench, int x1, int y1, int x2, int y2,
                    std::string_view out_of_memory_message);

// Puts the saved pixels back at their top-left corner.
void restore_area(Workbench& workbench, const SavedArea& area);

}  // namespace shell
