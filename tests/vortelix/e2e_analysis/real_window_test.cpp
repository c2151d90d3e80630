// The typical use in the real program and its real window: DRIVANO computes the
// sample Lorenz series' results for m = 1 to 5; VORTELIX runs under an Xvfb of
// its own; xdotool types what a user would (load the data file, set the sampling
// rate to 100 Hz, open the exponent view, move its cursors, switch to the local
// slopes, leave, the same for the dimension view, exit); a screenshot of each view
// in both graph types is kept in <build>/artifacts/.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/graphics/graphics_surface.h"
#include "tests/support/build_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_screenshot.h"
#include "tests/support/xvfb_session.h"
#include "vortelix/exponents/analysis_geometry.h"
#include "vortelix/shell/screen_layout.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::WindowImage;

const fs::path sample_series = fs::path(TOOLKIT_SOURCE_DIR) / "examples" / "LORENZ.DAT";

constexpr std::uint32_t light_green = 0x55FF55;  // the highlighted trace
constexpr std::uint32_t green = 0x00AA00;        // the other traces
constexpr std::uint32_t light_grey = 0xAAAAAA;   // panels, boxes, the unselected cursor
constexpr std::uint32_t white = 0xFFFFFF;        // the selected cursor

// The graph viewport of the analysis views, from the same font the program uses.
exponents::Rect graph_viewport() {
    platform::GraphicsSurface surface;
    surface.open();
    return exponents::analysis_geometry(shell::compute_screen_layout(surface)).viewport;
}

int count_colour(const WindowImage& image, const exponents::Rect& r, std::uint32_t colour) {
    int count = 0;
    for (int y = r.top; y <= r.bottom && y < image.height; ++y)
        for (int x = r.left; x <= r.right && x < image.width; ++x) count += image.is(x, y, colour);
    return count;
}

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (!test_support::find_in_path(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        for (const char* program : {"VORTELIX", "DRIVANO"}) {
            ASSERT_TRUE(fs::exists(test_support::built_program(program))) << program << " is not built";
        }
    }

    test_support::ChildOptions in_display() const {
        test_support::ChildOptions options;
        // In the sanitizer build the X and D-Bus client libraries under SDL leave
        // allocations of their own at exit; leaks of our code are the unit tests' job.
        options.environment = server.environment();
        options.environment.insert(options.environment.end(), {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                                                               "ASAN_OPTIONS=detect_leaks=0"});
        return options;
    }

    void run_drivano_batch() {
        fs::copy_file(sample_series, folder.file("LORENZ.DAT"));
        std::ofstream batch(folder.file("SAMPLE.BAT"));
        for (int m = 1; m <= 5; ++m) batch << "LORENZ.DAT 1 3 5000 " << m << " 11 114 300\n";
        batch.close();
        test_support::ChildProcess drivano;
        test_support::ChildOptions options;
        options.folder = folder.path();
        options.output_file = folder.file("drivano.log");
        const common::Result<void> started = drivano.start({test_support::built_program("DRIVANO"), "SAMPLE.BAT"}, options);
        ASSERT_TRUE(started) << started.message();
        ASSERT_EQ(drivano.wait_for_exit(300s), std::optional<int>(0)) << "DRIVANO did not finish";
    }

    void type(const std::string& keys) { EXPECT_TRUE(server.type(window, keys)) << "xdotool type failed"; }
    void press(const std::string& key) { EXPECT_TRUE(server.press(window, key)) << "xdotool key failed"; }

    // The window once it shows what `ready` wants and has stopped changing (two
    // equal grabs 300 ms apart); nothing after 60 seconds.
    std::optional<WindowImage> wait_for(const std::function<bool(const WindowImage&)>& ready) {
        std::optional<WindowImage> previous;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < deadline) {
            common::Result<WindowImage> image = test_support::grab_window(server.display(), window);
            if (image && previous && *image == *previous && ready(*image)) return std::move(image).value();
            previous = image ? std::optional<WindowImage>(std::move(image).value()) : std::nullopt;
            std::this_thread::sleep_for(300ms);
        }
        return std::nullopt;
    }

    void keep(const WindowImage& image, const std::string& name) {
        const common::Result<void> saved = test_support::save_png(image, test_support::artifact_path(name));
        EXPECT_TRUE(saved) << saved.message();
    }

    test_support::ScratchFolder folder{"real_window"};
    test_support::XvfbSession server;
    test_support::ChildProcess workbench;
    unsigned long window = 0;
};

