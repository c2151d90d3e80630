// The text-input box: a prompt, a sunken blue field with the proposed text in white,
// and "Press <Esc> to cancel.". The editing rules are TextEdit's; this file draws.
#include "platform/graphics/graphics_surface.h"
#include "platform/keyboard.h"
#include "vortelix/shell/dialog_frame.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/screen_layout.h"
#include "vortelix/shell/text_edit.h"

namespace shell {

namespace {

// The text as the field shows it: whole when it fits between its start 10 pixels in
// and the field's far edge, else its longest end that does, so that the place being
// typed at stays in view.
std::string_view shown_text(const Workbench& workbench, const FieldRect& field, std::string_view text) {
    const int room = field.width - 10 - 4;
    while (!text.empty() && workbench.surface.text_width(text, platform::TextWeight::bold) > room)
        text.remove_prefix(1);
    return text;
}

void draw_field_text(Workbench& workbench, const FieldRect& field, std::string_view text, int colour) {
    workbench.surface.set_colour(colour);
    draw_bold_text(workbench, field.x + 10, field.y + 5, shown_text(workbench, field, text));
}

}  // namespace

bool input_text(Workbench& workbench, std::string_view prompt, std::string& buffer, int max_len) {
    const Palette& palette = workbench.palette;
    platform::GraphicsSurface& surface = workbench.surface;
    const int lh = workbench.layout.line_height;

    select_box_font(workbench);
    const BoxRect box = input_box_rect(workbench, prompt, buffer, max_len);
    const FieldRect field = input_field_rect(workbench, box);
    const SavedArea saved = save_area(workbench, box.x, box.y, box.x + box.width, box.y + box.height,
                                      "OUT OF MEMORY: string input\n");
    draw_dialog_frame(workbench, box);
    draw_bold_text(workbench, box.x + 15, box.y + 6, prompt);
    surface.set_text_style(4);
    surface.out_text_xy(box.x + box_text_margin, static_cast<int>(field.y + 2 * lh), input_box_hint);
    surface.set_text_style(6);
    draw_bevel_box(workbench, field.x, field.y, field.x + field.width, field.y + field.height, palette.field,
                   palette.shadow, palette.highlight, 2);

    TextEdit edit(buffer, input_field_length(buffer, max_len));
    draw_field_text(workbench, field, edit.text(), input_text_colour);
    for (;;) {
        const std::string shown = edit.text();
        const TextEdit::KeyEffect effect = edit.apply_key(workbench.keys.read_key());
        if (effect == TextEdit::KeyEffect::finished) break;
        // Text is erased by drawing it again in the field's blue; a longer text drawn
        // over a prefix of itself needs no erasing, unless the field shows only its end.
        const bool scrolled = shown_text(workbench, field, edit.text()).size() != edit.text().size();
        if (effect == TextEdit::KeyEffect::shortened || effect == TextEdit::KeyEffect::replaced || scrolled)
            draw_field_text(workbench, field, shown, input_erase_colour);
        draw_field_text(workbench, field, edit.text(), input_text_colour);
    }
    buffer = edit.result(buffer);
    restore_area(workbench, saved);
    surface.set_colour(palette.label);
    return !edit.cancelled();
}

}  // namespace shell
