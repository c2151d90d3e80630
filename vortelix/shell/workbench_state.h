// The state the workbench's features share for the whole run: the file info, the
// loaded series, the versions of the inputs that cached results are computed from,
// the two menus whose items follow whether a series is loaded, the random sources, and
// the column buffers the cursor views share.
//
// One record, part of the program's state that the wiring makes
// (vortelix::make_workbench_state), and reached through the context
// (Workbench::state). The TimeSeries is replaced, never shared: the loader and the
// operations that write a series put a new array here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "vortelix/randomness/random_sources.h"
#include "vortelix/shell/file_info.h"
#include "vortelix/shell/input_versions.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/workbench_screen.h"

namespace shell {

// One value per row of the data file: the selected column, points_in_file long.
using TimeSeries = std::vector<double>;

struct WorkbenchState {
    FileInfo file_info;
    TimeSeries series;
    InputVersions versions;            // what the features' cached results are keyed on
    MenuTable main_menu;               // names every feature: wired by vortelix::make_workbench_state
    MenuTable file_info_menu;          // the Set File Info sub-menu (make_file_info_menu)
    randomness::RandomSources random;  // the only random sources, seeded at start-up
    CursorBuffers cursor_buffers;      // the cursor views' saved columns, kept for the run
};

// The points in use: the first file_info.points values of the series, never more
// than it holds (none for a count below 1).
inline std::span<const double> points_in_use(const WorkbenchState& state) {
    const auto points = static_cast<std::size_t>(std::max<int>(state.file_info.points, 0));
    return std::span<const double>(state.series).first(std::min(points, state.series.size()));
}

}  // namespace shell
