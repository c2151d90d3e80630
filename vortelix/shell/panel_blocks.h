// The texts of a view's information panel, beside the plot well: blocks of a
// heading and the values on the lines below it, one line step apart, all in the
// panels' small text centred on the panel's middle.
//
//   Mean Period          <- the heading, at `row` from the panel's top
//   0.16 s               <- values[0], one line step below
//   (16 samp. intervals) <- values[1], two line steps below
//
// The values that follow a cursor are drawn again on their own, each line cleared
// first (draw_panel_readouts); the rest is drawn once with the panel.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vortelix/shell/view_geometry.h"
#include "vortelix/shell/workbench_context.h"

namespace shell {

struct PanelBlock {
    int row = 0;                      // the heading's top, from the panel's top
    std::string_view heading;         // in the label colour
    std::vector<std::string> values;  // in the value colour; "" leaves its line empty
};

// Clears the information panel and draws the blocks, leaving its viewport and text
// selected for what the view draws on it next.
void draw_panel_blocks(Workbench& workbench, const ViewGeometry& geometry, std::span<const PanelBlock> blocks);

// A value that follows a cursor: the `line`-th line (from 1) below the heading at
// `row`.
struct PanelReadout {
    int row = 0;
    int line = 1;
    std::string text;  // "" leaves the line empty
};

// Selects the information panel and its text and draws each readout on its line,
// cleared first (draw_panel_value); leaves the panel selected.
void draw_panel_readouts(Workbench& workbench, const ViewGeometry& geometry,
                         std::span<const PanelReadout> readouts);

}  // namespace shell
