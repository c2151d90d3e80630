#include "vortelix/shell/dialog_geometry.h"

#include <algorithm>
#include <initializer_list>

#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/screen_layout.h"
#include "vortelix/shell/text_edit.h"
#include "vortelix/shell/workbench_context.h"

namespace shell {

namespace {

// The wider of two texts at size 6.
int wider_text_width(Workbench& workbench, std::string_view first, std::string_view second) {
    workbench.surface.set_text_style(6);
    return std::max(workbench.surface.text_width(first), workbench.surface.text_width(second));
}

// One line of a box: its text and whether it is bold at size 6 or plain at size 4.
struct BoxLine {
    std::string_view text;
    bool bold_size_6 = true;
};

// The narrowest box that holds every line with the text margin on both sides.
int width_holding(Workbench& workbench, std::initializer_list<BoxLine> lines) {
    platform::GraphicsSurface& surface = workbench.surface;
    int widest = 0;
    for (const BoxLine& line : lines) {
        surface.set_text_style(line.bold_size_6 ? 6 : 4);
        widest = std::max(widest, surface.text_width(line.text, line.bold_size_6 ? platform::TextWeight::bold
                                                                                 : platform::TextWeight::normal));
    }
    surface.set_text_style(6);
    return widest + 2 * box_text_margin;
}

BoxRect centred_box(const Workbench& workbench, int width, int height) {
    return BoxRect{(workbench.layout.max_x - width) / 2, (workbench.layout.max_y - height) / 2, width,
                   height};
}

}  // namespace

BoxRect message_box_rect(Workbench& workbench, std::string_view title, std::string_view text) {
    const int w = wider_text_width(workbench, title, text);
    const int lh = workbench.layout.line_height;
    const int holds_lines = width_holding(workbench, {{title}, {text}, {message_box_hint, false}});
    return centred_box(workbench, std::max(static_cast<int>(1.1 * w + 10), holds_lines),
                       static_cast<int>(3.5 * lh + 4));
}

BoxRect status_box_rect(Workbench& workbench, std::string_view title, std::string_view text) {
    const int w = wider_text_width(workbench, title, text);
    const int lh = workbench.layout.line_height;
    const int holds_lines = width_holding(workbench, {{title}, {text}});
    return centred_box(workbench, std::max(static_cast<int>(1.25 * w + 10), holds_lines), 3 * lh + 4);
}

BoxRect progress_box_rect(Workbench& workbench) {
    workbench.surface.set_text_style(6);
    const int lh = workbench.layout.line_height;
    BoxRect box = centred_box(workbench, 2 * workbench.surface.text_width("Completed:") + 10, 3 * lh + 4);
    // Just below the centre, overlapping by 8 pixels the bottom of a status box
    // opened before it.
    box.y += box.height - 8;
    return box;
}

int input_field_length(std::string_view proposed, int max_len) {
    const int proposal_length = static_cast<int>(std::min<std::size_t>(proposed.size(), TextEdit::capacity));
    return std::clamp(std::max(max_len, proposal_length), 0, TextEdit::capacity);
}

BoxRect input_box_rect(Workbench& workbench, std::string_view prompt, std::string_view proposed, int max_len) {
    platform::GraphicsSurface& surface = workbench.surface;
    surface.set_text_style(6);
    const int field_text_width = input_field_length(proposed, max_len) * surface.text_width("H");
    const int w = std::max(surface.text_width(prompt), field_text_width);
    // The field's text starts 10 pixels inside it and the field ends 19 pixels
    // before the box's right edge; its sunken edge is 2 pixels wide.
    const int holds_proposal = surface.text_width(proposed, platform::TextWeight::bold) + 10 + 19 + 2 + 2;
    const int holds_lines = width_holding(workbench, {{prompt}, {input_box_hint, false}});
    // A long field (a file name with its folder) is held to the screen, less a
    // margin on each side; its text then shows its end (input_text).
    const int widest = workbench.layout.max_x + 1 - 2 * (workbench.layout.key_width / 4);
    const int width = std::max({static_cast<int>(1.25 * w + 10), holds_proposal, holds_lines});
    return centred_box(workbench, std::min(width, widest), 5 * workbench.layout.line_height);
}

FieldRect input_field_rect(Workbench& workbench, const BoxRect& box) {
    const int lh = workbench.layout.line_height;
    return FieldRect{box.x + 11, box.y + 2 * lh - 4, box.width - 30, static_cast<int>(1.5 * lh)};
}

int progress_number(double percent) { return static_cast<int>(percent + 0.3); }

int progress_bar_length(int box_width, double percent) {
    return static_cast<int>((box_width - 36) * percent / 100);
}

}  // namespace shell
