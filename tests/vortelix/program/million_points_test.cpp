// The main menu's views and derived series on a series of a million points, in a
// scratch folder: each view draws what it draws at any size (its screen is kept
// as a PNG to look at), and the series it derives has every point in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "tests/support/loaded_series.h"
#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int million = 1000000;
const std::string enter(1, static_cast<char>(platform::key_enter));

// A slow oscillation with a faster one on top and a little noise, at 100 Hz.
std::vector<double> long_recording() {
    std::vector<double> x(million);
    std::uint32_t state = 5;
    for (int i = 0; i < million; ++i) {
        state = state * 1664525u + 1013904223u;
        x[i] = std::sin(0.002 * i) + 0.3 * std::sin(0.031 * i) + 0.05 * (static_cast<double>(state >> 8) / (1 << 24));
    }
    return x;
}

struct MillionBench : test_support::OffscreenWorkbench {
    test_support::ScratchFolder folder;

    MillionBench() {
        folder.enter();
        start();
        test_support::load_series(*this, "LONG", "DAT", long_recording(), 100.0);
    }
    // Chooses the main-menu item `key`, keeps the screen as `png` when the view
    // first waits for a key after `before`, then types `after`.
    void look(char key, const std::string& before, const std::string& png, const std::string& after) {
        keys.push(before);
        keys.probe([this, png] { snapshot(png); });
        keys.push(after);
        run_item(state.main_menu, key, "");
    }
};

TEST(MillionPoints, EveryViewOfTheMainMenu) {
    MillionBench t;
    t.look('T', "", "million_time_series.png", "x");
    t.look('P', "", "million_delay_portrait.png", "x");
    t.look('S', "", "million_spectrum.png", "x");
    t.look('R', "n", "million_delay_estimate.png", "x");
    t.look('O', "h" + enter, "million_histogram.png", "x");
    t.look('U', "p", "million_surrogate.png", "x");
    // The phase-randomized surrogate of every point became the current file.
    const shell::FileInfo& info = t.state.file_info;
    EXPECT_EQ(info.root + "." + info.extension, "LONGS2.DAT");
    EXPECT_EQ(info.points, million);
    EXPECT_EQ(info.points_in_file, million);
    EXPECT_EQ(t.state.series.size(), static_cast<std::size_t>(million));
}

// Increments and superimposed noise take every point in use and hand over a file of
// as many rows.
TEST(MillionPoints, IncrementsAndNoiseOfEveryPoint) {
    struct Case {
        const char* what;
        std::string typed;
        const char* file;
        int rows;
    };
    const Case cases[] = {{"increments at J = 1", "i x", "LONG.I01", million - 1},
                          {"noise", "g" + enter + enter + "x", "LONG.GAU", million}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MillionBench t;
        const std::vector<double> data = t.state.series;
        t.run_item(t.state.main_menu, 'O', c.typed);
        const std::vector<double> written = test_support::rows_of(t.folder.read(c.file));
        ASSERT_EQ(written.size(), static_cast<std::size_t>(c.rows));
        const shell::FileInfo& info = t.state.file_info;
        EXPECT_EQ(info.points, c.rows);
        EXPECT_EQ(info.points_in_file, c.rows);
        EXPECT_EQ(t.state.series.size(), static_cast<std::size_t>(c.rows));
        const std::size_t last = written.size() - 1;
        if (c.rows == million - 1) {
            EXPECT_NEAR(written[last], data[last] - data[last + 1], 5e-7) << "the last increment";
        } else {
            EXPECT_NE(written[last], data[last]) << "noise on the last point too";
        }
    }
}

}  // namespace
