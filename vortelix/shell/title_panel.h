// The title panel at the top of the screen: an etched frame holding the program
// title, a notice line and the heading of the current menu.
#pragma once

#include <string_view>

namespace shell {

struct Workbench;

// Clears the work area (or, with whole_screen, the whole screen) to the background
// colour and draws the title panel with `heading`. Leaves the small font at size 6.
void draw_title_panel(Workbench& workbench, std::string_view heading, bool whole_screen);

}  // namespace shell
