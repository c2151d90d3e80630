// The horizontal range of the time-series view and the states of its items, as
// pure functions of the file info, so that every step can be checked without a
// screen.
//
// The range R is in seconds and always starts at 0; the points in use are the
// samples it covers, trunc(sampling rate * R). Widening and narrowing move R by a
// step of a tenth of the file's duration, between that step and the full duration.
//
// Two guards the plain formulas lack:
// - R is a sum of steps and products with the sampling interval, so the points it
//   covers can come out a hair below a whole number (1000 points at 3 Hz give
//   R * 3 = 999.9999...). The points are taken with a tolerance of a billionth,
//   far below the tenth of a sample by which genuine ranges differ, and R is
//   snapped to the full range or the step when it is that close to them.
// - Files under 20 points have a step of less than two samples; the narrowest
//   range then covers 2 points, so the view never sets fewer than 2 points in use.
#pragma once

#include <cstdint>

#include "vortelix/shell/item_state.h"

#include "vortelix/shell/file_info.h"

namespace views {

struct TimeSeriesRange {
    double full = 0.0;       // duration of the file: points in file * sampling interval
    double step = 0.0;       // a tenth of it: points in file * (0.1 * sampling interval)
    double narrowest = 0.0;  // the step, or 2 samples when the step covers fewer
    double shown = 0.0;      // R, the duration shown
};

struct TimeSeriesItemStates {
    shell::ItemState increase = shell::ItemState::enabled;  // "~I~ncrease Horizontal Range"
    shell::ItemState decrease = shell::ItemState::enabled;  // "~D~ecrease Horizontal Range"
    shell::ItemState full_view = shell::ItemState::enabled;  // "~F~ull View"
};

// The range on entering the view: R = points * sampling interval.
TimeSeriesRange range_at_entry(const shell::FileInfo& info);

// The points in use that a range covers: trunc(sampling rate * R) (with the
// tolerance above), kept within 2 .. points in file.
std::int32_t points_for_range(const shell::FileInfo& info, double range);

// The item states on entry: Increase and Full View disabled when every point of
// the file is in use; Decrease disabled when 0.05 * points in file + 3 > points.
TimeSeriesItemStates item_states_at_entry(const shell::FileInfo& info);

// One press of an item: the new range and the states of the three items after it.
struct RangeStep {
    TimeSeriesRange range;
    TimeSeriesItemStates states;
};

// R + step, at most the full range. Decrease becomes enabled; Increase and Full
// View are disabled when the full range is reached. `states` are those before.
RangeStep increase_range(const TimeSeriesRange& range, TimeSeriesItemStates states);

// R - step, at least the narrowest range. Increase and Full View become enabled;
// Decrease is disabled when the narrowest range is reached.
RangeStep decrease_range(const TimeSeriesRange& range, TimeSeriesItemStates states);

// The full range. Increase and Full View disabled, Decrease enabled.
RangeStep full_view(const TimeSeriesRange& range, TimeSeriesItemStates states);

}  // namespace views
