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
#include <iterator>
#include <sstream>
#include <thread>

#include <poll.h>
#include <unistd.h>

#include "child_process.h"
#include "platform/graphics/graphics_surface.h"
#include "tests/vortelix/exponents/temp_folder.h"
#include "vortelix/exponents/analysis_geometry.h"
#include "vortelix/shell/screen_layout.h"
#include "x_screenshot.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path binaries = fs::path(TOOLKIT_BINARY_DIR) / "bin";
const fs::path sample_series = fs::path(TOOLKIT_SOURCE_DIR) / "examples" / "LORENZ.DAT";

constexpr std::uint32_t light_green = 0x55FF55;  // the highlighted trace
constexpr std::uint32_t green = 0x00AA00;        // the other traces
constexpr std::uint32_t light_grey = 0xAAAAAA;   // panels, boxes, the unselected cursor
constexpr std::uint32_t white = 0xFFFFFF;        // the selected cursor

std::string artifact_path(const std::string& name) {
    const fs::path folder = fs::path(TOOLKIT_BINARY_DIR) / "artifacts";
    fs::create_directories(folder);
    return (folder / name).string();
}

// The graph viewport of the analysis views, from the same font the program uses.
exponents::Rect graph_viewport() {
    platform::GraphicsSurface surface;
    surface.open();
    return exponents::analysis_geometry(shell::compute_screen_layout(surface)).viewport;
}

// The end of a program's log, for a failure message.
std::string log_tail(const std::string& path) {
    std::ifstream in(path);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
}

int count_colour(const e2e::WindowImage& image, const exponents::Rect& r, std::uint32_t colour) {
    int count = 0;
    for (int y = r.top; y <= r.bottom && y < image.height; ++y)
        for (int x = r.left; x <= r.right && x < image.width; ++x) count += image.is(x, y, colour);
    return count;
}

// An Xvfb on a display number it chooses itself (-displayfd), so that it never
// meets another server.
class OwnXServer {
public:
    // Xvfb skips display numbers whose lock another server holds; should one still
    // fail to come up, it is ended and started again, three times at most.
    bool start(std::string& error) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (start_once(error)) return true;
            server_.stop();
        }
        return false;
    }
    const std::string& display() const { return display_; }

private:
    bool start_once(std::string& error) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error = "no pipe";
            return false;
        }
        e2e::ChildOptions options;
        options.pass_fd = fds[1];
        const bool started = server_.start(
            {"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, options, error);
        ::close(fds[1]);
        std::string number;
        if (started) {
            const auto deadline = std::chrono::steady_clock::now() + 20s;
            while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
                pollfd poll_fd{fds[0], POLLIN, 0};
                if (::poll(&poll_fd, 1, 200) > 0) {
                    char c;
                    if (::read(fds[0], &c, 1) != 1) break;
                    number += c;
                }
            }
        }
        ::close(fds[0]);
        if (!started) return false;
        if (number.find('\n') == std::string::npos) {
            error = "Xvfb gave no display number";
            return false;
        }
        display_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }

    e2e::ChildProcess server_;
    std::string display_;
};

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (!e2e::find_in_path(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        for (const char* program : {"VORTELIX", "DRIVANO"}) {
            if (!fs::exists(binaries / program)) GTEST_SKIP() << program << " is not built";
        }
    }

    e2e::ChildOptions in_display() const {
        e2e::ChildOptions options;
        // In the sanitizer build the X and D-Bus client libraries under SDL leave
        // allocations of their own at exit; leaks of our code are the unit tests' job.
        options.environment = {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                               "ASAN_OPTIONS=detect_leaks=0"};
        return options;
    }

    void run_drivano_batch() {
        fs::copy_file(sample_series, fs::path(folder.path()) / "LORENZ.DAT");
        std::ofstream batch(fs::path(folder.path()) / "SAMPLE.BAT");
        for (int m = 1; m <= 5; ++m) batch << "LORENZ.DAT 1 3 5000 " << m << " 11 114 300\n";
        batch.close();
        e2e::ChildProcess drivano;
        e2e::ChildOptions options;
        options.folder = folder.path();
        options.output_file = folder.path() + "/drivano.log";
        std::string error;
        ASSERT_TRUE(drivano.start({(binaries / "DRIVANO").string(), "SAMPLE.BAT"}, options, error)) << error;
        ASSERT_EQ(drivano.wait_for_exit(300s), std::optional<int>(0)) << "DRIVANO did not finish";
    }

    std::optional<unsigned long> find_window() {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto found = e2e::run_for_output({"xdotool", "search", "--name", "^VORTELIX$"}, in_display(), 10s);
            if (found) {
                std::istringstream lines(*found);
                unsigned long id = 0;
                if (lines >> id) return id;
            }
            std::this_thread::sleep_for(200ms);
        }
        return std::nullopt;
    }

    void xdotool(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        EXPECT_TRUE(e2e::run_for_output(argv, in_display(), 30s)) << "xdotool " << arguments.at(0) << " failed";
    }
    void type(const std::string& keys) { xdotool({"type", "--delay", "60", keys}); }
    void press(const std::string& key) { xdotool({"key", key}); }

    // The window once it shows what `ready` wants and has stopped changing (two
    // equal grabs 300 ms apart); nothing after 60 seconds.
    std::optional<e2e::WindowImage> wait_for(const std::function<bool(const e2e::WindowImage&)>& ready) {
        std::optional<e2e::WindowImage> previous;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < deadline) {
            std::string error;
            std::optional<e2e::WindowImage> image = e2e::grab_window(server.display(), window, error);
            if (image && previous && *image == *previous && ready(*image)) return image;
            previous = std::move(image);
            std::this_thread::sleep_for(300ms);
        }
        return std::nullopt;
    }

    void keep(const e2e::WindowImage& image, const std::string& name) {
        std::string error;
        EXPECT_TRUE(e2e::save_png(image, artifact_path(name), error)) << error;
    }

    exponents_test::TempFolder folder;
    OwnXServer server;
    e2e::ChildProcess workbench;
    unsigned long window = 0;
};

