// Where each dialog stands: sizes from the widths of its texts in the small font at
// size 6 and from the line height, centred on the screen. All divisions are integer
// divisions and every product with a fraction is truncated toward zero.
#pragma once

#include <string_view>

namespace shell {

struct Workbench;

// A box with its top-left corner at (x, y), covering (x, y) to (x + width, y + height).
struct BoxRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The text-input field inside the input box.
struct FieldRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The hint lines, drawn at size 4 below a box's texts.
inline constexpr std::string_view message_box_hint = "Press any key.";
inline constexpr std::string_view input_box_hint = "Press <Esc> to cancel.";

// Box texts start this many pixels inside the box's left edge. A box is never
// narrower than its widest line with the same margin on the right, so that nothing
// it draws stands outside the pixels it saves and puts back.
inline constexpr int box_text_margin = 15;

// The geometry functions measure text and so select the small font at size 6.
BoxRect message_box_rect(Workbench& workbench, std::string_view title, std::string_view text);
BoxRect status_box_rect(Workbench& workbench, std::string_view title, std::string_view text);
BoxRect progress_box_rect(Workbench& workbench);
// The input box holds its proposal whole: the field takes at least as many
// characters as the proposal has (input_field_length), and the box is wide enough
// for the proposal's pixels, so Enter keeps exactly the value shown.
int input_field_length(std::string_view proposed, int max_len);
BoxRect input_box_rect(Workbench& workbench, std::string_view prompt, std::string_view proposed, int max_len);
FieldRect input_field_rect(Workbench& workbench, const BoxRect& box);

// The number of the progress box: "%d %%" of trunc(percent + 0.3).
int progress_number(double percent);

// Length in pixels of the progress bar beyond its first column: trunc((W - 36) * p / 100).
int progress_bar_length(int box_width, double percent);

}  // namespace shell
