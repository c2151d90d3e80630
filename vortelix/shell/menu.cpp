// The menu tables' lookup, states and key loop.
#include "vortelix/shell/menu.h"

#include "platform/keyboard.h"
#include "vortelix/shell/screen_layout.h"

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

void set_menu_item_state(MenuTable& table, int index, std::int16_t state) {
    if (inside(table, index)) table.items[index].state = state;
}

int menu_key_at(const Workbench& workbench, const MenuTable& table, int x, int y) {
    for (int i = 0; i < table.count(); ++i) {
        const MenuItemPosition cap = menu_item_position(workbench, table.count(), i);
        if (x >= cap.x && x <= cap.x + workbench.layout.key_width && y >= cap.y &&
            y <= cap.y + workbench.layout.key_height) {
            return static_cast<unsigned char>(table.items[i].hot_key);
        }
    }
    return -1;
}

namespace {

// The key of one turn of the loop, a click on a key cap included.
int read_menu_key(Workbench& workbench, const MenuTable& table) {
    const platform::ScopedClickChooser clicks(
        workbench.keys, [&workbench, &table](int x, int y) { return menu_key_at(workbench, table, x, y); });
    return workbench.keys.read_key();
}

}  // namespace

void run_menu(Workbench& workbench, MenuTable& table) {
    for (;;) {
        const int key = read_menu_key(workbench, table);
        const int index = find_menu_item(table, key);
        if (index < 0 || table.items[index].state == item_disabled) continue;
        // A copy, so that a handler may change its own table while it runs.
        const MenuHandler handler = table.items[index].handler;
        if (handler) handler(workbench);
        if (key == 'x' || key == 'X') return;
    }
}

}  // namespace shell
