// The workbench's graphics screen beyond drawing: the three cursor column buffers
// that the cursor views share, the return to the text screen, and the fatal stop.
//
// fatal_error is how the workbench stops when memory runs out, from anywhere: it
// closes the graphics screen that was registered with set_fatal_stop_surface
// (nothing under an open dialog is restored), prints the message and two line
// feeds on the terminal and ends the program with exit status 1.
#pragma once

#include <functional>
#include <string_view>

#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/screen_layout.h"

namespace shell {

// Each buffer can save the rectangle (0, 0) to (2, h) under a vertical cursor line.
struct CursorBuffers {
    platform::ImageBuffer reconstruction;  // the cursor of a view with one cursor line
    platform::ImageBuffer plot1;           // the left cursor of a view with two
    platform::ImageBuffer plot2;           // its right cursor
};

// h = trunc(plot_bottom - plot_top - 1.5 key_height - (3 key_width) / 4 - 2).
int cursor_column_height(const ScreenLayout& layout);

// Gets `bytes` of memory into `buffer`; false when there is none. Tests replace it.
using BufferAllocator = std::function<bool(platform::ImageBuffer& buffer, std::size_t bytes)>;
bool allocate_from_heap(platform::ImageBuffer& buffer, std::size_t bytes);

// Allocates the three buffers in the order reconstruction, plot1, plot2, each of the
// size the surface reports for (0, 0) to (2, h). A failure stops the program with
// "OUT OF MEMORY: reconstruction buffer\n", "... plot1 buffer\n" or "... plot2 buffer\n".
CursorBuffers allocate_cursor_buffers(const platform::GraphicsSurface& surface, const ScreenLayout& layout,
                                      const BufferAllocator& allocate = allocate_from_heap);

// Clears the whole screen, closes the graphics surface and leaves a clean
// light-grey-on-black text screen.
void close_workbench_screen(platform::GraphicsSurface& surface);

// The surface fatal_error closes (null: none is open yet).
void set_fatal_stop_surface(platform::GraphicsSurface* surface);

// Never returns. The message ends with a line feed, as in "OUT OF MEMORY: data array\n".
[[noreturn]] void fatal_error(std::string_view message);

}  // namespace shell
