// The workbench's screen geometry, derived once when the graphics screen opens
// from the screen size and the metrics of the small font, so that every element
// moves with the font actually used. Only plot_top is a fixed row.
//
// All values are pixel coordinates; every division is an integer division and
// every product with a fraction is truncated toward zero.
#pragma once

#include <cstdint>

namespace platform {
class GraphicsSurface;
}

namespace shell {

struct ScreenLayout {
    std::int16_t max_x = 0;
    std::int16_t max_y = 0;
    std::int16_t line_height = 0;  // text height of "Pp" at size 6, plus 5
    std::int16_t key_height = 0;   // line_height + 2: the height of a menu key cap
    std::int16_t key_width = 0;    // text width of "ABC" at size 6, plus 4
    std::int16_t menu_top = 0;     // trunc(4.25 key_height): top of the first key row
    std::int16_t panel_top = 0;    // max_y - 3 key_height: top of the file-info panel
    std::int16_t plot_left = 0;    // key_width / 4
    std::int16_t plot_right = 0;   // max_x - key_width / 4
    std::int16_t plot_top = 0;     // row 168, whatever the font
    std::int16_t plot_bottom = 0;  // panel_top - key_height
};

inline constexpr std::int16_t fixed_plot_top = 168;

// The margin round the panels: key_width / 4. Not stored, so that it can never
// disagree with key_width.
inline int layout_margin(const ScreenLayout& layout) { return layout.key_width / 4; }

// The layout for a screen of the given largest coordinates and a font whose "Pp"
// is pp_height high and whose "ABC" is abc_width wide at size 6.
ScreenLayout layout_for_font(int max_x, int max_y, int pp_height, int abc_width);

// Reads the open surface's size, selects the small font at size 6 (left selected)
// and measures it.
ScreenLayout compute_screen_layout(platform::GraphicsSurface& surface);

// The work area (menus and views), from menu_top - 2 down to panel_top - 2.
inline int work_area_top(const ScreenLayout& layout) { return layout.menu_top - 2; }
inline int work_area_bottom(const ScreenLayout& layout) { return layout.panel_top - 2; }

}  // namespace shell
