// Entering a sub-menu from the main menu and leaving it again, the same for every
// sub-menu of the workbench.
//
// Entering: the main-menu key is clicked down and up, the title panel shows the
// sub-menu's heading over a cleared work area, the view (if any) is prepared, and
// the sub-menu is drawn and runs until its "E~x~it to Main Menu" item, which
// clicks its key down and up and leaves the sub-menu. The heading "Main Menu" is
// put back and the main menu's loop is told to draw its menu again.
#pragma once

#include <functional>
#include <string_view>

#include "vortelix/shell/menu.h"

namespace shell {

// `main_item` is the main-menu item that enters the sub-menu; returns redraw, for
// the main menu's loop.
Reaction enter_sub_menu(Workbench& workbench, const ChosenItem& main_item, std::string_view heading,
                        MenuTable& sub_menu, const std::function<void()>& prepare_view = {});

// The handler of a main-menu item that opens `sub_menu` without a view to prepare.
MenuHandler entering(std::string_view heading, MenuTable& sub_menu);

// The handler of a sub-menu's "E~x~it to Main Menu" item: its key clicked, the
// sub-menu left.
Reaction exit_to_main_menu(Workbench& workbench, const ChosenItem& exit_item);

// The last item of every sub-menu: "E~x~it to Main Menu" on the key X, enabled
// with or without a series. `leave` is its handler: exit_to_main_menu, or one that
// also releases what the view held before it leaves.
MenuItem exit_to_main_menu_item(MenuHandler leave = exit_to_main_menu);

// After a sub-menu's loop has ended: the heading "Main Menu" back; returns redraw,
// so that the main menu's loop draws the main menu again.
Reaction back_to_main_menu(Workbench& workbench);

// The heading of the main menu.
inline constexpr std::string_view main_menu_heading = "Main Menu";

}  // namespace shell
