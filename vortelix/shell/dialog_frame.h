// What the four dialog boxes share: their font set-up and their frame, a flat
// bevelled face with a black outline and a 2-pixel drop shadow.
#pragma once

#include "vortelix/shell/dialog_geometry.h"

namespace shell {

struct Workbench;

// The small font at size 6, texts placed by their top-left corner.
void select_box_font(Workbench& workbench);

// The frame of a box: the face (x, y)-(x + W - 2, y + H - 2) in the panel colour with
// both edges in the label colour, then the shadow in colour 0 along the bottom and
// right, 2 pixels wide, starting 3 pixels in from the corners. Leaves the current
// colour at the label colour, in which box texts are drawn.
void draw_dialog_frame(Workbench& workbench, const BoxRect& box);

}  // namespace shell
