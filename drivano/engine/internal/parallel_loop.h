// The main loop with the neighbour searches of several reference points running at
// once on worker threads, and the calling thread committing them in order.
//
// Only two things make the reference points sequential: whether a point is
// processed depends on the neighbour flags set by the points before it, and the
// loop ends after the iteration that starts with half the points processed. The
// search itself (pair counts, neighbour, divergence terms) depends on neither. So
// the calling thread hands the next unflagged points to the workers ahead of time
// (never more than the run can still process), and walks the iterations in order:
// a point that an earlier commit has flagged is discarded with all its work (its
// pair counts are taken back, search_ring.h); any other point is committed: its
// neighbour flagged, its divergence terms added to the sums in the order of the
// points, exactly as the plain loop adds them, and its pair counts kept. The counts
// of all committed points reach the histogram when the loop ends.
//
// The calling thread is one of the searchers: while the front point's search is
// still running elsewhere it searches the oldest queued point itself, so `threads`
// searchers keep `threads` cores busy without a thread that only waits. It alone
// polls the display (paced, poll_pacer.h), also inside its own searches and while
// it waits, and the stop rule is that of compute_divergence_fast (engine.h).
#pragma once

#include <chrono>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/engine.h"
#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/point_search.h"
#include "drivano/engine/progress_monitor.h"

namespace drivano {

// How far ahead the workers search and when the calling thread stops waiting for
// the front point and searches it itself. The defaults suit a shared machine; the
// tests use extreme values to drive every path.
struct ParallelTuning {
    int slots_per_worker = 16;
    int fewest_slots = 8;
    // The front is overdue after typical_factor times the typical search time plus
    // the margin (both 0: at once, unless it is already done).
    int typical_factor = 2;
    std::chrono::microseconds overdue_margin{200};
    // Points a worker searches together, and candidates per tile (0: what fits the
    // core's cache, candidates_per_tile).
    int grouped_points = most_grouped_points;
    std::int32_t tile = 0;
};

// The loop from state.next_reference with `threads` searching threads (>= 2): the
// calling thread and threads - 1 workers.
LoopEnd parallel_loop(const Embedding& e, DivergenceState& state, ProgressMonitor& progress, unsigned threads,
                      const ParallelTuning& tuning = {});

}  // namespace drivano
