// Drawing the menu items as key caps with labels, and the key-press animation.
#include <string>

#include "platform/clock.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/screen_layout.h"

namespace shell {

namespace {

constexpr int click_frequency_hz = 100;
constexpr int click_length_ms = 10;
// A click whose wait is cut short (keys typed ahead) is still heard whole.
static_assert(click_length_ms <= platform::shortest_tone_ms);

struct ItemColours {
    int light;       // top and left edge of the cap
    int dark;        // bottom and right edge
    int edge_width;
    int text;        // the cap's letter and the label
    int hot_key;     // the label's letter between the tildes
};

ItemColours colours_for_state(const Palette& palette, ItemState state) {
    switch (state) {
    case ItemState::pressed:
        return {palette.shadow, palette.panel, 1, palette.pressed_label, palette.value};
    case ItemState::disabled:
        return {palette.highlight, palette.shadow, 2, palette.disabled, palette.disabled};
    case ItemState::enabled:
        break;
    }
    return {palette.highlight, palette.shadow, 2, palette.label, palette.value};
}

// The label starts this many pixels after the key cap.
constexpr int label_gap = 8;

// The label in up to three pieces: before the first tilde, between the first and
// the second (the hot-key letter), after the second.
struct LabelPieces {
    std::string before, hot, after;
};

LabelPieces label_pieces(const std::string& label) {
    const std::size_t first = label.find('~');
    const std::size_t second = first == std::string::npos ? std::string::npos : label.find('~', first + 1);
    LabelPieces pieces;
    pieces.before = label.substr(0, first);
    if (first != std::string::npos)
        pieces.hot = second == std::string::npos ? label.substr(first + 1) : label.substr(first + 1, second - first - 1);
    if (second != std::string::npos) pieces.after = label.substr(second + 1);
    return pieces;
}

// Each piece is drawn bold where the previous one ended.
void draw_label(Workbench& workbench, int x, int y, const std::string& label, const ItemColours& colours) {
    platform::GraphicsSurface& surface = workbench.surface;
    const LabelPieces pieces = label_pieces(label);
    int left = x;
    for (const auto& [piece, colour] : {std::pair{pieces.before, colours.text}, std::pair{pieces.hot, colours.hot_key},
                                        std::pair{pieces.after, colours.text}}) {
        if (piece.empty()) continue;
        surface.set_colour(colour);
        draw_bold_text(workbench, left, y, piece);
        left += surface.text_width(piece, platform::TextWeight::bold);
    }
}

// The width of the label as draw_label draws it at size 6.
int label_width(platform::GraphicsSurface& surface, const std::string& label) {
    const LabelPieces pieces = label_pieces(label);
    const int size = surface.text_size();
    surface.set_text_style(6);
    int width = 0;
    for (const std::string* piece : {&pieces.before, &pieces.hot, &pieces.after})
        width += surface.text_width(*piece, platform::TextWeight::bold);
    surface.set_text_style(size);
    return width;
}

}  // namespace

MenuItemPosition menu_item_position(const Workbench& workbench, int count, int index) {
    const ScreenLayout& layout = workbench.layout;
    const int first_column_rows = static_cast<int>(0.5 * count + 0.5);
    const bool first_column = index < first_column_rows;
    const int row = first_column ? index : index - first_column_rows;
    const int x = first_column ? layout.key_width / 4 : layout.max_x / 2 + layout.key_width / 4;
    const int y = static_cast<int>(row * 1.5 * layout.key_height + layout.menu_top);
    return {x, y};
}

void draw_menu_item(Workbench& workbench, const MenuTable& table, int index) {
    if (index < 0 || index >= table.count()) return;
    platform::GraphicsSurface& surface = workbench.surface;
    const ScreenLayout& layout = workbench.layout;
    const MenuItem& item = table.items[index];
    const ItemColours colours = colours_for_state(workbench.palette, item.state);
    const auto [x, y] = menu_item_position(workbench, table.count(), index);
    const int kw = layout.key_width;
    const int kh = layout.key_height;
    const int text_line = y + kh / 2 - 2;

    surface.set_text_style(6);
    draw_bevel_box(workbench, x, y, x + kw, y + kh, workbench.palette.panel, colours.light, colours.dark,
                   colours.edge_width);
    surface.set_colour(0);
    surface.rectangle(x - 1, y - 1, x + kw + 1, y + kh + 1);

    surface.set_colour(colours.text);
    surface.set_text_justify(platform::HorizontalJustify::centre, platform::VerticalJustify::centre);
    draw_bold_text(workbench, x + kw / 2, text_line, std::string(1, item.hot_key));

    surface.set_text_justify(platform::HorizontalJustify::left, platform::VerticalJustify::centre);
    draw_label(workbench, x + kw + label_gap, text_line, item.label, colours);
    surface.set_text_justify(platform::HorizontalJustify::left, platform::VerticalJustify::top);
}

int menu_key_at(const Workbench& workbench, const MenuTable& table, int x, int y) {
    for (int i = 0; i < table.count(); ++i) {
        const MenuItemPosition cap = menu_item_position(workbench, table.count(), i);
        const MenuItem& item = table.items[i];
        const int right = cap.x + workbench.layout.key_width + label_gap + label_width(workbench.surface, item.label) - 1;
        if (x >= cap.x && x <= right && y >= cap.y && y <= cap.y + workbench.layout.key_height) {
            return static_cast<unsigned char>(item.hot_key);
        }
    }
    return -1;
}

void draw_menu(Workbench& workbench, const MenuTable& table) {
    for (int i = 0; i < table.count(); ++i) draw_menu_item(workbench, table, i);
}

void click_menu_item(Workbench& workbench, MenuTable& table, int index, ItemState state, std::int16_t pause_ms) {
    if (index < 0 || index >= table.count()) return;
    if (pause_ms >= 0) {
        // The click and the pause let a single press be heard and seen; a key
        // typed meanwhile (or before) ends both waits, so that a burst of keys is
        // handled as fast as it is drawn, each key still shown down and up, in the
        // order typed, and each click heard whole (the speaker sounds every tone
        // for at least a click's length).
        const auto key_waiting = [&workbench] { return workbench.keys.key_waiting(); };
        set_menu_item_state(table, index, state);
        draw_menu_item(workbench, table, index);
        workbench.speaker.tone(click_frequency_hz);
        workbench.clock.delay_ms_or_until(click_length_ms, key_waiting);
        workbench.speaker.silence();
        workbench.clock.delay_ms_or_until(pause_ms, key_waiting);
    } else {
        workbench.clock.delay_ms(-pause_ms);
        set_menu_item_state(table, index, state);
        draw_menu_item(workbench, table, index);
    }
}

}  // namespace shell
