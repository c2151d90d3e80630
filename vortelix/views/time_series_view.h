// "View ~T~ime Series": the series plotted against time from its first sample,
// over a range the user widens and narrows by tenths of the file's duration. The
// range shown is the points in use, so the view is also how the user chooses them.
// The vertical scale spans the smallest and largest value of the whole file.
#pragma once

#include "vortelix/shell/menu.h"
#include "vortelix/views/series_trace.h"
#include "vortelix/views/time_series_range.h"

namespace views {

// What the view keeps for the run: its sub-menu, and while it is open the range
// and the bounds of the file's values (both recomputed at every entry).
struct TimeSeriesView {
    shell::MenuTable menu;
    TimeSeriesRange range;
    ValueBounds bounds;
};

// The sub-menu "View Time Series" in its start states, its handlers bound to `view`.
shell::MenuTable make_time_series_menu(TimeSeriesView& view);

// The handler of the main-menu item (hot key T): enters the view.
shell::Reaction view_time_series(shell::Workbench& workbench, const shell::ChosenItem& main_item,
                                 TimeSeriesView& view);

// The plot well with the trace of the range shown, and the range strip above it.
void draw_time_series(shell::Workbench& workbench, const TimeSeriesView& view);

}  // namespace views
