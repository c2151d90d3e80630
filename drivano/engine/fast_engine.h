// The fast divergence and correlation-sum engine that DRIVANO runs: the plain loop
// of engine.h with vectorised distances, the bin lookup instead of a logarithm per
// pair and, with more than one thread, the search of several reference points at
// once. Its result arrays are bit for bit those of compute_divergence (engine.h),
// for every input and thread count.
//
// Progress and Esc: polls are paced by the clock (poll_pacer.h) and made on the
// calling thread only. The stop rule is that of the plain loop: a poll that reports
// Esc during iteration i (at its start, or while point i is being searched or
// waited for) lets iteration i finish (point i, when unflagged, is processed and
// committed) and stores next_reference = i + 1. Speculative work on later points is
// discarded; none of it reaches the state.
#pragma once

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/engine.h"
#include "drivano/engine/progress_monitor.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

struct EngineOptions {
    // 1: everything on the calling thread. More: that many searching threads, the
    // calling thread among them; it also commits the points in order and polls.
    unsigned threads = 1;
};

// The loop from state.next_reference, as compute_divergence. A state that does not
// fit the run is refused the same way.
LoopEnd compute_divergence_fast(const RunSpec& run, DivergenceState& state, ProgressMonitor& progress,
                                const EngineOptions& options);

}  // namespace drivano
