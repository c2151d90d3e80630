// VORTELIX as a program in a real X window: it starts, gets past the memory report
// (standard input is no terminal, so the report does not wait), shows the main
// screen, loads a data file whose name is typed into Set File Info, and leaves
// through Exit Program with exit status 0.
//
// Each screen the window shows is compared pixel for pixel with what the same keys
// make the workbench draw on the offscreen surface in this test, so the window
// shows exactly the screens the module tests look at. Screenshots are kept in the
// build folder's artifacts/ to look at.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/standard_colours.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "vortelix/shell/file_info_menu.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/workbench_state.h"
#include "vortelix/workbench_menus.h"
#include "x_screenshot.h"
#include "xvfb_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string artifact(const std::string& name) {
    const fs::path folder = fs::path(TOOLKIT_BINARY_DIR) / "artifacts";
    fs::create_directories(folder);
    return (folder / name).string();
}

// The screen the workbench draws offscreen after the main screen and `keys`, as
// red, green and blue. The keys must leave it waiting for the next one.
std::vector<std::uint8_t> expected_screen(const std::string& keys) {
    platform::GraphicsSurface surface;
    auto setup = shell::open_workbench_screen(surface);
    platform::ScriptedKeys scripted(keys);
    platform::SilentSpeaker speaker;
    platform::FakeClock clock;
    shell::WorkbenchState state;
    state.main_menu = vortelix::make_main_menu();
    state.file_info_menu = shell::make_file_info_menu();
    shell::Workbench workbench{surface, setup->layout, setup->palette, scripted, speaker, clock};
    workbench.state = &state;
    shell::start_workbench_state(workbench);
    shell::draw_main_screen(workbench);
    try {
        shell::run_menu(workbench, state.main_menu);
        ADD_FAILURE() << "the keys \"" << keys << "\" ended the program";
    } catch (const platform::ScriptedKeysExhausted&) {
        // Waiting for the next key: this is the screen the user sees now.
    }
    std::vector<std::uint8_t> rgb;
    for (std::uint8_t colour : surface.pixels()) {
        const platform::Rgb c = platform::standard_colours[colour];
        rgb.insert(rgb.end(), {c.red, c.green, c.blue});
    }
    return rgb;
}

class WorkbenchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::tool_installed("Xvfb") || !e2e::tool_installed("xdotool")) {
            GTEST_SKIP() << "Xvfb and xdotool are needed to run the workbench in a window";
        }
        program_ = fs::path(TOOLKIT_BINARY_DIR) / "bin" / "VORTELIX";
        ASSERT_TRUE(fs::exists(program_)) << program_ << " is not built";
        folder_ = fs::temp_directory_path() / ("vortelix_window_" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        previous_folder_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override {
        if (folder_.empty()) return;
        fs::current_path(previous_folder_);
        fs::remove_all(folder_);
    }

    // Starts the program in the background, limited to `seconds`; its exit status
    // lands in status.txt when it ends. Under the address sanitizer the leak report
    // is left out: the libraries behind the window (D-Bus, and the X and audio
    // libraries SDL loads and unloads) keep allocations at exit that are not the
    // program's, while the module tests check the workbench's own code for leaks.
    void start_program(const e2e::XvfbSession& x, int seconds) {
        const std::string command = "cd " + e2e::shell_quoted(folder_.string()) + " && ( " + x.environment() +
                                    "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout -k 5 " +
                                    std::to_string(seconds) + " " +
                                    e2e::shell_quoted(program_.string()) +
                                    " </dev/null >stdout.txt 2>stderr.txt; echo $? >status.txt ) >/dev/null 2>&1 &";
        ASSERT_EQ(e2e::run_command(command), 0);
    }

    // Waits until the window shows `expected` (up to 15 s) and keeps a screenshot.
    void expect_window_shows(const e2e::XvfbSession& x, unsigned long window, const std::vector<std::uint8_t>& expected,
                             const std::string& screenshot) {
        std::optional<e2e::WindowImage> image;
        const bool shown = e2e::wait_until(
            [&] {
                image = e2e::capture_window(x.display(), window);
                return image && image->width == 640 && image->height == 480 && image->rgb == expected;
            },
            15s);
        ASSERT_TRUE(image) << "no screenshot of the window";
        EXPECT_TRUE(e2e::save_png(*image, artifact(screenshot)));
        ASSERT_TRUE(shown) << "the window (" << image->width << " x " << image->height
                           << ") does not show the expected screen; see artifacts/" << screenshot
                           << "\nstderr: " << read_file(folder_ / "stderr.txt");
    }

    fs::path program_, folder_, previous_folder_;
};

TEST_F(WorkbenchWindow, LoadsADataFileTypedIntoSetFileInfoAndExitsWithStatusZero) {
    std::ofstream data(folder_ / "SAMPLE.DAT");
    for (int row = 1; row <= 500; ++row) data << row << ".0\t" << row * 2 << ".5\t" << -row << "\n";
    data.close();

    e2e::XvfbSession x(800, 600);
    ASSERT_TRUE(x.started()) << "Xvfb did not start";
    start_program(x, 90);
    const auto window = x.find_window("VORTELIX", 30s);
    ASSERT_TRUE(window) << "no VORTELIX window; stderr: " << read_file(folder_ / "stderr.txt");

    const std::string report = read_file(folder_ / "stdout.txt");
    EXPECT_NE(report.find("Amount of free memory in far heap: "), std::string::npos) << report;
    EXPECT_NE(report.find("Recommended maximum time series size: "), std::string::npos) << report;
    EXPECT_NE(report.find("Press any key to continue."), std::string::npos) << report;

    expect_window_shows(x, *window, expected_screen(""), "e2e_main_screen.png");

    // F opens Set File Info, F its File Name item; the name is typed in lower case.
    ASSERT_TRUE(x.type(*window, "ffsample.dat"));
    ASSERT_TRUE(x.send_key(*window, "Return"));
    expect_window_shows(x, *window, expected_screen("ffsample.dat\r"), "e2e_set_file_info_loaded.png");

    ASSERT_TRUE(x.type(*window, "x"));
    expect_window_shows(x, *window, expected_screen("ffsample.dat\rx"), "e2e_main_screen_loaded.png");

    ASSERT_TRUE(x.type(*window, "x"));
    const fs::path status = folder_ / "status.txt";
    ASSERT_TRUE(e2e::wait_until([&] { return fs::exists(status) && !read_file(status).empty(); }, 20s))
        << "the program did not end after Exit Program";
    EXPECT_EQ(read_file(status), "0\n") << "stderr: " << read_file(folder_ / "stderr.txt");
}

}  // namespace
