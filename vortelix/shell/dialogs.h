// Dialogs of the workbench: the bevelled box and bold text they are built from, the
// message box, the status box, the progress box and the text-input box.
//
// Every box is centred on the screen, drawn in the small font at size 6 with texts
// placed by their top-left corner, leaves size 6 selected, and puts back exactly
// the pixels it covered when it goes away. The message box and the input box exist
// only during their call; the status box lives from open_status_box to
// close_status_box and the progress box from show_progress(-1) to show_progress(101).
// When both are open they are closed in the reverse order of opening.
#pragma once

#include <string>
#include <string_view>

#include "vortelix/shell/workbench_context.h"

namespace shell {

// Filled rectangle (x1, y1)-(x2, y2) with bevelled edges `width` pixels wide: `light`
// on the top and left, `dark` on the bottom and right (raised: light = highlight,
// dark = shadow; sunken: the other way round). The current colour is kept.
void draw_bevel_box(Workbench& workbench, int x1, int y1, int x2, int y2, int fill, int light,
                    int dark, int width);

// Text drawn twice, one pixel apart, in the current colour, style and alignment
// (platform::TextWeight::bold).
void draw_bold_text(Workbench& workbench, int x, int y, std::string_view text);

// Title, text and "Press any key."; waits for a key and returns its character.
int message_box(Workbench& workbench, std::string_view title, std::string_view text);

// A box with two lines that stays while the program works; callers close it with
// the texts they opened it with. Closing puts the saved pixels back exactly where
// they were taken, and opening a second box first closes the open one.
// The second line of most status boxes.
inline constexpr const char* one_moment_text = "One moment please.";

void open_status_box(Workbench& workbench, std::string_view title, std::string_view text);
void close_status_box(Workbench& workbench, std::string_view title, std::string_view text);

// percent < 0 opens the progress box, 0..100 shows the percentage and grows the
// bar, > 100 closes it. Callers open with -1 and close with 101. An update or a
// close without an open box, and a percentage that is not a number, do nothing.
void show_progress(Workbench& workbench, double percent);

// Lets the user edit `buffer` (the proposed text) in a box with `prompt`; Enter keeps
// at most max_len characters of the edit, Esc leaves the buffer unchanged. A
// proposal longer than max_len widens the field to its length, so that Enter alone
// keeps the whole proposal instead of cutting it. True after Enter, false after Esc,
// so that a sequence of prompts can end at Esc.
bool input_text(Workbench& workbench, std::string_view prompt, std::string& buffer, int max_len);

}  // namespace shell
