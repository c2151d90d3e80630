// Drawing of the delay-estimate view: the autocorrelation and the average
// displacement with their small-window circles, the mutual information with a
// circle at its first minimum, the cursor line on the reconstruction delay, the
// range strip, the panel and the cursor readout.
//
// Delay k stands at x = trunc(k px) with px = pw / T / rate pixels per sampling
// interval; the autocorrelation and the mutual information each span the plot
// from their minimum (bottom) to their maximum (top), the displacement from 0 to
// its maximum. Nothing is drawn or read
// beyond the curves: delays without reference points, circles past the curves and
// readouts that would need D(J + 1) beyond them show nothing, and the cursor line
// stays inside the plot well even when J lies beyond the delays shown.
#pragma once

#include "vortelix/delay/delay_feature.h"

namespace delay {

// Redraws the plot well with both curves and the cursor, then the panels.
void plot_delay_estimates(shell::Workbench& workbench, DelayEstimateFeature& feature);

// Draws the cursor line at the file info's J, first erasing the one drawn before
// unless `first` (the plot has just been cleared).
void draw_delay_cursor(shell::Workbench& workbench, DelayEstimateFeature& feature, bool first);

// The delay, the autocorrelation and the slope percentage at J.
void draw_cursor_readout(shell::Workbench& workbench, const DelayEstimateFeature& feature);

// Delays from 0 whose displacement has reference points, at most L.
std::int32_t delays_with_reference_points(std::int32_t points, int dimension, std::int32_t delays);

}  // namespace delay
