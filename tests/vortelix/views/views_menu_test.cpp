// The time-series and delay-portrait views run through their menus on the
// offscreen surface: the points in use and the delay they set, their item states
// after each press, and what they draw. Screenshots of each view are kept as
// artefacts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/loaded_series.h"
#include "tests/support/offscreen_workbench.h"
#include "tests/vortelix/views/seen_states.h"
#include "vortelix/shell/menu.h"

namespace {

using shell::ItemState;

constexpr ItemState E = ItemState::enabled;
constexpr ItemState X = ItemState::disabled;

std::vector<double> sine_series(int n, double step = 0.05) {
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = std::sin(step * i) + 0.3 * std::sin(3.1 * step * i);
    return x;
}

struct ViewBench : test_support::OffscreenWorkbench {
    ViewBench(std::vector<double> series, double rate = 1.0) {
        // The workbench is started before the series is loaded into it; a test then changes its
        // state or queues keys before it enters a view.
        start();
        test_support::load_series(*this, "WAVE", "DAT", std::move(series), rate);
    }

    shell::MenuTable& time_series_menu() { return program->time_series.menu; }
    shell::MenuTable& portrait_menu() { return program->delay_portrait.menu; }
    ItemState state_of(const shell::MenuTable& menu, char key) const { return shell::menu_item_state(menu, key); }
    // Runs the main-menu item of `key` with the sub-menu keys given.
    void enter(char key, std::string_view typed) {
        run_item(state.main_menu, key, typed);
    }
    // The plot well of the time-series view, inside its bevel.
    int well_left() const { return layout.plot_left + 10; }
    // The top inset follows the key width, unlike the fixed 10 pixels of the other sides, and the
    // integer division drops any fraction.
    int well_top() const { return layout.plot_top + (3 * layout.key_width) / 4 + 2; }
    int well_right() const { return layout.plot_right - 10; }
    int well_bottom() const { return layout.plot_bottom - 10; }
};

using Seen = views_test::SeenRange;
using views_test::SeenDelay;

TEST(TimeSeriesViewMenu, DecreasingByTenthsSetsThePointsInUse) {
    ViewBench t(sine_series(1000));
    std::vector<Seen> seen;
    // Runs later, from inside the view, when the key queue reaches the probe. It captures by
    // reference, so what it uses must live until enter returns, and reading the menu here gives
    // the states of that moment.
    const auto look = [&] {
        const shell::MenuTable& m = t.time_series_menu();
        seen.push_back({t.state.file_info.points, t.state_of(m, 'I'), t.state_of(m, 'D'), t.state_of(m, 'F')});
    };
    t.keys.probe(look);
    t.keys.probe([&] { t.snapshot("time_series_view.png"); });
    for (int i = 0; i < 9; ++i) {
        t.keys.push("d");
        t.keys.probe(look);
    }
    t.keys.probe([&] { t.snapshot("time_series_view_100_points.png"); });
    t.keys.push("f");
    t.keys.probe(look);
    t.keys.push("x");
    // The keys and probes queued above run within this call; the x queued last leaves the view,
    // and the typed text is empty because the keys are already waiting.
    t.enter('T', "");
    const std::vector<Seen> expected = {
        {1000, X, E, X}, {900, E, E, E}, {800, E, E, E}, {700, E, E, E}, {600, E, E, E},  {500, E, E, E},
        {400, E, E, E},  {300, E, E, E}, {200, E, E, E}, {100, E, X, E}, {1000, X, E, X},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(t.state.file_info.points, 1000) << "Full View";
}

TEST(TimeSeriesViewMenu, TheTraceSpansTheWellAtEveryRange) {
    ViewBench t(sine_series(1000));
    std::vector<std::vector<int>> columns;
    const auto look = [&] { columns.push_back(t.columns_with_colour(0, 0, 639, 479, t.palette.trace)); };
    t.keys.probe(look);
    t.keys.push("dddd");
    t.keys.probe(look);
    t.keys.push("x");
    t.enter('T', "");
    // All 1000 points in use: the trace ends at sample 998, just short of the right
    // edge; 600 in use: it goes one sample past the edge, where it is clipped.
    const int width = t.well_right() - t.well_left();
    // Multiplying before dividing matters in integers: a width of 500 gives 499, while 998 / 1000
    // taken first would give 0 and put the end at the left edge.
    const int ends[] = {t.well_left() + 998 * width / 1000, t.well_right()};
    ASSERT_EQ(columns.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const std::vector<int>& drawn = columns[i];
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front(), t.well_left());
        EXPECT_EQ(drawn.back(), ends[i]);
        // With the first and last columns fixed, the count shows that there is no gap: columns 10
        // to 14 must number 5.
        EXPECT_EQ(static_cast<int>(drawn.size()), ends[i] - t.well_left() + 1) << "no column left out";
    }
}

TEST(TimeSeriesViewMenu, EqualValuesAreAFlatLineInTheMiddleOfTheWell) {
    ViewBench t(std::vector<double>(500, 2.5));
    std::set<int> rows;
    t.keys.probe([&] {
        for (int y = 0; y <= 479; ++y)
            if (t.count_colour(0, y, 639, y, t.palette.trace) > 0) rows.insert(y);
        t.snapshot("time_series_view_equal_values.png");
    });
    t.keys.push("x");
    t.enter('T', "");
    const int height = t.well_bottom() - t.well_top();
    // Minimum and maximum coincide, so the values have no span to scale by. The trace must then
    // lie on a single row, the middle of the well, with half of an odd height rounded down.
    EXPECT_EQ(rows, (std::set<int>{t.well_top() + height / 2}));
}

TEST(TimeSeriesViewMenu, LeavingWithoutAChangeRestoresTheMainScreen) {
    ViewBench t(sine_series(300));
    // Copied before either view opens, so both are compared with the same picture and the second
    // check also covers what the first view left behind.
    const std::vector<std::uint8_t> main_screen = t.pixels();
    t.enter('T', "x");
    EXPECT_EQ(t.pixels(), main_screen);
    t.enter('P', "x");
    EXPECT_EQ(t.pixels(), main_screen);
}

TEST(TimeSeriesViewMenu, FewPointsNeverFallBelowTwoInUse) {
    ViewBench t(sine_series(12));
    // Starts enabled, so the test passes only if the probe runs and sees Decrease disabled.
    ItemState decrease = ItemState::enabled;
    // A tenth of 12 points is 1.2: eight presses leave 2.4, seen as 2, the ninth leaves 1.2, which
    // is raised to 2, and the tenth finds Decrease disabled.
    t.keys.push("dddddddddd");
    t.keys.probe([&] { decrease = t.state_of(t.time_series_menu(), 'D'); });
    t.keys.push("x");
    t.enter('T', "");
    EXPECT_EQ(t.state.file_info.points, 2);
    EXPECT_EQ(decrease, X);
}

TEST(DelayPortraitMenu, StepsTheDelayWithItsItemStates) {
    struct Case {
        const char* what;
        int delay;
        std::string keys;
        std::vector<SeenDelay> expected;
    };
    // The largest delay Increase may reach is 998, the 1000 points less 2, which still leaves two
    // pairs, samples (0, 998) and (1, 999). From 5000 a press of Increase therefore comes down to
    // 998. At 0 both Decrease and Zero are disabled.
    const Case cases[] = {
        {"997 of 1000, up and down", 997, "id", {{997, E, E, E}, {998, X, E, E}, {997, E, E, E}}},
        {"from 1 to 0", 1, "d", {{1, E, E, E}, {0, E, X, X}}},
        {"zero and up", 4, "zi", {{4, E, E, E}, {0, E, X, X}, {1, E, E, E}}},
        {"a delay beyond the points in use", 5000, "i", {{5000, E, E, E}, {998, X, E, E}}},
    };
    for (const Case& c : cases) {
        ViewBench t(sine_series(1000));
        t.state.file_info.reconstruction_delay = static_cast<std::int16_t>(c.delay);
        std::vector<SeenDelay> seen;
        const auto look = [&] {
            const shell::MenuTable& m = t.portrait_menu();
            seen.push_back(
                {t.state.file_info.reconstruction_delay, t.state_of(m, 'I'), t.state_of(m, 'D'), t.state_of(m, 'Z')});
        };
        t.keys.probe(look);
        for (char key : c.keys) {
            t.keys.push(std::string(1, key));
            t.keys.probe(look);
        }
        t.keys.push("x");
        t.enter('P', "");
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST(DelayPortraitMenu, DelayZeroIsTheDiagonalInBothWells) {
    ViewBench t(sine_series(800));
    t.state.file_info.reconstruction_delay = 0;
    const int side = t.layout.plot_bottom - t.layout.plot_top - 16;
    const int size = side - 4;
    int off_diagonal = 0, on_diagonal = 0;
    // At delay 0 each value is paired with itself, so its two coordinates are equal. Screen rows
    // count downwards, which puts the diagonal where x + y equals size. One pixel of slack allows
    // for rounding: with a size of 200, (50, 151) still counts as on it.
    t.keys.probe([&] {
        t.snapshot("delay_portrait_zero.png");
        const int left = t.layout.plot_left + 10, top = t.layout.plot_top + 10;
        for (int y = 0; y <= size; ++y)
            for (int x = 0; x <= size; ++x)
                if (t.pixel(left + x, top + y) == t.palette.trace)
                    (std::abs(x + y - size) <= 1 ? on_diagonal : off_diagonal)++;
    });
    t.keys.push("x");
    t.enter('P', "");
    EXPECT_GT(on_diagonal, size / 2);
    EXPECT_EQ(off_diagonal, 0);
}

TEST(DelayPortraitMenu, ADelayLeavingNoPairsDrawsEmptyWells) {
    ViewBench t(sine_series(1000));
    // The delay equals the number of points, so 1000 - 1000 leaves no pair to draw.
    t.state.file_info.reconstruction_delay = 1000;
    // Starts at -1, which is no pixel count, so a probe that never ran cannot pass for an empty
    // well.
    int traced = -1;
    t.keys.probe([&] { traced = t.count_colour(0, 0, 639, 479, t.palette.trace); });
    t.keys.probe([&] { t.snapshot("delay_portrait_no_pairs.png"); });
    t.keys.push("x");
    t.enter('P', "");
    EXPECT_EQ(traced, 0);
}

TEST(DelayPortraitMenu, LineAndDotsOfTheSamePortrait) {
    ViewBench t(sine_series(2000, 0.031), 10.0);
    t.state.file_info.reconstruction_delay = 5;
    const int side = t.layout.plot_bottom - t.layout.plot_top - 16;
    // The left edge of the right well is reckoned back from the plot's right edge by the side of a
    // well.
    const int left = t.layout.plot_left + 10, right = t.layout.plot_right - 6 - side, top = t.layout.plot_top + 10;
    int dots = 0, dots_on_line = 0;
    t.keys.probe([&] { t.snapshot("delay_portrait.png"); });
    // Twenty presses take the delay from 5 to 25.
    t.keys.push("iiiiiiiiiiiiiiiiiiii");
    t.keys.probe([&] {
        t.snapshot("delay_portrait_delay_25.png");
        // The dots are a subset of the line's pixels, moved to the right well.
        for (int y = 0; y <= side - 4; ++y)
            for (int x = 0; x <= side - 4; ++x)
                if (t.pixel(right + x, top + y) == t.palette.trace) {
                    ++dots;
                    dots_on_line += t.pixel(left + x, top + y) == t.palette.trace;
                }
    });
    t.keys.push("x");
    t.enter('P', "");
    EXPECT_EQ(t.state.file_info.reconstruction_delay, 25);
    // Without a minimum of dots the next check would also hold for an empty well, as 0 equals 0.
    EXPECT_GT(dots, 100);
    EXPECT_EQ(dots_on_line, dots);
}

}  // namespace
