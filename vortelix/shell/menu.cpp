// The menu tables' lookup, states and key loop.
#include "vortelix/shell/menu.h"

#include "platform/keyboard.h"

namespace shell {

namespace {

bool inside(const MenuTable& table, int index) { return index >= 0 && index < table.count(); }

}  // namespace

std::int16_t find_menu_item(const MenuTable& table, int key) {
    for (std::int16_t i = 0; i < table.count(); ++i) {
        // Hot keys are upper-case letters; their lower-case letter is 32 codes on.
        const int hot_key = static_cast<unsigned char>(table.items[i].hot_key);
        if (key == hot_key || key == hot_key + 32) return i;
    }
    return -1;
}

void set_menu_item_state(MenuTable& table, int index, ItemState state) {
    if (inside(table, index)) table.items[index].state = state;
}

ItemState menu_item_state(const MenuTable& table, char hot_key) {
    const int index = find_menu_item(table, hot_key);
    return inside(table, index) ? table.items[index].state : ItemState::disabled;
}

void set_menu_item_state_of(MenuTable& table, char hot_key, ItemState state) {
    set_menu_item_state(table, find_menu_item(table, hot_key), state);
}

void show_menu_item_state_of(Workbench& workbench, MenuTable& table, char hot_key, ItemState state) {
    const int index = find_menu_item(table, hot_key);
    set_menu_item_state(table, index, state);
    draw_menu_item(workbench, table, index);
}

namespace {

// The key of one turn of the loop, a click on a key cap included.
int read_menu_key(Workbench& workbench, const MenuTable& table) {
    const platform::ScopedClickChooser clicks(
        workbench.keys, [&workbench, &table](int x, int y) { return menu_key_at(workbench, table, x, y); });
    return workbench.keys.read_key();
}

}  // namespace

Reaction choose_menu_item(Workbench& workbench, MenuTable& table, int index) {
    if (!inside(table, index)) return Reaction::stay;
    // A copy, so that a handler may change its own table while it runs.
    const MenuHandler handler = table.items[index].handler;
    const Reaction next = handler ? handler(workbench, ChosenItem{table, index}) : Reaction::stay;
    if (next == Reaction::redraw) draw_menu(workbench, table);
    return next;
}

void run_menu(Workbench& workbench, MenuTable& table) {
    for (;;) {
        const int index = find_menu_item(table, read_menu_key(workbench, table));
        if (index < 0 || table.items[index].state == ItemState::disabled) continue;
        if (choose_menu_item(workbench, table, index) == Reaction::leave) return;
    }
}

}  // namespace shell
