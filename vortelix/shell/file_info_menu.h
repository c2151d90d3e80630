// The Set File Info sub-menu: the data file and series to load, and the analysis
// parameters, each set through a text-input box with its range test.
//
// Every number item proposes the current value (Enter keeps it, Esc leaves it),
// converts what was typed (integers base 10, giving 0 without digits; the rate as a
// decimal real), tests the whole value, and on failure shows "INPUT OUT OF RANGE"
// with the item's text and changes nothing. The key stays pressed while the item
// runs.
#pragma once

#include "vortelix/shell/menu.h"

namespace shell {

inline constexpr const char* file_info_heading = "Set File Info";

// The table of the nine items, all but File Name and Exit disabled as the program
// starts; the handlers reach the file info through Workbench::state.
MenuTable make_file_info_menu();

// Handler of the main-menu item "Set ~F~ile Info".
Reaction file_info_menu(Workbench& workbench, const ChosenItem& main_item);

}  // namespace shell