TEST_F(RealWindowTest, ExponentAndDimensionViewsOfDrivanoResults) {
    run_drivano_batch();
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    e2e::ChildOptions options = in_display();
    options.folder = folder.path();
    options.output_file = folder.path() + "/vortelix.log";
    ASSERT_TRUE(workbench.start({(binaries / "VORTELIX").string()}, options, error)) << error;
    const std::optional<unsigned long> found = find_window();
    ASSERT_TRUE(found) << "no VORTELIX window appeared";
    window = *found;
    xdotool({"windowfocus", "--sync", std::to_string(window)});

    const exponents::Rect viewport = graph_viewport();
    // A view with its traces drawn: several traces, one highlighted, both cursor
    // lines, and no status box left over the graph.
    auto view_drawn = [&](const e2e::WindowImage& image) {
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
    auto cursor_column = [&](const e2e::WindowImage& image, int position, std::uint32_t colour) {
        const int x = viewport.left + static_cast<int>(position * (viewport.right - viewport.left) / 301.0);
        return count_colour(image, {x, viewport.top, x, viewport.bottom}, colour) == viewport.bottom - viewport.top + 1;
    };
    const auto exponent_traces = wait_for([&](const e2e::WindowImage& image) {
        return view_drawn(image) && cursor_column(image, 84, light_grey) && cursor_column(image, 156, white);
    });
    ASSERT_TRUE(exponent_traces) << "the exponent view did not appear with its cursors moved";
    keep(*exponent_traces, "window_exponent_traces.png");

    type("g");
    const auto exponent_slopes =
        wait_for([&](const e2e::WindowImage& image) { return view_drawn(image) && image != *exponent_traces; });
    ASSERT_TRUE(exponent_slopes) << "the local slopes of the divergence curves did not appear";
    keep(*exponent_slopes, "window_exponent_slopes.png");

    type("xd");
    const auto dimension_traces = wait_for([&](const e2e::WindowImage& image) {
        return view_drawn(image) && image != *exponent_slopes && image != *exponent_traces;
    });
    ASSERT_TRUE(dimension_traces) << "the dimension view did not appear";
    keep(*dimension_traces, "window_dimension_traces.png");

    type("g");
    const auto dimension_slopes =
        wait_for([&](const e2e::WindowImage& image) { return view_drawn(image) && image != *dimension_traces; });
    ASSERT_TRUE(dimension_slopes) << "the local slopes of the correlation sums did not appear";
    keep(*dimension_slopes, "window_dimension_slopes.png");

    type("xx");
    EXPECT_EQ(workbench.wait_for_exit(20s), std::optional<int>(0))
        << "Exit Program did not end the workbench; it printed:\n" << log_tail(folder.path() + "/vortelix.log");
}

}  // namespace
