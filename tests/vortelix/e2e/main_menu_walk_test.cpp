// The whole main menu walked once in the real window: a data file loaded through
// Set File Info, then every item entered with one of its actions and left again,
// the disabled Filter Time Series typed at without effect, a surrogate made last
// (its random order depends on when the program was started), the generators'
// menu, and Exit Program. Each screen is compared with what the same keys make
// the workbench draw offscreen, in a folder of its own holding the same data file.
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "workbench_window.h"

namespace {

using e2e::WorkbenchWindow;
using test_support::read_file;
using namespace std::chrono_literals;

void write_sample(const std::string& path) {
    std::ofstream data(path);
    for (int row = 0; row < 600; ++row) data << std::sin(0.07 * row) + 0.3 * std::cos(0.31 * row) << "\n";
}

std::vector<std::uint8_t> expected_screen_elsewhere(const std::string& keys) {
    test_support::ScratchFolder elsewhere("main_menu_walk_expected");
    elsewhere.enter();
    write_sample(elsewhere.file("WAVE.DAT"));
    return e2e::expected_screen(keys);
}

TEST_F(WorkbenchWindow, WalksEveryItemOfTheMainMenuOnce) {
    write_sample(in_folder("WAVE.DAT"));
    test_support::XvfbSession x;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(open_window(x, window));

    // Each step: what is typed (xdotool key names for Return), the keys the
    // offscreen workbench gets for it, and the screenshot kept.
    struct Step {
        std::vector<std::string> typed;
        std::string keys;
        const char* screenshot;
    };
    const Step steps[] = {
        {{"ff", "wave.dat", "Return", "x"}, "ffwave.dat\rx", "e2e_walk_loaded.png"},
        {{"td"}, "td", "e2e_walk_time_series.png"},
        {{"x", "pi"}, "xpi", "e2e_walk_delay_portrait.png"},
        {{"x", "s"}, "xs", "e2e_walk_spectrum.png"},
        {{"x", "r"}, "xr", "e2e_walk_delay_estimate.png"},
        {{"x", "l"}, "xl", "e2e_walk_exponent.png"},  // no result files: a message box
        {{"space", "x", "d"}, " xd", "e2e_walk_dimension.png"},
        {{"space", "x", "n", "Return", "Return"}, " xn\r\r", "e2e_walk_false_neighbours.png"},
        {{"space", "x", "i"}, " xi", "e2e_walk_filter_disabled.png"},
        {{"oh", "Return"}, "oh\r", "e2e_walk_histogram.png"},
        {{"x", "us"}, "xus", "e2e_walk_surrogate.png"},
        {{"x", "g"}, "xg", "e2e_walk_generate.png"},
        {{"x"}, "x", "e2e_walk_main_menu.png"},
    };
    std::string keys;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.screenshot);
        for (const std::string& typed : step.typed) {
            if (typed == "Return" || typed == "space") {
                ASSERT_TRUE(x.press(window, typed));
            } else {
                ASSERT_TRUE(x.type(window, typed));
            }
        }
        keys += step.keys;
        ASSERT_NO_FATAL_FAILURE(expect_window_shows(x, window, expected_screen_elsewhere(keys), step.screenshot));
    }
    EXPECT_NE(read_file(in_folder("WAVES1.DAT")), "") << "the surrogate was written";

    expect_exit_after(x, window, "x");
}

}  // namespace
