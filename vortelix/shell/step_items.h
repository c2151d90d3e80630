// The pairs of items that step something of a view one way or the other, the same
// in every view that has them:
// - "~I~ncrease Horizontal Range" and "~D~ecrease Horizontal Range", for a view that
//   shows [0, range] and moves its right end by RangeSteps: a press moves the range
//   one step, has the view plot again, enables the opposite item (a step away from
//   an end can always be undone) and comes up disabled when the range has reached
//   its end;
// - "Move Cursor ~L~eft" and "Move Cursor ~R~ight", pressed silently and briefly so
//   that a held key repeats quickly (cursor_key_pause_ms); the view moves its cursor.
#pragma once

#include <array>
#include <functional>

#include "vortelix/shell/menu.h"
#include "vortelix/shell/range_steps.h"

namespace shell {

struct SteppedRange {
    double& range;                                      // the right end shown, kept by the view
    std::function<RangeSteps(const Workbench&)> steps;  // its grid, as the inputs give it now
    std::function<void(Workbench&)> plot;               // draws the view for the new range
};

// The I and D items, in that order, both enabled in the table.
std::array<MenuItem, 2> range_step_items(const SteppedRange& stepped);

// Moves the cursor one place (direction -1 left, +1 right) and says the state its
// key comes up in.
using CursorMove = std::function<ItemState(Workbench&, int direction)>;

// The L and R items, in that order, both enabled in the table.
std::array<MenuItem, 2> cursor_step_items(const CursorMove& move);

}  // namespace shell
