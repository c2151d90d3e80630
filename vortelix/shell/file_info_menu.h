// The Set File Info sub-menu: the data file and series to load, and the analysis
// parameters, each set through a text-input box with its range test.
//
// Every number item proposes the current value (Enter keeps it, Esc leaves it),
// converts what was typed (integers base 10, giving 0 without digits; the rate as a
// decimal real), tests the whole value, and on failure shows "INPUT OUT OF RANGE"
// with the item's text and changes nothing. The key stays pressed while the item
// runs.
#pragma once

namespace shell {

struct Workbench;
struct MenuTable;

inline constexpr const char* file_info_heading = "Set File Info";

// The table of the nine items, all but File Name and Exit disabled as the program
// starts; the handlers reach the file info through Workbench::state.
MenuTable make_file_info_menu();

// Handler of the main-menu item "Set ~F~ile Info" (hot key F).
void file_info_menu(Workbench& workbench);

// The item handlers, in table order.
void choose_file_name(Workbench& workbench);            // F
void choose_series_number(Workbench& workbench);        // N
void set_data_points(Workbench& workbench);             // P
void set_embedding_dimension(Workbench& workbench);     // E
void set_reconstruction_delay(Workbench& workbench);    // R
void set_mean_period(Workbench& workbench);             // M
void set_analysis_time(Workbench& workbench);           // A
void set_sampling_rate(Workbench& workbench);           // S
void exit_file_info_menu(Workbench& workbench);         // X

}  // namespace shell
