// The false-nearest-neighbours view driven through the main menu on the offscreen
// workbench: its item, the prompts, the result it keeps by the key of its inputs,
// the cursor that sets the embedding dimension, the saved file, and screenshots of
// the view and of the main menu with its new item.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "tests/support/offscreen_workbench.h"
#include "tests/support/random_series.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/generate/chaotic_maps.h"
#include "vortelix/neighbours/false_neighbours.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/view_geometry.h"

namespace {

using shell::ItemState;

const std::string enter(1, static_cast<char>(platform::key_enter));

std::vector<double> henon_x(int n) {
    generate::HenonPoint start;
    return generate::henon_orbit(start, generate::HenonParameters{}, 1000, n).x;
}

struct NeighboursBench : test_support::OffscreenWorkbench {
    test_support::ScratchFolder folder;
    neighbours::FalseNeighboursFeature& feature = program->false_neighbours;

    explicit NeighboursBench(std::vector<double> series = henon_x(3000)) {
        folder.enter();
        start();
        adopt_series("HENON", std::move(series), 1.0);
        record_screens();
    }

    // Enters the view answering the two prompts, types `typed`, runs `look` and leaves.
    void visit(const std::string& largest, const std::string& ratio, const std::string& typed = "",
               std::function<void()> look = {}) {
        screens.clear();
        keys.push("n" + largest + enter + ratio + enter + typed);
        if (look) keys.probe(std::move(look));
        keys.push("x");
        EXPECT_FALSE(run_main_menu());
        EXPECT_TRUE(keys.finished());
    }

