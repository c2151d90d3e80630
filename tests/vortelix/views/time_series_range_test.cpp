// The time-series view's range, the points in use it sets and its item states,
// step by step.
#include "vortelix/views/time_series_range.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/vortelix/views/seen_states.h"
#include "vortelix/shell/menu.h"

namespace views {
namespace {

using shell::ItemState;


// The interval is derived from the rate so that the two agree; the rate must not be zero.
shell::FileInfo file(int points_in_file, int points, double rate) {
    shell::FileInfo info;
    info.points_in_file = points_in_file;
    info.points = points;
    info.sampling_rate = rate;
    info.sampling_interval = 1.0 / rate;
    return info;
}

using Seen = views_test::SeenRange;

// Presses the keys ('I', 'D', 'F') in turn from the entry state.
std::vector<Seen> press(shell::FileInfo info, const std::string& keys) {
    TimeSeriesRange range = range_at_entry(info);
    TimeSeriesItemStates states = item_states_at_entry(info);
    // The entry state is recorded before any key, so the result holds one more element than there
    // are keys.
    std::vector<Seen> seen{{info.points, states.increase, states.decrease, states.full_view}};
    for (char key : keys) {
        const RangeStep step = key == 'I'   ? increase_range(range, states)
                               : key == 'D' ? decrease_range(range, states)
                                            : full_view(range, states);
        range = step.range;
        states = step.states;
        // The points are derived afresh from the range and never fed back into it, so truncation
        // does not build up: 15 points at 1 Hz go through 13.5, 12 and 10.5 seconds, seen as 13,
        // 12 and 10.
        info.points = points_for_range(info, range.shown);
        seen.push_back({info.points, states.increase, states.decrease, states.full_view});
    }
    return seen;
}

constexpr ItemState E = ItemState::enabled;
constexpr ItemState X = ItemState::disabled;

// The ninth press lands on the step of 100 points, where Decrease becomes disabled; the tenth must
// leave both the points and the states as they are.
TEST(TimeSeriesRange, DecreasingAThousandPointsByTenths) {
    const std::vector<Seen> expected = {
        {1000, X, E, X}, {900, E, E, E}, {800, E, E, E}, {700, E, E, E}, {600, E, E, E}, {500, E, E, E},
        {400, E, E, E},  {300, E, E, E}, {200, E, E, E}, {100, E, X, E}, {100, E, X, E},
    };
    EXPECT_EQ(press(file(1000, 1000, 1.0), "DDDDDDDDDD"), expected);
}

TEST(TimeSeriesRange, SequencesOfPresses) {
    struct Case {
        const char* what;
        shell::FileInfo info;
        std::string keys;
        std::vector<Seen> expected;
    };
    // Decrease is judged differently at entry and after a press. At entry it follows the threshold
    // named in the first case, 53 points for a file of 1000, so 60 or 100 points in use leave it
    // enabled; a press that lands on 100, the step, disables it.
    const Case cases[] = {
        {"40 of 1000 in use: Decrease disabled (0.05 * 1000 + 3 > 40)", file(1000, 40, 1.0), "",
         {{40, E, X, E}}},
        {"60 of 1000: one Decrease widens the view to the step", file(1000, 60, 1.0), "D",
         {{60, E, E, E}, {100, E, X, E}}},
        {"Increase from 950 stops at the full range", file(1000, 950, 1.0), "I",
         {{950, E, E, E}, {1000, X, E, X}}},
        {"Increase below the full range keeps Full View", file(1000, 500, 1.0), "II",
         {{500, E, E, E}, {600, E, E, E}, {700, E, E, E}}},
        {"Full View, then back down", file(1000, 300, 1.0), "FD",
         {{300, E, E, E}, {1000, X, E, X}, {900, E, E, E}}},
        {"10 Hz counts the same samples", file(1000, 1000, 10.0), "DDF",
         {{1000, X, E, X}, {900, E, E, E}, {800, E, E, E}, {1000, X, E, X}}},
        {"3 Hz: the full range covers every point, not one less", file(1000, 1000, 3.0), "DF",
         {{1000, X, E, X}, {900, E, E, E}, {1000, X, E, X}}},
        {"3 Hz: Increases from the step reach the whole file", file(1000, 100, 3.0), "IIIIIIIII",
         {{100, E, E, E}, {200, E, E, E}, {300, E, E, E}, {400, E, E, E}, {500, E, E, E},
          {600, E, E, E}, {700, E, E, E}, {800, E, E, E}, {900, E, E, E}, {1000, X, E, X}}},
        {"15 points: never fewer than 2 in use", file(15, 15, 1.0), "DDDDDDDDDDDDDD",
         {{15, X, E, X}, {13, E, E, E}, {12, E, E, E}, {10, E, E, E}, {9, E, E, E}, {7, E, E, E},
          {6, E, E, E}, {4, E, E, E}, {3, E, E, E}, {2, E, X, E}, {2, E, X, E}, {2, E, X, E},
          {2, E, X, E}, {2, E, X, E}, {2, E, X, E}}},
    };
    for (const Case& c : cases) EXPECT_EQ(press(c.info, c.keys), c.expected) << c.what;
}

TEST(TimeSeriesRange, RangesInSecondsAtTheSamplingRate) {
    // 1000 samples at 10 Hz last 100 seconds, and a tenth of that is the step; 250 samples at 2 Hz
    // show 125 seconds.
    const TimeSeriesRange at_10_hz = range_at_entry(file(1000, 1000, 10.0));
    EXPECT_DOUBLE_EQ(at_10_hz.full, 100.0);
    EXPECT_DOUBLE_EQ(at_10_hz.step, 10.0);
    EXPECT_DOUBLE_EQ(at_10_hz.shown, 100.0);
    const TimeSeriesRange part = range_at_entry(file(1000, 250, 2.0));
    EXPECT_DOUBLE_EQ(part.shown, 125.0);
}

TEST(TimeSeriesRange, PointsStayWithinTwoAndThePointsInFile) {
    const shell::FileInfo info = file(1000, 500, 1.0);
    // Zero seconds still gives 2 points, and a huge range is held to the file's 1000. Between the
    // limits the fraction is dropped, so 904.7 gives 904 and not 905.
    EXPECT_EQ(points_for_range(info, 0.0), 2);
    EXPECT_EQ(points_for_range(info, 1e9), 1000);
    EXPECT_EQ(points_for_range(info, 904.7), 904);
}

}  // namespace
}  // namespace views
