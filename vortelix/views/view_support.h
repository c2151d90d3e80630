// What the signal views share: the item states a step changes.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace shell {
struct Workbench;
struct MenuTable;
}  // namespace shell

namespace views {

struct ItemState {
    char hot_key;
    std::int16_t state;
};

// The state an item of the menu has now.
std::int16_t item_state(const shell::MenuTable& menu, char hot_key);

// Stores the states (drawing nothing), as a view does on entry before its menu is drawn.
void set_item_states(shell::MenuTable& menu, std::initializer_list<ItemState> states);

// After a step: every item but the pressed one stored in its new state and
// redrawn; returns the pressed item's new state, in which it is released.
std::int16_t show_step_states(shell::Workbench& workbench, shell::MenuTable& menu, char pressed,
                              std::initializer_list<ItemState> states);

}  // namespace views
