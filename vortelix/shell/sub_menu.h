// Entering a sub-menu from the main menu and leaving it again, the same for every
// sub-menu of the workbench.
//
// Entering: the main-menu key is clicked down and up, the title panel shows the
// sub-menu's heading over a cleared work area, the view (if any) is prepared, and
// the sub-menu is drawn and runs until its "E~x~it to Main Menu" item. That item
// clicks its key down and up, puts back the heading "Main Menu" and the main menu,
// and its return ends the sub-menu's loop because x was typed.
#pragma once

#include <functional>
#include <string_view>

namespace shell {

struct Workbench;
struct MenuTable;

// `main_key` is the hot key of the main-menu item (in workbench.state.main_menu)
// that enters the sub-menu.
void enter_sub_menu(Workbench& workbench, char main_key, std::string_view heading, MenuTable& sub_menu,
                    const std::function<void()>& prepare_view = {});

// The handler of a sub-menu's "E~x~it to Main Menu" item (hot key X).
void exit_to_main_menu(Workbench& workbench, MenuTable& sub_menu);

// The heading of the main menu.
inline constexpr std::string_view main_menu_heading = "Main Menu";

}  // namespace shell
