/*
 * Changes menu items by hot key from a short list of states, so items the list leaves out are not
 * touched here.
 */
#include "vortelix/views/view_support.h"

#include "vortelix/shell/menu.h"

namespace views {

void set_item_states(shell::MenuTable& menu, std::initializer_list<KeyState> states) {
    for (const KeyState& item : states) shell::set_menu_item_state_of(menu, item.hot_key, item.state);
}

shell::ItemState show_step_states(shell::Workbench& workbench, const shell::ChosenItem& pressed,
                                  std::initializer_list<KeyState> states) {
    // A list that omits the pressed key makes the function return enabled.
    shell::ItemState released = shell::ItemState::enabled;
    for (const KeyState& item : states) {
        if (item.hot_key == pressed.hot_key()) {
            // The pressed item is neither stored nor redrawn here; its state only goes back to the
            // caller.
            released = item.state;
            continue;
        }
        const int index = shell::find_menu_item(pressed.table, item.hot_key);
        shell::set_menu_item_state(pressed.table, index, item.state);
        shell::draw_menu_item(workbench, pressed.table, index);
    }
    return released;
}

}  // namespace views
