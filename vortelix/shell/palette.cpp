/*
 * Picks the colour numbers for the screen from the highest one it offers: 15 gives the colour
 * scheme, 3 or 1 the monochrome one.
 */
#include "vortelix/shell/palette.h"

namespace shell {

Palette choose_palette(int largest_colour) {
    if (largest_colour > 3) return Palette{};  // the colour scheme is the default
    const int highest = largest_colour;
    constexpr int black = 0;
    // Starts with the colour defaults, so a role not assigned below would keep a colour number
    // above the highest.
    Palette mono;
    mono.background = highest;
    mono.panel = highest;
    mono.highlight = black;
    mono.shadow = black;
    mono.label = black;
    mono.value = black;
    mono.disabled = black;
    mono.pressed_label = black;
    mono.title = black;
    mono.field = black;
    mono.trace = highest;
    mono.second_trace = highest;
    mono.third_trace = highest;
    return mono;
}

}  // namespace shell
