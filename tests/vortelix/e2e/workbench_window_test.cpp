// VORTELIX as a program in a real X window: it starts, gets past the memory report
// (standard input is no terminal, so the report does not wait), shows the main
// screen, loads a data file whose name is typed into Set File Info, and leaves
// through Exit Program with exit status 0.
//
// Each screen the window shows is compared pixel for pixel with what the same keys
// make the workbench draw on the offscreen surface in this test, so the window
// shows exactly the screens the module tests look at. Screenshots are kept in the
// build folder's artifacts/ to look at.
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "workbench_window.h"

namespace {

using e2e::expected_screen;
using e2e::WorkbenchWindow;
using test_support::read_file;
using namespace std::chrono_literals;

TEST_F(WorkbenchWindow, LoadsADataFileTypedIntoSetFileInfoAndExitsWithStatusZero) {
    std::ofstream data(in_folder("SAMPLE.DAT"));
    for (int row = 1; row <= 500; ++row) data << row << ".0\t" << row * 2 << ".5\t" << -row << "\n";
    data.close();

    test_support::XvfbSession x;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(open_window(x, window));

    const std::string report = read_file(in_folder("stdout.txt"));
    EXPECT_NE(report.find("Amount of free memory in far heap: "), std::string::npos) << report;
    EXPECT_NE(report.find("Recommended maximum time series size: "), std::string::npos) << report;
    EXPECT_NE(report.find("Press any key to continue."), std::string::npos) << report;

    expect_window_shows(x, window, expected_screen(""), "e2e_main_screen.png");

    // F opens Set File Info, F its File Name item; the name is typed in lower case.
    ASSERT_TRUE(x.type(window, "ffsample.dat"));
    ASSERT_TRUE(x.press(window, "Return"));
    expect_window_shows(x, window, expected_screen("ffsample.dat\r"), "e2e_set_file_info_loaded.png");

    ASSERT_TRUE(x.type(window, "x"));
    expect_window_shows(x, window, expected_screen("ffsample.dat\rx"), "e2e_main_screen_loaded.png");

    expect_exit_after(x, window, "x");
}

}  // namespace