    ItemState item(char key) const { return shell::menu_item_state(feature.menu, key); }
    int m() const { return state.file_info.embedding_dimension; }
};

TEST(FalseNeighboursView, TheItemNeedsASeries) {
    test_support::OffscreenWorkbench t;
    t.start();
    EXPECT_EQ(shell::menu_item_state(t.state.main_menu, 'N'), ItemState::disabled);
    t.adopt_series("HENON", henon_x(500), 1.0);
    EXPECT_EQ(shell::menu_item_state(t.state.main_menu, 'N'), ItemState::enabled);
}

TEST(FalseNeighboursView, MainMenuStillEndsAboveTheFileInfoPanel) {
    NeighboursBench t;
    t.keys.probe([&] {
        shell::draw_menu(t.workbench, t.state.main_menu);
        t.snapshot("main_menu_with_false_neighbours.png");
    });
    EXPECT_FALSE(t.run_main_menu());
    const shell::MenuTable& menu = t.state.main_menu;
    int lowest = 0;
    for (int i = 0; i < menu.count(); ++i) lowest = std::max(lowest, shell::menu_item_position(t.workbench, menu.count(), i).y);
    EXPECT_LT(lowest + t.layout.key_height + 1, t.layout.panel_top - 2) << "the lowest key cap and its outline";
}

TEST(FalseNeighboursView, EnteringComputesEveryDimensionAndTheCursorStandsOnM) {
    NeighboursBench t;
    t.visit("", "", "", [&] { t.snapshot("false_neighbours_view.png"); });
    const shell::FileInfo& info = t.state.file_info;
    const std::vector<neighbours::FalseNeighbourCount> expected = neighbours::false_nearest_neighbours(
        std::span<const double>(t.state.series).first(info.points),
        {info.reconstruction_delay, info.mean_period, 10, 10.0});
    ASSERT_EQ(t.feature.counts.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(t.feature.counts[k].tested, expected[k].tested) << k + 1;
        EXPECT_EQ(t.feature.counts[k].false_neighbours, expected[k].false_neighbours) << k + 1;
    }
    EXPECT_EQ(t.feature.cursor, 3) << "the file info's m";
    EXPECT_EQ(t.item('S'), ItemState::enabled);

    // The false-neighbour curve in the trace colour, the share of points tested in
    // the second, and the white cursor line inside the well.
    const shell::ViewRect v = shell::view_geometry(t.layout).viewport;
    t.visit("", "", "", [&] {
        EXPECT_GT(t.count_colour(v.left, v.top, v.right, v.bottom, t.palette.trace), 20);
        EXPECT_GT(t.count_colour(v.left, v.top, v.right, v.bottom, t.palette.second_trace), 20);
        EXPECT_EQ(t.columns_with_colour(v.left, v.top, v.right, v.bottom, 15).size(), 1u);
    });
}

// The share of points tested, drawn beside the fraction, tells an attractor from
// noise: near the top for every m of the Henon map, at the bottom by m = 10 for
// Gaussian noise, whose fractions there rest on a handful of points or none.
TEST(FalseNeighboursView, TheShareOfPointsTestedFallsToTheFloorForNoise) {
    const shell::ViewRect v = shell::view_geometry(test_support::OffscreenWorkbench().layout).viewport;
    // Rows of the second trace colour in the column of m = 10, from the viewport's top.
    auto rows_at_largest_m = [&](NeighboursBench& t) {
        const int x = v.left + (9.5 * (v.right - v.left)) / 10;
        std::vector<int> rows;
        for (int y = v.top; y <= v.bottom; ++y) {
            if (t.pixel(x, y) == t.palette.second_trace) rows.push_back(y - v.top);
        }
        return rows;
    };
    std::vector<int> henon_rows, noise_rows;
    {
        NeighboursBench henon;
        henon.visit("", "", "", [&] { henon_rows = rows_at_largest_m(henon); });
    }
    NeighboursBench noise(test_support::gaussian_series(3000, 4));
    noise.visit("", "", "", [&] {
        noise_rows = rows_at_largest_m(noise);
        noise.snapshot("false_neighbours_noise.png");
    });
    ASSERT_FALSE(henon_rows.empty());
    ASSERT_FALSE(noise_rows.empty());
    const int height = v.bottom - v.top;
    EXPECT_LT(henon_rows.front(), height / 4) << "Henon: most points have a close neighbour";
    EXPECT_GT(noise_rows.back(), height - 4) << "noise: hardly a point has one";
    EXPECT_LT(noise.feature.counts[9].tested, 30);
}

TEST(FalseNeighboursView, TheCursorSetsTheEmbeddingDimensionFromTwoToTheLargest) {
    NeighboursBench t;
    t.visit("4", "", "l");
    EXPECT_EQ(t.m(), 2);
    EXPECT_EQ(t.item('L'), ItemState::disabled) << "the file info's m is at least 2";
    t.visit("4", "", "rrrr");
    EXPECT_EQ(t.m(), 4) << "the cursor stops at M";
    EXPECT_EQ(t.item('R'), ItemState::disabled);
    EXPECT_EQ(t.item('L'), ItemState::enabled);
}

TEST(FalseNeighboursView, TheResultIsKeptUntilAnInputItReadsChanges) {
    NeighboursBench t;
    t.visit("", "");
    const auto computed = [&] { return t.feature.counts.empty() || t.feature.counts[0].vectors != -1; };
    auto mark = [&] { t.feature.counts[0].vectors = -1; };  // a recomputation replaces it

    mark();
    t.visit("", "", "rl");
    EXPECT_FALSE(computed()) << "same series and parameters (the cursor's m is no input)";
    t.state.file_info.reconstruction_delay = 2;
    t.visit("", "");
    EXPECT_TRUE(computed()) << "a new delay";
    mark();
    t.visit("", "5");
    EXPECT_TRUE(computed()) << "a new ratio";
    EXPECT_EQ(t.feature.ratio, 5.0);
    mark();
    t.visit("6", "");
    EXPECT_TRUE(computed()) << "a new largest dimension";
    EXPECT_EQ(t.feature.counts.size(), 6u);
    mark();
    t.state.file_info.mean_period = 3;
    t.visit("", "");
    EXPECT_TRUE(computed()) << "a new mean period";
    mark();
    t.adopt_series("HENON", henon_x(2000), 1.0);
    t.visit("", "");
    EXPECT_TRUE(computed()) << "a new series under the same name";
}

TEST(FalseNeighboursView, EntriesOutOfRangeKeepTheParameters) {
    NeighboursBench t;
    for (const char* largest : {"0", "21", "ab"}) {
        t.visit(largest, " -1", " ");  // each message box takes a key
        EXPECT_EQ(t.message_boxes_shown("INPUT OUT OF RANGE", "Largest embedding dimension unchanged."), 1) << largest;
        EXPECT_EQ(t.message_boxes_shown("INPUT OUT OF RANGE", "Distance ratio threshold must be greater than 0."), 1);
        EXPECT_EQ(t.feature.largest_dimension, 10);
        EXPECT_EQ(t.feature.ratio, 10.0);
    }
}

TEST(FalseNeighboursView, EscAtAPromptKeepsBothParametersAndAsksNoMore) {
    NeighboursBench t;
    const std::string esc(1, static_cast<char>(platform::key_escape));
    t.visit("4" + esc, "");  // the ratio prompt never comes: its Enter is no key of the view
    EXPECT_EQ(t.feature.largest_dimension, 10);
    EXPECT_EQ(t.feature.counts.size(), 10u) << "the view shows the kept parameters' result";
}

TEST(FalseNeighboursView, ADelayOfZeroComparesNothingAndSaysSo) {
    NeighboursBench t;
    t.state.file_info.reconstruction_delay = 0;
    t.visit("", "", " ");
    EXPECT_EQ(t.message_boxes_shown("NO FALSE NEIGHBOURS:", "They need a reconstruction delay of 1 or more."), 1);
    EXPECT_TRUE(t.feature.counts.empty());
    EXPECT_EQ(t.item('S'), ItemState::disabled);
    EXPECT_EQ(t.m(), 3);
}

TEST(FalseNeighboursView, SaveWritesTheFractionPerDimension) {
    NeighboursBench t;
    t.visit("3", "", "s");
    const std::vector<neighbours::FalseNeighbourCount>& c = t.feature.counts;
    std::string expected;
    for (int k = 0; k < 3; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "%lf\t%lf\n", k + 1.0, *c[k].fraction());
        expected += line;
    }
    EXPECT_EQ(t.folder.read("HENON.FNN"), expected);
    EXPECT_EQ(t.item('S'), ItemState::disabled);
    t.visit("3", "");
    EXPECT_EQ(t.item('S'), ItemState::disabled) << "the same result, saved";
    t.visit("3", "4");
    EXPECT_EQ(t.item('S'), ItemState::enabled) << "a new result";
}

}  // namespace
