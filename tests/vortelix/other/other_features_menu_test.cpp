// Increments, superimposed noise and the histogram run through the Other Features
// menu on the offscreen surface, in a scratch folder: the files written, the file
// info handed over, the prompts with their range messages, and the chart drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "tests/support/loaded_series.h"
#include "tests/support/offscreen_workbench.h"
#include "tests/support/refused_allocations.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/other/other_features_menu.h"
#include "vortelix/shell/output_file.h"
#include "vortelix/shell/view_geometry.h"

namespace {

using test_support::rows_of;

// Enter as a string of one character, so that it joins with + to the other typed keys. Each script
// below is a plain string, one character per key.
const std::string enter(1, static_cast<char>(platform::key_enter));

// The slope is 0.5 + 0.3 cos(0.3 i), at least 0.2, so the values rise strictly and no two are
// equal. The sine makes the increments differ from row to row, so a row shifted by one place fails
// the comparison; a straight line would give the same increment everywhere and hide the shift.
std::vector<double> ramp(int n) {
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = 0.5 * i + std::sin(0.3 * i);
    return x;
}

struct OtherBench : test_support::OffscreenWorkbench {
    test_support::ScratchFolder folder;

    // The scratch folder is entered before the workbench starts and the series is loaded, so that
    // the DATA files the actions write land where folder.read and folder.exists look. Each test
    // case builds its own bench, hence begins with an unchanged series and file info.
    explicit OtherBench(std::vector<double> series) {
        folder.enter();
        start();
        test_support::load_series(*this, "DATA", "DAT", std::move(series));
    }
    // The typed keys go behind those already waiting in the key source: a test can push keys and
    // probes first and pass only the closing "x" here, or an empty string when the whole script is
    // queued.
    void choose(std::string_view typed) {
        run_item(state.main_menu, 'O', typed);
    }
    // The chart's viewport, inside its well.
    int chart_left() const { return layout.plot_left + 4 * layout.key_width + 10; }
    // Follows the chart's own placement, so a change of that layout must be made here as well, or
    // the bars are counted in the wrong rows. The key height part is cut to whole pixels, and the
    // key width part is an integer division: a key width of 10 adds 30 / 4 = 7.
    int chart_top() const {
        return static_cast<int>(layout.plot_top + 1.5 * layout.key_height) + (3 * layout.key_width) / 4 + 2;
    }
    int chart_right() const { return layout.plot_right - 10; }
    int chart_bottom() const { return layout.plot_bottom - 10; }
    // The height of the bar at column x: its trace-coloured pixels.
    int bar_height(int x) const { return count_colour(x, chart_top(), x, chart_bottom(), palette.trace); }
};

TEST(FormIncrements, OneTwoFourSevenGiveMinusOneTwoThree) {
    OtherBench t({1, 2, 4, 7});
    // Recording starts before the keys run: the box checks afterwards look through the screens
    // kept as each key was asked for.
    t.record_screens();
    t.choose("i x");  // the announcement waits for a key
    // The first argument is the place, from 0, of the key being waited for: screen 0 waits for
    // "i", screen 1 for the space that answers the announcement.
    EXPECT_TRUE(t.showed_message_box(1, other::increments_title, "a delay of 1 sampling intervals."));
    EXPECT_EQ(t.folder.read("DATA.I01"), "-1.000000\n-2.000000\n-3.000000\n");
    const shell::FileInfo& info = t.state.file_info;
    EXPECT_EQ(info.root + "." + info.extension, "DATA.I01");
    // Both extensions name the new file after the write; DAT is not kept as the previous one.
    EXPECT_EQ(info.previous_extension, "I01");
    EXPECT_EQ(info.points_in_file, 3);
    EXPECT_EQ(info.points, 3);
    EXPECT_EQ(info.series_count, 1);
    EXPECT_EQ(info.series_number, 1);
    EXPECT_EQ(info.mean_period, 0);  // 3 / 10
    EXPECT_EQ(info.analysis_time, 0);
    EXPECT_EQ(t.state.series, (std::vector<double>{-1, -2, -3}));
}

TEST(FormIncrements, RowsAreThePointsInUseAtMostTheIncrementsFormed) {
    struct Case {
        int points_in_file, points, delay, rows;
    };
    // The rows are the smaller of points and points_in_file - delay: 50 against 98, 100 against
    // 97, 99 against 70, 150 against 199. So each of the two limits decides in two cases.
    const Case cases[] = {{100, 50, 2, 50}, {100, 100, 3, 97}, {100, 99, 30, 70}, {200, 150, 1, 150}};
    for (const Case& c : cases) {
        OtherBench t(ramp(c.points_in_file));
        t.state.file_info.points = static_cast<std::int16_t>(c.points);
        t.state.file_info.reconstruction_delay = static_cast<std::int16_t>(c.delay);
        t.state.file_info.embedding_dimension = 4;
        // Copied before the action, which replaces the series with its increments.
        const std::vector<double> data = t.state.series;
        t.choose("i x");
        const std::vector<double> written = rows_of(t.folder.read("DATA.I01"));
        ASSERT_EQ(static_cast<int>(written.size()), c.rows) << c.points << " of " << c.points_in_file;
        // The file holds six decimals, so rounding moves a value by up to half of the last one,
        // 5e-7. In the first case the last row reads data[51], past the 50 points in use: the
        // increments are formed over the whole file and only then cut to the points in use.
        for (int i = 0; i < c.rows; ++i) ASSERT_NEAR(written[i], data[i] - data[i + c.delay], 5e-7);
        EXPECT_EQ(t.state.file_info.points_in_file, c.rows);
        EXPECT_EQ(t.state.file_info.points, c.rows);
        // Integer division, so 97 rows give a mean period of 9.
        EXPECT_EQ(t.state.file_info.mean_period, c.rows / 10);
        EXPECT_EQ(t.state.file_info.embedding_dimension, 4);
        EXPECT_EQ(t.state.file_info.reconstruction_delay, c.delay);
    }
}

TEST(FormIncrements, SeriesTwoIsWrittenToI02) {
    OtherBench t(ramp(40));
    t.state.file_info.series_count = 2;
    // The number of the series picks the extension, 2 giving I02. The file written holds a single
    // series, so number and count are both back at 1 afterwards.
    t.state.file_info.series_number = 2;
    t.choose("i x");
    EXPECT_TRUE(t.folder.exists("DATA.I02"));
    EXPECT_EQ(t.state.file_info.extension, "I02");
    EXPECT_EQ(t.state.file_info.series_number, 1);
    EXPECT_EQ(t.state.file_info.series_count, 1);
}

TEST(FormIncrements, ADelayLeavingFewerThanTwoRowsIsRefused) {
    // Of 4 points, a delay of 3 leaves one row and 4 leaves none, while 1000 goes far past the
    // end. The largest delay that 4 points allow is 2.
    for (int delay : {3, 4, 1000}) {
        OtherBench t({1, 2, 4, 7});
        t.state.file_info.reconstruction_delay = static_cast<std::int16_t>(delay);
        t.record_screens();
        t.choose("i x");
        EXPECT_TRUE(t.showed_message_box(1, other::increments_refused_title,
                                         "a delay of " + std::to_string(delay) + " sampling intervals is too large."));
        EXPECT_FALSE(t.folder.exists("DATA.I01"));
        EXPECT_EQ(t.state.series, (std::vector<double>{1, 2, 4, 7}));
        EXPECT_EQ(t.state.file_info.extension, "DAT");
        EXPECT_EQ(t.state.file_info.points_in_file, 4);
    }
}

// The delay portrait can leave a delay of 0, whose increments are all zero: refused
// with a message, nothing written and the series kept.
TEST(FormIncrements, ADelayOf0IsRefused) {
    OtherBench t({1, 2, 4, 7});
    t.state.file_info.reconstruction_delay = 0;
    t.record_screens();
    t.choose("i x");
    EXPECT_TRUE(t.showed_message_box(1, other::increments_refused_title, "a delay of 0 sampling intervals gives only zeros."));
    EXPECT_FALSE(t.folder.exists("DATA.I01"));
    EXPECT_EQ(t.state.series, (std::vector<double>{1, 2, 4, 7}));
    EXPECT_EQ(t.state.file_info.extension, "DAT");
}

TEST(FormIncrements, AFailedWriteKeepsThePreviousSeriesAndFile) {
    OtherBench t({1, 2, 4, 7});
    // A directory that already bears the output's name makes opening the file for writing fail.
    std::filesystem::create_directory(t.folder.file("DATA.I01"));
    t.record_screens();
    // Two spaces: one answers the announcement, the other the file error, which is therefore on
    // screen 2.
    t.choose("i  x");
    EXPECT_TRUE(t.showed_message_box(2, "FILE ERROR:", shell::unable_to_write_text("DATA.I01")));
    EXPECT_EQ(t.state.series, (std::vector<double>{1, 2, 4, 7}));
    EXPECT_EQ(t.state.file_info.extension, "DAT");
    EXPECT_EQ(t.state.file_info.points_in_file, 4);
}

TEST(SuperimposeNoise, DefaultsAddStandardNoiseToThePointsInUse) {
    OtherBench t(ramp(1000));
    t.state.file_info.points = 600;
    const std::vector<double> data = t.state.series;
    // A copy of the random sources taken before the action draws the same numbers again. This
    // holds only while the action draws exactly one Gaussian per row, in row order, and nothing
    // else before them.
    randomness::RandomSources twin = t.state.random;
    t.record_screens();
    t.choose("g" + enter + enter + "x");
    EXPECT_TRUE(t.showed_input_box(1, "Enter mean:", "0", 10));
    EXPECT_TRUE(t.showed_input_box(2, "Enter variance:", "1", 10));
    const std::vector<double> written = rows_of(t.folder.read("DATA.GAU"));
    ASSERT_EQ(written.size(), 600u);
    for (int i = 0; i < 600; ++i) {
        const double expected = twin.gaussian_random(0.0, 1.0) + data[i];
        ASSERT_NEAR(written[i], expected, 5e-7) << "row " << i;
        // Compared exactly, unlike the file's row: the series in memory keeps the full sum and not
        // the six decimals written.
        ASSERT_EQ(t.state.series[i], expected);
    }
    const shell::FileInfo& info = t.state.file_info;
    EXPECT_EQ(info.root + "." + info.extension, "DATA.GAU");
    EXPECT_EQ(info.points_in_file, 600) << "the rows written";
    EXPECT_EQ(info.points, 600);
    EXPECT_EQ(info.series_count, 1);
}

TEST(SuperimposeNoise, AVarianceOfZeroOrBelowBecomesOne) {
    for (const char* typed : {"0", "-1"}) {
        OtherBench t(std::vector<double>(50, 3.0));
        randomness::RandomSources twin = t.state.random;
        t.record_screens();
        t.choose("g2" + enter + typed + enter + " x");
        // Keys asked for: g, 2, Enter, the typed variance, Enter, then the message's key.
        EXPECT_TRUE(t.showed_message_box(4 + std::strlen(typed), "INPUT OUT OF RANGE", "Variance set to 1.")) << typed;
        // The mean of 2 that was typed is kept and only the variance is replaced, so each value is
        // a draw from (2, 1) on top of the constant 3.
        for (int i = 0; i < 50; ++i) ASSERT_EQ(t.state.series[i], twin.gaussian_random(2.0, 1.0) + 3.0);
    }
}

// Esc at any question of an action ends it there: the increments' announcement, the
// mean or the variance of the noise, the number of bins. Nothing is written or
// drawn, and the series, the file info and the screen are as they were.
TEST(OtherFeatures, EscAtAnyQuestionEndsTheActionWithNothingWrittenOrChanged) {
    const std::string esc(1, static_cast<char>(platform::key_escape));
    struct Case {
        const char* what;
        std::string typed;
    };
    const Case cases[] = {{"increments, at the announcement", "i" + esc},
                          {"noise, at the mean", "g" + esc},
                          {"noise, at the variance", "g" + enter + esc},
                          {"histogram, at the bins", "h" + esc}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OtherBench t(ramp(100));
        const std::vector<double> series = t.state.series;
        const shell::FileInfo before = t.state.file_info;
        std::vector<std::uint8_t> menu_screen, after_screen;
        // A probe runs when the key source reaches it between two keys. This one sees the menu
        // before the action's first key, the second sees it after Esc, with only "x" left to type.
        t.keys.probe([&] { menu_screen = t.pixels(); });
        t.keys.push(c.typed);
        t.keys.probe([&] { after_screen = t.pixels(); });
        t.choose("x");
        EXPECT_FALSE(t.folder.exists("DATA.I01"));
        EXPECT_FALSE(t.folder.exists("DATA.GAU"));
        EXPECT_EQ(t.state.series, series);
        EXPECT_EQ(t.state.file_info.extension, before.extension);
        EXPECT_EQ(t.state.file_info.points, before.points);
        EXPECT_TRUE(after_screen == menu_screen) << "the menu as it was, no chart";
    }
}

// Exhausted memory is never mended: when the new series cannot be had, the workbench
// stops with the array's name, and no file has been written.
TEST(OtherFeatures, ASeriesTheMemoryCannotHoldStopsTheWorkbench) {
    struct Case {
        const char* what;
        std::string typed;
        const char* file;
    };
    // Neither script ends in "x", since the program has to stop before the menu asks for another
    // key.
    const Case cases[] = {{"increments", "i ", "DATA.I01"}, {"noise", "g" + enter + enter, "DATA.GAU"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OtherBench t(ramp(100000));  // the screens and the boxes can be had, 800000 bytes cannot
        const std::string output = t.folder.file("stdout.txt");
        // The statement runs in a child process, so the refused allocations and the redirected
        // output do not touch the test itself. The death test matches stderr only, so the pattern
        // is left empty and stdout goes to a file that is read afterwards.
        EXPECT_EXIT(
            {
                std::freopen(output.c_str(), "w", stdout);
                const test_support::RefusedAllocations refused(500000);
                t.choose(c.typed);
                std::exit(0);  // not reached when the stop works
            },
            ::testing::ExitedWithCode(1), "");
        EXPECT_EQ(t.folder.read("stdout.txt"), "OUT OF MEMORY: data array\n\n\n");
        EXPECT_FALSE(t.folder.exists(c.file));
    }
}

// A histogram on the screen belongs to the series it counted: forming increments or
// superimposing noise replaces the series, and the chart goes with it.
TEST(Histogram, TheChartIsClearedWhenTheSeriesChanges) {
    // The first entry is spelled out as std::string because the list needs one element type; a
    // bare literal beside the joined string would not compile.
    for (const std::string& action : {std::string("i "), "g" + enter + enter}) {
        SCOPED_TRACE(action);
        OtherBench t(ramp(100));
        const shell::ViewRect frame = shell::view_geometry(t.layout).outer_frame;
        // A probe that never runs leaves -1, which fails the checks below.
        int chart_pixels = -1, after_pixels = -1;
        t.keys.push("h" + enter);
        t.keys.probe([&] { chart_pixels = t.count_colour(t.chart_left(), t.chart_top(), t.chart_right(), t.chart_bottom(), t.palette.trace); });
        t.keys.push(action);
        t.keys.probe([&] {
            after_pixels = t.count_colour(frame.left, frame.top, frame.right, frame.bottom, t.palette.background);
        });
        t.choose("x");
        EXPECT_GT(chart_pixels, 100) << "the chart was drawn";
        EXPECT_NE(t.state.file_info.extension, "DAT") << "the series was replaced";
        // The frame's edges belong to it, hence the + 1 on each side; every pixel in it has to be
        // background.
        EXPECT_EQ(after_pixels, (frame.right - frame.left + 1) * (frame.bottom - frame.top + 1))
            << "the view area is empty again";
    }
}

TEST(Histogram, ZeroToThreeInTwoBinsDrawsTwoEqualBars) {
    OtherBench t({0, 1, 2, 3});
    t.record_screens();
    const int width = t.chart_right() - t.chart_left();
    const int height = t.chart_bottom() - t.chart_top();
    int left_bar = -1, right_bar = -1;
    t.keys.push("h2" + enter);
    t.keys.probe([&] {
        t.snapshot("histogram_two_bins.png");
        // A quarter and three quarters of the width are the middles of the two bars. The bins meet
        // at 1.5, so 0 and 1 fall left, 2 and 3 right.
        left_bar = t.bar_height(t.chart_left() + width / 4);
        right_bar = t.bar_height(t.chart_left() + 3 * width / 4);
    });
    t.keys.push("x");
    t.choose("");
    // The upper limit is half the points, 4 / 2 = 2, while the proposal stays at 10; the script
    // types its own 2.
    EXPECT_TRUE(t.showed_input_box(1, "Enter number of bins (2-2):", "10", 5));
    EXPECT_EQ(left_bar, height + 1) << "count 2 of 2: the whole height";
    EXPECT_EQ(right_bar, height + 1);
    EXPECT_EQ(t.state.series, (std::vector<double>{0, 1, 2, 3})) << "nothing changes";
}

TEST(Histogram, AnEntryOutOfRangeGivesThreeBins) {
    // 500 zeros, 300 ones, 200 twos: three bins hold 500, 300 and 200.
    std::vector<double> series(500, 0.0);
    series.insert(series.end(), 300, 1.0);
    series.insert(series.end(), 200, 2.0);
    // One above the limit of 1000 / 2 = 500, one below the minimum of 2, zero, a number too large
    // for 16 bits, and no number at all.
    for (const char* typed : {"501", "1", "0", "70000", "abc"}) {
        SCOPED_TRACE(typed);
        OtherBench t(series);
        t.record_screens();
        const int width = t.chart_right() - t.chart_left();
        const int height = t.chart_bottom() - t.chart_top();
        std::vector<int> bars;
        t.keys.push("h" + std::string(typed) + enter + " ");
        t.keys.probe([&] {
            t.snapshot("histogram_three_bins.png");
            // One, three and five sixths of the width are the middles of three equal bars.
            for (int sixth : {1, 3, 5}) bars.push_back(t.bar_height(t.chart_left() + sixth * width / 6));
        });
        t.keys.push("x");
        t.choose("");
        EXPECT_TRUE(t.showed_input_box(1, "Enter number of bins (2-500):", "10", 5));
        // Keys asked for: h, the typed entry, Enter, then the message's key.
        EXPECT_TRUE(t.showed_message_box(2 + std::strlen(typed), "INPUT OUT OF RANGE", "Number of bins to 3."));
        ASSERT_EQ(bars.size(), 3u);
        EXPECT_EQ(bars[0], height + 1);
        // Rows from the bar's top to the bottom row, both included.
        EXPECT_NEAR(bars[1], 0.6 * height + 1, 1.0);
        // Heights are relative to the fullest bin: 300 / 500 = 0.6 and 200 / 500 = 0.4. One pixel
        // is allowed for rounding.
        EXPECT_NEAR(bars[2], 0.4 * height + 1, 1.0);
    }
}

TEST(Histogram, EqualValuesFillOneBin) {
    // Smallest and largest value are the same here, so the range to divide into bins is zero; all
    // 100 values are expected in the first bin.
    OtherBench t(std::vector<double>(100, 7.0));
    const int width = t.chart_right() - t.chart_left();
    int first = -1, middle = -1;
    t.keys.push("h" + enter);
    t.keys.probe([&] {
        t.snapshot("histogram_equal_values.png");
        // With the proposed 10 bins each is a tenth of the width, so a twentieth is the middle of
        // the first.
        first = t.bar_height(t.chart_left() + width / 20);
        middle = t.bar_height(t.chart_left() + width / 2);
    });
    t.keys.push("x");
    t.choose("");
    EXPECT_EQ(first, t.chart_bottom() - t.chart_top() + 1);
    EXPECT_LE(middle, 1) << "empty bins: no more than the bottom row";
}

TEST(OtherFeaturesMenu, Screens) {
    OtherBench t(ramp(300));
    // Taken before any key, as the picture that leaving the sub-menu must restore pixel for pixel.
    const std::vector<std::uint8_t> main_screen = t.pixels();
    std::vector<std::uint8_t> menu_screen;
    t.keys.probe([&] {
        menu_screen = t.pixels();
        t.snapshot("other_features_menu.png");
    });
    t.keys.push("x");
    t.choose("");
    EXPECT_TRUE(menu_screen != main_screen) << "the sub-menu was shown";
    EXPECT_TRUE(t.pixels() == main_screen) << "the screen after Exit is the main screen";
}

}  // namespace
