// The colour roles of the workbench, chosen once when the graphics screen opens:
// the colour scheme on a surface with more than 4 colours, else the monochrome
// scheme, in which every role is black or the surface's highest colour number.
#pragma once

namespace shell {

struct Palette {
    int background = 7;       // screen background
    int panel = 7;            // face of key caps, dialogs, frames and panels
    int highlight = 15;       // light edge of a bevel
    int shadow = 8;           // dark edge of a bevel
    int label = 0;            // ordinary text, item labels, panel headings
    int value = 4;            // hot-key letters, the heading line, values
    int disabled = 8;         // label and key letter of a disabled item
    int pressed_label = 1;    // label and key letter of a pressed item
    int title = 1;            // the program title line
    int field = 1;            // background of the text-input field
    int trace = 10;           // first plotted curve
    int second_trace = 14;    // second plotted curve
    int third_trace = 2;      // third plotted curve
};

// Colours that are the same in both schemes.
inline constexpr int input_text_colour = 15;   // typed text in the text-input box
inline constexpr int input_erase_colour = 1;   // erasing it again
inline constexpr int progress_bar_colour = 14;
inline constexpr int cursor_line_colour = 15;  // the views' vertical cursor lines, white

// The colour scheme when largest_colour is above 3, else the monochrome scheme with
// largest_colour as its highest colour.
Palette choose_palette(int largest_colour);

}  // namespace shell
