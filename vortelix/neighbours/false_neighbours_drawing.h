// Drawing of the false-nearest-neighbours view. Dimension m stands at the middle
// of the m-th of M equal columns of the plot; the vertical scale is 0 to 100%.
// Two curves with a small circle at each m: the false neighbours' percentage (the
// trace colour) and the share of the m-dimensional vectors it rests on, those with
// a neighbour closer than sigma / R (the second trace colour). A fraction that does
// not rest on enough points (FalseNeighbourCount::well_founded) leaves a gap in
// the first curve and stands in parentheses in the panel. The panel reads out the cursor's
// m, its percentage and the points behind it, and lists every m (those around the
// cursor when they do not all fit).
#pragma once

#include "vortelix/neighbours/false_neighbours_feature.h"

namespace neighbours {

// The plot well with both curves and the cursor line, the range strip and the panel.
void draw_false_neighbours(shell::Workbench& workbench, const FalseNeighboursFeature& feature);

}  // namespace neighbours
