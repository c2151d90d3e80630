// "View Delay ~P~ortrait": the two-dimensional delay reconstruction of the points
// in use, the pairs (x(i), x(i + J)) with J the reconstruction delay, drawn twice
// side by side in two square wells (as a line through consecutive pairs on the
// left, as single dots on the right) with a panel between them showing the plot
// range and the delay. The user steps the delay, which stays the reconstruction
// delay of every later analysis; changing it marks no result stale.
#pragma once

#include "vortelix/shell/menu.h"
#include "vortelix/views/delay_steps.h"
#include "vortelix/views/series_trace.h"

namespace views {

// What the view keeps for the run: its sub-menu, and while it is open the bounds
// of the points in use (recomputed at every entry), one scale for both axes.
struct DelayPortraitView {
    shell::MenuTable menu;
    ValueBounds bounds;
};

// The sub-menu "View Delay Portrait" in its start states, its handlers bound to `view`.
shell::MenuTable make_delay_portrait_menu(DelayPortraitView& view);

// The handler of the main-menu item (hot key P): enters the view.
shell::Reaction view_delay_portrait(shell::Workbench& workbench, const shell::ChosenItem& main_item,
                                    DelayPortraitView& view);

// The panel, both wells and the portrait at the current delay.
void draw_delay_portrait(shell::Workbench& workbench, const DelayPortraitView& view);

// The panel between the wells, then the file-info panel, which shows the delay too.
void draw_portrait_panel(shell::Workbench& workbench, const DelayPortraitView& view);

}  // namespace views
