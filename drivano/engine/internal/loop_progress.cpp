/*
 * Carries elapsed time across a stop and a resume: record_stop saves the ticks, and open_progress
 * shifts the clock start back by them, so the next stop stores the total.
 */
#include "drivano/engine/internal/loop_progress.h"

#include <algorithm>

namespace drivano {

namespace {

// The time spent, held inside what a continuation file may store.
std::int32_t stored_elapsed_ticks(std::int64_t start, std::int64_t now) {
    // Clamped in 64 bits before narrowing; a clock that ran backwards gives 0.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(now - start, 0, longest_elapsed_ticks));
}

}  // namespace

void open_progress(const DivergenceState& state, std::int32_t nref, ProgressMonitor& progress) {
    progress.update_progress(-1.0);
    if (state.next_reference == 0) return;
    const double q = progress_percentage(state.processed_count, nref) + 0.5;
    // At 10 percent q is 10.5, so s takes -1, 2, 5, 8.
    for (double s = -1.0; s < q; s += 3.0) progress.update_progress(s);
    progress.set_run_clock_start(progress.now_ticks() - state.elapsed_ticks);
}

void record_stop(DivergenceState& state, std::int32_t next_reference, ProgressMonitor& progress) {
    state.elapsed_ticks = stored_elapsed_ticks(progress.run_clock_start(), progress.now_ticks());
    state.next_reference = next_reference;
}

}  // namespace drivano
