/*
 * Places headings and values down the information panel by turning start rows and one measured
 * line step into y positions. Both functions select the panel's viewport first, so that rows count
 * from its top, and then the panel text, because the step is measured in the current text size.
 * The text itself goes through the shared panel helpers, which fit it to the panel's width.
 */
#include "vortelix/shell/panel_blocks.h"

#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/plot_panels.h"

namespace shell {

void draw_panel_blocks(Workbench& workbench, const ViewGeometry& geometry, std::span<const PanelBlock> blocks) {
    clear_panel(workbench, geometry.info_panel);
    select_panel_text(workbench, true);
    const int step = panel_line_step(workbench);
    for (const PanelBlock& block : blocks) {
        workbench.surface.set_colour(workbench.palette.label);
        out_panel_text(workbench, geometry, block.row, block.heading);
        workbench.surface.set_colour(workbench.palette.value);
        int top = block.row;
        for (const std::string& value : block.values) {
            // Moves down before the test for an empty value, so a blank still takes up its line:
            // with row 10 and step 15, {"a", "", "b"} draws at 25 and 55.
            top += step;
            if (!value.empty()) out_panel_text(workbench, geometry, top, value);
        }
    }
}

void draw_panel_readouts(Workbench& workbench, const ViewGeometry& geometry,
                         std::span<const PanelReadout> readouts) {
    set_viewport_to(workbench, geometry.info_panel);
    select_panel_text(workbench, true);
    const int step = panel_line_step(workbench);
    for (const PanelReadout& readout : readouts) {
        draw_panel_value(workbench, geometry, readout.row + readout.line * step, step, readout.text);
    }
}

}  // namespace shell
