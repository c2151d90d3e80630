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

#include "vortelix/shell/item_state.h"
#include "vortelix/shell/title_panel.h"
#include "vortelix/shell/workbench_context.h"

namespace shell {

// What the menu loop does after a handler has run.
enum class Reaction : std::uint8_t {
    stay,    // read the next key; the handler has drawn what changed
    redraw,  // draw the whole menu again, then read the next key
    leave,   // end the loop: the menu is left
};

// The pause of the key-press animation used by every handler.
inline constexpr std::int16_t click_pause_ms = 150;

// The pause of the cursor keys: no click and only a millisecond, so that a held key
// repeats quickly (see click_menu_item).
inline constexpr std::int16_t cursor_key_pause_ms = -1;

struct MenuTable;
struct MenuItem;

// The item a key (or a click) chose, as its handler gets it: the table the handler
// is wired into and the item's place there. A handler presses this item, so it
// never names its own hot key.
struct ChosenItem {
    MenuTable& table;
    int index;

    MenuItem& item() const;
    char hot_key() const;
};

using MenuHandler = std::function<Reaction(Workbench&, const ChosenItem&)>;

// When an item can be chosen as far as the current series decides it: the state a
// reset of the file state (a load, a series made current, or none at start-up)
// gives the item.
enum class Availability : std::uint8_t {
    by_its_feature,  // a reset leaves the state as it is; the item's own feature sets it
    always,          // enabled with or without a series
    with_series,     // enabled once a series is current, disabled without one
    never,           // disabled by every reset; nothing enables it
};

struct MenuItem {
    char hot_key = 0;        // an upper-case letter
    std::string label;       // the hot-key letter stands between two tildes: "E~x~it"
    ItemState state = ItemState::enabled;
    MenuHandler handler;     // may be empty for an item that does nothing
    Availability availability = Availability::by_its_feature;
};

struct MenuTable {
    std::vector<MenuItem> items;  // in drawing order; the last one has the hot key X

    std::int16_t count() const { return static_cast<std::int16_t>(items.size()); }
};

inline MenuItem& ChosenItem::item() const { return table.items[static_cast<std::size_t>(index)]; }
inline char ChosenItem::hot_key() const { return item().hot_key; }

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

// The hot key of the item whose key cap (its bevelled face, corners included) or
// label holds the point (x, y) of the screen: the row of the cap's height from the
// cap's left edge to the end of the label as drawn; -1 when no item's does. A click
// there chooses the item exactly as typing its hot key does.
int menu_key_at(const Workbench& workbench, const MenuTable& table, int x, int y);

// Stores the state; an index outside the table is ignored. Draws nothing.
void set_menu_item_state(MenuTable& table, int index, ItemState state);

// The state of the item of `hot_key`; disabled when the table has no such item.
ItemState menu_item_state(const MenuTable& table, char hot_key);

// Stores the state of the item of `hot_key` (none: nothing happens); draws nothing.
void set_menu_item_state_of(MenuTable& table, char hot_key, ItemState state);

// Draws one key cap and its label; an index outside the table draws nothing.
void draw_menu_item(Workbench& workbench, const MenuTable& table, int index);

// set_menu_item_state_of, then the item drawn in its new state: for an action that
// changes another item of its menu (a step that makes the opposite step possible).
void show_menu_item_state_of(Workbench& workbench, MenuTable& table, char hot_key, ItemState state);

// Draws all items, index 0 first.
void draw_menu(Workbench& workbench, const MenuTable& table);

// The key-press animation. pause >= 0: set the state, draw the item, click the
// speaker (100 Hz for 10 ms), then wait `pause` ms, or only until a key is
// waiting (typed before or during the pause), which is handled next. pause < 0:
// wait -pause ms, then set the state and draw the item, silently. An index
// outside the table does nothing.
void click_menu_item(Workbench& workbench, MenuTable& table, int index, ItemState state, std::int16_t pause_ms);

// The key press of every action: clicks the chosen item down (pressed), runs
// `action` (dialogs included, the key stays down meanwhile), and clicks it up into
// the state the action returns: enabled when it returns nothing, disabled when
// the item can no longer be chosen. Without an action the key goes down and
// straight up, as for the items that enter or leave a sub-menu. A negative pause
// moves the key silently (see click_menu_item).
struct NoAction {
    void operator()() const {}
};
template <typename Action = NoAction>
void press_menu_item(Workbench& workbench, const ChosenItem& chosen, const Action& action = {},
                     std::int16_t pause_ms = click_pause_ms) {
    click_menu_item(workbench, chosen.table, chosen.index, ItemState::pressed, pause_ms);
    ItemState released = ItemState::enabled;
    if constexpr (std::is_void_v<std::invoke_result_t<const Action&>>) {
        action();
    } else {
        released = action();
    }
    click_menu_item(workbench, chosen.table, chosen.index, released, pause_ms);
}

// The handler of an action item: the chosen item pressed while `action`
// (workbench) or (workbench, chosen) runs and released in the state it returns (enabled when it
// returns nothing); then the menu stays.
template <typename Action>
MenuHandler pressing(Action action, std::int16_t pause_ms = click_pause_ms) {
    return [action, pause_ms](Workbench& workbench, const ChosenItem& chosen) {
        press_menu_item(workbench, chosen, [&] {
            if constexpr (std::is_invocable_v<const Action&, Workbench&, const ChosenItem&>) {
                return action(workbench, chosen);
            } else {
                return action(workbench);
            }
        }, pause_ms);
        return Reaction::stay;
    };
}

// One choice of the loop: runs the handler of the item at `index`, whatever its
// state, draws the menu again when it says redraw, and returns what it said (stay
// for an item without a handler or an index outside the table). The handler runs
// from a copy, so it may change its own table.
Reaction choose_menu_item(Workbench& workbench, MenuTable& table, int index);

// The key loop: reads a key, runs the handler of the enabled (or pressed) item it
// chooses and does what the handler returns; it returns after a handler said leave. Keys that choose
// nothing, disabled items included, are ignored silently. While it waits, a click
// on a key cap is that item's hot key (menu_key_at); clicks anywhere else, and
// every click while a handler runs, do nothing.
void run_menu(Workbench& workbench, MenuTable& table);

}  // namespace shell
