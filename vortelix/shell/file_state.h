// Which menu items can be chosen with and without a loaded series, and the points
// in use, with the cached results they invalidate.
//
// Without a series only Set File Info, Generate Time Series and Exit Program can be
// chosen in the main menu, and only File Name and Exit in Set File Info. Once a
// series is loaded every item of both menus is enabled, except Filter Time Series,
// which no state ever enables. The menus are not redrawn here.
#pragma once

#include <cstdint>

#include "vortelix/shell/workbench_state.h"

namespace shell {

inline constexpr std::int16_t file_state_loaded = 0;
inline constexpr std::int16_t file_state_none = 2;

// Marks every cached result stale and unsaved; then with file_state_none clears the
// file info to its no-file values and disables the file-dependent items, with any
// other state enables every item. Filter Time Series (hot key I) stays disabled.
void reset_file_state(WorkbenchState& state, std::int16_t file_state);

// Sets the points in use; a different value marks every cached result stale and
// unsaved, the same value marks nothing.
void set_points(WorkbenchState& state, std::int16_t points);

// Sets the sampling rate (above 0) and the interval 1 / rate. The delay view keeps
// its range T and its largest value T_max in seconds: a different rate rescales
// them to span the same number of sampling intervals. Marks nothing stale.
void change_sampling_rate(WorkbenchState& state, double rate);

}  // namespace shell
