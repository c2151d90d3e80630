// The divergence and correlation-sum engine: nearest-neighbour search of every
// unflagged reference point outside the temporal exclusion window, the histogram
// of all examined distances, and the logarithmic separation of each point and its
// neighbour over 0 .. divergeT steps.
//
// Pure: the only contact with the outside is the ProgressMonitor, which the loop
// polls nine times per processed point (and which may report Esc).
#pragma once

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/progress_monitor.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

// The bin of a squared distance: trunc(ln(d2) * 12.5 + 300.0) clamped to 0 .. 599.
int correlation_bin(double squared_distance);

enum class LoopEnd { finished, stopped };

// The plain sequential loop, with nine polls per processed point: the reference for
// compute_divergence_fast (fast_engine.h), which the program runs. Runs the main
// loop from state.next_reference. On Esc the current point is still finished; the
// loop then stores next_reference (the point after the last one processed) and
// elapsed_ticks and returns stopped. Saving the continuation file
// and ending the program are the caller's. A state that does not fit the run
// (state_matches_run false) is a caller's fault: it fails an assert, and where
// asserts are compiled out it is left untouched and the call returns finished
// without polling.
LoopEnd compute_divergence(const RunSpec& run, DivergenceState& state, ProgressMonitor& progress);

// Turns the accumulators into results: log cumulative correlation sums (0 outside
// the window 4.5e-05 .. 0.99005) and mean divergences. Returns false, changing
// nothing, when no pair was examined (the normalisation would divide by zero).
bool finish_sums(DivergenceState& state);

}  // namespace drivano
