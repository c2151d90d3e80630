#include "vortelix/shell/sub_menu.h"

#include "vortelix/shell/menu.h"
#include "vortelix/shell/title_panel.h"

namespace shell {

void enter_sub_menu(Workbench& workbench, MenuTable& main_menu, char main_key, std::string_view heading,
                    MenuTable& sub_menu, const std::function<void()>& prepare_view) {
    const int index = find_menu_item(main_menu, main_key);
    click_menu_item(workbench, main_menu, index, item_pressed, click_pause_ms);
    click_menu_item(workbench, main_menu, index, item_enabled, click_pause_ms);
    draw_title_panel(workbench, heading, false);
    if (prepare_view) prepare_view();
    draw_menu(workbench, sub_menu);
    run_menu(workbench, sub_menu);
}

void exit_to_main_menu(Workbench& workbench, MenuTable& sub_menu, const MenuTable& main_menu) {
    const int index = find_menu_item(sub_menu, 'X');
    click_menu_item(workbench, sub_menu, index, item_pressed, click_pause_ms);
    click_menu_item(workbench, sub_menu, index, item_enabled, click_pause_ms);
    draw_title_panel(workbench, main_menu_heading, false);
    draw_menu(workbench, main_menu);
}

}  // namespace shell
