/*
 * Derives the screen layout in two stages: one function measures the surface, the other does the
 * arithmetic on plain numbers and so needs no open screen. Fields are filled in order of
 * dependence, each from ones already set.
 */
#include "vortelix/shell/screen_layout.h"

#include "platform/graphics/graphics_surface.h"

namespace shell {

namespace {
constexpr int layout_text_size = 6;
}

ScreenLayout layout_for_font(int max_x, int max_y, int pp_height, int abc_width) {
    ScreenLayout layout;
    layout.max_x = static_cast<std::int16_t>(max_x);
    layout.max_y = static_cast<std::int16_t>(max_y);
    layout.line_height = static_cast<std::int16_t>(pp_height + 5);
    layout.key_height = static_cast<std::int16_t>(layout.line_height + 2);
    layout.key_width = static_cast<std::int16_t>(abc_width + 4);
    // A pp_height of 15 gives line_height 20 and key_height 22; 4.25 * 22 is 93.5, cut to 93.
    layout.menu_top = static_cast<std::int16_t>(static_cast<int>(4.25 * layout.key_height));
    layout.panel_top = static_cast<std::int16_t>(max_y - 3 * layout.key_height);
    layout.plot_left = static_cast<std::int16_t>(layout.key_width / 4);
    layout.plot_right = static_cast<std::int16_t>(max_x - layout.key_width / 4);
    layout.plot_top = fixed_plot_top;
    layout.plot_bottom = static_cast<std::int16_t>(layout.panel_top - layout.key_height);
    return layout;
}

ScreenLayout compute_screen_layout(platform::GraphicsSurface& surface) {
    // The size must be set before the text is measured, or the layout would follow whichever size
    // was selected last.
    surface.set_text_style(layout_text_size);
    return layout_for_font(surface.max_x(), surface.max_y(), surface.text_height("Pp"),
                           surface.text_width("ABC"));
}

}  // namespace shell
