// The spectrum and the delay-estimate views in the real window, on the sample
// series of examples/ (the Lorenz flow at 100 Hz): each screen the window shows is
// compared pixel for pixel with what the same keys draw offscreen, and kept as a
// screenshot.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "workbench_window.h"

namespace {

using e2e::expected_screen;
using e2e::WorkbenchWindow;
using test_support::read_file;
using namespace std::chrono_literals;

TEST_F(WorkbenchWindow, OpensTheSpectrumAndTheDelayEstimateOnTheSample) {
    std::filesystem::copy_file(TOOLKIT_SOURCE_DIR "/examples/LORENZ.DAT", in_folder("LORENZ.DAT"));
    test_support::XvfbSession x;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(open_window(x, window));
    expect_window_shows(x, window, expected_screen(""), "e2e_views_main_screen.png");

    // Load the sample and set its rate of 100 Hz, then open View Spectrum.
    std::string keys = "fflorenz.dat\rs100\rxs";
    ASSERT_TRUE(x.type(window, "fflorenz.dat"));
    ASSERT_TRUE(x.press(window, "Return"));
    ASSERT_TRUE(x.type(window, "s100"));
    ASSERT_TRUE(x.press(window, "Return"));
    ASSERT_TRUE(x.type(window, "xs"));
    expect_window_shows(x, window, expected_screen(keys), "e2e_spectrum_view.png");

    // Back to the main menu and into the delay estimate, whose displacement is
    // continued to the end at the question after the 40% criterion.
    ASSERT_TRUE(x.type(window, "xry"));
    keys += "xry";
    expect_window_shows(x, window, expected_screen(keys), "e2e_delay_estimate_view.png");

    expect_exit_after(x, window, "xx");
}

}  // namespace
