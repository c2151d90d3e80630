// The real-window fixture of the workbench's end-to-end tests: VORTELIX started as
// a program under Xvfb in a scratch folder, typed into with xdotool, and each
// screen its window shows compared pixel for pixel with what the same keys make
// the workbench draw on the offscreen surface. Screenshots are kept in the build
// folder's artifacts/ to look at.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/standard_colours.h"
#include "tests/support/build_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/file_text.h"
#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_until.h"
#include "tests/support/x_screenshot.h"
#include "tests/support/xvfb_session.h"

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::read_file;

// The screen the workbench draws offscreen after the main screen and `keys`, as
// red, green and blue. The keys must leave it waiting for the next one.
inline std::vector<std::uint8_t> expected_screen(const std::string& keys) {
    test_support::OffscreenWorkbench bench;
    bench.start();
    bench.keys.push(keys);
    // The keys run out while the workbench waits for the next one: the screen the
    // user sees now.
    EXPECT_FALSE(bench.run_main_menu()) << "the keys \"" << keys << "\" ended the program";
    const platform::GraphicsSurface& surface = bench.surface;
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
        if (!test_support::find_in_path("Xvfb") || !test_support::find_in_path("xdotool")) {
            GTEST_SKIP() << "Xvfb and xdotool are needed to run the workbench in a window";
        }
        program_ = test_support::built_program("VORTELIX");
        ASSERT_TRUE(fs::exists(program_)) << program_ << " is not built";
        folder_.emplace();  // named after the test: the window tests may run at the same time
        folder_->enter();  // the offscreen workbench loads the same files as the program
    }
    void TearDown() override { program_run_.stop(); }  // before its folder goes

    std::string in_folder(const std::string& name) const { return folder_->file(name); }

    // Starts the program in the folder with its output in stdout.txt and
    // stderr.txt; it is ended by its process id if it still runs when the test
    // ends. Under the address sanitizer the leak report is left out: the libraries
    // behind the window (D-Bus, and the X and audio libraries SDL loads and
    // unloads) keep allocations at exit that are not the program's, while the
    // module tests check the workbench's own code for leaks.
    void start_program(const test_support::XvfbSession& x) {
        test_support::ChildOptions options;
        options.folder = folder_->path();
        options.environment = x.environment();
        options.environment.insert(options.environment.end(), program_environment_.begin(), program_environment_.end());
        options.output_file = in_folder("stdout.txt");
        options.error_file = in_folder("stderr.txt");
        const common::Result<void> started = program_run_.start({program_}, options);
        ASSERT_TRUE(started) << started.message();
    }

    // Starts Xvfb with a screen of width by height and the program in it, and waits
    // for its window. A program that ends before its window appears (it found no
    // display to connect to) is started once more, so that a server slow to take
    // its first clients on a loaded machine does not fail the test.
    void open_window(test_support::XvfbSession& x, unsigned long& window, int width = 800, int height = 600) {
        const common::Result<void> started = x.start(width, height);
        ASSERT_TRUE(started) << "Xvfb did not start: " << started.message();
        std::optional<unsigned long> found;
        for (int attempt = 0; attempt < 2 && !found; ++attempt) {
            ASSERT_NO_FATAL_FAILURE(start_program(x));
            found = x.find_window("VORTELIX", 120s, [&] { return program_run_.wait_for_exit(0ms).has_value(); });
        }
        ASSERT_TRUE(found) << "no VORTELIX window; stderr: " << read_file(in_folder("stderr.txt"));
        window = *found;
    }

    // Waits until the window shows `expected` (up to 15 s) and keeps a screenshot.
    // The window is width by height, the picture in it `scale` times as large with its
    // top-left corner at (left, top), on black.
    void expect_window_shows(const test_support::XvfbSession& x, unsigned long window,
                             const std::vector<std::uint8_t>& expected, const std::string& screenshot,
                             int width = 640, int height = 480, int scale = 1, int left = 0, int top = 0) {
        const std::vector<std::uint8_t> shown_window = placed_picture(expected, width, height, scale, left, top);
        common::Result<test_support::WindowImage> image = common::Failure{"not grabbed"};
        const bool shown = test_support::wait_until(
            [&] {
                image = test_support::grab_window(x.display(), window);
                return image && image->width == width && image->height == height && image->rgb == shown_window;
            },
            60s);
        ASSERT_TRUE(image) << "no screenshot of the window: " << image.message();
        const common::Result<void> saved = test_support::save_png(*image, test_support::artifact_path(screenshot));
        EXPECT_TRUE(saved) << saved.message();
        ASSERT_TRUE(shown) << "the window (" << image->width << " x " << image->height
                           << ") does not show the expected screen; see artifacts/" << screenshot
                           << "\nstderr: " << read_file(in_folder("stderr.txt"));
    }

    // Types `keys`, which end the program with Exit Program, and expects it to end
    // within a minute with status 0.
    void expect_exit_after(test_support::XvfbSession& x, unsigned long window, const std::string& keys) {
        ASSERT_TRUE(x.type(window, keys));
        const std::optional<int> status = program_run_.wait_for_exit(60s);
        ASSERT_TRUE(status) << "the program did not end after Exit Program";
        EXPECT_EQ(*status, 0) << "stderr: " << read_file(in_folder("stderr.txt"));
    }

    // The 640 by 480 picture (RGB) enlarged `scale` times at (left, top) of a black
    // window of width by height.
    static std::vector<std::uint8_t> placed_picture(const std::vector<std::uint8_t>& picture, int width, int height,
                                                    int scale, int left, int top) {
        std::vector<std::uint8_t> window(static_cast<std::size_t>(width) * height * 3, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int px = x - left, py = y - top;
                if (px < 0 || py < 0 || px >= 640 * scale || py >= 480 * scale) continue;
                const std::size_t from = (static_cast<std::size_t>(py / scale) * 640 + px / scale) * 3;
                const std::size_t to = (static_cast<std::size_t>(y) * width + x) * 3;
                for (int c = 0; c < 3; ++c) window[to + c] = picture[from + c];
            }
        }
        return window;
    }

    // Added to the program's environment; a test may change it before open_window.
    std::vector<std::string> program_environment_{"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
    std::string program_;
    std::optional<test_support::ScratchFolder> folder_;
    test_support::ChildProcess program_run_;  // after the folder: ended before the folder goes
};

}  // namespace e2e
