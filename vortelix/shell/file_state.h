// Which items of the main menu and of Set File Info can be chosen with and without
// a loaded series, the points in use and the sampling rate, with the input versions
// they advance.
//
// Each item declares its own availability in its table (menu.h); a reset of the
// file state applies the declarations and names no item. The menus are not
// redrawn here.
#pragma once

#include <cstdint>

#include "vortelix/shell/workbench_state.h"

namespace shell {

enum class FileState : std::uint8_t {
    loaded,  // a series is loaded
    none,    // no file yet
};

// Advances the series version (a new series, or none) and gives every item of the
// main menu and of Set File Info the state its availability declares for
// `file_state`; with FileState::none also clears the file info to its no-file
// values.
void reset_file_state(WorkbenchState& state, FileState file_state);

// Sets the points in use; a different value advances the series version, the same
// value nothing.
void set_points(WorkbenchState& state, std::int32_t points);

// Sets the sampling rate (above 0) and the interval 1 / rate; a different rate
// advances its version. Ranges that views keep are counted in sampling intervals,
// so they span the same intervals at the new rate.
void change_sampling_rate(WorkbenchState& state, double rate);

}  // namespace shell
