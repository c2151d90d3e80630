// A horizontal range [0, value] that the views widen and narrow by one step of
// full/steps at a time, between one step and the full range.
//
// The value is held on the grid of whole steps (and the last step ends exactly at
// `full`), so that adding and taking steps never drifts and the ends are met by
// equality: repeated sums of an inexact step could stop just short of `full`.
#pragma once

namespace shell {

struct RangeSteps {
    double full;  // the widest range
    int steps;    // steps from zero to full

    double step() const { return full / steps; }
    // The value `direction` steps (+1 wider, -1 narrower) from `value`.
    double moved(double value, int direction) const;
    bool at_widest(double value) const { return value == full; }
    bool at_narrowest(double value) const { return value == step(); }
};

}  // namespace shell
