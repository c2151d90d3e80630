// The menu engine: tables of items drawn as two columns of key caps in the work
// area, chosen by typing their hot-key letter in either case, animated with a click.
//
// A table is static data of the program; only the items' states change while it
// runs. The engine knows no feature: the handlers are given by whoever builds the
// tables (the workbench's entry), and each handler gets the workbench context.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "vortelix/shell/title_panel.h"
#include "vortelix/shell/workbench_context.h"

namespace shell {

// Item states.
inline constexpr std::int16_t item_enabled = 0;
inline constexpr std::int16_t item_pressed = 1;   // drawn sunken; may still be chosen
inline constexpr std::int16_t item_disabled = 2;  // drawn grey; cannot be chosen

// The pause of the key-press animation used by every handler.
inline constexpr std::int16_t click_pause_ms = 150;

using MenuHandler = std::function<void(Workbench&)>;

struct MenuItem {
    char hot_key = 0;        // an upper-case letter
    std::string label;       // the hot-key letter stands between two tildes: "E~x~it"
    std::int16_t state = item_enabled;
    MenuHandler handler;     // may be empty for an item that does nothing
};

struct MenuTable {
    std::vector<MenuItem> items;  // in drawing order; the last one has the hot key X

    std::int16_t count() const { return static_cast<std::int16_t>(items.size()); }
};

// Top-left corner of an item's key cap.
struct MenuItemPosition {
    int x = 0;
    int y = 0;
};

// The first column holds the first trunc(0.5 n + 0.5) items (half, rounded up); the
// second starts at max x / 2. Row k has its top at trunc(k * 1.5 * key_height + menu_top).
MenuItemPosition menu_item_position(const Workbench& workbench, int count, int index);

// Index of the first item whose hot key is `key` or its lower-case letter; -1 if none.
std::int16_t find_menu_item(const MenuTable& table, int key);

// The hot key of the item whose key cap (its bevelled face, corners included)
// holds the point (x, y) of the screen; -1 when no cap does. A click there chooses
// the item exactly as typing its hot key does.
int menu_key_at(const Workbench& workbench, const MenuTable& table, int x, int y);

// Stores the state; an index outside the table is ignored. Draws nothing.
void set_menu_item_state(MenuTable& table, int index, std::int16_t state);

// Draws one key cap and its label; an index outside the table draws nothing.
void draw_menu_item(Workbench& workbench, const MenuTable& table, int index);

// Draws all items, index 0 first.
void draw_menu(Workbench& workbench, const MenuTable& table);

// The key-press animation. pause >= 0: set the state, draw the item, click the
// speaker (100 Hz for 10 ms), then wait `pause` ms. pause < 0: wait -pause ms, then
// set the state and draw the item, silently. An index outside the table does nothing.
void click_menu_item(Workbench& workbench, MenuTable& table, int index, std::int16_t state,
                     std::int16_t pause_ms);

// The key press of every handler: finds the item of `hot_key`, clicks it down
// (pressed), runs `action` (dialogs included, the key stays down meanwhile), and
// clicks it up into the state the action returns: item_enabled when it returns
// nothing, item_disabled when the item can no longer be chosen. Without an action
// the key goes down and straight up, as for the items that enter or leave a
// sub-menu. A negative pause moves the key silently (see click_menu_item).
struct NoAction {
    void operator()() const {}
};
template <typename Action = NoAction>
void press_menu_item(Workbench& workbench, MenuTable& table, char hot_key, const Action& action = {},
                     std::int16_t pause_ms = click_pause_ms) {
    const int index = find_menu_item(table, hot_key);
    click_menu_item(workbench, table, index, item_pressed, pause_ms);
    std::int16_t released = item_enabled;
    if constexpr (std::is_void_v<std::invoke_result_t<const Action&>>) {
        action();
    } else {
        released = action();
    }
    click_menu_item(workbench, table, index, released, pause_ms);
}

// The handler of a feature's action item: the item of `hot_key` in feature.menu
// pressed while `action` (workbench, feature) runs and released in the state it returns.
template <typename Feature>
MenuHandler pressing(Feature& feature, char hot_key,
                     std::type_identity_t<std::int16_t (*)(Workbench&, Feature&)> action) {
    return [&feature, hot_key, action](Workbench& workbench) {
        press_menu_item(workbench, feature.menu, hot_key, [&] { return action(workbench, feature); });
    };
}

// The key loop: reads a key, runs the handler of the enabled (or pressed) item it
// chooses, and returns after a handler chosen with x or X has run. Keys that choose
// nothing, disabled items included, are ignored silently. While it waits, a click
// on a key cap is that item's hot key (menu_key_at); clicks anywhere else, and
// every click while a handler runs, do nothing.
void run_menu(Workbench& workbench, MenuTable& table);

}  // namespace shell
