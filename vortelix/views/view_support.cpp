#include "vortelix/views/view_support.h"

#include "vortelix/shell/menu.h"

namespace views {

std::int16_t item_state(const shell::MenuTable& menu, char hot_key) {
    const int index = shell::find_menu_item(menu, hot_key);
    return index < 0 ? shell::item_disabled : menu.items[index].state;
}

void set_item_states(shell::MenuTable& menu, std::initializer_list<ItemState> states) {
    for (const ItemState& item : states)
        shell::set_menu_item_state(menu, shell::find_menu_item(menu, item.hot_key), item.state);
}

std::int16_t show_step_states(shell::Workbench& workbench, shell::MenuTable& menu, char pressed,
                              std::initializer_list<ItemState> states) {
    std::int16_t released = shell::item_enabled;
    for (const ItemState& item : states) {
        if (item.hot_key == pressed) {
            released = item.state;
            continue;
        }
        const int index = shell::find_menu_item(menu, item.hot_key);
        shell::set_menu_item_state(menu, index, item.state);
        shell::draw_menu_item(workbench, menu, index);
    }
    return released;
}

}  // namespace views
