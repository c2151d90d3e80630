/*
 * Runs a sub-menu as one nested call inside the main menu's handler: control stays in run_menu
 * until an item's handler returns leave, then redraw goes back to the outer loop.
 */
#include "vortelix/shell/sub_menu.h"

#include <string>
#include <utility>

#include "vortelix/shell/title_panel.h"
#include "vortelix/shell/workbench_state.h"

namespace shell {

Reaction enter_sub_menu(Workbench& workbench, const ChosenItem& main_item, std::string_view heading,
                        MenuTable& sub_menu, const std::function<void()>& prepare_view) {
    press_menu_item(workbench, main_item);
    draw_title_panel(workbench, heading, false);
    // Comes after the title panel, whose clearing of the work area would wipe out a view drawn
    // earlier. An empty function is skipped because calling it would throw.
    if (prepare_view) prepare_view();
    draw_menu(workbench, sub_menu);
    run_menu(workbench, sub_menu);
    return back_to_main_menu(workbench);
}

MenuHandler entering(std::string_view heading, MenuTable& sub_menu) {
    // The heading is copied into the handler, but the table is held by reference and must outlive
    // it.
    return [heading = std::string(heading), &sub_menu](Workbench& workbench, const ChosenItem& main_item) {
        return enter_sub_menu(workbench, main_item, heading, sub_menu);
    };
}

Reaction exit_to_main_menu(Workbench& workbench, const ChosenItem& exit_item) {
    press_menu_item(workbench, exit_item);
    return Reaction::leave;
}

MenuItem exit_to_main_menu_item(MenuHandler leave) {
    return {'X', "E~x~it to Main Menu", ItemState::enabled, std::move(leave), Availability::always};
}

Reaction back_to_main_menu(Workbench& workbench) {
    draw_title_panel(workbench, main_menu_heading, false);
    return Reaction::redraw;
}

}  // namespace shell
