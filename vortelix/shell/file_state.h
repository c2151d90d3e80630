// Which menu items can be chosen with and without a loaded series, the points in
// use and the sampling rate, with the input versions they advance.
//
// Without a series only Set File Info, Generate Time Series and Exit Program can be
// chosen in the main menu, and only File Name and Exit in Set File Info. Once a
// series is loaded every item of both menus is enabled, except Filter Time Series,
// which no state ever enables. The menus are not redrawn here.
#pragma once

#include <cstdint>

#include "vortelix/shell/workbench_state.h"

namespace shell {

enum class FileState : std::uint8_t {
    loaded,  // a series is loaded
    none,    // no file yet
};

// Advances the series version (a new series, or none); then with FileState::none
// clears the file info to its no-file values and disables the file-dependent items,
// with any other state enables every item. Filter Time Series (hot key I) stays
// disabled.
void reset_file_state(WorkbenchState& state, FileState file_state);

// Sets the points in use; a different value advances the series version, the same
// value nothing.
void set_points(WorkbenchState& state, std::int32_t points);

// Sets the sampling rate (above 0) and the interval 1 / rate; a different rate
// advances its version. Ranges that views keep are counted in sampling intervals,
// so they span the same intervals at the new rate.
void change_sampling_rate(WorkbenchState& state, double rate);

}  // namespace shell
