/*
 * Carries the run clock across a stop and a resume: record_stop saves the ticks spent, and
 * open_progress later sets the clock's start back by them.
 */
#include "drivano/engine/loop_progress.h"

#include <algorithm>
#include <limits>

namespace drivano {

namespace {

// now - start, in 64 bits and held inside the 32-bit field.
std::int32_t ticks_since(std::int32_t start, std::int32_t now) {
    const std::int64_t elapsed = static_cast<std::int64_t>(now) - start;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(elapsed, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void open_progress(const DivergenceState& state, std::int32_t nref, ProgressMonitor& progress) {
    progress.update_progress(-1.0);
    if (state.next_reference == 0) return;
    const double q = progress_percentage(state.processed_count, nref) + 0.5;
    // Replays the display in steps of 3 up to the resumed percentage: with q = 10.5, s takes -1,
    // 2, 5 and 8.
    for (double s = -1.0; s < q; s += 3.0) progress.update_progress(s);
    // With 300 ticks spent and the clock at 1000, the start becomes 700; a stop at 1500 then
    // records 800.
    progress.set_run_clock_start(ticks_since(state.elapsed_ticks, progress.now_ticks()));
}

void record_stop(DivergenceState& state, std::int32_t next_reference, ProgressMonitor& progress) {
    state.elapsed_ticks = ticks_since(progress.run_clock_start(), progress.now_ticks());
    state.next_reference = static_cast<std::int16_t>(next_reference);
}

}  // namespace drivano
