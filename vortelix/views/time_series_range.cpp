/*
 * Works out how many seconds of a file the time-series view shows and which of its three items can
 * be pressed next. The range is built from the file info on entry; each press then turns a copy of
 * it and of the item states into the next pair, changing only the shown duration. points_for_range
 * converts that duration back into a number of samples.
 */
#include "vortelix/views/time_series_range.h"

#include <algorithm>
#include <cmath>

#include "vortelix/shell/menu.h"

namespace views {

namespace {

constexpr double tolerance = 1e-9;

// The tolerance scales with b, so short and long durations are treated alike; when b is 0 only an
// exact match counts.
bool close_to(double a, double b) { return std::fabs(a - b) <= tolerance * std::fabs(b); }

}  // namespace

TimeSeriesRange range_at_entry(const shell::FileInfo& info) {
    TimeSeriesRange range;
    range.full = info.points_in_file * info.sampling_interval;
    range.step = info.points_in_file * (0.1 * info.sampling_interval);
    // For 10 points 0.5 s apart the step is 0.5 s, a single sample, so the narrowest range becomes
    // 1 s.
    range.narrowest = std::max(range.step, 2.0 * info.sampling_interval);
    range.shown = info.points * info.sampling_interval;
    return range;
}

std::int32_t points_for_range(const shell::FileInfo& info, double range) {
    const double samples = info.sampling_rate * range;
    const double covered = std::trunc(samples + tolerance * std::fabs(samples));
    // std::clamp needs a lower bound no greater than the upper one, so this stays at 2 even for a
    // file of 0 or 1 points.
    const double upper = std::max<double>(2.0, info.points_in_file);
    return static_cast<std::int32_t>(std::clamp(covered, 2.0, upper));
}

TimeSeriesItemStates item_states_at_entry(const shell::FileInfo& info) {
    TimeSeriesItemStates states;
    const bool all_in_use = info.points == info.points_in_file;
    states.increase = all_in_use ? shell::ItemState::disabled : shell::ItemState::enabled;
    states.full_view = states.increase;
    states.decrease = 0.05 * info.points_in_file + 3 > info.points ? shell::ItemState::disabled : shell::ItemState::enabled;
    return states;
}

RangeStep increase_range(const TimeSeriesRange& range, TimeSeriesItemStates states) {
    RangeStep result{range, states};
    double shown = range.shown + range.step;
    // Assigning range.full itself makes the equality test below exact. With a full range of 10 s
    // and a step of 1 s, 9.5 s goes to 10 s, not 10.5 s.
    if (shown > range.full || close_to(shown, range.full)) shown = range.full;
    result.range.shown = shown;
    result.states.decrease = shell::ItemState::enabled;
    const bool at_full = shown == range.full;
    result.states.increase = at_full ? shell::ItemState::disabled : shell::ItemState::enabled;
    if (at_full) result.states.full_view = shell::ItemState::disabled;
    return result;
}

RangeStep decrease_range(const TimeSeriesRange& range, TimeSeriesItemStates states) {
    RangeStep result{range, states};
    double shown = range.shown - range.step;
    if (shown < range.narrowest || close_to(shown, range.narrowest)) shown = range.narrowest;
    result.range.shown = shown;
    result.states.increase = shell::ItemState::enabled;
    result.states.full_view = shell::ItemState::enabled;
    result.states.decrease = shown == range.narrowest ? shell::ItemState::disabled : shell::ItemState::enabled;
    return result;
}

RangeStep full_view(const TimeSeriesRange& range, TimeSeriesItemStates states) {
    RangeStep result{range, states};
    result.range.shown = range.full;
    result.states.increase = shell::ItemState::disabled;
    result.states.full_view = shell::ItemState::disabled;
    result.states.decrease = shell::ItemState::enabled;
    return result;
}

}  // namespace views
