// What the signal views share: the item states a step changes.
#pragma once

#include <initializer_list>

#include "vortelix/shell/item_state.h"

namespace shell {
struct Workbench;
struct MenuTable;
struct ChosenItem;
}  // namespace shell

namespace views {

struct KeyState {
    char hot_key;
    shell::ItemState state;
};

// Stores the states (drawing nothing), as a view does on entry before its menu is drawn.
void set_item_states(shell::MenuTable& menu, std::initializer_list<KeyState> states);

// After a step: every item but the pressed one stored in its new state and
// redrawn; returns the pressed item's new state, in which it is released.
shell::ItemState show_step_states(shell::Workbench& workbench, const shell::ChosenItem& pressed,
                                  std::initializer_list<KeyState> states);

}  // namespace views
