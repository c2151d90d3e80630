// The colour slots of DRIVANO's status screen and its two schemes.
//
// Colours are the PC's 16 text colours. A background slot shows through its low three
// bits only (screen_bg 9 shows as blue, 15 as light grey, 8 as black).
#pragma once

namespace drivano {

struct StatusColours {
    int frame_fg;        // box frames, "Status", "Press <Esc> to stop"
    int old_message_bg;  // older status messages; the notice line
    int old_message_fg;
    int value_bg;        // parameter values; the title
    int value_fg;
    int bar_bg;          // the progress bar
    int bar_fg;
    int box_bg;          // inside both boxes
    int text_fg;         // labels, the newest message, the times
    int title_bar_bg;    // rows 1, 2 and 25
    int title_bar_fg;
    int screen_bg;       // the rest of the screen
    int screen_fg;
};

inline constexpr StatusColours colour_scheme{
    .frame_fg = 15, .old_message_bg = 7, .old_message_fg = 8, .value_bg = 7, .value_fg = 4,
    .bar_bg = 7, .bar_fg = 14, .box_bg = 7, .text_fg = 0, .title_bar_bg = 7, .title_bar_fg = 0,
    .screen_bg = 9, .screen_fg = 15,
};

// Black on light grey boxes, white values on black.
inline constexpr StatusColours monochrome_scheme{
    .frame_fg = 0, .old_message_bg = 15, .old_message_fg = 0, .value_bg = 0, .value_fg = 15,
    .bar_bg = 15, .bar_fg = 0, .box_bg = 15, .text_fg = 0, .title_bar_bg = 15, .title_bar_fg = 0,
    .screen_bg = 0, .screen_fg = 15,
};

// A display with fewer than this many colours gets the monochrome scheme.
inline constexpr int fewest_colours_for_colour_scheme = 4;

}  // namespace drivano
