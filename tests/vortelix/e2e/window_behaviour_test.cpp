// The workbench's window as a user handles it: clicking key caps with the mouse,
// resizing the window, the scale it opens at, and a terminal free of noise from
// the sound libraries when there is no sound device.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "vortelix/shell/menu.h"
#include "workbench_window.h"

namespace {

using e2e::expected_screen;
using e2e::WorkbenchWindow;
using test_support::read_file;
using namespace std::chrono_literals;

// The centre of the key cap of `hot_key` in the main menu or Set File Info, and a
// point on its label, in picture pixels.
struct CapPoints {
    int cap_x, cap_y, label_x, label_y;
};
CapPoints points_of(bool file_info_menu, char hot_key) {
    test_support::OffscreenWorkbench bench;
    const shell::MenuTable& table = file_info_menu ? bench.state.file_info_menu : bench.state.main_menu;
    const int index = shell::find_menu_item(table, hot_key);
    const shell::MenuItemPosition cap = shell::menu_item_position(bench.workbench, table.count(), index);
    const int kw = bench.layout.key_width, kh = bench.layout.key_height;
    return {cap.x + kw / 2, cap.y + kh / 2, cap.x + kw + 30, cap.y + kh / 2};
}

// A click on a key cap or on its label chooses its item as its hot key does; a
// click on the background chooses nothing.
TEST_F(WorkbenchWindow, AClickOnAKeyCapOrItsLabelChoosesItsItemAndOtherClicksNothing) {
    test_support::XvfbSession x;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(open_window(x, window));
    expect_window_shows(x, window, expected_screen(""), "window_click_main_screen.png");

    ASSERT_TRUE(x.click(window, 320, 300));
    const CapPoints set_file_info = points_of(false, 'F');
    ASSERT_TRUE(x.click(window, set_file_info.label_x, set_file_info.label_y));
    expect_window_shows(x, window, expected_screen("f"), "window_click_set_file_info.png");

    const CapPoints exit_to_main = points_of(true, 'X');
    ASSERT_TRUE(x.click(window, exit_to_main.label_x, exit_to_main.label_y));
    expect_window_shows(x, window, expected_screen("fx"), "window_click_back_to_main.png");

    const CapPoints exit_program = points_of(false, 'X');
    ASSERT_TRUE(x.click(window, exit_program.cap_x, exit_program.cap_y));
    const std::optional<int> status = program_run_.wait_for_exit(60s);
    ASSERT_TRUE(status) << "a click on Exit Program did not end the program";
    EXPECT_EQ(*status, 0);
}

// On a 1600 by 1200 desktop the window opens at twice the picture's size, the
// largest whole factor that fits. Resized, it shows the picture at the largest
// whole factor that fits it, centred, and clicks find the key caps there.
TEST_F(WorkbenchWindow, OpensAtTheLargestScaleAndScalesTheCentredPictureWhenResized) {
    test_support::XvfbSession x;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(open_window(x, window, 1600, 1200));
    const std::vector<std::uint8_t> main_screen = expected_screen("");
    expect_window_shows(x, window, main_screen, "window_main_screen_2x.png", 1280, 960, 2);

    ASSERT_TRUE(x.resize(window, 1300, 1000));
    expect_window_shows(x, window, main_screen, "window_resized_1300x1000.png", 1300, 1000, 2, 10, 20);

    ASSERT_TRUE(x.resize(window, 700, 500));
    expect_window_shows(x, window, main_screen, "window_resized_700x500.png", 700, 500, 1, 30, 10);

    ASSERT_TRUE(x.resize(window, 1400, 1000));
    const CapPoints set_file_info = points_of(false, 'F');
    ASSERT_TRUE(x.click(window, 60 + 2 * set_file_info.cap_x, 20 + 2 * set_file_info.cap_y));
    expect_window_shows(x, window, expected_screen("f"), "window_resized_click.png", 1400, 1000, 2, 60, 20);
}

TEST_F(WorkbenchWindow, VortelixScaleSetsTheScaleItOpensAt) {
    program_environment_.push_back("VORTELIX_SCALE=1");
    test_support::XvfbSession x;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(open_window(x, window, 1600, 1200));
    expect_window_shows(x, window, expected_screen(""), "window_scale_from_environment.png");
}

// A scale that is no whole number from 1 to 16 is refused on the terminal before
// anything else, with exit status 1; no window opens.
TEST_F(WorkbenchWindow, ABadVortelixScaleIsRefusedBeforeTheWindowOpens) {
    test_support::XvfbSession x;
    ASSERT_TRUE(x.start(800, 600));
    for (const std::string value : {"0", "17", "abc", "2.0", " 2", "+2"}) {
        SCOPED_TRACE(value);
        program_environment_ = {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", "VORTELIX_SCALE=" + value};
        ASSERT_NO_FATAL_FAILURE(start_program(x));
        const std::optional<int> status = program_run_.wait_for_exit(60s);
        ASSERT_TRUE(status) << "the program did not end";
        EXPECT_EQ(*status, 1);
        EXPECT_EQ(read_file(in_folder("stdout.txt")),
                  "VORTELIX_SCALE MUST BE A WHOLE NUMBER FROM 1 TO 16: " + value + "\n\n")
            << "refused before the memory report";
    }
}

// A scale whose window would be larger than the desktop opens at the largest that
// fits, and the terminal says so.
TEST_F(WorkbenchWindow, AVortelixScaleTooLargeForTheDesktopIsTakenDownWithANote) {
    program_environment_.push_back("VORTELIX_SCALE=5");
    test_support::XvfbSession x;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(open_window(x, window, 1600, 1200));
    expect_window_shows(x, window, expected_screen(""), "window_scale_taken_down.png", 1280, 960, 2);
    EXPECT_EQ(read_file(in_folder("stderr.txt")),
              "VORTELIX_SCALE 5 does not fit the desktop: the window opens at scale 2.\n");
}

// Exit Program ends the process as soon as the window has closed, whatever the
// sound system takes to shut down: here SDL's file-writing audio driver sleeps a
// minute between its buffers, so joining its thread at the end would keep the
// process alive for up to that long.
TEST_F(WorkbenchWindow, ExitProgramEndsTheProcessAtOnceWhateverTheSoundSystemTakes) {
    program_environment_ = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + in_folder("audio.raw"),
                            "SDL_DISKAUDIODELAY=60000", "ASAN_OPTIONS=detect_leaks=0"};
    test_support::XvfbSession x;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(open_window(x, window));
    expect_window_shows(x, window, expected_screen(""), "window_before_exit.png");
    ASSERT_TRUE(x.type(window, "x"));
    const std::optional<int> status = program_run_.wait_for_exit(20s);
    ASSERT_TRUE(status) << "the process lingers after Exit Program";
    EXPECT_EQ(*status, 0);
}

// Without a sound device (none in the test's X server, and no audio driver chosen)
// the terminal shows the memory report and nothing else.
TEST_F(WorkbenchWindow, WithoutASoundDeviceTheTerminalShowsNoAudioNoise) {
    program_environment_ = {"ASAN_OPTIONS=detect_leaks=0"};
    test_support::XvfbSession x;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(open_window(x, window));
    expect_window_shows(x, window, expected_screen(""), "window_no_sound_device.png");
    ASSERT_TRUE(x.type(window, "x"));
    ASSERT_TRUE(program_run_.wait_for_exit(60s));
    const std::string out = read_file(in_folder("stdout.txt"));
    const std::string err = read_file(in_folder("stderr.txt"));
    EXPECT_EQ(err.find("ALSA"), std::string::npos) << err;
    EXPECT_EQ(err, "") << "standard error";
    const std::string report_end = "Press any key to continue.";
    const std::size_t end = out.find(report_end);
    ASSERT_NE(end, std::string::npos) << out;
    EXPECT_EQ(out.find_first_not_of("\r\n ", end + report_end.size()), std::string::npos)
        << "printed after the memory report: " << out.substr(end);
}

}  // namespace
