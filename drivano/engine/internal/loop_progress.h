// The parts of the main loop that every engine shares with the progress display:
// the percentage, the opening and the redraw of a resumed run, and the
// bookkeeping of a stop.
#pragma once

#include <cstdint>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/progress_monitor.h"

namespace drivano {

// p = ((processed * 100) / nref) * 2: reaches 100 when half the points are done.
inline double progress_percentage(std::int32_t processed, std::int32_t nref) {
    return ((processed * 100.0) / nref) * 2.0;
}

// The processed count at whose iteration the loop ends: the smallest c >= from with
// p(c) >= 100. The loop processes at most last_processed_count - from + 1 more points.
inline std::int32_t last_processed_count(std::int32_t from, std::int32_t nref) {
    std::int32_t c = from;
    while (progress_percentage(c, nref) < 100.0) ++c;
    return c;
}

// Opens the display; on resume also refills the bar cell by cell (s = -1, 2, 5, ...)
// up to the saved percentage, ignoring Esc, and sets the run clock back by the
// ticks already spent.
void open_progress(const DivergenceState& state, std::int32_t nref, ProgressMonitor& progress);

// Stores what a stopped run needs to continue: the elapsed ticks and the index of
// the next reference point.
void record_stop(DivergenceState& state, std::int32_t next_reference, ProgressMonitor& progress);

}  // namespace drivano
