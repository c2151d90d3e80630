#include "vortelix/shell/sub_menu.h"

#include "vortelix/shell/menu.h"
#include "vortelix/shell/title_panel.h"
#include "vortelix/shell/workbench_state.h"

namespace shell {

void enter_sub_menu(Workbench& workbench, char main_key, std::string_view heading, MenuTable& sub_menu,
                    const std::function<void()>& prepare_view) {
    press_menu_item(workbench, workbench.state.main_menu, main_key);
    draw_title_panel(workbench, heading, false);
    if (prepare_view) prepare_view();
    draw_menu(workbench, sub_menu);
    run_menu(workbench, sub_menu);
}

void exit_to_main_menu(Workbench& workbench, MenuTable& sub_menu) {
    press_menu_item(workbench, sub_menu, 'X');
    draw_title_panel(workbench, main_menu_heading, false);
    draw_menu(workbench, workbench.state.main_menu);
}

}  // namespace shell