TEST_F(RealWindowTest, ExponentAndDimensionViewsOfDrivanoResults) {
    run_drivano_batch();
    const common::Result<void> server_started = server.start(1024, 768);
    ASSERT_TRUE(server_started) << server_started.message();
    test_support::ChildOptions options = in_display();
    options.folder = folder.path();
    options.output_file = folder.file("vortelix.log");
    // A workbench that ends before its window appears (it found no display to
    // connect to) is started once more.
    std::optional<unsigned long> found;
    for (int attempt = 0; attempt < 2 && !found; ++attempt) {
        const common::Result<void> started = workbench.start({test_support::built_program("VORTELIX")}, options);
        ASSERT_TRUE(started) << started.message();
        found = server.find_window("VORTELIX", 120s, [&] { return workbench.wait_for_exit(0ms).has_value(); });
    }
    ASSERT_TRUE(found) << "no VORTELIX window appeared";
    window = *found;
    EXPECT_TRUE(server.focus(window)) << "xdotool windowfocus failed";

    const exponents::Rect viewport = graph_viewport();
    // A view with its traces drawn: several traces, one highlighted, both cursor
    // lines, and no status box left over the graph.
    auto view_drawn = [&](const WindowImage& image) {
        return image.width == 640 && count_colour(image, viewport, light_green) > 200 &&
               count_colour(image, viewport, green) > 200 && count_colour(image, viewport, white) > 100 &&
               count_colour(image, viewport, light_grey) > 100 && count_colour(image, viewport, light_grey) < 1500;
    };

    type("ff");
    type("lorenz.dat");
    press("Return");
    type("s100");
    press("Return");
    // The exponent view; the left cursor three steps right, then the right one two:
    // 301 grid positions, steps of 3, so the cursors stand at 84 and 156, the right
    // one selected (white).
    type("xl");
    type("rrrcrr");
    auto cursor_column = [&](const WindowImage& image, int position, std::uint32_t colour) {
        const int x = viewport.left + static_cast<int>(position * (viewport.right - viewport.left) / 301.0);
        return count_colour(image, {x, viewport.top, x, viewport.bottom}, colour) == viewport.bottom - viewport.top + 1;
    };
    const auto exponent_traces = wait_for([&](const WindowImage& image) {
        return view_drawn(image) && cursor_column(image, 84, light_grey) && cursor_column(image, 156, white);
    });
    ASSERT_TRUE(exponent_traces) << "the exponent view did not appear with its cursors moved";
    keep(*exponent_traces, "window_exponent_traces.png");

    type("g");
    const auto exponent_slopes =
        wait_for([&](const WindowImage& image) { return view_drawn(image) && image != *exponent_traces; });
    ASSERT_TRUE(exponent_slopes) << "the local slopes of the divergence curves did not appear";
    keep(*exponent_slopes, "window_exponent_slopes.png");

    type("xd");
    const auto dimension_traces = wait_for([&](const WindowImage& image) {
        return view_drawn(image) && image != *exponent_slopes && image != *exponent_traces;
    });
    ASSERT_TRUE(dimension_traces) << "the dimension view did not appear";
    keep(*dimension_traces, "window_dimension_traces.png");

    type("g");
    const auto dimension_slopes =
        wait_for([&](const WindowImage& image) { return view_drawn(image) && image != *dimension_traces; });
    ASSERT_TRUE(dimension_slopes) << "the local slopes of the correlation sums did not appear";
    keep(*dimension_slopes, "window_dimension_slopes.png");

    type("xx");
    EXPECT_EQ(workbench.wait_for_exit(60s), std::optional<int>(0))
        << "Exit Program did not end the workbench; it printed:\n" << test_support::file_tail(folder.file("vortelix.log"));
}

}  // namespace
