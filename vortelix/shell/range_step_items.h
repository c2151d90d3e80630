// The "~I~ncrease Horizontal Range" and "~D~ecrease Horizontal Range" items of a
// view that shows [0, range] and moves its right end by RangeSteps, the same in
// every such view: a press moves the range one step, has the view plot again,
// enables the opposite item (a step away from an end can always be undone) and
// comes up disabled when the range has reached its end.
#pragma once

#include <array>
#include <functional>

#include "vortelix/shell/menu.h"
#include "vortelix/shell/range_steps.h"

namespace shell {

struct SteppedRange {
    double& range;                                    // the right end shown, kept by the view
    std::function<RangeSteps(const Workbench&)> steps;  // its grid, as the inputs give it now
    std::function<void(Workbench&)> plot;             // draws the view for the new range
};

// The I and D items, in that order, both enabled in the table.
std::array<MenuItem, 2> range_step_items(const SteppedRange& stepped);

}  // namespace shell
